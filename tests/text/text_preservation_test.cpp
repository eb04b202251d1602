// Over generated captures: with no leaders and no noise rules, the engine
// only moves blanks and line breaks; every other byte comes out in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/memory_file.h"
#include "text/engine_fixture.h"
#include "text/fill.h"
#include "text/pieces.h"
#include "text/text_builders.h"
#include "text/text_io.h"

namespace zobrik::test {
namespace {

// Generates documents and engine settings from numbered seeds and checks the engine by comparison,
// without hand-written expected output. The first test compares the output with its own input,
// both stripped of blanks by this function. The other three run one input in two ways, which must
// agree: runs of words against single words, a file against memory, and pieces against the whole
// text. Documents come from Generator and settings from a separate random stream, so a seed fixes
// both. An ASSERT ends its test at the first seed that differs.
std::string without_blanks(const std::string& text) {
    std::string kept;
    // Only these six characters are dropped. Other control bytes and the bytes of UTF-8 sequences
    // are kept and compared one by one, so a character split or lost by the engine shows up as a
    // difference.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            kept.push_back(c);
    return kept;
}

// A document is built top down: document() joins line()s, which are mostly words_of() a drawn
// width, made of word()s parted by blanks(). They all draw from the one random_ stream, so an
// added, removed or reordered draw changes everything generated after it, and old seed numbers
// then stand for other texts.
class Generator {
  public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string document() {
        std::string text;
        const int lines = pick(1, 60);
        for (int i = 0; i < lines; ++i)
            text += line();
        // One byte is taken off, so a last line ending in CR LF keeps a lone CR at the end of the
        // text.
        if (pick(0, 3) == 0 && !text.empty()) text.pop_back();  // no final line end
        return text;
    }

  private:
    // Both bounds are included. The standard leaves the distribution's algorithm to the library,
    // so a seed can give another document under another standard library.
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
        // About one word in 31 is a block of 20 to 150 letters, which can be wider than any of the
        // limits 8 to 120 and has no blank to break at.
        if (pick(0, 30) == 0) return std::string(static_cast<std::size_t>(pick(20, 150)), 'w');
        // The upper bound is the last index of the 29 words above and must move with the list: too
        // high reads past the array, too low leaves words out.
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
        // The width is a minimum in bytes, passed by the last word: with width 5, "the" is too
        // short, so a blank and "capture" may follow to make 11. The text ends in a word.
        while (static_cast<int>(text.size()) < width) {
            if (!text.empty()) text += blanks();
            text += word();
        }
        return text;
    }

    std::string line() {
        std::string text;
        // Cases 0 to 10 come up once in 15 each; the default takes the remaining four, so plain
        // text is the most frequent kind.
        switch (pick(0, 14)) {
            case 0:
                // Returns at once, so an empty line gets neither trailing blanks nor a CR.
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
    // Draws are taken in a fixed order from the caller's stream, and callers go on drawing from it
    // afterwards. A new draw here shifts their later choices too.
    const uint16_t limits[] = {8, 20, 40, 75, 120};
    EngineSettings settings;
    settings.MaxLineLength = limits[pick() % 5];
    // Gives 1 up to the limit itself, so the start of wrapping is never beyond the limit: for
    // limit 8 it is 1 to 8.
    settings.MinWrapStartLength = static_cast<uint16_t>(1 + pick() % settings.MaxLineLength);
    settings.justify = pick() % 2;
    settings.TwoSpaceTest = pick() % 2;
    settings.one_space_words = {"Mr.", "e.g."};
    // Far above the longest generated line, which stays under 400 bytes, so no input line reaches
    // the array limit.
    settings.ArraySize = 4096;
    return settings;
}

TEST_F(TextPreservationTest, OnlyBlanksAndLineBreaksMove) {
    const uint16_t limits[] = {8, 20, 40, 75, 120};
    for (unsigned seed = 1; seed <= 400; ++seed) {
        EngineSettings settings;
        Generator generate(seed);
        // The factor keeps the settings' stream apart from the document's, which starts from the
        // plain seed.
        std::mt19937 pick_settings(seed * 7919u);
        settings.MaxLineLength = limits[pick_settings() % 5];
        settings.MinWrapStartLength =
            static_cast<uint16_t>(1 + pick_settings() % settings.MaxLineLength);
        settings.justify = pick_settings() % 2;
        settings.TwoSpaceTest = pick_settings() % 2;
        // About one seed in ten gets a limit that no single input line reaches, unlike the drawn
        // limits of 8 to 120. The values replace those drawn above.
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
        // Seeds 5001 to 5300 give other documents than the first test's 1 to 400.
        const std::string input = Generator(seed + 5000).document();
        Host asks_no_one;
        CleanResult in_runs = clean_text(settings, asks_no_one, input, {}, CleanerTuning{true});
        CleanResult one_by_one = clean_text(settings, asks_no_one, input, {}, CleanerTuning{false});
        ASSERT_EQ(in_runs.output, one_by_one.output) << "seed " << seed << ":\n" << input;
        ASSERT_EQ(in_runs.changed, one_by_one.changed) << "seed " << seed;
    }
}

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
        // A file takes whole lines from the writer's buffer, where memory
        // takes each line as it is given.
        MemoryFile file("");
        // The first round fills memory, the second file.written. Reader and cleaner are made anew,
        // as the first round has used up its input.
        for (bool to_file : {false, true}) {
            TextReader in(input);
            TextWriter memory_out(memory);
            TextWriter file_out(file);
            TextWriter& out = to_file ? file_out : memory_out;
            out.set_line_end(line_end);
            FileCleaner cleaner(in, out, settings, rules, asks_no_one, CleanerTuning{}, widths);
            ASSERT_TRUE(cleaner.clean_file().ok());
            // Lines for the file wait in the writer's buffer; without the flush the comparison
            // below would miss the last of them.
            ASSERT_EQ(out.flush(), 0);
        }
        ASSERT_EQ(file.written, memory) << "seed " << seed << ":\n" << input;
    }
}

TEST_F(TextPreservationTest, ATextCleanedInPiecesIsTheWholeTextCleaned) {
    // Noise rules that drop lines after their own, across a piece's end too.
    RuleList rules;
    rules.add(SkipRule{1, 2, 3, "capture"});
    rules.add(SkipRule{0, 1, 1, "|"});
    // Sums over all seeds. Equal texts alone would not show that both ways were used: if every
    // piece were cleaned again, the output could still match.
    PieceCounts all;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 pick(seed * 31337u);
        EngineSettings settings = random_settings(pick);
        settings.par_leaders = {">"};
        std::string input;
        // Parts 0, 3, 6 and 9 start with a leader. The two line ends also close a part that lacks
        // its own, leaving one empty line there and two elsewhere.
        for (unsigned i = 0; i < 10; ++i)
            input += (i % 3 == 0 ? "> " : "") + Generator(seed * 100 + i).document() + "\n\n";
        if (seed % 3 == 0) input = with_crlf(input);
        // After with_crlf, for seeds divisible by 15, this leaves a lone CR at the end.
        if (seed % 5 == 0) input.pop_back();  // no line end at the end
        const TextWidths widths = text_widths(input);
        // Widths and survey are taken only once the input is final. The survey must find that the
        // lines fit before the text is cleaned in pieces.
        PieceSurvey survey(longest_piece_line(settings));
        survey.feed(input);
        ASSERT_TRUE(survey.lines_fit()) << "seed " << seed;

        Host asks_no_one;
        std::string whole_text;
        TextReader whole_in(input);
        TextWriter whole_out(whole_text);
        const Result<CleanReport> whole =
            clean(whole_in, whole_out, settings, rules, asks_no_one, widths);
        ASSERT_TRUE(whole.ok());

        MemoryFile file(input, 1000);
        std::string pieces_text;
        TextWriter pieces_out(pieces_text);
        // Pieces of 100 to 1599 with a lead-in of 0 to 1199, so a lead-in may be missing or longer
        // than its piece.
        const PieceSizes sizes{100 + pick() % 1500, pick() % 1200};
        PieceCounts counts;
        const Result<CleanReport> pieces = clean_in_pieces(
            file, pieces_out, settings, rules, asks_no_one, widths, 1 + pick() % 4, sizes, &counts);
        ASSERT_TRUE(pieces.ok());
        ASSERT_EQ(pieces_text, whole_text) << "seed " << seed << ", pieces of " << sizes.piece
                                           << ", lead-in " << sizes.lead_in;
        EXPECT_EQ(pieces->file_changed, whole->file_changed) << "seed " << seed;
        EXPECT_EQ(pieces->outcome, whole->outcome) << "seed " << seed;
        all.taken += counts.taken;
        all.cleaned_again += counts.cleaned_again;
    }
    // Both ways to a piece's text were taken, many times.
    EXPECT_GT(all.taken, 500u);
    EXPECT_GT(all.cleaned_again, 500u);
}

}  // namespace
}  // namespace zobrik::test
