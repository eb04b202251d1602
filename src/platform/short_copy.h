// Copying the short pieces of a line: a word, a line of text.  Most are
// longer than sixteen bytes and shorter than a hundred, where a call of
// memcpy costs more than the copy itself, and a call for each piece guesses
// its length class wrong often enough to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zobrik {

// Bytes that a copy into room may write past the piece it copies.
inline constexpr std::size_t kCopySlack = 16;

#if defined(__SSE2__)
inline void copy16(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

inline void copy32(char* to, const char* from) {
    copy16(to, from);
    copy16(to + 16, from + 16);
}
#endif

// One machine word, at any alignment.
template <typename Word>
inline void copy_word(char* to, const char* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    std::memcpy(to, &word, sizeof word);
}

// Copies exactly `size` bytes, touching nothing outside either span: from
// 16 to 128 bytes a head and a tail of the same size, which may overlap,
// cover the piece, and a line length seldom leaves its size class, so the
// branches stay guessed right.
inline void copy_exact(char* to, const char* from, std::size_t size) {
#if defined(__SSE2__)
    if (size >= 16 && size <= 128) {
        if (size > 64) {
            copy32(to, from);
            copy32(to + 32, from + 32);
            copy32(to + size - 64, from + size - 64);
            copy32(to + size - 32, from + size - 32);
        } else if (size > 32) {
            copy32(to, from);
            copy32(to + size - 32, from + size - 32);
        } else {
            copy16(to, from);
            copy16(to + size - 16, from + size - 16);
        }
        return;
    }
#endif
    if (size < 16) {
        // The same with words of eight, four or one byte.
        if (size >= 8) {
            copy_word<uint64_t>(to, from);
            copy_word<uint64_t>(to + size - 8, from + size - 8);
        } else if (size >= 4) {
            copy_word<uint32_t>(to, from);
            copy_word<uint32_t>(to + size - 4, from + size - 4);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                to[i] = from[i];
        }
        return;
    }
    std::memcpy(to, from, size);
}

// Copies `size` bytes to a place with kCopySlack bytes of room past them:
// a piece of up to sixteen bytes (a word) in one block where the source can
// be read that far (up to `readable_end`), anything else exactly.
inline void copy_into_room(char* to, const char* from, std::size_t size, const char* readable_end) {
#if defined(__SSE2__)
    if (size <= kCopySlack && readable_end - from >= static_cast<std::ptrdiff_t>(kCopySlack)) {
        copy16(to, from);
        return;
    }
#else
    (void)readable_end;
#endif
    copy_exact(to, from, size);
}

}  // namespace zobrik
