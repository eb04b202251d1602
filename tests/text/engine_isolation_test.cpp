// Nothing of one file reaches the next, and cleaners on two threads do not
// meet: every file is cleaned by a cleaner of its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "text/engine_fixture.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

class EngineIsolation : public EngineTest {};

// Each case cleans a first file (with its own host answers), then the second
// file, which must come out exactly as it does on its own.
TEST_F(EngineIsolation, NothingOfOneFileReachesTheNext) {
    struct Case {
        const char* name;
        std::string first;
        int skip_at_poll;  // 0: never
        std::string second, expected;
    };
    const std::string quote = "> " + words9(1, 7) + "\n> " + words9(8, 9) + "\n";
    const Case cases[] = {
        // The first file ends inside an indented quote; the second opens
        // with a quote of its own, which needs no wrapping and so comes out
        // as it went in (no indent, no stray mark).
        {"ends inside a quote", "   > " + words9(1, 7) + "\n   > " + words9(8, 9) + "\n", 0, quote,
         quote},
        // The first file is skipped while its paragraph line is open.
        {"skipped mid-paragraph", filler(70) + "\ntem\nmore words\n", 3, "short\n", "short\n"},
    };
    for (const Case& c : cases) {
        settings_.par_leaders = {">"};
        ScriptedHost first_host;
        int polls = 0;
        first_host.on_poll = [&] {
            return ++polls == c.skip_at_poll ? PollAnswer::SkipFile : PollAnswer::GoOn;
        };
        const CleanResult first = clean_text(settings_, first_host, c.first);
        if (c.skip_at_poll != 0) {
            EXPECT_EQ(first.outcome, Outcome::Abandoned) << c.name;
        }
        const CleanResult second = clean_text(settings_, c.second);
        EXPECT_EQ(second.output, c.expected) << c.name;
        EXPECT_FALSE(second.changed) << c.name;
    }
}

// A capture of every kind of line the engine tells apart, about `lines` long.
std::string varied_capture(unsigned seed, int lines, bool crlf) {
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto words = [&](int count) {
        static const char* const vocabulary[] = {"the", "modem", "sysop", "e.g.", "end.",
                                                 "Mr.", "well-known", "upload", "(why?)",
                                                 "forum", "state-of-the-art", "a", "download"};
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (!text.empty()) text += pick(0, 9) == 0 ? "  " : " ";
            text += vocabulary[pick(0, 12)];
        }
        return text;
    };
    const std::string end = crlf ? "\r\n" : "\n";
    std::string text;
    for (int i = 0; i < lines; ++i) {
        switch (pick(0, 11)) {
            case 0:
                text += end;
                break;
            case 1:
                text += "> " + words(pick(3, 20)) + end;
                break;
            case 2:
                text += std::to_string(pick(1, 999)) + ": " + words(pick(2, 8)) + end;
                break;
            case 3:
                text += "* " + words(pick(2, 30)) + end;
                break;
            case 4:
                text += "+---+---+" + end + "| a | b |" + end;
                break;
            case 5:
                text += "More?" + end;
                break;
            case 6:
                text += "Term" + end + std::string(20, ' ') + words(pick(3, 12)) + end;
                break;
            case 7:
                text += '\t';  // operator+ here trips a false GCC 12 warning
                text += words(pick(2, 15)) + "   " + end;
                break;
            default:
                text += words(pick(8, 40)) + end;
                break;
        }
    }
    return text;
}

TEST_F(EngineIsolation, TwoCleanersOnTwoThreadsGiveTheBytesOfOneAfterTheOther) {
    const std::string inputs[2] = {varied_capture(11, 40000, true),
                                   varied_capture(12, 40000, false)};
    EngineSettings settings[2];
    for (EngineSettings& s : settings) {
        s.par_leaders = {">"};
        s.one_space_words = {"Mr.", "e.g."};
    }
    settings[1].justify = true;
    settings[1].MaxLineLength = 60;
    settings[1].MinWrapStartLength = 50;
    RuleList rules;
    rules.add(*parse_rule_text("More?;1;1;1", ";", "; \t"));

    CleanedBytes one_after_other[2];
    for (int i = 0; i < 2; ++i) {
        one_after_other[i] = clean_bytes(inputs[i], settings[i], rules);
        ASSERT_TRUE(one_after_other[i].report.file_changed);
        ASSERT_GT(one_after_other[i].bytes.size(), inputs[i].size() / 2);
    }
    ASSERT_NE(one_after_other[0].bytes, one_after_other[1].bytes);

    constexpr int kRounds = 4;
    std::vector<std::string> on_threads[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = std::thread([&, i] {
            for (int round = 0; round < kRounds; ++round)
                on_threads[i].push_back(clean_bytes(inputs[i], settings[i], rules).bytes);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 2; ++i)
        for (int round = 0; round < kRounds; ++round)
            EXPECT_TRUE(on_threads[i][static_cast<std::size_t>(round)] == one_after_other[i].bytes)
                << "thread " << i << ", round " << round;
}

}  // namespace
}  // namespace zobrik::test
