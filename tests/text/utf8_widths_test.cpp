// A text that is valid UTF-8 is measured in terminal columns: accented
// letters take one, East Asian wide characters two, combining marks none.
// Any other text is measured by bytes, as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_file.h"
#include "text/case_table.h"
#include "text/engine.h"
#include "text/engine_fixture.h"
#include "text/fill.h"
#include "text/paragraphs.h"
#include "text/text_builders.h"
#include "text/text_widths.h"

namespace zobrik::test {
namespace {

// 72 columns in 77 bytes: five accented letters of two bytes each.
const std::string kFrench =
    "Les élèves ont préparé une fête pour la fin de la saison avec leurs amis";
// 68 columns in 73 bytes.
const std::string kMarket = "Le marché ouvre à sept heures et les légumes frais arrivent très tôt";
// 24 wide characters: 48 columns in 72 bytes.
const std::string kChinese = "春天来了花儿开了鸟儿叫了风儿吹了雨儿下了云儿飘了";
// Twelve words of three wide characters: 6 columns and 9 bytes each.
const std::string kChineseWords =
    "春天来 花儿开 鸟儿叫 风儿吹 春天来 花儿开 鸟儿叫 风儿吹 春天来 花儿开 鸟儿叫 风儿吹";
const std::string kCafe = "cafe\xcc\x81";  // "e" and a combining acute accent: 4 columns

// The columns of a text whose characters are all one column wide: every
// byte but the continuation bytes of UTF-8 begins one.
std::size_t narrow_columns(std::string_view text) {
    std::size_t columns = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++columns;
    return columns;
}

// Cleans with the widths given, word by word or in runs.
std::string clean_measured(const EngineSettings& settings, const std::string& input,
                           TextWidths widths, bool in_runs = true) {
    std::string output;
    TextReader in(input);
    TextWriter out(output);
    Host host;
    const RuleList rules;
    FileCleaner cleaner(in, out, settings, rules, host, CleanerTuning{in_runs}, widths);
    EXPECT_TRUE(cleaner.clean_file().ok());
    return output;
}

TEST(Utf8Widths, TheWholeTextDecidesHowItIsMeasured) {
    struct Case {
        const char* name;
        std::string bytes;
        TextWidths widths;
    };
    const Case cases[] = {
        {"empty", "", TextWidths::Bytes},
        {"ASCII only", "plain words\r\nand more\n", TextWidths::Bytes},
        {"two-byte letters", kFrench + "\n", TextWidths::Columns},
        {"three-byte characters", kChinese + "\n", TextWidths::Columns},
        {"four-byte character", "a \xf0\x9f\x98\x80 b\n", TextWidths::Columns},
        {"Latin-1 letter", "caf\xe9\n", TextWidths::Bytes},
        {"CP437 box corner", "\xc9\xcd\xcd\xbb\n", TextWidths::Bytes},
        {"one Latin-1 byte after UTF-8", kFrench + "\ncaf\xe9\n", TextWidths::Bytes},
        {"stray continuation byte", "a\x80 b\n", TextWidths::Bytes},
        {"overlong slash", "\xc0\xaf\n", TextWidths::Bytes},
        {"overlong three bytes", "\xe0\x80\xaf\n", TextWidths::Bytes},
        {"surrogate", "\xed\xa0\x80\n", TextWidths::Bytes},
        {"past U+10FFFF", "\xf4\x90\x80\x80\n", TextWidths::Bytes},
        {"cut off at the end", "fin \xc3", TextWidths::Bytes},
        {"lead byte before ASCII", "\xc3 a\n", TextWidths::Bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_widths(c.bytes), c.widths);
        // Fed a byte at a time, as blocks of a file may cut a character.
        WidthScan scan;
        for (char byte : c.bytes)
            scan.feed(std::string_view(&byte, 1));
        EXPECT_EQ(scan.widths(), c.widths);
    }
}

TEST(Utf8Widths, AFileIsScannedThroughItsHandle) {
    // Longer than one block of the scan, with the invalid byte at its end.
    std::string text;
    while (text.size() < 200000)
        text += kFrench + "\n";
    const std::string files[] = {text, text + "caf\xe9\n"};
    const TextWidths expected[] = {TextWidths::Columns, TextWidths::Bytes};
    for (int i = 0; i < 2; ++i) {
        MemoryFile file(files[i], 1000);
        Result<TextWidths> widths = file_text_widths(file);
        ASSERT_TRUE(widths.ok());
        EXPECT_EQ(*widths, expected[i]) << i;
    }
    MemoryFile failing("", 1000, 0, EIO);
    Result<TextWidths> failed = file_text_widths(failing);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().exit_code, read_failure(EIO).exit_code);
}

// A file is read as bytes until a block of it holds a byte past ASCII; it
// is measured then, once, and comes out as measured before it was read.  A
// text of ASCII alone is never measured.
TEST(Utf8Widths, AFileIsMeasuredOnceItsTextHoldsAByteNotAscii) {
    std::string ascii;  // more than two blocks of a file
    for (int i = 0; ascii.size() < 150000; ++i)
        ascii += "A paragraph of plain words " + std::to_string(i) +
                 " that runs on past the line limit, with more words after them.\n\n";
    const std::string french = kFrench + " " + kFrench + " " + kMarket + "\n\n";
    struct Case {
        const char* name;
        std::string text;
        int measured;  // times the measurement is asked for
    };
    const Case cases[] = {
        {"ASCII alone", ascii, 0},
        {"UTF-8 from the first line", french + ascii, 1},
        {"UTF-8 in the third block", ascii + french + french, 1},
        {"a Latin-1 byte after the UTF-8", ascii + french + "caf\xe9\n", 1},
    };
    const EngineSettings settings;
    for (const Case& c : cases) {
        const CleanedBytes expected = clean_bytes(c.text, settings, {});
        TextReader memory(c.text);
        const Result<LongLineCount> expected_count =
            count_long_lines(memory, settings, text_widths(c.text));
        for (const std::size_t step : {MemoryFile::kAll, std::size_t{1000}}) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(step));
            int measured = 0;
            const WidthsMeasure measure = [&]() -> Result<TextWidths> {
                ++measured;
                MemoryFile again(c.text);
                return file_text_widths(again);
            };
            MemoryFile file(c.text, step);
            TextReader in(file);
            std::string output;
            TextWriter out(output);
            Host host;
            Result<CleanReport> report = clean(in, out, settings, {}, host, measure);
            ASSERT_TRUE(report.ok());
            EXPECT_TRUE(output == expected.bytes);
            EXPECT_EQ(report->file_changed, expected.report.file_changed);
            EXPECT_EQ(measured, c.measured);

            MemoryFile counted_file(c.text, step);
            TextReader counted_in(counted_file);
            const Result<LongLineCount> count = count_long_lines(counted_in, settings, measure);
            ASSERT_TRUE(count.ok() && expected_count.ok());
            EXPECT_EQ(count->count, expected_count->count);
            EXPECT_EQ(count->first_line, expected_count->first_line);
        }
    }
    // A measurement that fails ends the clean as a failed read does.
    const std::string text = ascii + french;
    MemoryFile file(text);
    TextReader in(file);
    std::string output;
    TextWriter out(output);
    Host host;
    const WidthsMeasure failing = [] { return Result<TextWidths>(read_failure(EIO)); };
    const Result<CleanReport> failed = clean(in, out, settings, {}, host, failing);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().exit_code, read_failure(EIO).exit_code);
    EXPECT_EQ(failed.failure().reason, read_failure(EIO).reason);
}

TEST(Utf8Widths, ColumnsOfCharacters) {
    struct Case {
        std::string text;
        std::size_t columns;
    };
    const std::string halfwidth_katakana = "\xef\xbd\xb1";
    const Case cases[] = {
        {"abc", 3},
        {"\t", 8},
        {"a\tb", 9},
        {"é", 1},
        {kCafe, 4},
        {"中", 2},
        {"中\t", 8},
        {"中文 a", 6},
        {kFrench, 72},
        {kChinese, 48},
        {halfwidth_katakana, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_columns(c.text), c.columns) << c.text;
        EXPECT_EQ(display_width(c.text, TextWidths::Columns), c.columns) << c.text;
    }
    // Measured by bytes, each byte is a column.
    EXPECT_EQ(display_width(kFrench, TextWidths::Bytes), kFrench.size());
}

TEST(Utf8Widths, TheStartOfALineIsCutByColumnsAndNeverInsideACharacter) {
    struct Case {
        std::string source;
        std::size_t limit;
        TextWidths widths;
        std::string kept;
    };
    const Case cases[] = {
        // 5 + 5 columns: the limit falls on the second word's last character.
        {"中文 中文 中文\n", 9, TextWidths::Columns, "中文 "},
        {"中文 中文 中文\n", 11, TextWidths::Columns, "中文 中文 "},
        // The limit inside a wide character takes the whole character.
        {"中文 中文 中文\n", 10, TextWidths::Columns, "中文 中文 "},
        {"été été été\n", 8, TextWidths::Columns, "été été "},
        // By bytes, the same limit reaches fewer characters.
        {"été été été\n", 8, TextWidths::Bytes, "été "},
        {"中文 中文 中文\n", 11, TextWidths::Bytes, "中文 "},
    };
    for (const Case& c : cases) {
        std::string kept;
        EXPECT_EQ(copy_to_width(kept, c.source, c.limit, c.widths), c.kept.size())
            << c.source << " " << c.limit;
        EXPECT_EQ(kept, c.kept) << c.source << " " << c.limit;
    }
}

TEST(Utf8Widths, AHyphenatedWordIsSplitOnlyWhenItsColumnsDoNotFit) {
    // 13 columns in 15 bytes.
    const std::string word = "modèle-rêveur";
    struct Case {
        Count16 room;
        TextWidths widths;
        std::string first;
    };
    const Case cases[] = {
        {14, TextWidths::Columns, word},      {13, TextWidths::Columns, word},
        {12, TextWidths::Columns, "modèle-"}, {14, TextWidths::Bytes, "modèle-"},
        {15, TextWidths::Bytes, word},
    };
    const std::string line = word + " suite\n";
    for (const Case& c : cases) {
        WordCutter cutter(line, c.widths);
        bool no_blank = false;
        EXPECT_EQ(cutter.next(c.room, no_blank), c.first) << c.room;
    }
}

TEST(Utf8Widths, ARunOfWholeWordsIsTakenByColumns) {
    const std::string line = "été été été fin\n";  // three words of 3 columns in 5 bytes
    struct Case {
        std::size_t room;
        TextWidths widths;
        std::string run;
    };
    const Case cases[] = {
        {11, TextWidths::Columns, "été été été"},
        {10, TextWidths::Columns, "été été"},
        {3, TextWidths::Columns, "été"},
        {11, TextWidths::Bytes, "été été"},
        {4, TextWidths::Bytes, ""},
    };
    for (const Case& c : cases) {
        WordCutter cutter(line, c.widths);
        EXPECT_EQ(cutter.take_run(c.room, nullptr), c.run) << c.room;
    }
}

TEST(Utf8Widths, EngineCasesCountColumns) {
    EngineSettings chinese;
    chinese.MinWrapStartLength = 60;
    EngineSettings narrow;
    narrow.MaxLineLength = 20;
    narrow.MinWrapStartLength = 20;
    EngineSettings tiny;
    tiny.MaxLineLength = 10;
    tiny.MinWrapStartLength = 10;
    struct Case {
        const char* name;
        const EngineSettings& settings;
        std::string input;
        std::string expected;
    };
    const EngineSettings defaults;
    const Case cases[] = {
        {"a 72-column accented line is no longer than 75", defaults,
         kFrench + "\n\n" + kFrench + "\n", kFrench + "\n\n" + kFrench + "\n"},
        {"75 columns in 80 bytes make a full line", defaults, kFrench + " ok\nnext line\n",
         kFrench + " ok\nnext line\n"},
        {"the next line's words join up to 75 columns", defaults, kMarket + "\nva ici\n",
         kMarket + " va ici\n"},
        {"48 columns start no paragraph at 60", chinese, kChinese + "\nok\n", kChinese + "\nok\n"},
        {"a wide paragraph fills by columns", narrow, kChineseWords + "\n",
         "春天来 花儿开 鸟儿叫\n风儿吹 春天来 花儿开\n鸟儿叫 风儿吹 春天来\n花儿开 鸟儿叫 "
         "风儿吹\n"},
        {"a run of accented words leaves room for a sentence end", narrow,
         "été été été été fin. été été été été fin.\n",
         "été été été été fin.\nété été été été fin.\n"},
        {"a combining mark takes no column", tiny, kCafe + " " + kCafe + " " + kCafe + "\n",
         kCafe + " " + kCafe + "\n" + kCafe + "\n"},
        {"a line of wide characters wider than the limit stays whole", narrow,
         kChinese + "\n" + kChinese + "\n", kChinese + "\n" + kChinese + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanedBytes cleaned = clean_bytes(c.input, c.settings, {});
        EXPECT_EQ(cleaned.bytes, c.expected);
        EXPECT_EQ(cleaned.report.file_changed, c.expected != c.input);
        // Word by word, the filling comes to the same.
        EXPECT_EQ(clean_measured(c.settings, c.input, TextWidths::Columns, false), c.expected);
        // No character was cut.
        EXPECT_EQ(text_widths(cleaned.bytes), TextWidths::Columns);
    }
}

TEST(Utf8Widths, TheLeaderLimitCutsNoCharacter) {
    // 46 blanks and three marks of two bytes: the 49-byte limit of a leader
    // falls inside the second mark.
    EngineSettings settings;
    settings.par_leaders = {"»»»"};
    const std::string quoted = spaces(46) + "»»» ";
    const std::string input =
        quoted + "un deux trois quatre cinq\n" + quoted + "six sept huit neuf dix onze\n";
    const CleanedBytes cleaned = clean_bytes(input, settings, {});
    EXPECT_NE(cleaned.bytes, input);
    EXPECT_EQ(text_widths(cleaned.bytes), TextWidths::Columns) << cleaned.bytes;
    for (const std::string& line : lines_of(cleaned.bytes))
        EXPECT_TRUE(line.starts_with(spaces(46) + "»")) << line;
}

TEST(Utf8Widths, ATextThatIsNotUtf8IsMeasuredByItsBytes) {
    const EngineSettings defaults;
    // One Latin-1 byte anywhere makes the whole text count bytes: the
    // accented line is then 77 characters long and is re-flowed.
    const std::string latin1 = kFrench + "\nun caf\xe9 noir\n";
    const CleanedBytes cleaned = clean_bytes(latin1, defaults, {});
    EXPECT_EQ(cleaned.bytes, clean_measured(defaults, latin1, TextWidths::Bytes));
    EXPECT_NE(cleaned.bytes, clean_measured(defaults, latin1, TextWidths::Columns));
    EXPECT_TRUE(cleaned.report.file_changed);
    // A Latin-1 line of 77 bytes, each letter one byte, is 77 columns.
    const std::string latin1_line =
        "Les \xe9l\xe8ves ont pr\xe9par\xe9 une f\xeate pour la fin de la saison avec leurs "
        "amis, oui\n";
    ASSERT_EQ(latin1_line.size(), 78u);
    const CleanedBytes wrapped = clean_bytes(latin1_line, defaults, {});
    EXPECT_EQ(wrapped.bytes, clean_measured(defaults, latin1_line, TextWidths::Bytes));
    EXPECT_NE(wrapped.bytes, latin1_line);
}

TEST(Utf8Widths, JustifiedLinesReachTheLimitInColumns) {
    EngineSettings settings;
    settings.justify = true;
    settings.MaxLineLength = 30;
    settings.MinWrapStartLength = 30;
    const std::string words =
        "élève été môme forêt île château prière fenêtre début cœur naïf âme où déjà là "
        "crème brûlée";
    const CleanedBytes cleaned = clean_bytes(words + "\n", settings, {});
    const std::vector<std::string> lines = lines_of(cleaned.bytes);
    ASSERT_GE(lines.size(), 3u) << cleaned.bytes;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size()) {
            EXPECT_EQ(narrow_columns(lines[i]), 30u) << lines[i];
        }
        std::string_view rest = lines[i];
        // Blanks were only put between words: the words are those of the input.
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            if (blank != 0) {
                if (!joined.empty()) joined += ' ';
                joined += rest.substr(0, blank);
            }
            if (blank == std::string_view::npos) break;
            rest.remove_prefix(blank + 1);
        }
    }
    EXPECT_EQ(joined, words);
}

TEST(Utf8Widths, LongLinesAreCountedByColumns) {
    const EngineSettings defaults;
    const std::string wide80 = kChinese + kChinese.substr(0, 16 * 3) + "\n";  // 40 characters
    struct Case {
        const char* name;
        std::string text;
        uint64_t count;
        uint64_t first_line;
    };
    const Case cases[] = {
        {"accented lines of 72 columns are not long", kFrench + "\n" + kFrench + "\n", 0, 0},
        {"80 columns of wide characters are", kFrench + "\n" + wide80 + kFrench + "\n", 1, 2},
        {"a text that is not UTF-8 counts bytes", kFrench + "\n" + wide80 + "\xe9\n", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader in(c.text);
        Result<LongLineCount> counted = count_long_lines(in, defaults, text_widths(c.text));
        ASSERT_TRUE(counted.ok());
        EXPECT_EQ(counted->count, c.count);
        EXPECT_EQ(counted->first_line, c.first_line);
    }
}

}  // namespace
}  // namespace zobrik::test
