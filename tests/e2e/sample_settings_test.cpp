// The program with the sample ZOBRIK.INI that the build puts beside it:
// a session log of the selected service loses its noise and keeps its text.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// The text without blanks, line ends and quote marks: what re-flowing a
// quoted reply must keep, in order.
std::string words_only(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '>') kept.push_back(c);
    return kept;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const char* const kNoise[] = {
    "CompuServe Information Service\r\n",
    "Press <CR> for more !\r\n",
    "Forum !\r\n",
    "Enter choice !3\r\n",
};

// The session's own text: a message, a quoted reply that is long enough to
// be re-flowed, and the answer to it.
const char* const kText =
    "#: 45120 S2/Modems\r\n"
    "    14-Dec-94  08:12:55\r\n"
    "Sb: Fast modems\r\n"
    "\r\n"
    "> The new modems connect at full speed only when the line is clean and both ends agree\r\n"
    "> on the same protocol.\r\n"
    "\r\n"
    "Thanks, that was it: the phone company found noise on my line the very next day after "
    "the call. Mr. Hale said the same at the meeting.\r\n";

TEST(SampleSettings, SessionLogLosesItsNoiseAndKeepsItsText) {
    Scratch scratch;
    std::string capture = std::string(kNoise[0]) + "\r\n" + kNoise[2];
    const std::string text = kText;
    const std::size_t quote = text.find("\r\n> ");
    capture += text.substr(0, quote + 2) + "\r\n" + kNoise[1] + text.substr(quote + 2) + kNoise[3];
    scratch.put("SESSION.LOG", capture);

    ProcessResult result = scratch.run({"SESSION.LOG"});
    ASSERT_EQ(result.exit_code, 0) << result.out;
    const std::string cleaned = read_file(scratch.at("SESSION.LOG"));
    EXPECT_EQ(read_file(scratch.at("SESSION.BAK")), capture);

    for (const char* noise : kNoise) {
        std::string line(noise);
        line.resize(line.size() - 2);
        EXPECT_EQ(cleaned.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(words_only(cleaned), words_only(text));

    // The quote was re-flowed and every line of it still carries the mark;
    // the answer was re-flowed with two blanks after a sentence and one
    // after Mr., a one-space word of the sample.
    bool in_quote = false;
    int quoted_lines = 0;
    for (const std::string& line : lines_of(cleaned)) {
        if (line.find("new modems") != std::string::npos) in_quote = true;
        if (in_quote && (line.empty() || line == "\r")) in_quote = false;
        if (in_quote) {
            ++quoted_lines;
            EXPECT_EQ(line.substr(0, 2), "> ") << line;
            EXPECT_LE(line.size(), 76u) << line;  // 75 columns and the CR
        }
    }
    EXPECT_EQ(quoted_lines, 2);
    EXPECT_NE(cleaned.find("call.  Mr. Hale said"), std::string::npos) << cleaned;
    EXPECT_NE(cleaned.find("\r\n"), std::string::npos);  // the CR LF line ends stay
}

}  // namespace
}  // namespace zobrik::test
