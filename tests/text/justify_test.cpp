// Right justification of full paragraph lines.
#include <gtest/gtest.h>

#include "text/engine.h"
#include "text/engine_fixture.h"
#include "text/engine_state.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

class JustifyTest : public EngineTest {
  protected:
    // The line as justify_line leaves it within `max_length`; `changed`
    // receives whether the file counts as changed by it.
    std::string justified(int max_length, std::string line, LineKind kind,
                          const std::string& leader, TextWidths widths, bool& changed) {
        settings_.MaxLineLength = static_cast<uint16_t>(max_length);
        TextReader in("");
        std::string sink;
        TextWriter out(sink);
        Host host;
        const RuleList rules;
        FileCleaner cleaner(in, out, settings_, rules, host, CleanerTuning{}, widths);
        cleaner.paragraph().leader_text = leader;
        cleaner.justify_line(line, kind);
        changed = cleaner.file_changed();
        return line;
    }
};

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
        bool changed = false;
        EXPECT_EQ(justified(c.max_length, c.line, c.kind, c.leader, TextWidths::Bytes, changed),
                  c.expected)
            << c.line;
        EXPECT_EQ(changed, c.changed) << c.line;
    }
}

TEST_F(JustifyTest, TabsLongWordsAndWideGaps) {
    struct Case {
        int max_length;
        TextWidths widths;
        std::string line, expected;
    };
    const std::string spaces14(14, ' '), spaces34(34, ' ');
    const Case cases[] = {
        // A tab between words is one blank; one in the text before the
        // first gap stays a tab.
        {12, TextWidths::Bytes, "ab\tcd ef\n", "ab   cd   ef\n"},
        {12, TextWidths::Bytes, "\tab cd\n", "\tab       cd\n"},
        // A gap of several blanks keeps them and gets its share.
        {10, TextWidths::Bytes, "a   b c\n", "a    b   c\n"},
        // Words longer than sixteen bytes, and gaps wider than sixteen.
        {40, TextWidths::Bytes, "a bcdefghijklmnopqrstuvwxyz\n",
         "a" + spaces14 + "bcdefghijklmnopqrstuvwxyz\n"},
        {60, TextWidths::Bytes, "a bcdefghijklmnopqrstuvwxyz\n",
         "a" + spaces34 + "bcdefghijklmnopqrstuvwxyz\n"},
        {32, TextWidths::Bytes, "abcdefghijklmnopqrstu vw xy\n",
         "abcdefghijklmnopqrstu   vw    xy\n"},
        // A line too long to widen stays as it is, its tab too.
        {4, TextWidths::Bytes, "ab\tcd\n", "ab\tcd\n"},
        // A two-byte character is one column of a UTF-8 text.
        {9, TextWidths::Columns, "\xc3\xa9 b c\n", "\xc3\xa9   b   c\n"},
        {9, TextWidths::Bytes, "\xc3\xa9 b c\n", "\xc3\xa9  b   c\n"},
    };
    for (const Case& c : cases) {
        bool changed = false;
        EXPECT_EQ(justified(c.max_length, c.line, kPlain, "", c.widths, changed), c.expected)
            << c.line << " in " << c.max_length;
        EXPECT_TRUE(changed) << c.line;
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
