// Line ends, end-of-text marks, non-text files, lines too long for the
// arrays, and interruption: what reaches the engine from the file's form.
#include <gtest/gtest.h>

#include "config/settings.h"
#include "text/engine_fixture.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

const std::string L70 = filler(70);

class FileFormTest : public EngineTest {};

TEST_F(FileFormTest, KeepsTheLineEndOfItsInput) {
    struct Case {
        std::string input, expected;
        bool changed;
    };
    const Case cases[] = {
        {"one  \r\ntwo\r\n", "one\r\ntwo\r\n", false},
        {L70 + "\r\ntem\r\n", L70 + " tem\r\n", true},
        {L70 + "\ntem\n", L70 + " tem\n", true},
        // The first line decides; a lone CR separates words like a blank.
        {L70 + "\nte\rm\r\n", L70 + " te m\n", true},
    };
    for (const Case& c : cases) {
        CleanResult result = clean_text(c.input);
        EXPECT_EQ(result.output, c.expected) << c.input;
        EXPECT_EQ(result.changed, c.changed) << c.input;
    }
}

TEST_F(FileFormTest, CtrlZEndsTheText) {
    CleanResult result = clean_text(L70 + "\ntem\n\x1A" + "after the end\n");
    EXPECT_EQ(result.output, L70 + " tem\n");
}

TEST_F(FileFormTest, LastLineWithoutLineEndIsRead) {
    CleanResult result = clean_text("a\nlast");
    EXPECT_EQ(result.output, "a\nlast\n");
    EXPECT_FALSE(result.changed);
}

TEST_F(FileFormTest, EmptyFileGivesNothing) {
    CleanResult result = clean_text("");
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(result.changed);
}

TEST_F(FileFormTest, FileWithANulByteIsNotText) {
    // The same text without the NUL would change.
    const std::string binary("binary\0part\n", 12);
    CleanResult result = clean_text(L70 + "\ntem\n" + binary + std::string(5000, 'x') + "\n");
    EXPECT_FALSE(result.changed);
    std::string with_nul = L70 + "\ntem\n";
    with_nul += '\0';
    EXPECT_FALSE(clean_text(with_nul).changed);
}

TEST_F(FileFormTest, LineOneByteTooLongForTheArraysSkipsTheFile) {
    settings.ArraySize = 80;
    settings.MinWrapStartLength = 20;
    settings.MaxLineLength = 30;
    // 78 characters and the newline fill the array; 79 do not fit.
    const std::string fits = "tem\n" + std::string(76, 'a') + " b\n";
    const std::string too_long = "tem\n" + std::string(77, 'a') + " b\n";
    EXPECT_TRUE(clean_text(fits).changed);
    CleanResult result = clean_text(too_long);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.stop_code, 0);
    // Without a line end the last line may hold one character less.
    EXPECT_TRUE(clean_text("tem\n" + std::string(76, 'a') + " b").changed);
    EXPECT_FALSE(clean_text("tem\n" + std::string(77, 'a') + " b").changed);
}

TEST_F(FileFormTest, TooLongLineAnswersReachTheCaller) {
    settings.ArraySize = 20;
    static int answer;
    engine_hooks.too_long_line = [] { return answer; };
    const std::string input = "short\n" + std::string(40, 'a') + "\n";
    answer = kTooLongStop;
    CleanResult stopped = clean_text(input);
    EXPECT_EQ(stopped.stop_code, kStopNow);
    EXPECT_FALSE(stopped.changed);
    answer = kTooLongSkip;
    EXPECT_EQ(clean_text(input).stop_code, kGoOn);
}

TEST_F(FileFormTest, InterruptAnswersStopOrFinishTheFile) {
    static int calls;
    static int answer_at_second_line;
    engine_hooks.poll_interrupt = [] { return ++calls == 2 ? answer_at_second_line : -1; };
    const std::string input = L70 + "\ntem\nmore\n";
    struct Case {
        int answer;
        int16_t stop_code;
        bool changed;
    };
    for (Case c : {Case{kStopRun, kStopNow, false}, Case{kSkipFile, kGoOn, false},
                   Case{kFinishAndStop, kStopAfterFile, true}, Case{kResume, kGoOn, true}}) {
        calls = 0;
        answer_at_second_line = c.answer;
        CleanResult result = clean_text(input);
        EXPECT_EQ(result.stop_code, c.stop_code) << c.answer;
        EXPECT_EQ(result.changed, c.changed) << c.answer;
    }
}

TEST_F(FileFormTest, EveryFileStartsFromItsOwnFirstLine) {
    engine_hooks.poll_interrupt = []() -> int { return kSkipFile; };
    clean_text("first file\nsecond line\n");
    engine_hooks.poll_interrupt = nullptr;
    EXPECT_EQ(clean_text("other\n").output, "other\n");
}

}  // namespace
}  // namespace zobrik::test
