// The sample ZOBRIK.INI that a user starts from: it must pass the reader
// whole, and its rules must clean captures of its services.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/excluded_extensions.h"
#include "config/ini_reader.h"
#include "config/settings.h"
#include "config/settings_load.h"
#include "platform/file_system.h"
#include "support/scoped_temp_dir.h"
#include "text/engine_fixture.h"

namespace zobrik::test {
namespace {

const std::string kSample = std::string(ZOBRIK_SOURCE_DIR) + "/examples/ZOBRIK.INI";

// std::getline drops the line feed but leaves a carriage return in place, which is what lets a
// test below look for one. Empty lines stay in the list, because they mark where a section ends.
std::vector<std::string> sample_lines() {
    std::istringstream in(read_file(kSample));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The Skip lines of a section as the file holds them, read without the
// program's reader: what the load must come up with.
int skip_lines_of(const std::string& section) {
    // The count starts after the first line that equals the bracketed name exactly and returns 0
    // when there is no such line. Comparison is by exact case and blanks, stricter than the
    // program's reader, so a header written differently in the sample shows up as a count of 0.
    const std::vector<std::string> lines = sample_lines();
    int count = 0;
    bool inside = false;
    for (const std::string& line : lines) {
        if (!inside) {
            inside = line == "[" + section + "]";
            continue;
        }
        // The first empty line ends a section for the program's reader too. Going on to the next
        // header instead would count Skip lines that the load never sees.
        if (line.empty()) break;
        if (line.starts_with("Skip")) ++count;
    }
    return count;
}

// Each load replaces loaded_, and s() and e() look into it, so they describe the latest load and
// hold nothing useful before the first. The rules are handed to the caller and moved out of
// loaded_, so tests must use the returned list and not loaded_.rules.
class SampleIni : public EngineTest {
  protected:
    // Loads the file as the program reads it from the disk.
    RuleList load_settings_from(const std::string& path) {
        // The namespace has to be written out: the member function of the same name hides the free
        // one inside this class.
        Result<LoadedSettings> result =
            zobrik::load_settings_from(IniFile::read(fs_, path), questions_);
        if (!result) {
            // ADD_FAILURE records the failure without stopping the test. The empty list lets the
            // caller run on, with loaded_ still as it was before this call.
            ADD_FAILURE() << "load failed: " << result.failure().message.view();
            return {};
        }
        loaded_ = std::move(*result);
        return std::move(loaded_.rules);
    }
    const Settings& s() const { return loaded_.settings; }
    const EngineSettings& e() const { return loaded_.settings.engine; }

    PosixFileSystem fs_{failing_device_policy()};
    // The plain base class has no one to ask, and a load that needs an answer then fails. The
    // sample must therefore name a service in Selected for these tests to load it.
    SettingsQuestions questions_;
    LoadedSettings loaded_;
    // The sample with another service selected.
    RuleList load_for(const std::string& service) {
        std::string text = read_file(kSample);
        // The line feed is part of the search text, so a longer name that merely starts with
        // CompuServe does not match and the replacement covers the rest of the line.
        const std::string selected = "Selected=CompuServe\n";
        const std::size_t at = text.find(selected);
        // With nothing to replace, the test is marked as failed and the unchanged text is loaded,
        // so later mismatches in the same test follow from this one.
        if (at == std::string::npos)
            ADD_FAILURE() << "the sample selects no CompuServe";
        else
            text.replace(at, selected.size(), "Selected=" + service + "\n");
        // The changed text goes to the temporary directory and overwrites what an earlier call
        // wrote there. The sample itself is never written to.
        write_file(dir_.file("ZOBRIK.INI"), text);
        return load_settings_from(dir_.file("ZOBRIK.INI"));
    }

    ScopedTempDir dir_;
};

TEST_F(SampleIni, EveryLineFitsTheReader) {
    int number = 0;
    for (const std::string& line : sample_lines()) {
        ++number;
        // A line over the limit ends the readable text, so one long line would silently take every
        // section below it out of the load.
        EXPECT_LE(line.size(), kMaxIniLine) << "line " << number;
        // The program's reader accepts CRLF, but load_for searches for a line feed right after the
        // service name and skip_lines_of compares whole lines, so a carriage return would break
        // both.
        EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << number;
    }
}

TEST_F(SampleIni, LoadsWholeWithGeneralAtItsDefaults) {
    RuleList rules = load_settings_from(kSample);
    EXPECT_EQ(e().MaxLineLength, 75);
    EXPECT_EQ(e().MinWrapStartLength, 65);
    EXPECT_EQ(e().MaxAdjacentBlankLines, 10);
    EXPECT_EQ(e().ArraySize, 65535) << "no unattended run stops at Too Long Line";
    EXPECT_EQ(e().MinHangingIndent, 16);
    EXPECT_TRUE(e().TwoSpaceTest);
    EXPECT_TRUE(s().SaveOriginal);
    EXPECT_EQ(s().name_separators, ";");

    EXPECT_EQ(s().service_section, "CompuServe");
    // The two counts come from separate readers. They part when a gap in the Skip numbers ends the
    // loading early or when a prefix is too long and is refused.
    EXPECT_EQ(rules.rules.size(), static_cast<std::size_t>(skip_lines_of("CompuServe")));
    // The built-in value is on, so finding it off shows that the setting was taken from the file.
    EXPECT_FALSE(e().FullLine);

    EXPECT_EQ(e().par_leaders, (std::vector<std::string>{">>", ">", "|", ":"}));
    // This one is an ASSERT because front() and back() on an empty vector are undefined; the test
    // has to stop here.
    ASSERT_FALSE(e().one_space_words.empty());
    EXPECT_EQ(e().one_space_words.front(), "Mr.");
    EXPECT_EQ(e().one_space_words.back(), "cf.");
    // The last section is reached, so nothing above it ended the reading.
    EXPECT_EQ(e().at_start, "#{}");
    EXPECT_EQ(e().at_end, "{};");
}

// Both directions matter: an extension too many in the sample would make the program pass over a
// user's captures. The names mix upper and lower case, and DOCX is excluded while DOC is not,
// since old text manuals carry that ending.
TEST_F(SampleIni, ExcludesBinariesDocumentsAndPicturesButNoCaptures) {
    load_settings_from(kSample);
    for (const char* name :
         {"setup.exe", "libz.so", "report.pdf", "letter.docx", "sheet.xlsx", "data.sqlite3",
          "photo.JPEG", "logo.png", "backup.tar.gz", "pack.7z", "old.bak", "song.mp3", "font.woff2",
          "logo.ans", "MENU.ANS", "art.xb", "intro.ice"})
        EXPECT_TRUE(is_excluded(name, s().excluded)) << name;
    for (const char* name : {"capture.cap", "session.log", "notes.txt", "message.msg", "README",
                             "read.me", "mail.eml", "list.lst", "MANUAL.DOC", "guide.doc"})
        EXPECT_FALSE(is_excluded(name, s().excluded)) << name;
}

TEST_F(SampleIni, EveryListedServiceHasItsRules) {
    load_settings_from(kSample);
    std::string value;
    profile_get_string(IniFile::read(fs_, kSample), "Services", "BBSList", "", value, kMaxIniValue);
    std::vector<std::string> services;
    std::istringstream in(value);
    // The names are split at the semicolon without trimming. A blank beside a separator in the
    // sample would stay in the name, find no header in skip_lines_of and fail the check for a
    // count above 0.
    for (std::string name; std::getline(in, name, ';');)
        services.push_back(name);
    // Without a lower bound an empty BBSList would leave the loop below with nothing to check, and
    // the test would pass.
    ASSERT_GE(services.size(), 5u);
    for (const std::string& service : services) {
        RuleList rules = load_for(service);
        const int expected = skip_lines_of(service);
        EXPECT_GT(expected, 0) << service;
        EXPECT_EQ(rules.rules.size(), static_cast<std::size_t>(expected)) << service;
        // The filter is given up once the rules begin with more than 50 different characters, and
        // then every line is searched. This keeps each service's rules under that number.
        EXPECT_TRUE(rules.first_char_filter) << service;
    }
}

struct CaptureCase {
    const char* name;
    const char* service;
    std::string capture;
    std::string expected;
    // Dropping a noise line alone does not count as a change; dropping
    // the blank lines before it does.
    bool changed = true;
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

// SampleIni already derives from a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second test base.
class SampleCapture : public SampleIni, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(SampleCapture, LosesItsNoiseAndKeepsItsText) {
    const CaptureCase& c = GetParam();
    RuleList rules = load_for(c.service);
    // e() refers to the settings of the last load, so load_for has to run before this line for the
    // engine to work with the right service's values.
    CleanResult result = clean_text(e(), c.capture, rules);
    EXPECT_EQ(result.output, c.expected);
    EXPECT_EQ(result.changed, c.changed);
}

std::string capture_case_name(const ::testing::TestParamInfo<CaptureCase>& param_info) {
    return param_info.param.name;
}

// Each capture mixes prompts with text that resembles them. In the first, "Press <CR> for more !"
// goes together with the blank line above it, while the one below stays, so a single blank line
// still parts the two paragraphs. "Minutes Left: 42" goes but "Minutes are what we have left."
// stays, and the erased "[Hit a key]" goes while the sentence that begins with the same words is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Services, SampleCapture,
    ::testing::Values(CaptureCase{"compuserve_prompts_with_answers", "CompuServe",
                                  "Forum !REA\n"
                                  "\n"
                                  "Sb: Modem settings\n"
                                  "Fm: Jane Doe 71234,567\n"
                                  "\n"
                                  "Short line one of the message.\n"
                                  "Short line two.\n"
                                  "\n"
                                  "Press <CR> for more !\n"
                                  "\n"
                                  "More text after the prompt.\n"
                                  "\n"
                                  "Read action !RE\n",
                                  "\n"
                                  "Sb: Modem settings\n"
                                  "Fm: Jane Doe 71234,567\n"
                                  "\n"
                                  "Short line one of the message.\n"
                                  "Short line two.\n"
                                  "\n"
                                  "More text after the prompt.\n"},
                      CaptureCase{"compuserve_status_lines", "CompuServe",
                                  "CompuServe Information Service\n"
                                  "Text of the session.\n"
                                  "\n"
                                  "Connect time = 0:12\n"
                                  "Enter choice !3\n"
                                  "Last line.\n",
                                  "Text of the session.\n"
                                  "Last line.\n"},
                      CaptureCase{
                          "synchronet_erased_pause_prompt", "Synchronet",
                          "First screen of text.\n"
                          "[Hit a key]\b\b\b\b\b\b\b\b\b\b\b           \b\b\b\b\b\b\b\b\b\b\b\n"
                          "Second screen of text.\n"
                          "[Hit a key] is what the pause prompt says.\n",
                          "First screen of text.\n"
                          "Second screen of text.\n"
                          "[Hit a key] is what the pause prompt says.\n",
                          false},
                      CaptureCase{"pcboard_more_prompt_and_time_left", "PCBoard",
                                  "Message text, line one.\n"
                                  "(H)elp, More? Y\b \b\n"
                                  "Message text, line two.\n"
                                  "\n"
                                  "Minutes Left: 42\n"
                                  "Minutes are what we have left.\n",
                                  "Message text, line one.\n"
                                  "Message text, line two.\n"
                                  "Minutes are what we have left.\n"},
                      CaptureCase{"wildcat_menu_and_time", "Wildcat",
                                  "MAIN MENU\n"
                                  "Bulletin text.\n"
                                  "More [Y,n,=]? \n"
                                  "More bulletin text.\n"
                                  "\n"
                                  "Time left: 10 min\n",
                                  "Bulletin text.\n"
                                  "More bulletin text.\n"}),
    capture_case_name);

TEST_F(SampleIni, QuotedReplyStaysQuotedWhenReflowed) {
    RuleList rules = load_settings_from(kSample);
    const std::string reply =
        "Fm: John Roe 70000,123\n"
        "\n"
        "> Jane wrote that her modem would not connect at any speed above 2400 bps when\n"
        "> the line was noisy, and asked whether anyone else had seen the same thing.\n"
        "> She also said the problem went away at night.\n"
        "\n"
        ">> Older quote from an earlier message that was long enough to need wrapping again\n"
        ">> and its second line.\n"
        "\n"
        "I have seen it too.\n";
    // The first quoted line is 73 characters long, and " when" would bring it to 78, past the 75
    // of MaxLineLength, so the word moves down and the new line gets its own "> ". Where "thing."
    // and "She" are joined, two spaces follow the full stop, as TwoSpaceTest is on. The two quote
    // levels stay apart.
    const std::string expected =
        "Fm: John Roe 70000,123\n"
        "\n"
        "> Jane wrote that her modem would not connect at any speed above 2400 bps\n"
        "> when the line was noisy, and asked whether anyone else had seen the same\n"
        "> thing.  She also said the problem went away at night.\n"
        "\n"
        ">> Older quote from an earlier message that was long enough to need\n"
        ">> wrapping again and its second line.\n"
        "\n"
        "I have seen it too.\n";
    EXPECT_EQ(clean_text(e(), reply, rules).output, expected);

    // Without the leaders the quote marks end up inside the text.
    loaded_.settings.engine.par_leaders.clear();
    // The first quoted line ends in "when" and the next begins with "> the line", so joining them
    // without knowledge of leaders gives exactly this text. It shows that the result above depends
    // on the ParLeaders section.
    EXPECT_NE(clean_text(e(), reply, rules).output.find("when > the line"), std::string::npos);
}

}  // namespace
}  // namespace zobrik::test
