// The terminal bridge on a real terminal: a box program run in tmux.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_process.h"
#include "support/scoped_temp_dir.h"
#include "support/tmux_pane.h"

namespace zobrik::test {
namespace {

// The directory comes from a macro that must expand to a string literal, since it goes straight
// into a std::string. The same path is typed into a shell in the pane and handed to run_process in
// the last test.
const std::string kDemo = std::string(ZOBRIK_TEST_PROGRAM_DIR) + "/box_demo";

// Must match the demo's own output byte for byte, because captured rows are compared with it.
// Number 1 gives "earlier output 01: the quick ...", 62 characters of plain ASCII, so a byte index
// is also a screen column and columns 22-59 all lie on text.
std::string earlier_line(int number) {
    char text[80];
    std::snprintf(text, sizeof text,
                  "earlier output %02d: the quick brown fox jumps over the lazy dog", number);
    return text;
}

// Splits at newlines and drops them. A final newline adds no empty last line: "a\nb\n" gives two
// entries.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// One drawn cell of a captured line with its SGR colours (-1 the terminal's own).
struct DrawnCell {
    // The UTF-8 bytes of one character, so a box-drawing glyph is three bytes long.
    std::string glyph;
    // 0-7 are the plain colours and 8-15 the bright ones; a 38;5;n or 48;5;n code stores n as it
    // stands.
    int fg = -1;
    int bg = -1;
};

// Applies the parameters of one SGR sequence from left to right, so a later code wins. Both
// colours go in and come out: codes not handled here, such as bold, leave them alone. "0;33;44"
// resets both and then gives fg 3, bg 4.
void apply_sgr(const std::string& params, int& fg, int& bg) {
    std::vector<int> codes;
    std::stringstream in(params);
    std::string code;
    while (std::getline(in, code, ';'))
        codes.push_back(code.empty() ? 0 : std::atoi(code.c_str()));
    // "ESC[m" has no parameters, so getline yields nothing; it means the same as code 0, a reset.
    if (codes.empty()) codes.push_back(0);
    for (size_t k = 0; k < codes.size(); ++k) {
        int c = codes[k];
        if (c == 0)
            fg = bg = -1;
        else if (c >= 30 && c <= 37)
            fg = c - 30;
        else if (c == 39)
            fg = -1;
        else if (c >= 40 && c <= 47)
            bg = c - 40;
        else if (c == 49)
            bg = -1;
        else if (c >= 90 && c <= 97)
            fg = c - 90 + 8;
        else if (c >= 100 && c <= 107)
            bg = c - 100 + 8;
        else if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
            (c == 38 ? fg : bg) = codes[k + 2];
            // The 5 and the colour number belong to this code. In "48;5;31" the 31 would otherwise
            // be read again as a code of its own and turn the foreground to 1.
            k += 2;
        }
    }
}

// The cells of a capture with escapes, row by row; tmux carries the colours
// on from one row to the next.
std::vector<std::vector<DrawnCell>> drawn_rows(const std::string& capture) {
    // Starts with one row so that rows.back() is valid before the first newline. A capture ending
    // in a newline therefore yields an empty last row.
    std::vector<std::vector<DrawnCell>> rows(1);
    int fg = -1, bg = -1;
    for (size_t i = 0; i < capture.size();) {
        if (capture[i] == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        // An escape sequence runs up to its first letter. Only those ending in 'm' change the
        // colours; others are dropped, so no sequence takes up a cell and the index in a row stays
        // the column.
        if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
            size_t j = i + 2;
            while (j < capture.size() && !std::isalpha(static_cast<unsigned char>(capture[j])))
                ++j;
            if (j < capture.size() && capture[j] == 'm')
                apply_sgr(capture.substr(i + 2, j - i - 2), fg, bg);
            // With no closing letter, j is the size of the capture, so this steps past the end and
            // the loop stops.
            i = j + 1;
            continue;
        }
        auto lead = static_cast<unsigned char>(capture[i]);
        // The lead byte tells the length of a UTF-8 character: ║ is E2 95 91, and E2 gives 3.
        // Taking it whole keeps one entry for each drawn character.
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        rows.back().push_back({capture.substr(i, length), fg, bg});
        i += length;
    }
    return rows;
}

TEST(Terminal, BoxWithShadowOverEarlierOutputAndTheTerminalAsBefore) {
    std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed: the real-terminal test is skipped";
    ScopedTempDir dir;
    TmuxPane pane(tmux, 100, 30);
    ASSERT_TRUE(pane.started());
    // The quotes in "exit" matter: the typed command shows on the screen too, but as "exit"=, so
    // waiting for exit= matches only the echo's output. The echo must directly follow the demo for
    // $? to be its status. The second stty runs after that echo, which is why the file it writes
    // is polled for later.
    pane.type_line("stty -g > " + dir.file("before") + "; " + kDemo +
                   "; echo \"exit\"=$?; stty -g > " + dir.file("after"));

    // While the box is open: the video memory full-screen, the box over the
    // earlier output (which the machine mirrored from standard output).
    std::string open = pane.wait_for(" Demo Box ");
    ASSERT_NE(open.find(" Demo Box "), std::string::npos) << open;
    for (const char* piece : {"╔", "╗", "╚", "╝", "═", "║"})
        EXPECT_NE(open.find(piece), std::string::npos) << piece << "\n" << open;
    EXPECT_NE(open.find("Press a key to close this box."), std::string::npos) << open;
    std::vector<std::vector<DrawnCell>> drawn = drawn_rows(pane.capture(true));
    // Row index 10, the shadow's bottom row, is the last one read below.
    ASSERT_GE(drawn.size(), 11u);
    // The box's outer rectangle is rows 4-9, columns 20-57; its type 1 shadow
    // is columns 58-59 of rows 5-9 and row 10 from column 22 to 59: the
    // earlier text stays and shows brown on black.
    auto expect_shadowed = [&](int row, int column) {
        // Screen row r holds earlier line r + 1, as rows count from 0 and lines from 1. A failing
        // ASSERT in here leaves only the lambda, so the remaining cells are still checked.
        const std::vector<DrawnCell>& cells = drawn[row];
        ASSERT_GT(cells.size(), static_cast<size_t>(column)) << row;
        EXPECT_EQ(cells[column].glyph, earlier_line(row + 1).substr(column, 1))
            << row << "," << column;
        // Colour 3 is brown and 0 is black, as "33;40" would set them. Black must be set outright:
        // the terminal's own background would read as -1.
        EXPECT_EQ(cells[column].fg, 3) << row << "," << column;
        EXPECT_EQ(cells[column].bg, 0) << row << "," << column;
    };
    for (int row = 5; row <= 9; ++row) {
        expect_shadowed(row, 58);
        expect_shadowed(row, 59);
    }
    for (int column = 22; column <= 59; ++column)
        expect_shadowed(10, column);
    ASSERT_GT(drawn[6].size(), 30u);
    EXPECT_EQ(drawn[6][30].bg, 4);  // the interior: blue
    // Column 21 is the last one left of the bottom shadow, which begins at 22; a shadow drawn one
    // column too wide would fail here.
    const std::vector<DrawnCell>& beside = drawn[10];
    // Next to the shadow: the earlier output as it was, light grey on black.
    EXPECT_EQ(beside[21].glyph, earlier_line(11).substr(21, 1));
    EXPECT_EQ(beside[21].fg, 7);
    EXPECT_EQ(beside[21].bg, 0);

    // Ctrl+C closes it, arriving as the key 31 with the break request.
    pane.key("C-c");
    std::string closed = pane.wait_for("exit=");
    EXPECT_NE(closed.find("box closed by key 31 with the break request"), std::string::npos)
        << closed;
    EXPECT_NE(closed.find("exit=0"), std::string::npos) << closed;
    // The shell's screen must be back with no trace of the box.
    for (const char* piece : {"╔", "═", "Demo Box"})
        EXPECT_EQ(closed.find(piece), std::string::npos) << piece << "\n" << closed;
    std::vector<std::string> lines = lines_of(closed);
    // The typed command stands above the output here, so the first line's row is not fixed. It is
    // searched for, and the twelve lines must then follow one another without a gap.
    auto first = std::find(lines.begin(), lines.end(), earlier_line(1));
    ASSERT_NE(first, lines.end()) << closed;
    for (int number = 1; number <= 12; ++number, ++first) {
        ASSERT_NE(first, lines.end());
        EXPECT_EQ(*first, earlier_line(number));
    }

    // The terminal's modes are as they were before the program ran.
    for (int i = 0; i < 100 && read_file(dir.file("after")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The shell creates each file empty before stty writes to it, so the wait above tests for
    // content. Without this check two empty files would compare as equal modes.
    EXPECT_FALSE(read_file(dir.file("before")).empty());
    EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));
}

// The box is open when the signal comes, so the program has no ordinary path on which to close it
// before it ends.
TEST(Terminal, ASignalInFullScreenPutsTheTerminalBack) {
    std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed: the real-terminal test is skipped";
    ScopedTempDir dir;
    TmuxPane pane(tmux, 100, 30);
    ASSERT_TRUE(pane.started());
    pane.type_line("stty -g > " + dir.file("before") + "; " + kDemo + " --pid " + dir.file("pid") +
                   "; echo \"exit\"=$?; stty -g > " + dir.file("after"));
    std::string open = pane.wait_for(" Demo Box ");
    ASSERT_NE(open.find(" Demo Box "), std::string::npos) << open;
    // The box may be on the screen before the file can be read, so the number is polled for, up to
    // 100 times with 100 ms between tries.
    std::string pid;
    for (int i = 0; i < 100 && pid.empty(); ++i) {
        pid = read_file(dir.file("pid"));
        if (pid.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // An empty string would become 0 in atoi, and kill(0, SIGTERM) signals the caller's whole
    // process group, this test included.
    ASSERT_FALSE(pid.empty());
    ASSERT_EQ(kill(std::atoi(pid.c_str()), SIGTERM), 0);
    std::string ended = pane.wait_for("exit=");
    // The shell reports a death by signal as 128 plus its number: 128 + 15 = 143. A program that
    // restored the terminal and then exited normally would show its own status instead.
    EXPECT_NE(ended.find("exit=143"), std::string::npos) << ended;  // died of SIGTERM
    EXPECT_EQ(ended.find("Demo Box"), std::string::npos) << ended;
    EXPECT_NE(ended.find(earlier_line(12)), std::string::npos) << ended;
    for (int i = 0; i < 100 && read_file(dir.file("after")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(read_file(dir.file("before")).empty());
    EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));
}

TEST(Terminal, EndingWithTheBoxOpenPutsTheTerminalBackAndKeepsTheOutput) {
    std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed: the real-terminal test is skipped";
    ScopedTempDir dir;
    TmuxPane pane(tmux, 100, 30);
    ASSERT_TRUE(pane.started());
    pane.type_line("stty -g > " + dir.file("before") + "; " + kDemo +
                   " --exit-open; echo \"exit\"=$?; stty -g > " + dir.file("after"));
    std::string open = pane.wait_for(" Demo Box ");
    ASSERT_NE(open.find(" Demo Box "), std::string::npos) << open;
    // The program waits with the box open until this key arrives, then ends with status 4 without
    // closing the box first.
    pane.key("x");
    std::string ended = pane.wait_for("exit=");
    EXPECT_NE(ended.find("exit=4"), std::string::npos) << ended;
    EXPECT_EQ(ended.find("Demo Box"), std::string::npos) << ended;
    // Text printed under the open box must not be lost: it has to stand on the line directly below
    // the last earlier output.
    EXPECT_NE(ended.find(earlier_line(12) + "\nprinted while the box was open\n"),
              std::string::npos)
        << ended;
    for (int i = 0; i < 100 && read_file(dir.file("after")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));
}

TEST(Terminal, TooSmallATerminalOpensNoBox) {
    std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed: the real-terminal test is skipped";
    // Smaller both ways than the 80 by 25 cells of the video memory; the other tests use 100 by
    // 30.
    TmuxPane pane(tmux, 70, 20);
    ASSERT_TRUE(pane.started());
    pane.type_line(kDemo + "; echo \"exit\"=$?");  // "exit=" only once it has run
    std::string shown = pane.wait_for("exit=");
    EXPECT_NE(shown.find("no box could be opened"), std::string::npos) << shown;
    EXPECT_NE(shown.find("exit=3"), std::string::npos) << shown;
}

TEST(Terminal, WithoutATerminalNoBoxOpensAndTheOutputIsPlain) {
    ProcessResult result = run_process(kDemo, {});
    EXPECT_EQ(result.exit_code, 3);
    // No escape byte at all means no colour, cursor or full-screen sequence went into the captured
    // output.
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_NE(result.out.find(earlier_line(12) + "\nno box could be opened\n"), std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace zobrik::test
