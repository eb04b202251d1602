// An address is never split at one of its hyphens; other words still are.
#include <gtest/gtest.h>

#include "text/case_table.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// A split leaves the hyphen at the line's end and carries the rest down. The part of each address
// up to its first hyphen would still fit on the line, so an address that moves down whole was kept
// from being split.
TEST(LinkWords, AddressesAreNotSplitAtHyphens) {
    const std::string start = filler(60);
    // After 60 columns, "state-of-the-" ends at column 74, while the whole word would reach 77.
    expect_cases({
        {"a web address", start + " https://oss-security.example.org/list\n",
         start + "\nhttps://oss-security.example.org/list\n"},
        {"an address without a scheme", start + " www.oss-lab.example.org\n",
         start + "\nwww.oss-lab.example.org\n"},
        {"a mail address", start + " bob@oss-lab.example.org\n",
         start + "\nbob@oss-lab.example.org\n"},
        {"an ordinary word is split", start + " state-of-the-art\n",
         start + " state-of-the-\nart\n"},
        {"an at sign between blanks is no address", start + " x @ state-of-the-art\n",
         start + " x @ state-of-\nthe-art\n"},
        {"an at sign without a letter after it", start + " me@-state-of-the-art\n",
         start + " me@-state-of-\nthe-art\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
