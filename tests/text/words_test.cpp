// Words: sentence ends, one-space words and the cutting of hyphenated words.
#include <gtest/gtest.h>

#include "text/engine_fixture.h"
#include "text/fill.h"
#include "text/file_cleaner.h"
#include "text/paragraphs.h"

namespace zobrik::test {
namespace {

class WordsTest : public EngineTest {};

TEST_F(WordsTest, SentenceEnds) {
    settings_.one_space_words = {"Mr.", "etc."};
    struct Case {
        const char* word;
        bool end;
    };
    const Case cases[] = {
        {"end.", true},     {"end!", true},    {"why?", true},  {".", true},    {"A.", false},
        {"e.g.", false},    {"U.S.", false},   {"Mr.", false},  {"MR.", false}, {"Dr.", true},
        {"(above.)", true}, {"said.\"", true}, {"it's", false}, {"'", false},   {"word", false},
        {"etc.)", false},   {"No.", true},     {"\".\"", true}, {"x)", false},  {"..", true},
        // Letter case is folded at the first letter too; a word of the same
        // length as a listed one but another first letter is a sentence end.
        {"mr.", false},     {"ETC.", false},   {"Mt.", true},   {"ptc.", true}, {"Mrs.", true},
        // A closing mark after the others' rules.
        {"Mr.)", false},    {"A.\"", false},   {"U.S.'", false}, {"?)", true},  {"x.)", true},
    };
    const SentenceEnds is_sentence_end(settings_.one_space_words);
    for (const Case& c : cases)
        EXPECT_EQ(is_sentence_end(c.word), c.end) << c.word;
}

struct Cut {
    std::string word;
    bool no_blank;
};

std::vector<Cut> cut_all(const std::string& line, uint16_t room) {
    WordCutter cutter(line);
    std::vector<Cut> words;
    bool no_blank = false;
    for (std::string_view w = cutter.next(room, no_blank); !w.empty();
         w = cutter.next(room, no_blank))
        words.push_back({std::string(w), no_blank});
    return words;
}

TEST_F(WordsTest, HyphenatedWordsAreCutOnlyWhenTheyDoNotFit) {
    auto fits = cut_all("well-known fact\n", 20);
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_EQ(fits[0].word, "well-known");
    auto split = cut_all("state-of-the-art\n", 5);
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[0].word, "state-");
    EXPECT_TRUE(split[0].no_blank);
    EXPECT_EQ(split[3].word, "art");
    // Digits or a leading hyphen are not broken.
    EXPECT_EQ(cut_all("1-2-3\n", 1).size(), 1u);
    EXPECT_EQ(cut_all("-option\n", 1).size(), 1u);
    // A hyphen ending the line's last word joins the next line.
    auto joined = cut_all("an inter-\n", 40);
    EXPECT_FALSE(joined[0].no_blank);
    EXPECT_TRUE(joined[1].no_blank);
    EXPECT_FALSE(cut_all("inter- x\n", 40)[0].no_blank);
    EXPECT_FALSE(cut_all("9-\n", 40)[0].no_blank);
}

TEST_F(WordsTest, OnlySeparatorsAndHyphensEndAWord) {
    // Control characters other than the separators are part of a word, in
    // long lines and short, cut one by one and taken in runs alike.
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"ab\x01" "cd\x0b" "ef\x1bgh ijklmnopqrstuvwxyz\n", {"ab\x01" "cd\x0b" "ef\x1bgh", "ijklmnopqrstuvwxyz"}},
        {"\x1b[1mbold\x1b[0m words of a long enough line\n",
         {"\x1b[1mbold\x1b[0m", "words", "of", "a", "long", "enough", "line"}},
        {"a\x7f" "b\x1f" "c\td\re\ff\n", {"a\x7f" "b\x1f" "c", "d", "e", "f"}},
        {"x\x02y z\n", {"x\x02y", "z"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> one_by_one;
        for (const Cut& cut : cut_all(c.line, 80))
            one_by_one.push_back(cut.word);
        EXPECT_EQ(one_by_one, c.words) << c.line;

        WordCutter cutter(c.line);
        std::string run(cutter.take_run(80, nullptr));
        std::string joined;
        for (const std::string& word : c.words)
            joined += (joined.empty() ? "" : " ") + word;
        // A run ends before a tab, so the tab case takes only its first word.
        if (c.line.find('\t') != std::string::npos) joined = c.words[0];
        EXPECT_EQ(run, joined) << c.line;
    }
}

// What a line gives, taken as the filling takes it: a run (in brackets)
// wherever take_run finds one, then next()'s word; "*" after each word of a
// run that ends a sentence, and after a word that take_run stopped at
// because it ends a sentence.
std::vector<std::string> runs_and_words(const std::string& line, std::size_t room,
                                        const SentenceEnds* sentence_ends) {
    WordCutter cutter(line);
    std::vector<std::string> steps;
    for (;;) {
        const std::string_view run = cutter.take_run(room, sentence_ends);
        if (!run.empty()) {
            std::string marked("[");
            std::size_t from = 0;
            for (std::size_t i = 0; i < cutter.run_sentence_end_count(); ++i) {
                const std::size_t to = cutter.run_sentence_end(i);
                marked.append(run.substr(from, to - from)).append("*");
                from = to;
            }
            steps.push_back(marked.append(run.substr(from)).append("]"));
        }
        bool no_blank = false;
        const std::string_view word = cutter.next(static_cast<Count16>(room), no_blank);
        if (word.empty()) return steps;
        steps.push_back(std::string(word).append(cutter.gave_sentence_end() ? "*" : ""));
    }
}

TEST_F(WordsTest, ARunEndsWhereTheWordByWordFillingWouldTreatAWordApart) {
    settings_.one_space_words = {"Mr."};
    const SentenceEnds sentence_ends(settings_.one_space_words);
    struct Case {
        std::string line;
        std::size_t room;
        bool two_space_test;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"one two three four\n", 80, false, {"[one two three four]"}},
        // The room is counted from the run's first byte; a word that ends
        // exactly at it still fits.
        {"one two three four\n", 13, false, {"[one two three]", "four"}},
        {"one two three four\n", 12, false, {"[one two]", "three", "[four]"}},
        {"one two three four\n", 3, false, {"[one]", "two", "three", "four"}},
        // A run goes on past a sentence end, first word or last, and marks
        // it; a one-space word is no sentence end.
        {"It ends. Then more\n", 80, true, {"[It ends.* Then more]"}},
        {"It ends. Then more\n", 80, false, {"[It ends. Then more]"}},
        {"Yes! no\n", 80, true, {"[Yes!* no]"}},
        {"Mr. Smith said (so.) and\n", 80, true, {"[Mr. Smith said (so.)* and]"}},
        {"a word that ends it.\n", 80, true, {"[a word that ends it.*]"}},
        // The room counts the second blank after a sentence end.
        {"It ends. Then more\n", 14, true, {"[It ends.* Then]", "more"}},
        {"It ends. Then more\n", 13, true, {"[It ends.*]", "Then", "[more]"}},
        {"It ends. Then more\n", 13, false, {"[It ends. Then]", "more"}},
        {"a. b. c\n", 8, true, {"[a.* b.*]", "c"}},
        {"a. b. c\n", 9, true, {"[a.* b.* c]"}},
        // Past eight sentence ends the run stops at the ninth.
        {"a. b. c. d. e. f. g. h. i. j\n", 80, true,
         {"[a.* b.* c.* d.* e.* f.* g.* h.*]", "i.*", "[j]"}},
        // A stop for the room comes before the sentence test of that word.
        {"one two ends.\n", 7, true, {"[one two]", "ends."}},
        // Two blanks or a tab end the run.
        {"one  two\n", 80, false, {"[one]", "two"}},
        {"one\ttwo three\n", 80, false, {"[one]", "two", "[three]"}},
        // A word with hyphens inside is taken whole where it fits; where it
        // does not, next() cuts it.  One that ends in a hyphen ends the run.
        {"a well-known fact\n", 80, false, {"[a well-known fact]"}},
        {"a well-known fact\n", 8, false, {"[a]", "well-", "known", "[fact]"}},
        {"a well-known fact\n", 11, false, {"[a]", "well-known", "[fact]"}},
        {"well-known. Next\n", 80, true, {"[well-known.* Next]"}},
        {"-x y\n", 80, false, {"[-x y]"}},
        {"end.-x y\n", 80, true, {"[end.-x y]"}},
        {"a trailing inter-\n", 80, false, {"[a trailing]", "inter-"}},
        {"a pre- post\n", 80, false, {"[a]", "pre-", "[post]"}},
        {"once-- more\n", 80, false, {"once--", "[more]"}},
        // Line ends and blanks before them are no words.
        {"one two \n", 80, false, {"[one two]"}},
        {"one two\r\n", 80, false, {"[one two]"}},
        {"one two", 80, false, {"[one two]"}},
        {"  lead in\n", 80, false, {"[lead in]"}},
        {"a\x01" "b c\n", 80, false, {"[a\x01" "b c]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runs_and_words(c.line, c.room, c.two_space_test ? &sentence_ends : nullptr),
                  c.steps)
            << c.line << " room " << c.room;
}

TEST_F(WordsTest, RunsAreTakenAlikeInShortLinesAndLong) {
    // Lines of every length around the steps of sixteen and of sixty-four
    // bytes, and past a hundred and twenty-eight: words of four letters, the
    // last one as long as the length leaves, ending in a full stop.
    settings_.one_space_words = {};
    const SentenceEnds sentence_ends(settings_.one_space_words);
    // The run of words [from, to), as runs_and_words shows it.
    auto run_of = [](const std::vector<std::string>& words, std::size_t from, std::size_t to) {
        std::string run;
        for (std::size_t i = from; i < to && i < words.size(); ++i)
            run.append(run.empty() ? "" : " ").append(words[i]);
        return run.empty() ? std::vector<std::string>{}
                           : std::vector<std::string>{std::string("[").append(run).append("]")};
    };
    for (std::size_t length = 6; length <= 300; ++length) {
        std::vector<std::string> words;
        std::size_t used = 0;
        for (; length - used > 9; used += 5)
            words.emplace_back("abcd");
        words.push_back(std::string(length - used - 1, 'x') + ".");
        const std::string line = run_of(words, 0, words.size())[0].substr(1, length);
        ASSERT_EQ(line.size(), length);
        const std::size_t last = words.size() - 1;
        std::vector<std::string> all_but_last = run_of(words, 0, last);
        all_but_last.push_back(words[last]);
        // The sentence end is taken in the run, and marked there.
        std::string marked = run_of(words, 0, words.size())[0];
        marked.back() = '*';
        const std::vector<std::string> ending_a_sentence = {marked + "]"};
        // In a room of 49 bytes, the words that fit after each that did not.
        std::vector<std::string> by_room;
        for (std::size_t i = 0, width = 0, from = 0;; ++i) {
            if (i < words.size() && width + words[i].size() <= 49) {
                width += words[i].size() + 1;
                continue;
            }
            for (const std::string& run : run_of(words, from, i))
                by_room.push_back(run);
            if (i >= words.size()) break;
            by_room.push_back(words[i]);
            width = 0;
            from = i + 1;
        }
        for (const char* end : {"\n", "\r\n", ""}) {
            const std::string text = line + end;
            EXPECT_EQ(runs_and_words(text, length, nullptr), run_of(words, 0, words.size()))
                << text;
            EXPECT_EQ(runs_and_words(text, length - 1, nullptr), all_but_last) << text;
            EXPECT_EQ(runs_and_words(text, length, &sentence_ends), ending_a_sentence) << text;
            EXPECT_EQ(runs_and_words(text, 49, nullptr), by_room) << text;
        }
    }
}

TEST_F(WordsTest, TrimAndMeasure) {
    struct Case {
        std::string line;
        bool force;
        std::string tidy;
        uint16_t width;
        bool newline;
    };
    const Case cases[] = {
        {"", false, "", 0, false},
        {"", true, "\n", 0, true},
        {"\r\rtext  \t\n", false, "text\n", 4, true},
        {" \t \n", false, "\n", 0, true},
        {"\tx\n", false, "\tx\n", 9, true},
        {"a\r b\n", false, "a\r b\n", 4, true},
        {"cut", true, "cut\n", 3, true},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        trim_line(line, c.force);
        EXPECT_EQ(line, c.tidy);
        uint16_t width = 99;
        EXPECT_EQ(measure_line(line, width), c.newline);
        EXPECT_EQ(width, c.width);
    }
}

TEST_F(WordsTest, CopyToWidthCutsAfterTheLastBlank) {
    struct Case {
        std::string source;
        std::size_t limit;
        std::string kept;
    };
    const Case cases[] = {
        {"aaa bbb ccc\n", 6, "aaa "},
        {"aaa bbb ccc\n", 8, "aaa bbb "},
        // A blank at the very start is no place to cut.
        {"\taaa bbb\n", 10, ""},
        {"aaaaaaaa bb\n", 4, ""},
        {" aaaaaaaa\n", 4, ""},
    };
    for (const Case& c : cases) {
        std::string kept;
        EXPECT_EQ(copy_to_width(kept, c.source, c.limit), c.kept.size()) << c.source;
        EXPECT_EQ(kept, c.kept) << c.source;
    }
}

}  // namespace
}  // namespace zobrik::test
