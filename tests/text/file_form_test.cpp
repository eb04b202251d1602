// Line ends, end-of-text marks, non-text files, lines too long for the
// arrays, and interruption: what reaches the engine from the file's form.
#include <gtest/gtest.h>

#include "text/engine_fixture.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// With " tem" this makes 74 columns and with " te m" exactly 75, which still fits the default line
// length, so the short line below it is joined and the file counts as changed.
const std::string L70 = filler(70);

class FileFormTest : public EngineTest {};

TEST_F(FileFormTest, KeepsTheLineEndOfItsInput) {
    struct Case {
        std::string input, expected;
        bool changed;
    };
    // Output and changed are checked apart: in the first case two trailing blanks go from the
    // output, yet the file counts as unchanged.
    const Case cases[] = {
        {"one  \r\ntwo\r\n", "one\r\ntwo\r\n", false},
        {L70 + "\r\ntem\r\n", L70 + " tem\r\n", true},
        {L70 + "\ntem\n", L70 + " tem\n", true},
        // The first line decides; a lone CR separates words like a blank.
        {L70 + "\nte\rm\r\n", L70 + " te m\n", true},
    };
    for (const Case& c : cases) {
        CleanResult result = clean_text(settings_, c.input);
        EXPECT_EQ(result.output, c.expected) << c.input;
        EXPECT_EQ(result.changed, c.changed) << c.input;
    }
}

// The joined text comes out without either of the two marks.
TEST_F(FileFormTest, CtrlZEndsTheText) {
    CleanResult result = clean_text(settings_, L70 + "\ntem\n\x1A\x1A");
    EXPECT_EQ(result.output, L70 + " tem\n");
    EXPECT_EQ(result.outcome, Outcome::Changed);
}

// The output gains a newline after "last", and that alone is no change.
TEST_F(FileFormTest, LastLineWithoutLineEndIsRead) {
    CleanResult result = clean_text(settings_, "a\nlast");
    EXPECT_EQ(result.output, "a\nlast\n");
    EXPECT_FALSE(result.changed);
}

// No line end is added here, unlike after an unfinished last line.
TEST_F(FileFormTest, EmptyFileGivesNothing) {
    CleanResult result = clean_text(settings_, "");
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(result.changed);
}

// The length 12 counts six letters, the NUL, four letters and the newline; without it the string
// would end at the NUL.
TEST_F(FileFormTest, FileWithANulByteIsNotText) {
    // The same text without the NUL would change.
    const std::string binary("binary\0part\n", 12);
    CleanResult result =
        clean_text(settings_, L70 + "\ntem\n" + binary + std::string(5000, 'x') + "\n");
    EXPECT_FALSE(result.changed);
    std::string with_nul = L70 + "\ntem\n";
    // Now the NUL is the very last byte, after lines that would already have been joined, so even
    // then no change may be reported.
    with_nul += '\0';
    EXPECT_FALSE(clean_text(settings_, with_nul).changed);
}

TEST_F(FileFormTest, LineOneByteTooLongForTheArraysSkipsTheFile) {
    // With lines limited to 30, one of 78 characters must be wrapped, so changed tells a file that
    // was cleaned from one that was skipped.
    settings_.ArraySize = 80;
    settings_.MinWrapStartLength = 20;
    settings_.MaxLineLength = 30;
    // 78 characters and the newline fill the array; 79 do not fit.
    const std::string fits = "tem\n" + std::string(76, 'a') + " b\n";
    // 77 letters, a blank and "b" make 79 characters, one more than in the text that fits.
    const std::string too_long = "tem\n" + std::string(77, 'a') + " b\n";
    EXPECT_TRUE(clean_text(settings_, fits).changed);
    CleanResult result = clean_text(settings_, too_long);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.outcome, Outcome::Abandoned);
    // Without a line end the last line may hold one character less.
    EXPECT_TRUE(clean_text(settings_, "tem\n" + std::string(76, 'a') + " b").changed);
    EXPECT_FALSE(clean_text(settings_, "tem\n" + std::string(77, 'a') + " b").changed);
}

TEST_F(FileFormTest, TooLongLineAnswersReachTheCaller) {
    settings_.ArraySize = 20;
    const std::string input = "short\n" + std::string(40, 'a') + "\n";
    struct Case {
        TooLongAnswer answer;
        Outcome outcome;
        uint16_t array_size;
    };
    for (Case c : {Case{TooLongAnswer::Stop, Outcome::StopNow, 0},
                   Case{TooLongAnswer::Skip, Outcome::Abandoned, 0},
                   Case{TooLongAnswer::Increase, Outcome::IncreaseArray, 300}}) {
        ScriptedHost host;
        uint16_t asked_with = 0;
        host.on_too_long = [&](uint16_t& size) {
            asked_with = size;
            // Set for each answer, so the 0 expected with Stop and Skip shows that the new size
            // counts only with Increase.
            size = 300;
            return c.answer;
        };
        TextReader in(input);
        std::string bytes;
        TextWriter out(bytes);
        // Called directly because CleanResult carries no array_size. With Increase the file is not
        // cleaned again here: the report hands 300 to the caller and says nothing changed.
        Result<CleanReport> report = clean(in, out, settings_, {}, host);
        // Must end the test on a failure, since report is dereferenced below.
        ASSERT_TRUE(report.ok());
        EXPECT_EQ(asked_with, 20) << "asked with the size in force";
        EXPECT_EQ(report->outcome, c.outcome) << static_cast<int>(c.answer);
        EXPECT_FALSE(report->file_changed);
        EXPECT_EQ(report->array_size, c.array_size);
    }
}

TEST_F(FileFormTest, InterruptAnswersStopOrFinishTheFile) {
    const std::string input = L70 + "\ntem\nmore\n";
    struct Case {
        PollAnswer answer;
        Outcome outcome;
        bool changed;
    };
    // Only FinishAndStop and GoOn let the file be cleaned to its end, so only they may report the
    // change that joining "tem" makes.
    for (Case c : {Case{PollAnswer::StopNow, Outcome::StopNow, false},
                   Case{PollAnswer::SkipFile, Outcome::Abandoned, false},
                   Case{PollAnswer::FinishAndStop, Outcome::StopAfterFile, true},
                   Case{PollAnswer::GoOn, Outcome::Changed, true}}) {
        ScriptedHost host;
        int calls = 0;
        // The answer is given once, at the second poll, and any later poll gets GoOn;
        // FinishAndStop therefore has to be remembered until the file is done.
        host.on_poll = [&] { return ++calls == 2 ? c.answer : PollAnswer::GoOn; };
        CleanResult result = clean_text(settings_, host, input);
        EXPECT_EQ(result.outcome, c.outcome) << static_cast<int>(c.answer);
        EXPECT_EQ(result.changed, c.changed) << static_cast<int>(c.answer);
    }
}

// Finish & stop stays asked when the file is then skipped by a line too long
// for the arrays: the run still ends after it.
TEST_F(FileFormTest, FinishAndStopOutlivesALineTooLong) {
    // on_too_long stays unset, so the host answers Skip to the line of 40 letters. That alone
    // would give Abandoned; the earlier FinishAndStop takes precedence in the outcome, while the
    // file still stays unchanged.
    settings_.ArraySize = 20;
    ScriptedHost host;
    host.on_poll = [] { return PollAnswer::FinishAndStop; };
    CleanResult result =
        clean_text(settings_, host, "short\nalso short\n" + std::string(40, 'a') + "\n");
    EXPECT_EQ(result.outcome, Outcome::StopAfterFile);
    EXPECT_FALSE(result.changed);
}

}  // namespace
}  // namespace zobrik::test
