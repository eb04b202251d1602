// Finding one byte in a short span.  The engine looks for line ends, tabs
// and carriage returns in every line; for spans of a line's length an inline
// scan sixteen bytes at a time beats a library call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

#if defined(__SSE2__)
// Whether any byte of [p, end) is one that `wanted` tells, and that
// `hits`, given sixteen bytes, marks in the sign bits of its result: every
// byte is looked at, in steps of sixty-four and of sixteen without a test
// between them, and the last bytes in a block that overlaps the one before.
template <typename Wanted, typename Hits>
inline bool holds_any(const char* p, const char* end, Wanted wanted, Hits hits) {
    if (end - p < 16) return std::any_of(p, end, wanted);
    __m128i any = _mm_setzero_si128();
    for (; end - p >= 64; p += 64)
        any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(hits(p), hits(p + 16)),
                                             _mm_or_si128(hits(p + 32), hits(p + 48))));
    for (; end - p >= 16; p += 16)
        any = _mm_or_si128(any, hits(p));
    if (p < end) any = _mm_or_si128(any, hits(end - 16));
    return _mm_movemask_epi8(any) != 0;
}
#endif

// Whether [p, end), a block of a file, holds a NUL or a Ctrl-Z byte.
inline bool holds_nul_or_ctrl_z(const char* p, const char* end) {
    auto wanted = [](char b) { return b == '\0' || b == '\x1a'; };
#if defined(__SSE2__)
    return holds_any(p, end, wanted, [](const char* at) {
        const __m128i v = load16(at);
        return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()),
                            _mm_cmpeq_epi8(v, _mm_set1_epi8('\x1a')));
    });
#else
    return std::any_of(p, end, wanted);
#endif
}

// What a block of a file holds that its reader must know of, beside its
// line ends.
struct BlockBytes {
    bool tab = false;
    bool nul = false;
    bool ctrl_z = false;
    bool high = false;  // a byte past ASCII
};

// Marks the line ends ("\n") of [p, p + size) in `bits`, byte i at bit
// i % 64 of word i / 64, for (size + 63) / 64 words, and tells whether the
// bytes hold a tab, a NUL, a Ctrl-Z or a byte past ASCII: one pass over a
// block as it is read, so that each of its lines is then found without a
// scan of its own.
inline BlockBytes mark_line_ends(const char* p, std::size_t size, uint64_t* bits) {
    BlockBytes found;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t');
    const __m128i zero = _mm_setzero_si128(), ctrl_z = _mm_set1_epi8('\x1a');
    __m128i tabs = zero, nuls = zero, ctrl_zs = zero, highs = zero;
    auto word = [&](const char* at) {
        uint64_t ends = 0;
        for (int k = 0; k < 64; k += 16) {
            const __m128i v = load16(at + k);
            ends |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)))}
                    << k;
            tabs = _mm_or_si128(tabs, _mm_cmpeq_epi8(v, tab));
            nuls = _mm_or_si128(nuls, _mm_cmpeq_epi8(v, zero));
            ctrl_zs = _mm_or_si128(ctrl_zs, _mm_cmpeq_epi8(v, ctrl_z));
            highs = _mm_or_si128(highs, v);  // the sign bits
        }
        return ends;
    };
    for (; i + 64 <= size; i += 64)
        bits[i / 64] = word(p + i);
    if (i < size) {
        // The last bytes, in a word of blanks.
        char last[64];
        std::memset(last, ' ', sizeof last);
        std::memcpy(last, p + i, size - i);
        bits[i / 64] = word(last);
    }
    found.tab = _mm_movemask_epi8(tabs) != 0;
    found.nul = _mm_movemask_epi8(nuls) != 0;
    found.ctrl_z = _mm_movemask_epi8(ctrl_zs) != 0;
    found.high = _mm_movemask_epi8(highs) != 0;
#else
    for (; i < size; i += 64) {
        uint64_t ends = 0;
        for (std::size_t k = i; k < size && k < i + 64; ++k) {
            ends |= uint64_t{p[k] == '\n'} << (k - i);
            found.tab |= p[k] == '\t';
            found.nul |= p[k] == '\0';
            found.ctrl_z |= p[k] == '\x1a';
            found.high |= static_cast<unsigned char>(p[k]) >= 0x80;
        }
        bits[i / 64] = ends;
    }
#endif
    return found;
}

// Whether [p, end) holds an escape (27), a bar ("|") or a byte past ASCII:
// most lines of a text hold none of them.
inline bool holds_escape_bar_or_high_byte(const char* p, const char* end) {
    auto wanted = [](char b) {
        return b == '\x1b' || b == '|' || static_cast<unsigned char>(b) >= 0x80;
    };
#if defined(__SSE2__)
    return holds_any(p, end, wanted, [](const char* at) {
        // The sign bit of a byte past ASCII is set already.
        const __m128i v = load16(at);
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\x1b')),
                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('|')));
        return _mm_or_si128(marks, v);
    });
#else
    return std::any_of(p, end, wanted);
#endif
}

}  // namespace zobrik
