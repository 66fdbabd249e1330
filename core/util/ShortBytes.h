#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstring>

namespace tornaly {

// Comparing and copying the few bytes of a list's cell (a code, a name, a
// moment's text): done in words in place, the last word overlapping the one
// before, where a call to memcmp or memcpy would cost more than the work.
// Longer runs take the library's calls.
inline constexpr std::size_t ShortBytesMax = 32;

// The sizeof(T) bytes at `p` as a T, wherever they lie.
template <typename T>
inline T LoadBytes(const char* p)
{
    T w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

namespace detail {
template <typename T>
inline void storeBytes(char* p, T w)
{
    std::memcpy(p, &w, sizeof w);
}
template <typename T>
inline bool sameEnds(const char* a, const char* b, std::size_t n)
{
    return LoadBytes<T>(a) == LoadBytes<T>(b) && LoadBytes<T>(a + n - sizeof(T)) == LoadBytes<T>(b + n - sizeof(T));
}
template <typename T>
inline void copyEnds(char* to, const char* from, std::size_t n)
{
    const T first = LoadBytes<T>(from), last = LoadBytes<T>(from + n - sizeof(T));
    storeBytes(to, first);
    storeBytes(to + n - sizeof(T), last);
}
} // namespace detail

Q_ALWAYS_INLINE bool SameShortBytes(const char* a, const char* b, std::size_t n)
{
    if (n >= 8) {
        if (n > ShortBytesMax)
            return std::memcmp(a, b, n) == 0;
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (LoadBytes<quint64>(a + i) != LoadBytes<quint64>(b + i))
                return false;
        return LoadBytes<quint64>(a + n - 8) == LoadBytes<quint64>(b + n - 8);
    }
    if (n >= 4)
        return detail::sameEnds<quint32>(a, b, n);
    if (n >= 2)
        return detail::sameEnds<quint16>(a, b, n);
    return n == 0 || *a == *b;
}

// `to` and `from` do not overlap.
Q_ALWAYS_INLINE void CopyShortBytes(char* to, const char* from, std::size_t n)
{
    if (n >= 8) {
        if (n > ShortBytesMax) {
            std::memcpy(to, from, n);
            return;
        }
        const quint64 last = LoadBytes<quint64>(from + n - 8);
        for (std::size_t i = 0; i + 8 < n; i += 8)
            detail::storeBytes(to + i, LoadBytes<quint64>(from + i));
        detail::storeBytes(to + n - 8, last);
    } else if (n >= 4) {
        detail::copyEnds<quint32>(to, from, n);
    } else if (n >= 2) {
        detail::copyEnds<quint16>(to, from, n);
    } else if (n == 1) {
        *to = *from;
    }
}

} // namespace tornaly
