// The dialogs on a real terminal: the program run in tmux, its boxes read
// from the pane, keys typed into it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/e2e_helpers.h"
#include "support/tmux_pane.h"

namespace zobrik::test {
namespace {

// A text of about `bytes` bytes whose paragraphs all re-flow.
std::string big_changing_text(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += changing_text(i) + "\n";
    return text;
}

// A pane of 100 x 30 running the program in the scratch tree's data
// directory; the shell says "exit=<code>" when it has ended.
class TerminalDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string tmux = find_tmux();
        if (tmux.empty())
            GTEST_SKIP() << "tmux is not installed: the real-terminal tests are skipped";
        pane_ = std::make_unique<TmuxPane>(tmux, 100, 30);
        ASSERT_TRUE(pane_->started());
    }
    // Runs `program` with the arguments (already quoted for the shell).
    // The terminal's modes are noted before and after it.
    // `environment` comes before the program's name ("TERM=dumb"), after
    // the scratch tree's TEMP.
    void start(const std::string& arguments, const std::string& program = zobrik_binary(),
               const std::string& directory = "", const std::string& environment = "") {
        pane_->type_line("stty -g > '" + modes("before") + "'; cd '" +
                         (directory.empty() ? scratch_.data() : directory) + "' && TEMP='" +
                         scratch_.temp() + "' " + environment + " '" + program + "' " + arguments +
                         "; echo \"exit\"=$?; stty -g > '" + modes("after") + "'");
    }
    // Waits for the end; the screen it leaves.  The terminal is as it was.
    std::string finish() {
        std::string shown = pane_->wait_for("exit=", 60);
        for (int i = 0; i < 100 && read_modes("after").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(read_modes("before").empty());
        EXPECT_EQ(read_modes("after"), read_modes("before")) << "the terminal's modes";
        return shown;
    }
    std::string modes(const std::string& when) const { return scratch_.root() + "/stty-" + when; }
    std::string read_modes(const std::string& when) const {
        return file_exists(modes(when)) ? read_file(modes(when)) : std::string();
    }

    Scratch scratch_;
    std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TerminalDialogs, ProcessAlternativesAndApproveSet) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch_.put(name, changing_text(name[0]));
    const auto originals = tree_contents(scratch_.data());
    start("-P '*.TXT'");
    const std::string box = pane_->wait_for("Exit program");
    ASSERT_NE(box.find(" Process Alternatives "), std::string::npos) << box;
    EXPECT_NE(box.find("of set {*.TXT} ?"), std::string::npos) << box;
    EXPECT_NE(box.find("A.TXT"), std::string::npos) << box;
    for (const char* label : {"Yes", "Approve set", "No", "Skip set", "╔", "┌"})
        EXPECT_NE(box.find(label), std::string::npos) << label << "\n" << box;
    pane_->type("a");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("3 files were changed."), std::string::npos) << ended;
    EXPECT_EQ(ended.find("Process Alternatives"), std::string::npos) << "the box is gone";
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(read_file(scratch_.at(std::string(name) + ".BAK")),
                  originals.at(std::string(name) + ".TXT"));
}

TEST_F(TerminalDialogs, EscBetweenFilesAndStop) {
    // Empty files first: cleaning them reads no line, so the Esc struck just
    // after the answer is found before a file, not inside one.
    for (int i = 0; i < 2000; ++i) {
        std::string name = std::to_string(10000 + i);
        name.insert(name.begin(), 'A');  // operator+ here trips a false GCC 12 warning
        scratch_.put(name + ".TXT", "");
    }
    scratch_.put("B.TXT", changing_text(1));
    scratch_.put("C.TXT", changing_text(2));
    const auto originals = tree_contents(scratch_.data());
    start("-P '*.TXT'");
    ASSERT_NE(pane_->wait_for("Exit program").find(" Process Alternatives "), std::string::npos);
    pane_->keys({"a", "Escape"});
    const std::string box = pane_->wait_for("Stop the program?");
    ASSERT_NE(box.find(" User Interrupt "), std::string::npos) << box;
    EXPECT_EQ(box.find("Skip this file"), std::string::npos) << "the small box\n" << box;
    EXPECT_NE(box.find("Resume"), std::string::npos) << box;
    pane_->type("S");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=5"), std::string::npos) << ended;
    EXPECT_NE(ended.find("*** No files were changed! ***"), std::string::npos) << ended;
    EXPECT_EQ(tree_contents(scratch_.data()), originals);
    EXPECT_TRUE(names_in(scratch_.temp()).empty())
        << "the clean-up removed the temporary directory";
}

// Where the process `pid` has read the file of `inode` up to; -1 while it
// has no such file open.
long long read_offset(pid_t pid, ino_t inode) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(proc + "/fd", error)) {
        struct stat target {};
        if (stat(entry.path().c_str(), &target) != 0 || target.st_ino != inode) continue;
        std::ifstream info(proc + "/fdinfo/" + entry.path().filename().string());
        std::string key;
        long long position = -1;
        if (info >> key >> position && key == "pos:") return position;
    }
    return -1;
}

TEST_F(TerminalDialogs, CtrlCInALargeFileAndSkipFile) {
    const std::size_t big_size = 30 << 20;
    scratch_.put("BIG.TXT", big_changing_text(big_size));
    scratch_.put("C.TXT", changing_text(3));
    const auto originals = tree_contents(scratch_.data());
    struct stat big {};
    ASSERT_EQ(stat(scratch_.at("BIG.TXT").c_str(), &big), 0);
    // However loaded the machine, the Ctrl+C must come while the file is
    // being read: the program is held there, half-way, until the key is in.
    // It runs under a shell of its own, so that the pane's shell does not
    // see it stop and take the terminal back.
    const std::string pid_file = scratch_.root() + "/shell.pid";
    start("-c 'echo $$ > \"" + pid_file + "\"; \"" + zobrik_binary() + "\" \"*.TXT\"; exit $?'",
          "/bin/sh");
    pid_t pid = 0;
    for (int i = 0; i < 2000 && pid == 0; ++i) {
        if (file_exists(pid_file)) {
            const std::string shell = std::to_string(std::atol(read_file(pid_file).c_str()));
            std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
            long child = 0;
            if (children >> child) pid = static_cast<pid_t>(child);
        }
        if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(pid, 0) << "the program did not start";
    bool held = false;
    for (int i = 0; i < 2000000 && !held; ++i) {
        const long long at = read_offset(pid, big.st_ino);
        if (at > 0 && at < static_cast<long long>(big_size / 2)) {
            ASSERT_EQ(kill(pid, SIGSTOP), 0);
            held = true;
        }
    }
    ASSERT_TRUE(held) << "the program was never seen reading the large file";
    pane_->keys({"C-c"});
    // The key is in the terminal's input before the program goes on.
    const int terminal =
        open(("/proc/" + std::to_string(pid) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    int waiting = 0;
    for (int i = 0; i < 500 && terminal >= 0 && waiting == 0; ++i) {
        if (ioctl(terminal, FIONREAD, &waiting) != 0) break;
        if (waiting == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (terminal >= 0) close(terminal);
    EXPECT_GT(waiting, 0) << "the Ctrl+C was not seen on the terminal";
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    const std::string box = pane_->wait_for("Processing file BIG.TXT");
    ASSERT_NE(box.find(" User Interrupt "), std::string::npos) << box;
    EXPECT_NE(box.find("Skip this file or finish it and then stop?"), std::string::npos) << box;
    EXPECT_NE(box.find("Finish & stop"), std::string::npos) << box;
    pane_->type("K");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("One file was changed."), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("BIG.TXT")), originals.at("BIG.TXT")) << "left as it was";
    EXPECT_FALSE(file_exists(scratch_.at("BIG.BAK")));
    EXPECT_EQ(read_file(scratch_.at("C.BAK")), originals.at("C.TXT"));
}

TEST_F(TerminalDialogs, EnterFilenamesWithoutArguments) {
    scratch_.put("top.txt", changing_text(1));
    scratch_.put("sub/deep.txt", changing_text(2));
    start("");
    const std::string box = pane_->wait_for("Enter up to 10 file names or options:");
    ASSERT_NE(box.find(" Enter Filenames "), std::string::npos) << box;
    EXPECT_EQ(box.rfind("ZOBRIK 1.1  Clean up and word-wrap capture files\n", 0), 0u)
        << "the banner line shows above the box\n"
        << box;
    EXPECT_NE(box.find("Usage:  ZOBRIK [options] file1 ... [options]"), std::string::npos) << box;
    pane_->type("*.txt -s");
    pane_->keys({"Enter"});
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("2 files were changed."), std::string::npos) << ended;
    EXPECT_TRUE(file_exists(scratch_.at("top.BAK")));
    EXPECT_TRUE(file_exists(scratch_.at("sub/deep.BAK")));
}

// A terminal made smaller than the screen and then large again shows the
// whole box again, with no key struck.
TEST_F(TerminalDialogs, AResizedTerminalIsRedrawn) {
    scratch_.put("A.TXT", changing_text(1));
    start("-P '*.TXT'");
    const std::string box = pane_->wait_for("Exit program");
    ASSERT_NE(box.find(" Process Alternatives "), std::string::npos) << box;
    pane_->resize(60, 15);
    auto rows = [this] {
        const std::string shown = pane_->capture();
        return std::count(shown.begin(), shown.end(), '\n');
    };
    for (int i = 0; i < 400 && rows() > 15; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_LE(rows(), 15);
    pane_->resize(100, 30);
    const std::string again = pane_->wait_for("Exit program");
    for (const char* part : {" Process Alternatives ", "A.TXT", "Approve set", "Skip set",
                             "Exit program", "╚═════════════════════════════════════════╝"})
        EXPECT_NE(again.find(part), std::string::npos) << part << "\n" << again;
    pane_->type("y");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
}

// Whether the pane's text, captured with its escapes, sets any colour.
bool sets_colours(const std::string& escaped) {
    for (std::size_t at = escaped.find("\x1b["); at != std::string::npos;
         at = escaped.find("\x1b[", at + 1)) {
        const std::size_t end = escaped.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || escaped[end] != 'm') continue;
        std::stringstream parameters(escaped.substr(at + 2, end - at - 2));
        std::string number;
        while (std::getline(parameters, number, ';')) {
            const int value = number.empty() ? 0 : std::stoi(number);
            if ((value >= 30 && value <= 38) || (value >= 40 && value <= 48) ||
                (value >= 90 && value <= 97) || (value >= 100 && value <= 107))
                return true;
        }
    }
    return false;
}

// With NO_COLOR the box is drawn as on a monochrome adapter: no colours,
// bright text in bold.
TEST_F(TerminalDialogs, NoColorDrawsWithoutColours) {
    scratch_.put("A.TXT", changing_text(1));
    for (const bool no_color : {false, true}) {
        SCOPED_TRACE(no_color ? "NO_COLOR=1" : "in colour");
        start("-P '*.TXT'", zobrik_binary(), "", no_color ? "NO_COLOR=1" : "");
        ASSERT_NE(pane_->wait_for("Exit program").find(" Process Alternatives "),
                  std::string::npos);
        const std::string escaped = pane_->capture(true);
        EXPECT_EQ(sets_colours(escaped), !no_color) << escaped;
        if (no_color) {
            EXPECT_NE(escaped.find("\x1b[1m Process Alternatives "), std::string::npos);
        }
        pane_->type("n");
        const std::string ended = finish();
        EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
        fs::remove(modes("after"));
        pane_->type_line("clear");
        for (int i = 0; i < 100 && pane_->capture().find("exit=") != std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A UTF-8 name shows as its characters, centred by their count.
TEST_F(TerminalDialogs, AUtf8NameInTheConfirmationBox) {
    scratch_.put("café_résumé.cap", changing_text(1));
    start("-P '*.cap'");
    const std::string box = pane_->wait_for("Exit program");
    ASSERT_NE(box.find(" Process Alternatives "), std::string::npos) << box;
    EXPECT_NE(box.find("║" + std::string(13, ' ') + "café_résumé.cap" + std::string(13, ' ') + "║"),
              std::string::npos)
        << box;
    pane_->type("y");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("café_résumé.cap"), std::string::npos) << "the progress line\n" << ended;
    EXPECT_TRUE(file_exists(scratch_.at("café_résumé.BAK")));
}

// A press that is never released answers the first box only: the next one
// waits for its key.
TEST_F(TerminalDialogs, AHeldMousePressAnswersOneBoxOnly) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch_.put(name, changing_text(name[0]));
    const auto originals = tree_contents(scratch_.data());
    start("-P '*.TXT'");
    ASSERT_NE(pane_->wait_for("║                  A.TXT                  ║").find("Exit program"),
              std::string::npos);
    ASSERT_TRUE(pane_->press_on("Yes", false));
    const std::string next = pane_->wait_for("║                  B.TXT                  ║");
    ASSERT_NE(next.find(" Process Alternatives "), std::string::npos) << next;
    // The hand moves a little, the button still down; then Right.  The box
    // that takes the held button for a new click is gone before Right shows.
    ASSERT_TRUE(pane_->drag_to("Yes"));
    pane_->keys({"Right"});
    const std::string moved = pane_->wait_for("┌──────────────┐   ╔══════════════╗");
    ASSERT_NE(moved.find("║                  B.TXT                  ║"), std::string::npos)
        << moved;
    pane_->type("s");  // Skip set
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("A.BAK")), originals.at("A.TXT"));
    EXPECT_FALSE(file_exists(scratch_.at("B.BAK"))) << "B was not approved";
    EXPECT_FALSE(file_exists(scratch_.at("C.BAK")));
}

// After each box the output goes on where it stood: the names of the changed
// files stay side by side on the progress line, an unchanged one is erased.
TEST_F(TerminalDialogs, TheProgressLineGoesOnAfterEveryBox) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch_.put(name, changing_text(name[0]));
    start("-P '*.TXT'");
    for (const char* step : {"A.TXT y", "B.TXT n", "C.TXT y"}) {
        const std::string name(step, 5);
        const std::string shown = "║                  " + name + "                  ║";
        const std::string box = pane_->wait_for(shown);
        ASSERT_NE(box.find(" Process Alternatives "), std::string::npos) << box;
        pane_->type(std::string(1, step[6]));
        // The box is gone before the next one is waited for.
        for (int i = 0; i < 400 && pane_->capture().find(shown) != std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("\nA.TXT           C.TXT\n"), std::string::npos) << ended;
    EXPECT_NE(ended.find("2 files were changed."), std::string::npos) << ended;
}

// The text of a fatal error's box is still there once the box has gone.
TEST_F(TerminalDialogs, AFatalErrorsTextStaysInTheScrollback) {
    scratch_.put("A.TXT", changing_text(1));
    const std::string not_a_directory = scratch_.at("A.TXT");
    start("'*.TXT'", zobrik_binary(), "", "TEMP='" + not_a_directory + "'");
    const std::string box = pane_->wait_for("Press any key to exit the program.");
    ASSERT_NE(box.find(" Unrecoverable Error "), std::string::npos) << box;
    pane_->type("x");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=6"), std::string::npos) << ended;
    EXPECT_EQ(ended.find("Press any key"), std::string::npos) << "the box is gone\n" << ended;
    EXPECT_NE(ended.find("This temporary directory is not valid:\n" + not_a_directory + "\n"),
              std::string::npos)
        << ended;
}

// ---- Where no box can be shown -------------------------------------------------

// With standard output in a log, the question is asked on the terminal, and
// the log holds the output alone.
TEST_F(TerminalDialogs, WithTheOutputInALogTheQuestionIsSeen) {
    for (const char* name : {"A.TXT", "B.TXT"})
        scratch_.put(name, changing_text(name[0]));
    start("-P '*.TXT' > ../run.log");
    const std::string asked = pane_->wait_for("Exit program?");
    EXPECT_NE(asked.find("File A.TXT of set {*.TXT}"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Select: Yes, Approve set, No, Skip set, Exit program?"),
              std::string::npos)
        << asked;
    pane_->type("a");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    const std::string log = read_file(scratch_.root() + "/run.log");
    EXPECT_NE(log.find("2 files were changed."), std::string::npos) << log;
    EXPECT_EQ(log.find("Select:"), std::string::npos) << log;
    EXPECT_EQ(log.find('\r'), std::string::npos) << log;
    EXPECT_TRUE(file_exists(scratch_.at("B.BAK")));
}

// A terminal that cannot place its cursor gets the console form, not a box.
TEST_F(TerminalDialogs, ADumbTerminalIsAskedOnTheConsole) {
    scratch_.put("A.TXT", changing_text(1));
    start("-P '*.TXT'", zobrik_binary(), "", "TERM=dumb");
    const std::string asked = pane_->wait_for("Exit program?");
    EXPECT_NE(asked.find("Select: Yes, Approve set, No, Skip set, Exit program?"),
              std::string::npos)
        << asked;
    for (const char* frame : {"╔", "┌", "║"})
        EXPECT_EQ(asked.find(frame), std::string::npos) << frame << "\n" << asked;
    pane_->type("y");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_TRUE(file_exists(scratch_.at("A.BAK")));
}

// A background job with nothing to ask runs to its end: it never sets the
// terminal's modes, which would stop it.
TEST_F(TerminalDialogs, ABackgroundJobRunsToItsEnd) {
    scratch_.put("A.TXT", changing_text(1));
    const auto originals = tree_contents(scratch_.data());
    start("'*.TXT' > ../job.log 2>&1 & wait $!");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("A.BAK")), originals.at("A.TXT"));
    EXPECT_NE(read_file(scratch_.root() + "/job.log").find("One file was changed."),
              std::string::npos);
}

// Insert mode shows a block caret by the terminal's cursor-style sequence.
TEST_F(TerminalDialogs, InsertModeShowsABlockCaret) {
    const std::string sent = scratch_.root() + "/sent";
    pane_->record(sent);
    start("", zobrik_binary(), "", "TERM=tmux");
    ASSERT_NE(pane_->wait_for("Enter up to 10 file names or options:").find(" Enter Filenames "),
              std::string::npos);
    const std::size_t before = file_exists(sent) ? read_file(sent).size() : 0;
    EXPECT_EQ(read_file(sent).find("\x1b[2 q"), std::string::npos) << "not before Insert";
    pane_->key("IC");  // Insert
    bool block = false;
    for (int i = 0; i < 400 && !block; ++i) {
        block = read_file(sent).find("\x1b[2 q", before) != std::string::npos;
        if (!block) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(block) << "no steady block style was sent";
    pane_->keys({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // not read as Alt+Enter
    pane_->keys({"Enter"});
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=9"), std::string::npos) << ended;
}

// The program in a directory of its own, so that the test decides which
// ZOBRIK.INI lies beside it.
class TerminalSettings : public TerminalDialogs {
  protected:
    void SetUp() override {
        TerminalDialogs::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(bin());
        fs::copy_file(zobrik_binary(), program());
        fs::permissions(program(), fs::perms::owner_all);
    }
    std::string bin() const { return scratch_.root() + "/bin"; }
    std::string program() const { return bin() + "/zobrik"; }
};

TEST_F(TerminalSettings, AMissingIniFileIsAskedFor) {
    scratch_.put("A.TXT", changing_text() + "NOISE\nmore text\n");
    write_file(scratch_.root() + "/elsewhere.ini",
               "[Services]\nSelected=Svc\n\n[Svc]\nSkip1=NOISE\n");
    start("'*.TXT'", program());
    const std::string box = pane_->wait_for("press <Esc> and <Enter> to skip it:");
    ASSERT_NE(box.find(" Missing Initialization File "), std::string::npos) << box;
    EXPECT_NE(box.find(bin() + "/ZOBRIK.INI"), std::string::npos) << "the first guess\n" << box;
    pane_->keys({"Escape"});
    // Apart from what follows, or the terminal's Esc and "/" would read as Alt+/.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pane_->type(scratch_.root() + "/elsewhere.ini");
    pane_->keys({"Enter"});
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("A.TXT")).find("NOISE"), std::string::npos)
        << "the rules of the file typed apply";
}

TEST_F(TerminalSettings, AnEmptySelectedOffersTheServices) {
    write_file(bin() + "/ZOBRIK.INI",
               "[Services]\nSelected=\nBBSList=Alpha;Beta;Gamma\n\n[Beta]\nSkip1=NOISE\n");
    scratch_.put("A.TXT", changing_text() + "NOISE\nmore text\n");
    start("'*.TXT'", program());
    const std::string box = pane_->wait_for("Gamma");
    ASSERT_NE(box.find(" Select a BBS "), std::string::npos) << box;
    for (const char* name : {"Alpha", "Beta"})
        EXPECT_NE(box.find(name), std::string::npos) << name << "\n" << box;
    pane_->keys({"Down", "Enter"});
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("A.TXT")).find("NOISE"), std::string::npos)
        << "Beta's rule applies";
}

// A click with no motion before it chooses the service under the pointer,
// not the one highlighted.
TEST_F(TerminalSettings, AClickChoosesTheServiceUnderIt) {
    write_file(bin() + "/ZOBRIK.INI",
               "[Services]\nSelected=\nBBSList=Alpha;Beta;Gamma\n\n[Beta]\nSkip1=NOISE\n");
    scratch_.put("A.TXT", changing_text() + "NOISE\nmore text\n");
    start("'*.TXT'", program());
    ASSERT_NE(pane_->wait_for("Gamma").find(" Select a BBS "), std::string::npos);
    ASSERT_TRUE(pane_->press_on("Beta", true));
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_EQ(read_file(scratch_.at("A.TXT")).find("NOISE"), std::string::npos)
        << "Beta's rule applies";
}

TEST_F(TerminalDialogs, AReadOnlyFileSystemShowsTheHardwareProblemBox) {
    if (geteuid() != 0) GTEST_SKIP() << "a read-only file system needs the superuser";
    const std::string disk_dir = scratch_.root() + "/disk";
    SmallDisk disk(disk_dir, "1m");
    if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    write_file(disk_dir + "/A.TXT", changing_text(1));
    ASSERT_TRUE(disk.make_read_only());
    start("'*.TXT'", zobrik_binary(), disk_dir);
    const std::string box = pane_->wait_for("is write-protected!");
    ASSERT_NE(box.find(" Hardware Problem "), std::string::npos) << box;
    // The mount point is longer than the box: it keeps its last 12 characters.
    EXPECT_NE(
        box.find("Drive ..." + disk_dir.substr(disk_dir.size() - 12) + " is write-protected!"),
        std::string::npos)
        << box;
    EXPECT_NE(box.find("Exit program"), std::string::npos) << box;
    ASSERT_EQ(::mount(nullptr, disk_dir.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
    pane_->type("r");
    const std::string ended = finish();
    EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
    EXPECT_NE(ended.find("One file was changed."), std::string::npos) << ended;
    EXPECT_EQ(read_file(disk_dir + "/A.BAK"), changing_text(1));
    pane_->type_line("cd /");  // the shell leaves the disk, so that it can be unmounted
}

}  // namespace
}  // namespace zobrik::test
