// The code page 437 table that the terminal draws from.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "platform/cp437.h"

namespace zobrik {
namespace {

TEST(Cp437, EveryByteHasACharacterOfItsOwn) {
    // A slip in the table shows as two bytes drawn alike, and typed text then
    // comes back as the wrong byte.
    std::set<char32_t> seen;
    // Starts at 1 because byte 0 is shown as a blank, like byte 0x20, so counting it would make
    // the insert at 0x20 fail.
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_TRUE(seen.insert(kCp437ToUnicode[byte]).second) << "byte " << byte;
        // The way back has to give the same number, so a character typed by the user and one drawn
        // from the table agree on their byte.
        EXPECT_EQ(cp437_from_unicode(kCp437ToUnicode[byte]), byte) << "byte " << byte;
    }
}

TEST(Cp437, FramePiecesAndShades) {
    struct Piece {
        int byte;
        char32_t shown;
    };
    for (Piece piece : {Piece{0xC9, U'╔'}, Piece{0xBB, U'╗'}, Piece{0xC8, U'╚'}, Piece{0xBC, U'╝'},
                        Piece{0xCD, U'═'}, Piece{0xBA, U'║'}, Piece{0xDA, U'┌'}, Piece{0xBF, U'┐'},
                        Piece{0xC0, U'└'}, Piece{0xD9, U'┘'}, Piece{0xC4, U'─'}, Piece{0xB3, U'│'},
                        Piece{0xB0, U'░'}, Piece{0xB1, U'▒'}, Piece{0xDB, U'█'}, Piece{0x82, U'é'},
                        Piece{0x00, U' '}})
        EXPECT_EQ(kCp437ToUnicode[piece.byte], piece.shown) << piece.byte;
    // The euro sign has no place in the table, and -1 cannot be mistaken for a byte.
    EXPECT_EQ(cp437_from_unicode(U'€'), -1);
}

// One character each of one, two and three bytes, appended to the same string: U+00E9 becomes C3
// A9 and U+2554 becomes E2 95 94.
TEST(Cp437, Utf8Forms) {
    std::string out;
    append_utf8(out, U'A');
    append_utf8(out, U'é');
    append_utf8(out, U'╔');
    EXPECT_EQ(out, "A\xc3\xa9\xe2\x95\x94");
}

struct FromUtf8Case {
    const char* name;
    const char* text;
    const char* cp437;
};

void PrintTo(const FromUtf8Case& c, std::ostream* out) {
    *out << c.name;
}

// Valid UTF-8 gives one byte a character, or a question mark where the code page has none. In the
// rows named "IsKept" the text is not valid UTF-8 and comes back byte for byte. Literals are split
// where a hex digit follows an escape, since "\xac5" would be read as one escape.
const FromUtf8Case kFromUtf8Cases[] = {
    {"Ascii", "READ.ME", "READ.ME"},
    {"Accents", "caf\xc3\xa9_r\xc3\xa9sum\xc3\xa9.cap", "caf\x82_r\x82sum\x82.cap"},
    {"BoxAndGreek", "\xe2\x95\x94\xce\xb1\xc3\x9f", "\xc9\xe0\xe1"},
    {"NoFormIsAQuestionMark",
     "\xe2\x82\xac"
     "5 \xe6\x97\xa5.txt",
     "?5 ?.txt"},
    {"FourBytes", "\xf0\x9f\x98\x80!", "?!"},
    {"Latin1IsKept", "caf\xe9.cap", "caf\xe9.cap"},
    {"Cp437IsKept", "caf\x82.cap", "caf\x82.cap"},
    {"CutSequenceIsKept", "ab\xc3", "ab\xc3"},
    {"OverlongIsKept", "\xc0\xafx", "\xc0\xafx"},
    {"SurrogateIsKept", "\xed\xa0\x80", "\xed\xa0\x80"},
};

class Cp437FromUtf8 : public ::testing::TestWithParam<FromUtf8Case> {};

TEST_P(Cp437FromUtf8, OneByteACharacter) {
    EXPECT_EQ(cp437_from_utf8(GetParam().text), GetParam().cp437);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, Cp437FromUtf8, ::testing::ValuesIn(kFromUtf8Cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct ShortenCase {
    const char* name;
    const char* text;
    std::size_t width;
    const char* shown;
};

void PrintTo(const ShortenCase& c, std::ostream* out) {
    *out << c.name;
}

// The three dots count towards the width, and an odd character left over goes to the end: width 14
// leaves 11, five in front and six behind. At width 4 the dots are left out and the last four
// characters stay.
const ShortenCase kShortenCases[] = {
    {"FitsAsItIs", "report-2024.cap", 15, "report-2024.cap"},
    {"OneTooLong", "report-2024.cap", 14, "repor...24.cap"},
    {"KeepsTheEnd", "a-very-long-name-that-ends-in-v2.cap", 20, "a-very-l...in-v2.cap"},
    {"EvenWidth", "0123456789", 8, "01...789"},
    {"TinyWidthKeepsTheEnd", "0123456789", 4, "6789"},
};

class ShortenMiddle : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenMiddle, KeepsBothEndsInTheWidth) {
    const ShortenCase& c = GetParam();
    const std::string shown = shorten_middle(c.text, c.width);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(shown.size(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Names, ShortenMiddle, ::testing::ValuesIn(kShortenCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zobrik
