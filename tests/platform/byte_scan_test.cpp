#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The same spans for the test of a line that may be a picture or a table
// row: every wanted byte anywhere, and none.
TEST(ByteScan, ToldWhetherASpanHoldsAnEscapeABarOrAHighByte) {
    for (const char wanted : {'\x1b', '|', '\x80', '\xFF'}) {
        for (std::size_t size = 0; size <= 140; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {
                auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
                for (std::size_t i = 0; i < size; ++i)
                    bytes[i] = static_cast<char>(' ' + i % 92);  // printable, up to the bar
                if (at < size) bytes[at] = wanted;
                const char* const begin = bytes.get();
                EXPECT_EQ(holds_escape_bar_or_high_byte(begin, begin + size), at < size)
                    << "byte " << static_cast<int>(static_cast<unsigned char>(wanted)) << " at "
                    << at << " of " << size;
            }
        }
    }
}

}  // namespace
}  // namespace zobrik
