// Over generated captures: with no leaders and no noise rules, the engine
// only moves blanks and line breaks; every other byte comes out in order.
#include <gtest/gtest.h>

#include <random>

#include "text/engine_fixture.h"
#include "text/fill.h"
#include "text/text_io.h"

namespace zobrik::test {
namespace {

std::string without_blanks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            kept.push_back(c);
    return kept;
}

class Generator {
  public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string document() {
        std::string text;
        const int lines = pick(1, 60);
        for (int i = 0; i < lines; ++i)
            text += line();
        if (pick(0, 3) == 0 && !text.empty()) text.pop_back();  // no final line end
        return text;
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string word() {
        static const char* const words[] = {"the",
                                            "a",
                                            "capture",
                                            "file",
                                            "end.",
                                            "Mr.",
                                            "e.g.",
                                            "U.S.",
                                            "why?",
                                            "(see)",
                                            "well-known",
                                            "inter-",
                                            "-x",
                                            "state-of-the-art",
                                            "12:30",
                                            "|",
                                            "*",
                                            "---",
                                            "http://example.com/some/long/path/that/goes/on",
                                            "said.\"",
                                            "ok!",
                                            "x)",
                                            "Title",
                                            "Keywords:",
                                            "C",
                                            "1234567890",
                                            "a\x01ctl",
                                            "caf\xc3\xa9",
                                            "\xe6\x98\xa5\xe5\xa4\xa9."};
        if (pick(0, 30) == 0) return std::string(static_cast<std::size_t>(pick(20, 150)), 'w');
        return words[pick(0, 28)];
    }

    std::string blanks() {
        switch (pick(0, 6)) {
            case 0:
                return "  ";
            case 1:
                return "\t";
            case 2:
                return " \t ";
            default:
                return " ";
        }
    }

    std::string words_of(int width) {
        std::string text;
        while (static_cast<int>(text.size()) < width) {
            if (!text.empty()) text += blanks();
            text += word();
        }
        return text;
    }

    std::string line() {
        std::string text;
        switch (pick(0, 14)) {
            case 0:
                return "\n";
            case 1:
                text = std::to_string(pick(1, 999)) + ": " + words_of(pick(5, 90));
                break;
            case 2:
                text = "* " + words_of(pick(5, 120));
                break;
            case 3:
                text = "  " + words_of(pick(5, 80));
                break;
            case 4:
                text = "+---+-----+";
                break;
            case 5:
                text = "| " + words_of(pick(5, 100)) + " |";
                break;
            case 6:
                text = "  Title   : " + words_of(pick(5, 120));
                break;
            case 7:
                text = "  Keywords: " + words_of(pick(5, 120));
                break;
            case 8:
                text = std::string(static_cast<std::size_t>(pick(1, 20)), ' ') +
                       words_of(pick(5, 100));
                break;
            case 9:
                text = "\t" + std::string(static_cast<std::size_t>(pick(0, 5)), ' ') +
                       words_of(pick(5, 80));
                break;
            case 10:
                text = words_of(pick(5, 80));
                text.insert(text.begin(), '\r');  // operator+ here trips a false GCC 12 warning
                break;
            default:
                text = words_of(pick(1, 200));
                break;
        }
        if (pick(0, 5) == 0) text += blanks();
        return text + (pick(0, 8) == 0 ? "\r\n" : "\n");
    }

    std::mt19937 random_;
};

class TextPreservationTest : public EngineTest {};

// A line limit, a start of wrapping, -J or not and TwoSpaceTest or not.
EngineSettings random_settings(std::mt19937& pick) {
    const uint16_t limits[] = {8, 20, 40, 75, 120};
    EngineSettings settings;
    settings.MaxLineLength = limits[pick() % 5];
    settings.MinWrapStartLength = static_cast<uint16_t>(1 + pick() % settings.MaxLineLength);
    settings.justify = pick() % 2;
    settings.TwoSpaceTest = pick() % 2;
    settings.one_space_words = {"Mr.", "e.g."};
    settings.ArraySize = 4096;
    return settings;
}

TEST_F(TextPreservationTest, OnlyBlanksAndLineBreaksMove) {
    const uint16_t limits[] = {8, 20, 40, 75, 120};
    for (unsigned seed = 1; seed <= 400; ++seed) {
        EngineSettings settings;
        Generator generate(seed);
        std::mt19937 pick_settings(seed * 7919u);
        settings.MaxLineLength = limits[pick_settings() % 5];
        settings.MinWrapStartLength =
            static_cast<uint16_t>(1 + pick_settings() % settings.MaxLineLength);
        settings.justify = pick_settings() % 2;
        settings.TwoSpaceTest = pick_settings() % 2;
        if (pick_settings() % 10 == 0) {
            settings.MaxLineLength = 10000;
            settings.MinWrapStartLength = 5;
            settings.justify = false;
        }
        settings.ArraySize = 4096;
        const std::string input = generate.document();
        CleanResult result = clean_text(settings, input);
        ASSERT_EQ(without_blanks(result.output), without_blanks(input))
            << "seed " << seed << ", limit " << settings.MaxLineLength << ", input:\n"
            << input << "\noutput:\n"
            << result.output;
    }
}

// Plain words are taken in runs for speed; the runs must give exactly what
// the words one by one give.
TEST_F(TextPreservationTest, RunsOfWordsFillAsSingleWordsDo) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 pick_settings(seed * 104729u);
        const EngineSettings settings = random_settings(pick_settings);
        const std::string input = Generator(seed + 5000).document();
        Host asks_no_one;
        CleanResult in_runs = clean_text(settings, asks_no_one, input, {}, CleanerTuning{true});
        CleanResult one_by_one = clean_text(settings, asks_no_one, input, {}, CleanerTuning{false});
        ASSERT_EQ(in_runs.output, one_by_one.output) << "seed " << seed << ":\n" << input;
        ASSERT_EQ(in_runs.changed, one_by_one.changed) << "seed " << seed;
    }
}

// A file that keeps what is written to it: the writer hands it whole lines
// from its own buffer, where memory takes each line as it is given.
class StringFile final : public FileHandle {
  public:
    IoCount read(char*, std::size_t) override { return {0, 0}; }
    IoCount write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return {size, 0};
    }
    int sync() override { return 0; }
    int close() override { return 0; }
    const std::string& path() const override { return name_; }
    std::string bytes;

  private:
    std::string name_;
};

TEST_F(TextPreservationTest, AFileGetsWhatMemoryGets) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 pick_settings(seed * 7919u);
        EngineSettings settings = random_settings(pick_settings);
        settings.par_leaders = {">"};
        const TextWidths widths = pick_settings() % 2 ? TextWidths::Columns : TextWidths::Bytes;
        const LineEnding line_end = pick_settings() % 2 ? LineEnding::CrLf : LineEnding::Lf;
        std::string input = Generator(seed + 9000).document();
        if (seed % 4 == 0) input = "> " + input;
        Host asks_no_one;
        const RuleList rules;
        std::string memory;
        StringFile file;
        for (bool to_file : {false, true}) {
            TextReader in(input);
            TextWriter memory_out(memory);
            TextWriter file_out(file);
            TextWriter& out = to_file ? file_out : memory_out;
            out.set_line_end(line_end);
            FileCleaner cleaner(in, out, settings, rules, asks_no_one, CleanerTuning{}, widths);
            ASSERT_TRUE(cleaner.clean_file().ok());
            ASSERT_EQ(out.flush(), 0);
        }
        ASSERT_EQ(file.bytes, memory) << "seed " << seed << ":\n" << input;
    }
}

}  // namespace
}  // namespace zobrik::test
