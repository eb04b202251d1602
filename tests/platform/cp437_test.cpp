// The code page 437 table that the terminal draws from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cp437.h"

namespace zobrik {
namespace {

TEST(Cp437, EveryByteHasACharacterOfItsOwn) {
    // A slip in the table shows as two bytes drawn alike, and typed text then
    // comes back as the wrong byte.
    std::set<char32_t> seen;
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_TRUE(seen.insert(kCp437ToUnicode[byte]).second) << "byte " << byte;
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
    EXPECT_EQ(cp437_from_unicode(U'€'), -1);
}

TEST(Cp437, Utf8Forms) {
    std::string out;
    append_utf8(out, U'A');
    append_utf8(out, U'é');
    append_utf8(out, U'╔');
    EXPECT_EQ(out, "A\xc3\xa9\xe2\x95\x94");
}

}  // namespace
}  // namespace zobrik
