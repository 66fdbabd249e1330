#pragma once
#include "util/ShortBytes.h"

#include <QByteArrayView>
#include <QVariant>
#include <QVector>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace tornaly {

namespace rowstore {
// How each value is tagged in the store.
enum Tag : char { Null, Int, Real, Text, Stamp, Day, Flag, Bytes, Clock, Other };
} // namespace rowstore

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
    // (The values of a read come one after another: each takes its room at once.)
    void startRow();
    void append(const QVariant& v);
    // Gives where the text's bytes now lie: they stay there, unchanged, until
    // the store is cleared or squeezed (a row moved to a new block leaves its
    // first copy behind, never written again).
    const char* appendText(QByteArrayView utf8)
    {
        const size_t n = size_t(utf8.size());
        if (n >= 0x80)
            return appendLongText(utf8);
        // A short text: its tag, its length in one byte and its bytes.
        char* p = room(2 + n);
        p[0] = rowstore::Text;
        p[1] = char(n);
        CopyShortBytes(p + 2, utf8.data(), n);
        return p + 2;
    }
    // A moment or a day as its Julian day and milliseconds since midnight,
    // without a QDateTime on the way.
    void appendStamp(qint32 julianDay, qint32 msecs)
    {
        char* p = room(1 + 2 * sizeof(qint32));
        *p = rowstore::Stamp;
        std::memcpy(p + 1, &julianDay, sizeof julianDay);
        std::memcpy(p + 1 + sizeof julianDay, &msecs, sizeof msecs);
    }
    void appendDay(qint32 julianDay) { tagged(rowstore::Day, julianDay); }
    void appendNull() { *room(1) = rowstore::Null; }
    void appendInt(qint64 v) { tagged(rowstore::Int, v); }
    void appendReal(double v) { tagged(rowstore::Real, v); }
    void appendFlag(bool v) { tagged(rowstore::Flag, char(v ? 1 : 0)); }
    int rows() const { return int(m_starts.size()); }
    // Gives back the room kept for rows to come (the list is complete).
    void squeeze();
    // The value at (row, column); a null keeps the type `nullType`.
    QVariant value(int row, int column, const QMetaType& nullType) const;
    // The value at (row, column) when it is a floating-point number.
    bool real(int row, int column, double* out) const;

    // A value as it lies in the store: what a list shows is made from it
    // without a QVariant, and a moment without a QDateTime.
    enum class Kind : char { Missing, Null, Int, Real, Text, Stamp, Day, Flag, Bytes, Clock, Other };
    struct Raw {
        Kind kind = Kind::Missing;
        qint64 integer = 0;   // Int; Flag (0 or 1)
        double real = 0;      // Real
        qint32 julianDay = 0; // Stamp, Day
        qint32 msecs = 0;     // Stamp, Clock: since midnight
        QByteArrayView bytes; // Text, Other (UTF-8), Bytes
        QByteArrayView stored; // the cell as the store keeps it: equal cells, equal bytes
    };
    Raw raw(int row, int column) const;
    qsizetype bytes() const;

    static constexpr size_t BlockSize = size_t(1) << 20;

private:
    // `n` more bytes for the row being added, in the block that holds the row.
    char* room(size_t n)
    {
        Block& b = m_blocks.back();
        if (b.size + n <= b.capacity) {
            char* at = b.data.get() + b.size;
            b.size += n;
            return at;
        }
        return roomInNewBlock(n);
    }
    char* roomInNewBlock(size_t n);
    template <typename T>
    void tagged(rowstore::Tag tag, T v)
    {
        char* p = room(1 + sizeof v);
        *p = tag;
        std::memcpy(p + 1, &v, sizeof v);
    }
    const char* appendLongText(QByteArrayView utf8);
    template <typename T>
    void put(const T& v);
    void putByte(char c) { *room(1) = c; }
    void putLength(quint32 n);
    // The cell's tag; null past the row's end.
    const char* cell(int row, int column) const
    {
        const size_t i = size_t(unsigned(row - m_cells.first));
        if (i < Cells::Rows && unsigned(column) < unsigned(m_cells.stride) && m_cells.found[i] == m_cells.turn)
            return m_cells.at[i * size_t(m_cells.stride) + size_t(column)];
        return findCell(row, column);
    }
    // Finds the row's cells, keeps where they start, and gives the one asked for.
    const char* findCell(int row, int column) const;
    void forgetCells() const
    {
        // The rows found so far no longer count: a new turn starts, so
        // that forgetting costs nothing however wide the window is.
        if (++m_cells.turn == 0) {
            std::fill(m_cells.found.begin(), m_cells.found.end(), 0u);
            m_cells.turn = 1;
        }
    }

    // Where the cells of the rows being read start, for a window of rows: a
    // grid asks for a row's cells one after another and, sizing its columns,
    // for a column's cells row after row; formatters look at other cells of
    // the row. Each is found at once, the row walked only the first time.
    // (A copy of the store starts without one: it points into these blocks.)
    struct Cells {
        static constexpr int Rows = 512;
        int first = 0;
        int stride = 0; // cells per row kept
        // Rows x stride; entries past a row's end are null.
        std::vector<const char*> at;
        // Per row of the window: the turn its cells were found in; a row
        // found in an earlier turn is found again.
        std::array<quint32, Rows> found{};
        quint32 turn = 1;
        Cells() = default;
        Cells(const Cells&) {}
        Cells& operator=(const Cells&)
        {
            at.clear();
            stride = 0;
            found.fill(0);
            turn = 1;
            return *this;
        }
    };
    mutable Cells m_cells;

    // A block's bytes are not cleared when it grows: each is written once.
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
        size_t capacity = 0;
        explicit Block(size_t room) : data(new char[room]), capacity(room) {}
    };
    std::vector<Block> m_blocks;
    std::vector<int> m_blockFirstRow; // the first row of each block
    std::vector<quint32> m_starts;    // each row's offset in its block
};

} // namespace tornaly
