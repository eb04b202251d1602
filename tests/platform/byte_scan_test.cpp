#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrik {
namespace {

struct Scan {
    const char* name;
    const char* (*find)(const char*, const char*);
    char wanted;  // a byte the scan stops at
};

const Scan kScans[] = {
    {"find_byte", [](const char* p, const char* e) { return find_byte(p, e, '\n'); }, '\n'},
    {"find_high_byte", find_high_byte, '\xC3'},
    {"find_high_byte_far", find_high_byte_far, '\xA0'},
};

// Every span length around the block sizes, the wanted byte at every place
// or nowhere, and once more after it: the first one is found, and no byte
// past the span is read (the span fills its own allocation exactly).
TEST(ByteScan, FindsTheFirstWantedByteOfEverySpan) {
    for (const Scan& scan : kScans) {
        for (std::size_t size = 0; size <= 140; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {
                auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
                for (std::size_t i = 0; i < size; ++i)
                    bytes[i] = static_cast<char>('a' + i % 26);
                if (at < size) bytes[at] = scan.wanted;
                if (at + 5 < size) bytes[at + 5] = scan.wanted;
                const char* const begin = bytes.get();
                const char* found = scan.find(begin, begin + size);
                EXPECT_EQ(found - begin, static_cast<std::ptrdiff_t>(at))
                    << scan.name << ", span of " << size;
            }
        }
    }
}

// The same spans for the tests of a line that may be a picture or a table
// row and of a block that may be no text: every wanted byte anywhere, and
// none.
TEST(ByteScan, ToldWhetherASpanHoldsAWantedByte) {
    struct Holds {
        const char* name;
        bool (*holds)(const char*, const char*);
        std::string wanted;
    };
    const Holds kHolds[] = {
        {"escape, bar or high byte", holds_escape_bar_or_high_byte, "\x1b|\x80\xFF"},
        {"NUL or Ctrl-Z", holds_nul_or_ctrl_z, std::string("\0\x1a", 2)},
    };
    for (const Holds& h : kHolds) {
        for (const char wanted : h.wanted) {
            for (std::size_t size = 0; size <= 140; ++size) {
                for (std::size_t at = 0; at <= size; ++at) {
                    auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
                    for (std::size_t i = 0; i < size; ++i)
                        bytes[i] = static_cast<char>(' ' + i % 92);  // printable, up to the bar
                    if (at < size) bytes[at] = wanted;
                    const char* const begin = bytes.get();
                    const int byte = static_cast<unsigned char>(wanted);
                    EXPECT_EQ(h.holds(begin, begin + size), at < size)
                        << h.name << ": byte " << byte << " at " << at << " of " << size;
                }
            }
        }
    }
}

// A block's line ends as bits, for every span length around the sixty-four
// bytes of a word, each special byte anywhere in it or nowhere: every line
// end and no other byte is marked, and no bit past the span is set.
TEST(ByteScan, MarksEveryLineEndOfABlockAndTellsWhatElseItHolds) {
    for (const char special : {'\t', '\0', '\x1a', '\xC3', 'x'}) {
        for (std::size_t size = 0; size <= 200; ++size) {
            for (std::size_t at = 0; at <= size; at += size < 70 ? 1 : 13) {
                std::string bytes(size, 'a');
                for (std::size_t i = 0; i < size; ++i)
                    if (i % 11 == 3 || i % 64 == 63) bytes[i] = '\n';
                if (at < size) bytes[at] = special;
                std::vector<uint64_t> bits((size + 63) / 64 + 1, ~uint64_t{0});
                const BlockBytes found = mark_line_ends(bytes.data(), size, bits.data());
                const std::string where = std::to_string(at) + " of " + std::to_string(size);
                for (std::size_t i = 0; i < (size + 63) / 64 * 64; ++i)
                    ASSERT_EQ(bits[i / 64] >> (i % 64) & 1, i < size && bytes[i] == '\n')
                        << "byte " << i << ", special at " << where;
                EXPECT_EQ(bits.back(), ~uint64_t{0}) << "a word past the span, " << where;
                const bool placed = at < size;
                EXPECT_EQ(found.tab, placed && special == '\t') << where;
                EXPECT_EQ(found.nul, placed && special == '\0') << where;
                EXPECT_EQ(found.ctrl_z, placed && special == '\x1a') << where;
                EXPECT_EQ(found.high, placed && special == '\xC3') << where;
            }
        }
    }
}

}  // namespace
}  // namespace zobrik
