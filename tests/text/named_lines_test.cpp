// Header fields and speakers' turns, two or more in a row, each begin a
// paragraph of their own; a fortune separator stands alone.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// Most cases expect their input back unchanged, so a named line that is pulled up into the line
// above fails them.
TEST(NamedLines, RunsOfNamesAreNotJoined) {
    const std::string header =
        "Received: by relay.example.edu; Fri, 1 Mar 85 01:24:17 EST from the gate\n"
        "From: Ruben\n"
        "Message-ID: <85@relay>\n"
        "Subject: Disk formats on the board and the way to read them again\n";
    // The first turn ends at column 65, so "(13)" would fit behind it at 70 if the two turns were
    // joined. The number in brackets does not keep BOB and ALICE from counting as names.
    const std::string chat =
        "(12) BOB: has anyone got the new terminal program working at full\n"
        "(13) ALICE: yes\n";
    // A tab after the colon serves as well as a blank.
    const std::string dialogue =
        "Kirk:\tAnalysis, Mr. Spock? The readings of the board are strange today.\n"
        "Spock:\tA capture.\n";
    // The rest of a long turn hangs under its first word: "BOB: " takes five columns, so "board"
    // is indented by five.
    expect_cases({
        {"a header block", header, header},
        {"numbered speakers", chat, chat},
        {"speakers with a tab", dialogue, dialogue},
        {"a long turn is filled under its text",
         "BOB: has anyone got the new terminal program working at full speed on this board\n"
         "ALICE: yes\n",
         "BOB: has anyone got the new terminal program working at full speed on this\n"
         "     board\n"
         "ALICE: yes\n"},
        {"a fortune separator",
         "A fortune that is long enough to start a paragraph and to be filled too\n%\nNext\n",
         "A fortune that is long enough to start a paragraph and to be filled too\n%\nNext\n"},
    });
}

// A single name with no second one in the next line leaves the paragraph ordinary prose, and its
// wrapped words start at column 0 with no hanging indent.
TEST(NamedLines, ProseThatBeginsWithANameKeepsItsFill) {
    const std::string note =
        "Note: this line is long enough to start a paragraph that gets filled\n";
    // The note is 68 columns long, so "and" still fits, ending at 72, and "goes" moves down.
    // "12a:" begins with a digit and so is no second name: it joins too, ending at 73.
    expect_cases({
        {"one name before prose", note + "and goes on\n",
         "Note: this line is long enough to start a paragraph that gets filled and\n"
         "goes on\n"},
        {"a colon without a blank",
         "See http://example.org/ for the list of files on the board\n"
         "http://example.org/more\n",
         "See http://example.org/ for the list of files on the board\n"
         "http://example.org/more\n"},
        {"a name that begins with a digit", note + "12a: more\n",
         "Note: this line is long enough to start a paragraph that gets filled 12a:\n"
         "more\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
