// Where the runs of blanks of a piece of a line begin and end, as bits, for
// going from gap to word to gap without a scan of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ascii.h"
#include "platform/byte_scan.h"

namespace zobrik {

// The edges of the runs of blanks (spaces and tabs) of a piece of a line
// that ends in no blank, as bits, byte i at bit i % 64 of word i / 64: a
// bit is set where a byte is a blank and the one before it is not, or the
// other way round (the byte before the piece counts as no blank), and at
// the piece's end.  The edges alternate, a gap's start and its word's start,
// so going from one to the next is a count of trailing zeros, not a scan of
// bytes.
class BlankEdges {
  public:
    void build(const char* text, std::size_t size) {
        words_.assign(size / 64 + 1, 0);
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= size; i += 16)
            words_[i / 64] |= uint64_t{blanks_of(text + i)} << (i % 64);
        if (i < size && size >= 16) {
            // The last sixteen bytes, less those seen already.
            const std::size_t rest = size - i;
            words_[i / 64] |= uint64_t{blanks_of(text + size - 16) >> (16 - rest)} << (i % 64);
            i = size;
        }
#endif
        for (; i < size; ++i)
            if (is_blank(text[i])) words_[i / 64] |= uint64_t{1} << (i % 64);
        uint64_t carry = 0;  // the last byte of the word before is a blank
        for (uint64_t& word : words_) {
            const uint64_t blanks = word;
            word = blanks ^ (blanks << 1 | carry);
            carry = blanks >> 63;
        }
        words_[size / 64] |= uint64_t{1} << (size % 64);
    }
    // The gaps: runs of blanks, each with a word after it.
    int gaps() const {
        std::size_t edges = 0;
        for (const uint64_t word : words_)
            edges += bits_set(word);
        return static_cast<int>(edges / 2);
    }

    // Goes through the edges from the first on; the one at the piece's end
    // is the last to be asked for.
    class Cursor {
      public:
        explicit Cursor(const BlankEdges& edges)
            : word_(edges.words_.data()), bits_(*word_) {}
        std::size_t next() {
            while (bits_ == 0) {
                bits_ = *++word_;
                base_ += 64;
            }
            const std::size_t at = base_ + static_cast<std::size_t>(__builtin_ctzll(bits_));
            bits_ &= bits_ - 1;
            return at;
        }

      private:
        const uint64_t* word_;
        uint64_t bits_;
        std::size_t base_ = 0;
    };

  private:
    // The bits set in a word, counted in place: without the machine's own
    // instruction (which not every x86-64 has) the compiler calls a library
    // routine for it.
    static std::size_t bits_set(uint64_t word) {
        word -= (word >> 1) & 0x5555555555555555u;
        word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
        word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<std::size_t>((word * 0x0101010101010101u) >> 56);
    }

#if defined(__SSE2__)
    static unsigned blanks_of(const char* block) {
        const __m128i v = load16(block);
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')))));
    }
#endif

    std::vector<uint64_t> words_;
};

}  // namespace zobrik
