// The manual page documents every switch of the usage text, in its words.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// The page's text with the font changes and escaped dashes of roff undone.
std::string page_text() {
    std::string page = read_file(std::string(ZOBRIK_SOURCE_DIR) + "/doc/zobrik.1");
    for (const char* font : {"\\fB", "\\fI", "\\fR"})
        for (std::size_t at; (at = page.find(font)) != std::string::npos;)
            page.erase(at, 3);
    for (std::size_t at; (at = page.find("\\-")) != std::string::npos;)
        page.erase(at, 1);
    return page;
}

TEST(ManPage, MatchesTheUsageText) {
    Scratch scratch;
    const ProcessResult help = scratch.run({"-h"});
    ASSERT_EQ(help.exit_code, 9);
    const std::string page = page_text();
    std::istringstream usage(help.out);
    int switches = 0;
    for (std::string line; std::getline(usage, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        const std::size_t tab = line.find('\t');
        std::string name = line.substr(2, tab - 2);
        const std::string words = line.substr(line.find_first_not_of('\t', tab));
        // ".BI -nn" and ".BI -D: mm-dd-yy" set the argument in italics.
        std::string entry = "\n.B " + name + "\n";
        if (name == "-nn") entry = "\n.BI - nn\n";
        if (name == "-D:mm-dd-yy") entry = "\n.BI -D: mm-dd-yy\n";
        EXPECT_NE(page.find(entry), std::string::npos) << name << " is missing";
        EXPECT_NE(page.find(words), std::string::npos) << words;
        ++switches;
    }
    EXPECT_EQ(switches, 10);
}

}  // namespace
}  // namespace zobrik::test
