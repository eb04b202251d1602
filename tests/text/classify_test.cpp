// Line classification rules that the whole-file tables do not reach.
#include <gtest/gtest.h>

#include "text/classify.h"
#include "text/engine_fixture.h"
#include "text/engine_state.h"

namespace zobrik::test {
namespace {

// `state` and `forced` outlive a call, so the order of the calls within a test matters. GoogleTest
// builds a new fixture for each test, so nothing carries over between tests.
class ClassifyTest : public EngineTest {
  protected:
    // Classifies with a cleaner of the test's settings as they stand, which takes
    // up the paragraph state where the last call left it.
    LineKind classify(const std::string& line, const std::string& next = "",
                      LineKind previous = kParagraphStart, bool pending = false) {
        TextReader in("");
        std::string sink;
        TextWriter out(sink);
        Host host;
        const RuleList rules;
        FileCleaner cleaner(in, out, settings_, rules, host);
        cleaner.paragraph() = state;
        cleaner.paragraph().previous_kind = previous;
        // Cleared on each call, so a true value seen afterwards was set by that call.
        forced = false;
        uint16_t width = 0;
        // A tab moves to the next multiple of 8: from width 5 to 8, from width 8 to 16. The line
        // end is not counted.
        for (char c : line)
            if (c != '\n') width = c == '\t' ? width / 8 * 8 + 8 : width + 1;
        const LineKind kind = cleaner.classify_line(line, width, pending, next, forced);
        state = cleaner.paragraph();
        return kind;
    }
    bool forced = false;
    ParagraphState state;
};

TEST_F(ClassifyTest, ProgramLinesNeedMoreThanTheLineLimit) {
    settings_.at_end = ";";
    // 79 letters and the mark make 80 columns, against 70 in the next text; both end in the mark,
    // so the width alone decides.
    const std::string code80 = std::string(79, 'x') + ";\n";
    const std::string code70 = std::string(69, 'x') + ";\n";
    EXPECT_EQ(classify(code80), kFixed);
    EXPECT_EQ(classify(code70), kPlain);
    settings_.at_end.clear();
    settings_.at_start = "#";
    EXPECT_EQ(classify("  #" + std::string(80, 'd') + "\n"), kFixed);
    settings_.at_start.clear();
    settings_.FTComments = true;
    // This line and the next are both 81 columns wide and differ only in their first character.
    EXPECT_EQ(classify("C " + std::string(79, 'c') + "\n"), kFixed);
    EXPECT_EQ(classify("X " + std::string(79, 'c') + "\n"), kPlain);
    settings_.FTComments = false;
    settings_.Numbers = true;
    // 72 letters and eight digits fill 80 columns. One letter among the last eight characters is
    // enough to make the line plain.
    EXPECT_EQ(classify(std::string(72, 'n') + "00012345\n"), kFixed);
    EXPECT_EQ(classify(std::string(72, 'n') + "0001234x\n"), kPlain);
}

TEST_F(ClassifyTest, HangingIndentStartsAfterBlankLines) {
    const std::string indented = std::string(16, ' ') + "text\n";
    // This call meets all the conditions: `pending` is set and the next line is indented by 16.
    // The two calls after it each take one away, `pending` first, then one blank of the indent.
    EXPECT_EQ(classify("Term\n", indented, kPlain, true), kHangingIndent);
    EXPECT_TRUE(forced);
    EXPECT_NE(classify("Term\n", indented, kPlain, false), kHangingIndent);
    EXPECT_NE(classify("Term\n", std::string(15, ' ') + "text\n", kPlain, true), kHangingIndent);
    EXPECT_EQ(classify(indented, "", kHangingIndent), kHangingIndent);
    EXPECT_EQ(state.leader_text, std::string(16, ' '));
    // A line without the indent ends the block, and `forced` is set again.
    EXPECT_EQ(classify("Next\n", "", kHangingIndent), kPlain);
    EXPECT_TRUE(forced);
}

TEST_F(ClassifyTest, LeaderBlocksNeedTwoQuotedLines) {
    settings_.par_leaders = {">", "|"};
    // The kind encodes which mark matched: kLeader plus its place in par_leaders, counted from 1,
    // so "|" gives kLeader + 2.
    EXPECT_EQ(classify("> a\n", "> b\n"), kLeader + 1);
    EXPECT_EQ(state.leader_text, "> ");
    EXPECT_EQ(classify("  | a\n", "  |   b\n"), kLeader + 2);
    // The leader comes from the second line, with three blanks after its mark, not from the first,
    // which has one.
    EXPECT_EQ(state.leader_text, "  |   ");
    // A single quoted line, and the last line of a file, start no block...
    EXPECT_EQ(classify("> a\n", "plain\n"), kPlain);
    EXPECT_EQ(classify("> a\n", ""), kPlain);
    // ...but the last line can continue one.
    state.leader_text = "> ";
    EXPECT_EQ(classify("> z\n", "", kLeader + 1), kLeader + 1);
    EXPECT_EQ(state.leader_text, "> ");
    // A next line shorter than the indent does not carry the mark.
    EXPECT_EQ(classify("    > a\n", ">\n"), kParagraphStart);
}

TEST_F(ClassifyTest, LeaderIsCutAtFortyNineCharacters) {
    settings_.par_leaders = {">"};
    const std::string deep = std::string(60, ' ') + "> x\n";
    // The full leader would be 62 characters, 60 blanks and "> ". The line is still recognised,
    // though only 49 characters are kept.
    EXPECT_EQ(classify(deep, deep), kLeader + 1);
    EXPECT_EQ(state.leader_text.size(), 49u);
}

TEST_F(ClassifyTest, TablesBulletsAndTitles) {
    EXPECT_EQ(classify("+---+---+\n"), kTable);
    EXPECT_EQ(classify("| a | b |\n", "", kTable), kTable);
    EXPECT_EQ(classify("no bar\n", "", kTable), kParagraphStart);
    EXPECT_EQ(classify("* item\n"), kBullet);
    EXPECT_EQ(classify("  more\n", "", kBullet), kBullet);
    EXPECT_EQ(classify("*  no\n"), kPlain);
    EXPECT_EQ(classify("  Title   : x\n", "  Keywords: y\n"), kTitleKeywords);
    EXPECT_EQ(state.title_block_count, 1);
    EXPECT_NE(classify("  Title   : x\n", "  Keyword : y\n"), kTitleKeywords);
}

}  // namespace
}  // namespace zobrik::test
