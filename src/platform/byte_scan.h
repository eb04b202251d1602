// Finding one byte in a short span.  The engine looks for line ends, tabs
// and carriage returns in every line; for spans of a line's length an inline
// scan sixteen bytes at a time beats a library call.
#pragma once

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zobrik {

#if defined(__SSE2__)
// Runs `found_in` over [p, end) sixteen bytes at a time and returns the
// first position it reports, or end.  A span of sixteen bytes or more ends
// with a block that overlaps the one before it instead of a tail taken
// byte by byte: the bytes it sees again were passed over already, so the
// first it reports is still the first of the span.  A shorter span goes to
// `found_at`, one byte at a time.  found_in(block) returns the position of
// the first byte wanted in the sixteen at `block`, or nullptr.
template <typename FoundIn, typename FoundAt>
inline const char* scan_blocks(const char* p, const char* end, FoundIn found_in, FoundAt found_at) {
    if (end - p < 16) {
        while (p < end && !found_at(*p))
            ++p;
        return p;
    }
    const char* const last = end - 16;
    for (;;) {
        if (const char* at = found_in(p)) return at;
        if (p == last) return end;
        p = p + 16 < last ? p + 16 : last;
    }
}

inline __m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The position of the first set bit of a block's mask, or nullptr.
inline const char* first_of(const char* block, int mask) {
    return mask != 0 ? block + __builtin_ctz(static_cast<unsigned>(mask)) : nullptr;
}
#endif

// The first `c` in [p, end), or end.
inline const char* find_byte(const char* p, const char* end, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    return scan_blocks(
        p, end,
        [wanted](const char* block) {
            return first_of(block, _mm_movemask_epi8(_mm_cmpeq_epi8(load16(block), wanted)));
        },
        [c](char b) { return b == c; });
#else
    while (p < end && *p != c)
        ++p;
    return p;
#endif
}

// The first line end ("\n") in [p, end), or end; `tab` tells whether a tab
// stands before it.  A line is measured by its length where it holds none,
// so the scan for its end finds them too.
inline const char* find_line_end(const char* p, const char* end, bool& tab) {
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n'), tab_byte = _mm_set1_epi8('\t');
    unsigned tabs = 0;
    const char* const found = scan_blocks(
        p, end,
        [&tabs, newline, tab_byte](const char* block) -> const char* {
            const __m128i v = load16(block);
            const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)));
            const auto block_tabs =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab_byte)));
            // Only the tabs before the line end count: the bits below the
            // lowest of `ends`, all of them where it has none.
            tabs |= block_tabs & ((ends & (0u - ends)) - 1);
            return first_of(block, static_cast<int>(ends));
        },
        [&tabs](char b) {
            tabs |= b == '\t';
            return b == '\n';
        });
    tab = tabs != 0;
    return found;
#else
    tab = false;
    for (; p < end && *p != '\n'; ++p)
        tab = tab || *p == '\t';
    return p;
#endif
}

// The first byte in [p, end) that is not ASCII, or end.
inline const char* find_high_byte(const char* p, const char* end) {
    auto high = [](char b) { return static_cast<unsigned char>(b) >= 0x80; };
#if defined(__SSE2__)
    // The sign bit of each byte is set for every byte of 128 or more.
    return scan_blocks(
        p, end, [](const char* block) { return first_of(block, _mm_movemask_epi8(load16(block))); },
        high);
#else
    while (p < end && !high(*p))
        ++p;
    return p;
#endif
}

// The same over a long span (a block of a file): sixty-four bytes a step.
inline const char* find_high_byte_far(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(load16(p), load16(p + 16)),
                                         _mm_or_si128(load16(p + 32), load16(p + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
        p += 64;
    }
#endif
    return find_high_byte(p, end);
}

// Whether [p, end), a block of a file, holds a NUL or a Ctrl-Z byte:
// sixty-four bytes a step.
inline bool holds_nul_or_ctrl_z(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ctrl_z = _mm_set1_epi8('\x1a');
    for (; end - p >= 64; p += 64) {
        __m128i hit = zero;
        for (int i = 0; i < 64; i += 16) {
            const __m128i v = load16(p + i);
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, ctrl_z)));
        }
        if (_mm_movemask_epi8(hit) != 0) return true;
    }
#endif
    for (; p < end; ++p)
        if (*p == '\0' || *p == '\x1a') return true;
    return false;
}

// The first byte in [p, end) that is an escape (27), a bar ("|") or not
// ASCII, or end: most lines of a text hold none of them.
inline const char* find_escape_bar_or_high_byte(const char* p, const char* end) {
    auto wanted = [](char b) {
        return b == '\x1b' || b == '|' || static_cast<unsigned char>(b) >= 0x80;
    };
#if defined(__SSE2__)
    const __m128i escape = _mm_set1_epi8('\x1b');
    const __m128i bar = _mm_set1_epi8('|');
    return scan_blocks(
        p, end,
        [escape, bar](const char* block) {
            const __m128i v = load16(block);
            const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, escape), _mm_cmpeq_epi8(v, bar));
            return first_of(block, _mm_movemask_epi8(_mm_or_si128(hit, v)));
        },
        wanted);
#else
    while (p < end && !wanted(*p))
        ++p;
    return p;
#endif
}

}  // namespace zobrik
