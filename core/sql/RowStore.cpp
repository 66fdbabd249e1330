/*
 * Packs list rows into large byte blocks and reads cells back from them. A cell is one tag byte
 * followed by its payload. Int, Real and Stamp take 8 bytes, Day and Clock 4, Flag 1 and Null
 * none. Bytes, Text and Other take a length and then the bytes. Rows are only ever appended to the
 * last block. m_starts holds each row's offset inside its block and m_blockFirstRow the first row
 * of each block. A read finds the block by binary search and walks the row once. It then keeps
 * every cell start of the row in the m_cells window, which forgetCells empties whenever bytes move
 * or are freed.
 */
#include "sql/RowStore.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace tornaly {

namespace {

using namespace rowstore;

// Copies the value byte for byte, since cells lie at any alignment, and moves p past it. Values
// come back in the byte order put wrote them in.
template <typename T>
T get(const char*& p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    return v;
}

// A first byte below 0x80 is the length itself. Otherwise its low 7 bits and the next three bytes
// form the length, most significant byte first. Example: 200 is stored as 0x80 0x00 0x00 0xC8.
quint32 getLength(const char*& p)
{
    const auto first = quint8(*p++);
    if (first < 0x80)
        return first;
    const quint32 n = (quint32(first & 0x7f) << 24) | (quint32(quint8(p[0])) << 16) | (quint32(quint8(p[1])) << 8)
        | quint32(quint8(p[2]));
    p += 3;
    return n;
}

// Moves past one cell. The default case covers Bytes, Text and Other, whose length prefix gives
// their size.
void skip(const char*& p)
{
    switch (Tag(*p++)) {
    case Null: break;
    case Int: case Real: case Stamp: p += 8; break;
    case Day: case Clock: p += 4; break;
    case Flag: p += 1; break;
    default: {
        const quint32 n = getLength(p);
        p += n;
        break;
    }
    }
}

} // namespace

// Swapping with empty vectors frees the memory itself, not just the sizes. Cached cell pointers
// are forgotten first because they point into the freed blocks.
void RowStore::clear()
{
    forgetCells();
    std::vector<Block>().swap(m_blocks);
    std::vector<int>().swap(m_blockFirstRow);
    std::vector<quint32>().swap(m_starts);
}

// The first row creates a block of BlockSize bytes, starting at row 0. Each row's recorded start
// is the last block's size at that moment, and its cells follow there.
void RowStore::startRow()
{
    if (m_blocks.empty()) {
        m_blocks.emplace_back(BlockSize);
        m_blockFirstRow.push_back(0);
    }
    m_starts.push_back(quint32(m_blocks.back().size));
}

// room calls this when the last block lacks n bytes. The partial row moves whole to a new block of
// at least BlockSize, or larger when one row needs more. Example: a row begun 100 bytes ago that
// needs 1000 more gets a 1 MiB block holding those 100 bytes, then the 1000. The old block shrinks
// back to the row's start and is never written again, since room only writes to the last block.
char* RowStore::roomInNewBlock(size_t n)
{
    forgetCells(); // the row being added moves
    Block* b = &m_blocks.back();
    {
        // The row begun so far moves to a new block, so that no row spans two.
        const size_t start = m_starts.back();
        Block next(std::max(BlockSize, b->size - start + n));
        std::memcpy(next.data.get(), b->data.get() + start, b->size - start);
        next.size = b->size - start;
        b->size = start;
        m_blocks.push_back(std::move(next));
        m_blockFirstRow.push_back(rows() - 1);
        m_starts.back() = 0;
        b = &m_blocks.back();
    }
    char* at = b->data.get() + b->size;
    b->size += n;
    return at;
}

template <typename T>
void RowStore::put(const T& v)
{
    std::memcpy(room(sizeof(T)), &v, sizeof(T));
}

// Only the last block is reallocated, to its exact size with a minimum of 1. Earlier blocks keep
// their spare capacity. After this, any further append needs a new block.
void RowStore::squeeze()
{
    forgetCells(); // the last block moves
    if (!m_blocks.empty() && m_blocks.back().size < m_blocks.back().capacity) {
        Block& b = m_blocks.back();
        Block tight(std::max<size_t>(b.size, 1));
        std::memcpy(tight.data.get(), b.data.get(), b.size);
        tight.size = b.size;
        b = std::move(tight);
    }
    m_starts.shrink_to_fit();
}

// Counts capacities rather than used sizes, so the result is the memory held, including unused
// room.
qsizetype RowStore::bytes() const
{
    size_t n = m_starts.capacity() * sizeof(quint32) + m_blockFirstRow.capacity() * sizeof(int);
    for (const Block& b : m_blocks)
        n += b.capacity;
    return qsizetype(n);
}

void RowStore::putLength(quint32 n)
{
    if (n < 0x80) {
        putByte(char(n));
        return;
    }
    char* p = room(4);
    p[0] = char(0x80 | ((n >> 24) & 0x7f));
    p[1] = char((n >> 16) & 0xff);
    p[2] = char((n >> 8) & 0xff);
    p[3] = char(n & 0xff);
}

// Null and invalid values store only a Null tag. Every listed integer type becomes a 64-bit Int
// and comes back as qlonglong. A type not listed, including ULongLong, falls to the default case:
// it is stored as UTF-8 text tagged Other and comes back as a QString.
void RowStore::append(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) {
        putByte(Null);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
    case QMetaType::UShort: case QMetaType::Long:
        putByte(Int);
        put<qint64>(v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float:
        putByte(Real);
        put<double>(v.toDouble());
        break;
    // Only the date's Julian day and the time's milliseconds are written; no zone or offset is
    // stored.
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        putByte(Stamp);
        put<qint32>(qint32(dt.date().toJulianDay()));
        put<qint32>(dt.time().msecsSinceStartOfDay());
        break;
    }
    case QMetaType::QDate:
        putByte(Day);
        put<qint32>(qint32(v.toDate().toJulianDay()));
        break;
    case QMetaType::QTime:
        putByte(Clock);
        put<qint32>(v.toTime().msecsSinceStartOfDay());
        break;
    case QMetaType::Bool:
        putByte(Flag);
        putByte(v.toBool() ? 1 : 0);
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        putByte(Bytes);
        putLength(quint32(b.size()));
        if (!b.isEmpty())
            std::memcpy(room(size_t(b.size())), b.constData(), size_t(b.size()));
        break;
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        putByte(v.typeId() == QMetaType::QString ? Text : Other);
        putLength(quint32(b.size()));
        if (!b.isEmpty())
            std::memcpy(room(size_t(b.size())), b.constData(), size_t(b.size()));
        break;
    }
    }
}

// The pointer is taken after room returns, so it already points to where the row ended up even if
// room moved the row. The tag and length move with it, since they belong to the row.
const char* RowStore::appendLongText(QByteArrayView utf8)
{
    putByte(Text);
    putLength(quint32(utf8.size()));
    char* at = room(size_t(utf8.size()));
    std::memcpy(at, utf8.data(), size_t(utf8.size()));
    return at;
}

// upper_bound finds the first block whose first row is after row, and one less is the block
// holding it. Example: with {0, 9000}, row 9500 is in block 1 and row 100 in block 0. The row ends
// where the next row starts, or at the block's end if it is the block's last row.
const char* RowStore::findCell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0)
        return nullptr;
    const size_t block = size_t(std::upper_bound(m_blockFirstRow.begin(), m_blockFirstRow.end(), row)
                                - m_blockFirstRow.begin() - 1);
    const Block& b = m_blocks[block];
    const int nextBlock = block + 1 < m_blockFirstRow.size() ? m_blockFirstRow[block + 1] : rows();
    const char* p = b.data.get() + m_starts[size_t(row)];
    const char* const end = row + 1 < nextBlock ? b.data.get() + m_starts[size_t(row) + 1] : b.data.get() + b.size;
    QVarLengthArray<const char*, 64> found;
    while (p < end) {
        found.append(p);
        skip(p);
    }
    if (found.isEmpty())
        return nullptr;
    Cells& w = m_cells;
    // The window spans the rows held, in steps of 64 rows, up to Cells::Rows,
    // so that a list's first page does not make and clear room for rows it
    // has not read; it grows as rows come. (A row past the span is never
    // marked found, so cell() asks here for it.)
    constexpr int step = 64;
    // The number of rows the window covers. Example: stride 10 and 5120 entries give 512.
    int span = w.stride > 0 ? int(w.at.size() / size_t(w.stride)) : 0;
    if (found.size() > w.stride || w.at.empty() || row < w.first || row >= w.first + span) {
        // A wider row, or one outside the window: the window moves to it,
        // and the rows found before are found again.
        const int held = std::min(Cells::Rows, (rows() + step - 1) / step * step);
        if (found.size() > w.stride || held > span) {
            w.stride = std::max(w.stride, int(found.size()));
            span = std::max(span, held);
            w.at.resize(size_t(span) * size_t(w.stride));
        }
        // The window starts at a multiple of span. Example: span 512 and row 1300 give first 1024,
        // so the row's slot is 276.
        w.first = row - row % span;
        forgetCells();
    }
    const size_t i = size_t(row - w.first);
    const char** at = w.at.data() + i * size_t(w.stride);
    std::copy(found.begin(), found.end(), at);
    // Columns past this row's end are null, so cell() returns null for them without walking the
    // row again.
    std::fill(at + found.size(), at + w.stride, nullptr);
    // Marks the row as found in the current turn, so cell() answers it directly from now on.
    w.found[i] = w.turn;
    return column < found.size() ? found[column] : nullptr;
}

// An Int cell gives false, not a converted number. Only a cell tagged Real fills out.
bool RowStore::real(int row, int column, double* out) const
{
    const char* p = cell(row, column);
    if (!p || Tag(*p) != Real)
        return false;
    ++p;
    *out = get<double>(p);
    return true;
}

// A missing cell gives Kind::Missing. stored spans from the tag to the end of the payload. bytes
// and stored point into the block and stay valid until clear or squeeze.
RowStore::Raw RowStore::raw(int row, int column) const
{
    Raw r;
    const char* p = cell(row, column);
    if (!p)
        return r;
    const char* const start = p;
    switch (Tag(*p++)) {
    case Null: r.kind = Kind::Null; break;
    case Int: r.kind = Kind::Int; r.integer = get<qint64>(p); break;
    case Real: r.kind = Kind::Real; r.real = get<double>(p); break;
    case Stamp:
        r.kind = Kind::Stamp;
        r.julianDay = get<qint32>(p);
        r.msecs = get<qint32>(p);
        break;
    case Day: r.kind = Kind::Day; r.julianDay = get<qint32>(p); break;
    case Clock: r.kind = Kind::Clock; r.msecs = get<qint32>(p); break;
    case Flag: r.kind = Kind::Flag; r.integer = *p++ != 0; break;
    case Bytes: case Text: case Other: {
        r.kind = Tag(p[-1]) == Bytes ? Kind::Bytes : Tag(p[-1]) == Text ? Kind::Text : Kind::Other;
        const quint32 n = getLength(p);
        r.bytes = QByteArrayView(p, qsizetype(n));
        p += n;
        break;
    }
    }
    r.stored = QByteArrayView(start, p - start);
    return r;
}

// A missing cell gives an invalid QVariant, while a stored null gives a null of nullType. Int
// cells come back as qlonglong, and Text and Other cells as QString.
QVariant RowStore::value(int row, int column, const QMetaType& nullType) const
{
    const char* p = cell(row, column);
    if (!p)
        return {};
    switch (Tag(*p++)) {
    case Null: return QVariant(nullType);
    case Int: return qlonglong(get<qint64>(p));
    case Real: return get<double>(p);
    case Stamp: {
        const qint32 jd = get<qint32>(p);
        const qint32 ms = get<qint32>(p);
        return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms));
    }
    case Day: return QDate::fromJulianDay(get<qint32>(p));
    case Clock: return QTime::fromMSecsSinceStartOfDay(get<qint32>(p));
    case Flag: return *p != 0;
    case Bytes: {
        const quint32 n = getLength(p);
        return QByteArray(p, qsizetype(n));
    }
    default: {
        const quint32 n = getLength(p);
        return QString::fromUtf8(p, qsizetype(n));
    }
    }
}

} // namespace tornaly
