// The settings load: what each key of ZOBRIK.INI sets, and what holds when
// a key, or the whole file, is missing.
#include "config/settings_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/excluded_extensions.h"
#include "config/ini_reader.h"
#include "config/settings.h"
#include "platform/file_system.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

// Answers the service question as told and remembers what it was shown.
class RecordingQuestions final : public SettingsQuestions {
  public:
    int pick_service(const std::vector<std::string>& names,
                     const ServiceListLayout& layout) override {
        ++asked;
        offered_names = names;
        offered_layout = layout;
        // The answer is a zero-based index into the names: 1 picks the second. A negative number,
        // or one past the end, counts as no choice.
        return pick_answer;
    }
    // Counting the calls lets a test tell a question that was asked and declined from one that
    // never came up.
    int asked = 0;
    std::vector<std::string> offered_names;
    ServiceListLayout offered_layout;
    int pick_answer = 0;
};

// The INI text is given in memory, so most tests here need no file. Every successful load replaces
// loaded_, which s() and e() read, while questions_ keeps what it recorded until a test resets it.
class SettingsLoadTest : public ::testing::Test {
  protected:
    // Loads from an INI holding `text`; the load must succeed.
    RuleList load(const std::string& text) {
        Result<LoadedSettings> result = load_settings_from(IniFile::from_bytes(text), questions_);
        if (!result) {
            ADD_FAILURE() << "load failed: " << result.failure().message.view();
            // The test is already marked as failed, but it runs on with an empty list and the
            // settings of the load before. Tests that index into the rules therefore check the
            // size with ASSERT first.
            return {};
        }
        loaded_ = std::move(*result);
        // The rules are moved out to the caller, so loaded_.rules must not be used afterwards; the
        // settings and warnings stay behind in loaded_.
        return std::move(loaded_.rules);
    }
    // Loads and expects the load to fail.
    Failure load_expecting_failure(const std::string& text) {
        Result<LoadedSettings> result = load_settings_from(IniFile::from_bytes(text), questions_);
        if (result) {
            ADD_FAILURE() << "the load should have failed";
            // An empty Failure lets the caller's own checks report as well, instead of reading a
            // failure from a result that has none.
            return {};
        }
        return std::move(result).failure();
    }
    const Settings& s() const { return loaded_.settings; }
    const EngineSettings& e() const { return loaded_.settings.engine; }

    RecordingQuestions questions_;
    LoadedSettings loaded_;
    ScopedTempDir dir_;
};

// Naming a service keeps the load from asking a question. The empty line at the end is needed: a
// section runs to the first empty line, so without it whatever a test appends would be read as
// part of [Services]. Text placed in front of it needs an empty line of its own for the same
// reason.
const std::string kService = "[Services]\nSelected=Svc\n\n";

// One list of built-in values serves both the file without keys and the file that is no text, so
// the two can't drift apart. A changed default has to be changed here once.
void expect_built_in_settings(const Settings& loaded) {
    const EngineSettings& engine = loaded.engine;
    EXPECT_EQ(engine.MaxLineLength, 75);
    EXPECT_EQ(engine.MinWrapStartLength, 65);
    EXPECT_EQ(engine.MaxAdjacentBlankLines, 10);
    EXPECT_EQ(engine.ArraySize, 1024);
    EXPECT_EQ(engine.MinHangingIndent, 16);
    EXPECT_TRUE(engine.TwoSpaceTest);
    EXPECT_TRUE(loaded.SaveOriginal);
    EXPECT_TRUE(engine.FullLine);
    EXPECT_EQ(loaded.name_separators, ";");
    EXPECT_EQ(loaded.list_separators, "; \t");
    EXPECT_TRUE(loaded.excluded.entries().empty());
    EXPECT_TRUE(engine.par_leaders.empty());
    EXPECT_TRUE(engine.one_space_words.empty());
    EXPECT_TRUE(engine.at_start.empty());
    EXPECT_TRUE(engine.at_end.empty());
    EXPECT_FALSE(engine.Numbers);
    EXPECT_FALSE(engine.FTComments);
}

TEST_F(SettingsLoadTest, FileWithoutKeysGivesEveryDefault) {
    RuleList rules = load("; nothing but a comment\n" + kService);
    expect_built_in_settings(s());
    EXPECT_TRUE(rules.empty());
    // The name is kept although the file has no [Svc] section; the missing section shows itself as
    // an empty rule list and does not fail the load.
    EXPECT_EQ(s().service_section, "Svc");
}

TEST_F(SettingsLoadTest, NotTextFileGivesEveryDefault) {
    std::string junk =
        "\x7f"
        "ELF";
    // Since 37 is odd, i * 37 % 256 runs through all 256 byte values in each 256 steps. The very
    // first is 0, and a NUL byte ends the readable text, so the lookups find nothing.
    for (int i = 0; i < 4000; ++i)
        junk += static_cast<char>(i * 37 % 256);
    write_file(dir_.file("ZOBRIK.INI"), junk);
    PosixFileSystem fs(failing_device_policy());
    Result<LoadedSettings> result =
        load_settings_from(IniFile::read(fs, dir_.file("ZOBRIK.INI")), questions_);
    // The result is dereferenced just below, so the test has to stop here if the load failed.
    ASSERT_TRUE(result);
    expect_built_in_settings(result->settings);
    const RuleList& rules = result->rules;
    EXPECT_TRUE(rules.empty());
    // Nothing read, so the list offered is BBSList's default.
    EXPECT_EQ(questions_.offered_names, std::vector<std::string>{"CompuServe"});
}

TEST_F(SettingsLoadTest, GeneralValuesAreRead) {
    // Each value differs from its built-in one, for example 60 against 75 and off against on, so a
    // key that was not read can't pass unnoticed.
    load(
        "[General]\nTwoSpaceTest=off\nSaveOriginal=no\nMaxLineLength=60\n"
        "MinWrapStartLength=50\nMaxAdjacentBlankLines=2\nArraySize=4096\nMinHangingIndent=8\n\n" +
        kService);
    EXPECT_FALSE(e().TwoSpaceTest);
    EXPECT_FALSE(s().SaveOriginal);
    EXPECT_EQ(e().MaxLineLength, 60);
    EXPECT_EQ(e().MinWrapStartLength, 50);
    EXPECT_EQ(e().MaxAdjacentBlankLines, 2);
    EXPECT_EQ(e().ArraySize, 4096);
    EXPECT_EQ(e().MinHangingIndent, 8);
}

struct LimitCase {
    const char* name;
    std::string general;
    // These are unsigned 16-bit numbers, unlike the signed result of profile_get_int, so 40000 in
    // the file is expected here as 40000.
    uint16_t max_line, min_wrap, array_size;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from a test class, so WithParamInterface adds the parameter alone.
// The other parameterized fixtures built on SettingsLoadTest do the same.
class SettingsLimits : public SettingsLoadTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsLimits, WrapStartAndArraySizeFollowLineLength) {
    const LimitCase& c = GetParam();
    load("[General]\n" + c.general + "\n\n" + kService);
    EXPECT_EQ(e().MaxLineLength, c.max_line);
    EXPECT_EQ(e().MinWrapStartLength, c.min_wrap);
    EXPECT_EQ(e().ArraySize, c.array_size);
}

std::string limit_case_name(const ::testing::TestParamInfo<LimitCase>& param_info) {
    return param_info.param.name;
}

// A wrap start above the line length is lowered to it, and the array is raised to at least the
// line length plus 2. So MinWrapStartLength=90 becomes 75, and ArraySize=50 becomes 75 + 2 = 77.
// Comparison is unsigned: -1 reads as 65535 and is lowered to the line length of 40000.
INSTANTIATE_TEST_SUITE_P(
    Limits, SettingsLimits,
    ::testing::Values(
        LimitCase{"wrap_start_lowered_to_line_length", "MinWrapStartLength=90", 75, 75, 1024},
        LimitCase{"array_raised_to_line_length_plus_two", "ArraySize=50", 75, 65, 77},
        LimitCase{"array_already_large_enough", "MaxLineLength=200\nArraySize=202", 200, 65, 202},
        LimitCase{"long_lines_raise_the_array", "MaxLineLength=2000", 2000, 65, 2002},
        LimitCase{"unsigned_comparison", "MaxLineLength=40000\nMinWrapStartLength=-1", 40000, 40000,
                  40002},
        // 65535 + 2 must not wrap to a 1-byte array.
        LimitCase{"array_stops_at_16_bit_top", "MaxLineLength=65535", 65535, 65, 65535},
        LimitCase{"too_large_line_length_held", "MaxLineLength=100000", 65535, 65, 65535}),
    limit_case_name);

struct SepCharCase {
    const char* name;
    const char* value;
    const char* name_separators;
    // This is the name separator followed by blank and tab. Lists split at blanks too, while names
    // and rule prefixes may hold them.
    const char* list_separators;
};

void PrintTo(const SepCharCase& c, std::ostream* os) {
    *os << c.name;
}

class SepCharLoad : public SettingsLoadTest, public ::testing::WithParamInterface<SepCharCase> {};

TEST_P(SepCharLoad, ReplacesTheSemicolon) {
    const SepCharCase& c = GetParam();
    load(std::string("[General]\nSepChar=") + c.value + "\n\n" + kService);
    EXPECT_EQ(s().name_separators, c.name_separators);
    EXPECT_EQ(s().list_separators, c.list_separators);
}

std::string sep_case_name(const ::testing::TestParamInfo<SepCharCase>& param_info) {
    return param_info.param.name;
}

// The first token of the value has to be a single character. "  | x" gives the bar, while "||" is
// two characters long and leaves the semicolon in place, as an empty value does.
INSTANTIATE_TEST_SUITE_P(SepChar, SepCharLoad,
                         ::testing::Values(SepCharCase{"bar", "|", "|", "| \t"},
                                           SepCharCase{"first_token_counts", "  | x", "|", "| \t"},
                                           SepCharCase{"longer_token_ignored", "||", ";", "; \t"},
                                           SepCharCase{"empty_ignored", "", ";", "; \t"}),
                         sep_case_name);

// With the bar as separator the semicolon is ordinary text, so "a;b|2|3" is the prefix "a;b" with
// the numbers 2 and 3. In the exclude list "com;x" stays one entry, but the blank before "bin"
// still parts two. SepChar must have been read before either section is split.
TEST_F(SettingsLoadTest, SepCharLetsAPrefixHoldSemicolons) {
    RuleList rules = load(
        "[General]\nSepChar=|\n\n[Services]\nSelected=Svc\n\n"
        "[Svc]\nSkip1=a;b|2|3\n\n[Exclude]\nPrograms=exe|com;x bin\n");
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].prefix, "a;b");
    EXPECT_EQ(rules.rules[0].before, 2);
    EXPECT_EQ(rules.rules[0].after_alone, 3);
    EXPECT_EQ(s().excluded.entries(), (std::vector<std::string>{"BIN", "COM;X", "EXE"}));
}

TEST_F(SettingsLoadTest, ExcludeListIsUpperCaseAndSorted) {
    load(kService +
         "[Exclude]\nPrograms=exe Com\nWordProc=;doc;\tDOCX\nGraphics=png\nCompress=zip 7z\n"
         "Backup=bak\nOther=exe sqlite3 b??\nSpreadsheet=\nDataBase=db\n");
    EXPECT_EQ(s().excluded.entries(),
              (std::vector<std::string>{"7Z", "B??", "BAK", "COM", "DB", "DOC", "DOCX", "EXE",
                                        "EXE", "PNG", "SQLITE3", "ZIP"}));
}

TEST_F(SettingsLoadTest, ExcludeListMayBeLarge) {
    // Far more than fit the first room made for the list.
    std::string text = kService + "[Exclude]\n";
    int count = 0;
    // The entries are spread over four keys because a line may hold 126 characters at most; all 80
    // in one line would end the readable text there.
    for (const char* key : {"Programs", "WordProc", "Graphics", "Other"}) {
        text += key;
        text += "=";
        // count runs on across the keys while i starts again, so the entries are E0 to E79 without
        // a repeat.
        for (int i = 0; i < 20; ++i, ++count)
            text += " E" + std::to_string(count);
        text += "\n";
    }
    load(text);
    EXPECT_EQ(s().excluded.entries().size(), 80u);
    EXPECT_TRUE(is_excluded("file.e79", s().excluded));
    EXPECT_TRUE(is_excluded("file.E0", s().excluded));
    // One past the last entry, so a match here would mean that extensions are compared too
    // loosely.
    EXPECT_FALSE(is_excluded("file.e80", s().excluded));
}

struct RuleCase {
    const char* name;
    const char* value;
    const char* prefix;
    // before is 1 and the other two are 0 when the value gives no numbers. after_more takes the
    // value of after_alone when just two numbers are given.
    int16_t before, after_alone, after_more;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class RuleLoad : public SettingsLoadTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleLoad, FillsTheRuleFromItsValue) {
    const RuleCase& c = GetParam();
    RuleList rules = load(kService + "[Svc]\nSkip1=" + c.value + "\n");
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].prefix, c.prefix);
    EXPECT_EQ(rules.rules[0].before, c.before);
    EXPECT_EQ(rules.rules[0].after_alone, c.after_alone);
    EXPECT_EQ(rules.rules[0].after_more, c.after_more);
}

std::string rule_case_name(const ::testing::TestParamInfo<RuleCase>& param_info) {
    return param_info.param.name;
}

// The prefix runs to the first semicolon after any leading separators, so "Press <CR> !" keeps its
// blanks; the numbers behind it may be parted by blanks and tabs as well. "More?;2;4" gives 2, 4
// and 4 because the third number is copied from the second, and "More?;2 4\t5" gives 2, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleLoad,
    ::testing::Values(RuleCase{"no_numbers", "More?", "More?", 1, 0, 0},
                      RuleCase{"one_number", "More?;3", "More?", 3, 0, 0},
                      RuleCase{"two_numbers", "More?;2;4", "More?", 2, 4, 4},
                      RuleCase{"three_numbers", "More?;2 4\t5", "More?", 2, 4, 5},
                      RuleCase{"leading_separators_skipped", " ;\tMore?;0", "More?", 0, 0, 0},
                      RuleCase{"blanks_inside_prefix", "Press <CR> !;1", "Press <CR> !", 1, 0, 0},
                      RuleCase{"negative_numbers", "Bye;-2;-1", "Bye", -2, -1, -1}),
    rule_case_name);

TEST_F(SettingsLoadTest, RulesEndAtFirstEmptyKeyAndRefuseLongPrefixes) {
    // One character more than the longest prefix that is kept.
    const std::string long_prefix(79, 'p');
    RuleList rules = load(kService + "[Svc]\nFullLine=off\nSkip1=one\nSkip2=" + long_prefix +
                          "\nSkip3=three\nSkip4= ; \nSkip5=five\n");
    // Two different things happen here. Skip2 is too long and is passed over, so Skip3 still
    // loads. Skip4 holds nothing but separators, which counts as empty and ends the list, so Skip5
    // is never reached.
    ASSERT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[0].prefix, "one");
    EXPECT_EQ(rules.rules[1].prefix, "three");
    EXPECT_FALSE(e().FullLine);
    // The o comes from "one" and the t from "three". The p of the refused prefix must not appear,
    // as the filter describes the rules that were kept.
    EXPECT_EQ(rules.first_chars, "ot");
    EXPECT_TRUE(rules.first_char_filter);
}

// This is the other side of the limit: together with the refused prefix of 79 characters it fixes
// the boundary at 78.
TEST_F(SettingsLoadTest, RuleOf78CharactersIsKept) {
    const std::string prefix(78, 'p');
    RuleList rules = load(kService + "[Svc]\nSkip1=" + prefix + "\n");
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].prefix, prefix);
}

TEST_F(SettingsLoadTest, ThousandsOfRulesLoadInOrder) {
    std::string section = "[Svc]\n";
    for (int n = 1; n <= 3000; ++n) {
        std::string key = "Skip";
        key.append(std::to_string(n));
        // This gives 90 different characters, from ! to z. Where n % 90 is 26 the character is the
        // semicolon, which is skipped as a leading separator and leaves the digits as prefix, so
        // the entry still counts as a rule.
        std::string prefix(1, static_cast<char>('!' + n % 90));
        prefix.append(std::to_string(n));
        section += key + "=" + prefix + ";0\n";
    }
    Settings target;
    // load_skip_rules is called directly with settings of its own, so s() and e() say nothing
    // about this test.
    Result<RuleList> loaded =
        load_skip_rules(IniFile::from_bytes(kService + section), target, questions_);
    ASSERT_TRUE(loaded);
    const RuleList& rules = *loaded;
    ASSERT_EQ(rules.rules.size(), 3000u);
    // The first character is the varying one, so the rest must be the number of the key: index
    // 2999 holds Skip3000.
    EXPECT_EQ(rules.rules[2999].prefix.substr(1), "3000");
    EXPECT_EQ(rules.rules[2999].before, 0);
    // More than 50 first characters: every line is searched.
    EXPECT_FALSE(rules.first_char_filter);
}

TEST_F(SettingsLoadTest, SelectedNamesTheSection) {
    RuleList rules = load("[Services]\nSelected= ;Other Svc\n\n[Other Svc]\nSkip1=x\n");
    // Leading blanks and separators are skipped, and the name then runs to the next separator, so
    // the blank inside "Other Svc" survives.
    EXPECT_EQ(s().service_section, "Other Svc");
    EXPECT_EQ(rules.rules.size(), 1u);
}

TEST_F(SettingsLoadTest, SelectedIsCutTo49Characters) {
    load("[Services]\nSelected=" + std::string(60, 's') + "\n");
    // A name is held to 49 characters. No section has this name, yet the load succeeds.
    EXPECT_EQ(s().service_section, std::string(49, 's'));
}

TEST_F(SettingsLoadTest, EmptySelectedOffersBBSList) {
    questions_.pick_answer = 1;
    RuleList rules = load(
        "[Services]\nSelected=\nBBSList=;GEnie;Delphi Forum;;Wildcat\n\n"
        "[Delphi Forum]\nSkip1=MAIN>\n");
    // The separator at the start and the doubled one in the middle give no empty names, so the
    // answer 1 means Delphi Forum, the second name that was shown.
    EXPECT_EQ(questions_.offered_names, (std::vector<std::string>{"GEnie", "Delphi Forum", "Wildcat"}));
    EXPECT_EQ(questions_.offered_layout.rows, 3);
    // Width 14 goes with a longest name of 12 characters here, and the list of much shorter names
    // below also gets 14, so a short list does not shrink further.
    EXPECT_EQ(questions_.offered_layout.width, 14);
    EXPECT_EQ(questions_.offered_layout.top, 10);
    EXPECT_EQ(questions_.offered_layout.left, 32);
    EXPECT_EQ(s().service_section, "Delphi Forum");
    EXPECT_EQ(rules.rules.size(), 1u);
}

TEST_F(SettingsLoadTest, ServiceListIsLimitedOnScreen) {
    std::string list;
    // The line comes to 122 characters, 8 for the key with its equals sign and 114 for the names,
    // which is still under the limit of 126. More or longer names would make the line unreadable
    // and test something else.
    for (int i = 0; i < 31; ++i)
        list += 'n' + std::to_string(i) + ';';
    load("[Services]\nBBSList=" + list + "\n");
    ASSERT_EQ(questions_.offered_names.size(), 30u);
    // The 31st name, n30, is dropped; the list stops at 30.
    EXPECT_EQ(questions_.offered_names.back(), "n29");
    // Thirty names are offered but the rows stop at 15, and the list starts higher up, at 4
    // instead of the 10 used for three rows.
    EXPECT_EQ(questions_.offered_layout.rows, 15);
    EXPECT_EQ(questions_.offered_layout.width, 14);
    EXPECT_EQ(questions_.offered_layout.top, 4);
    EXPECT_EQ(questions_.offered_layout.left, 32);
}

TEST_F(SettingsLoadTest, OneServiceIsStillOffered) {
    load("[Services]\nBBSList=" + std::string(60, 'N') + "\n");
    // A single service is not taken without asking. The name is cut to 49 characters before it is
    // offered, so the caller sees the same name that will be looked up as a section.
    EXPECT_EQ(questions_.offered_names, std::vector<std::string>{std::string(49, 'N')});
    EXPECT_EQ(questions_.offered_layout.rows, 1);
    EXPECT_EQ(questions_.offered_layout.width, 49);
}

TEST_F(SettingsLoadTest, ServiceNamesAreTrimmedOfBlanks) {
    struct Case {
        const char* why;
        std::string services;
        std::vector<std::string> offered;  // empty when nothing is asked
        const char* section;
    };
    const Case cases[] = {
        {"blank after the separator", "BBSList=One; Two\n", {"One", "Two"}, "Two"},
        {"blanks on both sides", "BBSList= One \t;\tTwo  \n", {"One", "Two"}, "Two"},
        {"a blank item is no name", "BBSList=One; ;Two\n", {"One", "Two"}, "Two"},
        {"another separator", "BBSList=One | Two\n", {"One", "Two"}, "Two"},
        {"Selected with blanks after it", "Selected=Two \t\n", {}, "Two"},
    };
    for (const Case& c : cases) {
        // The loop runs inside one fixture, so the recorded names have to be cleared. Otherwise
        // the case with Selected, where nothing is asked, would still show the names of the case
        // before it.
        questions_ = RecordingQuestions{};
        questions_.pick_answer = 1;
        // One operand is made a std::string because comparing two char pointers would compare
        // addresses. Only this case gets a [General] section, since only it changes the separator.
        const std::string general =
            std::string(c.why) == "another separator" ? "[General]\nSepChar=|\n\n" : "";
        RuleList rules = load(general + "[Services]\n" + c.services + "\n[Two]\nSkip1=x\n");
        EXPECT_EQ(questions_.offered_names, c.offered) << c.why;
        EXPECT_EQ(s().service_section, c.section) << c.why;
        // The rule stands under [Two], so one rule shows that the trimmed name was really used to
        // find the section.
        EXPECT_EQ(rules.rules.size(), 1u) << c.why;
        EXPECT_TRUE(loaded_.warnings.empty()) << c.why;
    }
}

// What quietly selected nothing, or read as 0, now says so in one line and
// the load goes on with the built-in value.
TEST_F(SettingsLoadTest, ValuesThatSelectNothingAreReported) {
    struct Case {
        const char* why;
        std::string file;
        std::vector<std::string> warnings;
        // A bad value must not disturb the other keys: with ArraySize=4k and MaxLineLength=60 the
        // array keeps 1024 while the line length becomes 60.
        uint16_t max_line, array_size;
    };
    // The whole value has to be a number once its outer blanks are gone, so 4k and "7 5" are
    // reported although profile_get_int would stop at the first other character and give 4 and 7.
    // Warnings follow the order in which the keys are loaded, not that of the file. An empty [Svc]
    // section is added where the numbers are tested, because a service without one brings a
    // warning of its own.
    const Case cases[] = {
        {"selected service without a section",
         "[Services]\nSelected=NoSuch\n",
         {"the selected service [NoSuch] has no section; no lines are skipped"},
         75, 1024},
        {"chosen service without a section",
         "[Services]\nBBSList=A;B\n\n[A]\nSkip1=x\n",
         {"the selected service [B] has no section; no lines are skipped"},
         75, 1024},
        {"section in another case is found", "[Services]\nSelected=svc\n\n[ SVC ]\n", {}, 75,
         1024},
        {"a word for a number",
         "[General]\nMaxLineLength= abc \t\n\n" + kService + "[Svc]\n",
         {"[General] MaxLineLength=abc is not a number; 75 is used"},
         75, 1024},
        {"digits with a tail",
         "[General]\nArraySize=4k\nMaxLineLength=60\n\n" + kService + "[Svc]\n",
         {"[General] ArraySize=4k is not a number; 1024 is used"},
         60, 1024},
        {"two of them, in the order of the keys",
         "[General]\nMinHangingIndent=x\nMaxLineLength=7 5\n\n" + kService + "[Svc]\n",
         {"[General] MaxLineLength=7 5 is not a number; 75 is used",
          "[General] MinHangingIndent=x is not a number; 16 is used"},
         75, 1024},
        {"blanks and a sign are a number",
         "[General]\nMaxLineLength= +60 \t\n\n" + kService + "[Svc]\n", {}, 60, 1024},
        {"blanks only keep the default quietly",
         "[General]\nMaxLineLength=  \n\n" + kService + "[Svc]\n", {}, 75, 1024},
    };
    for (const Case& c : cases) {
        questions_ = RecordingQuestions{};
        // This picks the second name, B in the one case that offers a list. The other cases name
        // their service and never use the answer.
        questions_.pick_answer = 1;
        load(c.file);
        EXPECT_EQ(loaded_.warnings, c.warnings) << c.why;
        EXPECT_EQ(e().MaxLineLength, c.max_line) << c.why;
        EXPECT_EQ(e().ArraySize, c.array_size) << c.why;
    }
}

TEST_F(SettingsLoadTest, NoServiceChosenFailsWithCodeOne) {
    const std::string message =
        "\tError in selecting a BBS.\n\n If you didn't press <Esc>,\n modify [Services] section "
        "of ZOBRIK.INI";
    // asked separates the reasons for a failure: the same code and message come back whether no
    // list could be shown or the answer was refused.
    struct Case {
        const char* why;
        const char* services;
        int answer;
        int asked;
    };
    // A list of nothing but separators holds no names, so no question is asked. The other two
    // offer A and B, for which 0 and 1 are the valid answers, and -1 and 2 lie just outside on
    // either side.
    const Case cases[] = {
        {"no list to choose from", "[Services]\nSelected=\nBBSList=;;\n", 0, 0},
        {"Esc on the list", "[Services]\nBBSList=A;B\n", -1, 1},
        {"an answer beyond the list", "[Services]\nBBSList=A;B\n", 2, 1},
    };
    for (const Case& c : cases) {
        questions_ = RecordingQuestions{};
        questions_.pick_answer = c.answer;
        const Failure failure = load_expecting_failure(c.services);
        EXPECT_EQ(failure.exit_code, 1) << c.why;
        EXPECT_EQ(failure.message.view(), message) << c.why;
        EXPECT_EQ(questions_.asked, c.asked) << c.why;
    }
    // With no one to ask, the list counts as not chosen.
    SettingsQuestions no_one;
    Result<LoadedSettings> result =
        load_settings_from(IniFile::from_bytes("[Services]\nSelected=\n"), no_one);
    // failure() is read next, and that needs a result that holds one.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().exit_code, 1);
}

struct ListCase {
    const char* name;
    std::string section;
    std::vector<std::string> leaders;
    std::vector<std::string> words;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class ListLoad : public SettingsLoadTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListLoad, TakesFirstTokensUpToTheFirstEmptyKey) {
    const ListCase& c = GetParam();
    load(kService + c.section);
    EXPECT_EQ(e().par_leaders, c.leaders);
    EXPECT_EQ(e().one_space_words, c.words);
}

std::string list_case_name(const ::testing::TestParamInfo<ListCase>& param_info) {
    return param_info.param.name;
}

// Each key gives its first token, so "vs. etc." adds "vs." alone. Leaders may be 9 characters long
// and words 11; one more and the token is passed over, with reading going on at the next key. A
// key without a token ends the list instead, so in the last case Leader2 and Word3 are not
// reached.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListLoad,
    ::testing::Values(
        ListCase{"in_key_order",
                 "[ParLeaders]\nLeader1=>\nLeader2=|\n\n[OneSpaceList]\n"
                 "Word1=Mr.\nWord2=Dr.\n",
                 {">", "|"},
                 {"Mr.", "Dr."}},
        ListCase{"first_token_only",
                 "[ParLeaders]\nLeader1=  ;> quoted\n\n[OneSpaceList]\n"
                 "Word1=\tvs. etc.\n",
                 {">"},
                 {"vs."}},
        ListCase{"over_long_tokens_passed_over",
                 "[ParLeaders]\nLeader1=123456789\nLeader2=0123456789\nLeader3=>\n\n"
                 "[OneSpaceList]\nWord1=abcdefghijk\nWord2=abcdefghijkl\nWord3=Mt.\n",
                 {"123456789", ">"},
                 {"abcdefghijk", "Mt."}},
        ListCase{"first_empty_key_ends_list",
                 "[ParLeaders]\nLeader1=\nLeader2=>\n\n[OneSpaceList]\nWord1=Mr.\nWord2= ;\n"
                 "Word3=Dr.\n",
                 {},
                 {"Mr."}}),
    list_case_name);

TEST_F(SettingsLoadTest, ProgramLineCharacters) {
    load(kService + "[ProgLineDetectChars]\nAtStart= \t#{ }\nAtEnd=;" + std::string(30, '}') +
         "\nNumbers=yes\nFTComments=1\n");
    // The leading blank and tab are dropped, but the blank between the braces is one of the wanted
    // characters and stays.
    EXPECT_EQ(e().at_start, "#{ }");
    // The semicolon is no separator in this key and is kept as the first character. The run of 30
    // braces is longer than what is held, so the rest is cut off.
    EXPECT_EQ(e().at_end, std::string(";}}}}}}}}}}}}}}}}}}"));
    EXPECT_TRUE(e().Numbers);
    EXPECT_TRUE(e().FTComments);
}

struct OnCase {
    const char* text;
    bool on;
};

class OnValue : public ::testing::TestWithParam<OnCase> {};

TEST_P(OnValue, ReadsTheFirstToken) {
    // The cases have no names, so the tests are numbered and the text is added to the message in
    // quotes, which also makes the empty value visible.
    EXPECT_EQ(is_on_value(GetParam().text), GetParam().on) << "\"" << GetParam().text << "\"";
}

// The first token is on when it is the whole word on or yes in either case, so "onward" is off, or
// when it starts with a number other than 0: "2nd" reads as 2 and "-3" is on, while "+000" is 0
// and off. Blanks and tabs before the token are skipped but a semicolon is not, which leaves ";on"
// off.
INSTANTIATE_TEST_SUITE_P(OnOff, OnValue,
                         ::testing::Values(OnCase{"on", true}, OnCase{"ON", true},
                                           OnCase{" \tYes please", true}, OnCase{"1", true},
                                           OnCase{"-3", true}, OnCase{"007", true},
                                           OnCase{"2nd", true}, OnCase{"off", false},
                                           OnCase{"", false}, OnCase{"0", false},
                                           OnCase{"+000", false}, OnCase{"onward", false},
                                           OnCase{"no", false}, OnCase{";on", false}));

}  // namespace
}  // namespace zobrik::test
