#pragma once
#include <QByteArrayView>
#include <QVariant>
#include <QVector>
#include <vector>

namespace tornaly {

// Rows of a list kept packed, one tagged value after another, instead of a
// QVariant per cell: a long list scrolled to its end costs about what its
// values weigh. Values come back as the types they went in as. The rows lie
// in blocks that never move, so that a page added to a long list costs what
// the first page does (a single growing buffer would copy every row held
// each time it doubled).
class RowStore {
public:
    void clear();
    // Adds a row of `columns` values taken from `cell(c)`.
    template <typename Cell>
    void addRow(int columns, Cell&& cell)
    {
        startRow();
        for (int c = 0; c < columns; ++c)
            append(cell(c));
    }
    // The same a value at a time: a row starts, then each of its values
    // follows, a text given either as a value or as its UTF-8 bytes.
    void startRow();
    void append(const QVariant& v);
    void appendText(QByteArrayView utf8);
    int rows() const { return int(m_starts.size()); }
    // Gives back the room kept for rows to come (the list is complete).
    void squeeze();
    // The value at (row, column); a null keeps the type `nullType`.
    QVariant value(int row, int column, const QMetaType& nullType) const;
    // The value at (row, column) when it is a floating-point number.
    bool real(int row, int column, double* out) const;
    qsizetype bytes() const;

    static constexpr size_t BlockSize = size_t(1) << 20;

private:
    // `n` more bytes for the row being added, in the block that holds the row.
    char* room(size_t n);
    template <typename T>
    void put(const T& v);
    void putByte(char c) { *room(1) = c; }
    void putLength(quint32 n);
    const char* cell(int row, int column) const; // its tag; null past the row's end

    std::vector<std::vector<char>> m_blocks;
    std::vector<int> m_blockFirstRow; // the first row of each block
    std::vector<quint32> m_starts;    // each row's offset in its block
};

} // namespace tornaly
