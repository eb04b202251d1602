// The README and the manual page say what the program does: the usage text
// of -h, the long options, the settings lookup, the version.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

std::string source_file(const std::string& relative) {
    return read_file(std::string(ZOBRIK_SOURCE_DIR) + "/" + relative);
}

// The manual page's text with the font changes and escaped dashes of roff
// undone.
std::string page_text() {
    std::string page = source_file("doc/zobrik.1");
    for (const char* font : {"\\fB", "\\fI", "\\fR"})
        for (std::size_t at; (at = page.find(font)) != std::string::npos;)
            page.erase(at, 3);
    // Only the backslash is erased and the dash stays, so \-\-help becomes --help, the spelling
    // the tests search for.
    for (std::size_t at; (at = page.find("\\-")) != std::string::npos;)
        page.erase(at, 1);
    return page;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The README shows the usage text with its tabs laid out as blanks: every
// entry of -h stands on a line of its own there, its name, blanks, its words.
TEST(Documentation, TheReadmeShowsTheUsageTextOfTheProgram) {
    Scratch scratch;
    const ProcessResult help = scratch.run({"-h"});
    ASSERT_EQ(help.exit_code, 9);
    const std::vector<std::string> readme = lines_of(source_file("README.md"));
    int entries = 0;
    for (const std::string& line : lines_of(help.out)) {
        // Entries begin with two blanks and then a dash or file1; this passes over the title, the
        // "  Usage:" line and the empty lines.
        if (line.rfind("  -", 0) != 0 && line.rfind("  file1", 0) != 0) continue;
        const std::size_t tab = line.find('\t');
        const std::string name = line.substr(2, tab - 2);
        // The name ends at the first tab, and one or two tabs may follow. In "  -S\t\tLook" the
        // tab is at 4, so the name is the 2 characters from 2 and the words start at 6.
        const std::string words = line.substr(line.find_first_not_of('\t', tab));
        bool shown = false;
        for (const std::string& shown_line : readme) {
            const std::size_t start = shown_line.find_first_not_of(' ');
            if (start == std::string::npos || shown_line.compare(start, name.size(), name) != 0)
                continue;
            const std::size_t after = shown_line.find_first_not_of(' ', start + name.size());
            // At least one blank must follow the name, or -B would also match the line of -B-. The
            // rest of the line must equal the words exactly, so trailing blanks in the README fail
            // too.
            shown |= after > start + name.size() && after != std::string::npos &&
                     shown_line.substr(after) == words;
        }
        EXPECT_TRUE(shown) << line;
        ++entries;
    }
    // Ten options and file1. Without this count the test would pass on a usage text in which the
    // loop recognised no entry.
    EXPECT_EQ(entries, 11);
}

TEST(Documentation, BothNameTheLongOptionsTheSettingsPlacesAndTheBoxes) {
    const std::string page = page_text();
    const std::string readme = source_file("README.md");
    // The newlines on both sides demand a whole line, so that "--" is not found inside "--help".
    for (const char* entry : {"\n.B --help\n", "\n.B --version\n", "\n.B --\n"})
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    EXPECT_NE(page.find("\n.SH SEE ALSO\n.BR fmt (1),\n.BR par (1)\n"), std::string::npos);
    for (const char* term :
         {"--help", "--version", "zobrik 1.1", "ZOBRIK_INI", "XDG_CONFIG_HOME", "ZOBRIK_JOBS",
          "zobrik/ZOBRIK.INI", "/etc/zobrik/ZOBRIK.INI", "PREFIX/etc/zobrik/ZOBRIK.INI",
          "Missing Initialization File", "Enter Filenames", "Too Long Line", "65533", "-D:12-25-J",
          "fmt(1)", "par(1)"}) {
        // The page gives name and section as two arguments of .BR, with a blank between them,
        // where the README joins them.
        const std::string in_page = std::string(term) == "fmt(1)"   ? "fmt (1)"
                                    : std::string(term) == "par(1)" ? "par (1)"
                                                                    : term;
        EXPECT_NE(page.find(in_page), std::string::npos) << "manual page: " << term;
        EXPECT_NE(readme.find(term), std::string::npos) << "README: " << term;
    }
}

TEST(Documentation, TheManualPageIsOfTheVersionTheProgramReports) {
    Scratch scratch;
    const ProcessResult version = scratch.run({"--version"});
    ASSERT_EQ(version.exit_code, 0);
    ASSERT_EQ(version.out.rfind("zobrik ", 0), 0u) << version.out;
    // Drops the 7 characters of "zobrik " and the closing newline: "zobrik 1.1" with its newline
    // has 11, so 11 - 8 = 3 characters remain, "1.1".
    const std::string number = version.out.substr(7, version.out.size() - 8);
    const std::string header = lines_of(page_text()).front();
    // The closing quote is part of the search, so a page for 1.10 does not pass for 1.1.
    EXPECT_NE(header.find("\"ZOBRIK " + number + "\""), std::string::npos) << header;
    EXPECT_NE(page_text().find("Print \"zobrik " + number + "\""), std::string::npos);
}

}  // namespace
}  // namespace zobrik::test
