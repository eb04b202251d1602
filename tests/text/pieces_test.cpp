// A text cleaned in pieces on several threads: which texts may be, and what
// the host's answers and a failing read do to it.  That its text is the
// whole text's, cleaned by one cleaner, is shown over generated captures
// (text_preservation_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "support/memory_file.h"
#include "text/engine_fixture.h"
#include "text/pieces.h"

namespace zobrik::test {
namespace {

TEST(PieceSurvey, OnlyTextsWithoutNulCtrlZOrOverlongLinesFit) {
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    };
    const std::string line9 = "12345678\n";  // at the most bytes a line may take
    const Case cases[] = {
        {"empty", "", true},
        {"short lines", "ab\ncd\n\nef", true},
        {"lines at the limit", line9 + line9 + line9, true},
        {"a line one over", line9 + "123456789\n" + line9, false},
        {"a last line without its end at the limit", line9 + "123456789", true},
        {"a last line without its end one over", line9 + "1234567890", false},
        {"a first line one over", "123456789\n", false},
        {"many short lines, then one over", std::string(40, '\n') + "123456789\n", false},
        {"a NUL", std::string("ab\n\0cd\n", 7), false},
        {"a Ctrl-Z at the end", "ab\n\x1a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceSurvey whole(9);
        whole.feed(c.text);
        EXPECT_EQ(whole.lines_fit(), c.fits);
        EXPECT_EQ(whole.bytes(), c.text.size());
        // Fed in pieces of every size, as blocks of a file cut lines.
        for (std::size_t step = 1; step <= 12; ++step) {
            PieceSurvey parts(9);
            for (std::size_t at = 0; at < c.text.size(); at += step)
                parts.feed(std::string_view(c.text).substr(at, step));
            EXPECT_EQ(parts.lines_fit(), c.fits) << "in pieces of " << step;
        }
    }
}

// A host that gives `answer` at its `at`th poll, and goes on at the others.
class AnsweringHost final : public Host {
  public:
    AnsweringHost(int at, PollAnswer answer) : at_(at), answer_(answer) {}
    PollAnswer poll() override { return ++polls_ == at_ ? answer_ : PollAnswer::GoOn; }
    int polls() const { return polls_; }

  private:
    int at_;
    PollAnswer answer_;
    int polls_ = 0;
};

// Paragraphs of long lines, with blank lines between them to cut at.
std::string long_text() {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "A paragraph " + std::to_string(i) + " of words that go past the line limit, " +
                "so that they are filled again.  And a second sentence of it.\n\n";
    return text;
}

TEST(CleanInPieces, TheHostsAnswersEndTheText) {
    struct Case {
        const char* name;
        PollAnswer answer;
        Outcome outcome;
        bool changed;
    };
    const Case cases[] = {
        {"stop now", PollAnswer::StopNow, Outcome::StopNow, false},
        {"skip the file", PollAnswer::SkipFile, Outcome::Abandoned, false},
        {"finish, then stop", PollAnswer::FinishAndStop, Outcome::StopAfterFile, true},
        {"go on", PollAnswer::GoOn, Outcome::Changed, true},
    };
    const std::string text = long_text();
    const EngineSettings settings;
    const RuleList rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(text);
        std::string cleaned;
        TextWriter out(cleaned);
        AnsweringHost host(3, c.answer);
        const Result<CleanReport> report = clean_in_pieces(
            file, out, settings, rules, host, TextWidths::Bytes, 3, PieceSizes{2000, 500});
        ASSERT_TRUE(report.ok());
        EXPECT_EQ(report->outcome, c.outcome);
        EXPECT_EQ(report->file_changed, c.changed);
        EXPECT_GE(host.polls(), 3);
        if (c.changed) {
            EXPECT_EQ(cleaned, clean_text(settings, text).output);
        }
    }
}

TEST(CleanInPieces, AReadErrorIsTheRunsFailure) {
    const std::string text = long_text();
    const EngineSettings settings;
    const RuleList rules;
    for (std::size_t good : {std::size_t{0}, std::size_t{1500}, std::size_t{20000}}) {
        MemoryFile file(text, MemoryFile::kAll, good);
        std::string cleaned;
        TextWriter out(cleaned);
        Host host;
        const Result<CleanReport> report = clean_in_pieces(
            file, out, settings, rules, host, TextWidths::Bytes, 2, PieceSizes{2000, 500});
        ASSERT_FALSE(report.ok()) << good;
        EXPECT_EQ(report.failure().exit_code, read_failure(EIO).exit_code);
    }
}

}  // namespace
}  // namespace zobrik::test
