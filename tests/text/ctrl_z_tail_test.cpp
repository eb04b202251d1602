// A text that goes on after its Ctrl-Z is no plain text: it is left as it
// was, whatever would have changed before the Ctrl-Z.
#include <gtest/gtest.h>

#include "text/engine.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

TEST(CtrlZTail, OnlyCtrlZBytesMayFollowTheFirst) {
    // The first line is re-flowed with the second, so the text would change.
    const std::string text = filler(70) + "\nand more\n";
    struct Case {
        const char* name;
        std::string input;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no Ctrl-Z", text, Outcome::Changed},
        {"one Ctrl-Z at the end", text + "\x1A", Outcome::Changed},
        {"Ctrl-Z bytes at the end", text + "\x1A\x1A\x1A", Outcome::Changed},
        {"a picture record after it",
         text + "\x1A"
                "SAUCE00 title",
         Outcome::NotText},
        {"a line end after it", text + "\x1A\n", Outcome::NotText},
        {"a NUL after it", text + std::string("\x1A\0", 2), Outcome::NotText},
        {"text after Ctrl-Z bytes",
         text + "\x1A\x1A"
                "x",
         Outcome::NotText},
        {"the tail past a block", text + "\x1A" + std::string(70000, '\x1A') + "x",
         Outcome::NotText},
    };
    const EngineSettings engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanedBytes cleaned = clean_bytes(c.input, engine, {});
        EXPECT_EQ(cleaned.report.outcome, c.outcome);
        EXPECT_EQ(cleaned.report.file_changed, c.outcome == Outcome::Changed);
    }
}

}  // namespace
}  // namespace zobrik::test
