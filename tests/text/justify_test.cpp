// Right justification of full paragraph lines.
#include <gtest/gtest.h>

#include "text/engine.h"
#include "text/engine_fixture.h"
#include "text/engine_state.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

class JustifyTest : public EngineTest {};

TEST_F(JustifyTest, SpreadsBlanksOverTheGaps) {
    struct Case {
        int max_length;
        LineKind kind;
        std::string leader, line, expected;
        bool changed;
    };
    const Case cases[] = {
        {9, kPlain, "", "a b c\n", "a   b   c\n", true},
        {11, kPlain, "", "a b c d\n", "a  b  c   d\n", true},
        // A gap after a sentence end gets its extra blank first.
        {13, kPlain, "", "ab.  cd ef\n", "ab.    cd  ef\n", true},
        {12, kPlain, "", "ab cd.  ef gh\n", "ab cd.  ef gh\n", true},
        // The term of a hanging indent and its separation stay.
        {20, kHangingIndent, "", "Term\t  aa bb cc\n", "Term\t  aa   bb    cc\n", true},
        // A tab before the first word counts one character, as every
        // character does: the line is 14 characters and 21 columns.
        {14, kPlain, "", "\tab cd\n", "\tab         cd\n", true},
        // The quote mark and its blank are not a word of the line.
        {12, kLeader + 1, "> ", "> ab cd ef\n", "> ab  cd  ef\n", true},
        // A single word, and a line already full.
        {9, kPlain, "", "abcdefg\n", "abcdefg\n", false},
        {5, kPlain, "", "ab cd\n", "ab cd\n", true},
        {4, kPlain, "", "ab cd\n", "ab cd\n", true},
    };
    for (const Case& c : cases) {
        settings_.MaxLineLength = static_cast<uint16_t>(c.max_length);
        TextReader in("");
        std::string sink;
        TextWriter out(sink);
        Host host;
        const RuleList rules;
        FileCleaner cleaner(in, out, settings_, rules, host);
        cleaner.paragraph().leader_text = c.leader;
        std::string line = c.line;
        cleaner.justify_line(line, c.kind);
        EXPECT_EQ(line, c.expected) << c.line;
        EXPECT_EQ(cleaner.file_changed(), c.changed) << c.line;
    }
}

TEST_F(JustifyTest, OnlyFullLinesOfRefilledParagraphsAreJustified) {
    settings_.justify = true;
    // The last line of the paragraph and short lines stay as they are.
    settings_.par_leaders = {">"};
    CleanResult result =
        clean_text(settings_, "> " + words9(1, 6) + " abc\n> more words here\n\nshort\n");
    EXPECT_EQ(result.output,
              "> alphabet1 alphabet2  alphabet3  alphabet4 alphabet5  alphabet6  abc  more\n"
              "> words here\n\nshort\n");
    EXPECT_TRUE(result.changed);
}

}  // namespace
}  // namespace zobrik::test
