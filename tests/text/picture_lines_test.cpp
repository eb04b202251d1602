// Lines of pictures (escape sequences, box-drawing and block characters) are
// written as they stand; prose with the same bytes as accented letters is
// still re-flowed.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// 70 columns of prose, then a short line that joins it.
const std::string kProse = "This prose line is long enough to start a paragraph that gets filled\n";
const std::string kJoined =
    "This prose line is long enough to start a paragraph that gets filled goes\n"
    "on\n";

std::string repeat(std::string text, const std::string& piece, int times) {
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(PictureLines, DrawingLinesStandAsTheyAre) {
    // UTF-8: U+2551, U+2550, U+2554, U+2557, U+2588, U+259F.
    const std::string v = "\xE2\x95\x91", h = "\xE2\x95\x90";
    const std::string utf8_menu = v +
                                  " [F] File Library   [M] Message Base   [G] Goodbye   [C] Chat " +
                                  v + "\n" + v + " [B] Bulletins " + v + "\n";
    const std::string utf8_border = repeat("\xE2\x95\x94", h, 21) + "\xE2\x95\x97\n";
    const std::string utf8_blocks = repeat("\xE2\x96\x88\xE2\x96\x9F", " block", 12) + "\n";
    // Code page 437: 0xBA double vertical, 0xCD double horizontal, 0xDB full block.
    const std::string cp_menu =
        "\xBA [F] File Library   [M] Message Base   [G] Goodbye   [C] Chat, [Q] \xBA\n"
        "\xBA [B] Bulletins \xBA\n";
    const std::string cp_border = repeat("\xC9", "\xCD", 70) + "\xBB\n";
    const std::string cp_run = repeat("\xDB\xDB", " wall", 14) + "\na\n";
    const std::string ansi = repeat("\x1b[1;33m", "sun ", 18) + "\x1b[0m\nand a sky\n";
    const std::string ansi_short = kProse + "\x1b[0mok\n";
    expect_cases({
        {"utf-8 menu rows", utf8_menu, utf8_menu},
        {"utf-8 border over text", utf8_border + "and text\n", utf8_border + "and text\n"},
        {"utf-8 blocks", utf8_blocks + "more\n", utf8_blocks + "more\n"},
        {"cp437 menu rows", cp_menu, cp_menu},
        {"cp437 border", cp_border + "ab\n", cp_border + "ab\n"},
        {"cp437 run of blocks", cp_run, cp_run},
        {"escape sequence", ansi, ansi},
        {"a drawing line ends the open paragraph", kProse + v + " goes on " + v + "\n",
         kProse + v + " goes on " + v + "\n"},
        {"an escape line ends the open paragraph", ansi_short, ansi_short},
    });
}

TEST(PictureLines, AccentedProseIsStillFilled) {
    expect_cases({
        {"plain prose", kProse + "goes on\n", kJoined},
        // Latin-1: "Gr\xF6\xDF" has 0xDF (a block in code page 437) inside a word.
        {"latin-1 word with a sharp s",
         "Die Gr\xF6\xDF"
         "e der Datei steht im Kopf der Nachricht, und sie ist klein\n"
         "genug\n",
         "Die Gr\xF6\xDF"
         "e der Datei steht im Kopf der Nachricht, und sie ist klein genug\n"},
        // 0xC0 is a corner in code page 437: one free run alone is no picture.
        {"latin-1 capital A grave as a word",
         "\xC0 la fin du message il y a un texte assez long pour un paragraphe\nici\n",
         "\xC0 la fin du message il y a un texte assez long pour un paragraphe ici\n"},
        {"latin-1 capitals inside a word",
         "DIE GR\xD6\xDF"
         "E UND DIE FARBE DER DATEI STEHEN OBEN IM KOPF DER NACHRICHT\nHIER\n",
         "DIE GR\xD6\xDF"
         "E UND DIE FARBE DER DATEI STEHEN OBEN IM KOPF DER NACHRICHT HIER\n"},
        {"latin-1 degrees after a digit",
         "The board ran hot at 45\xB0 in the closet, and then at 50\xB0 in the hall\nnext\n",
         "The board ran hot at 45\xB0 in the closet, and then at 50\xB0 in the hall next\n"},
        // UTF-8 "Gr\u00f6\u00dfe": bytes 0xB6 and 0x9F, no drawing in a valid UTF-8 line.
        {"utf-8 accents",
         "Die Gr\xC3\xB6\xC3\x9F"
         "e der Datei steht ganz oben im Kopf der Nachricht und ist\nklein\n",
         "Die Gr\xC3\xB6\xC3\x9F"
         "e der Datei steht ganz oben im Kopf der Nachricht und ist klein\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
