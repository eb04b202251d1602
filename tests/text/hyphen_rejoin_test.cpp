// A word broken at its hyphen at a line end takes only a next word of the
// same text that begins with a letter; a dash never joins; and a free word
// ending in a hyphen never ends an output line, so a second run changes no
// word.
#include <gtest/gtest.h>

#include "text/case_table.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

const std::string kStart = filler(60);  // with the broken word it starts a paragraph

std::vector<TextCase> rejoin_cases() {
    const std::string seventy = filler(70);
    return {
        {"a broken word joins a word", kStart + " inter-\nnet and more\n",
         kStart + " inter-net and\nmore\n"},
        {"a quote mark is no word to join", kStart + " inter-\n> her message\n",
         kStart + " inter- > her\nmessage\n"},
        {"a number is no word to join", kStart + " part-\n42 of it\n",
         kStart + " part- 42 of it\n"},
        {"a dash never joins", kStart + " once--\nthe end\n", kStart + " once-- the end\n"},
        {"a free hyphen word moves down", seventy + " pre- post-war and more\n",
         seventy + "\npre- post-war and more\n"},
        // Without its blank, "pre-postwars" would just fit on the first line.
        {"a free hyphen word that a second run would glue", filler(62) + " pre- postwars ok\n",
         filler(62) + "\npre- postwars ok\n"},
        {"a free hyphen word at the line start stays", "pre- " + filler(68) + " go on\n",
         "pre- " + filler(68) + "\ngo on\n"},
        {"a dash word is no free hyphen word", seventy + " -- and more\n",
         seventy + " --\nand more\n"},
    };
}

TEST(HyphenRejoin, JoinsOnlyWordsOfTheSameText) {
    expect_cases(rejoin_cases());
}

TEST(HyphenRejoin, SecondRunChangesNoWord) {
    const EngineSettings engine;
    for (const TextCase& c : rejoin_cases()) {
        SCOPED_TRACE(c.name);
        const CleanedBytes once = clean_bytes(c.input, engine, {});
        const CleanedBytes twice = clean_bytes(once.bytes, engine, {});
        EXPECT_EQ(twice.bytes, once.bytes);
        EXPECT_FALSE(twice.report.file_changed);
    }
}

}  // namespace
}  // namespace zobrik::test
