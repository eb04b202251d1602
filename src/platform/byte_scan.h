// Finding one byte in a short span.  The engine looks for line ends, tabs
// and carriage returns in every line; for spans of a line's length an inline
// scan sixteen bytes at a time beats a library call.
#pragma once

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zobrik {

// The first `c` in [p, end), or end.
inline const char* find_byte(const char* p, const char* end, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != c)
        ++p;
    return p;
}

// The first byte in [p, end) that is not ASCII, or end.
inline const char* find_high_byte(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The sign bit of each byte is set for every byte of 128 or more.
        const int mask = _mm_movemask_epi8(v);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    return p;
}

// The same over a long span (a block of a file): sixty-four bytes a step.
inline const char* find_high_byte_far(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                         _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        if (_mm_movemask_epi8(any) != 0) break;
        p += 64;
    }
#endif
    return find_high_byte(p, end);
}

// The first byte in [p, end) that is an escape (27), a bar ("|") or not
// ASCII, or end: most lines of a text hold none of them.
inline const char* find_escape_bar_or_high_byte(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i escape = _mm_set1_epi8('\x1b');
    const __m128i bar = _mm_set1_epi8('|');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, escape), _mm_cmpeq_epi8(v, bar));
        // The sign bit of each byte is set for every byte of 128 or more.
        const int mask = _mm_movemask_epi8(_mm_or_si128(hit, v));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\x1b' && *p != '|' && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    return p;
}

}  // namespace zobrik
