// The terminal bridge: the machine on a real terminal.
//
// This is the one file that speaks to the terminal (ncurses, termios,
// signals).  Outside full-screen the terminal shows standard output as any
// command-line program's, and keys are read from it byte by byte (no echo,
// no line editing, Ctrl+C a key).  While a box is open the terminal shows the
// video memory full-screen on its alternate screen, so that the normal
// output comes back as it was when the last box closes.
//
// The terminal's own modes are put back on every way out: when the bridge
// goes (the normal end), when the process dies of a signal (signals.cpp
// keeps what that needs), and when the full-screen showing ends.
// Before ncurses, whose scroll() macro would rewrite Machine::scroll.
#include "platform/machine.h"

#include <langinfo.h>
#define NCURSES_WIDECHAR 1
#include <ncursesw/ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/front_end.h"
#include "platform/signals.h"

namespace zobrik {

namespace {

constexpr const char* kMouseOn = "\033[?1000h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1000l";

void write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t done = write(fd, bytes, count);
        if (done < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += done;
        count -= static_cast<size_t>(done);
    }
}

// What the bridge needs to know of TERM's terminal before ncurses starts.
struct TerminalDescription {
    bool places_cursor = false;  // false for "dumb", and for a terminal unknown here
    std::string keep_position;   // its sequences that save and restore the cursor, or empty
    std::string back_to_position;
    std::string block_caret;   // its cursor style of a steady block, and its own style again
    std::string normal_caret;  // (both empty where it has none)
};
// At the end of the file: its header's capability macros would rewrite names
// used above.
TerminalDescription describe_terminal();

// ---- The bridge -------------------------------------------------------------------

constexpr int kPollEveryMs = 5;  // a look for keys without waiting, at most this often

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// PC colour numbers to curses colours: blue and red, cyan and brown swap places.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TerminalBridge final : public FrontEnd {
  public:
    TerminalBridge() {
        input_is_terminal_ = isatty(STDIN_FILENO);
        output_is_terminal_ = isatty(STDOUT_FILENO);
        // NO_COLOR, set and not empty, asks for no colours.
        const char* no_color = std::getenv("NO_COLOR");
        monochrome_ = no_color && *no_color;
        const char* term = std::getenv("TERM");
        std::string name = term ? term : "";
        for (const char* known : {"xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot",
                                  "wezterm", "putty", "konsole", "gnome", "vte"})
            if (name.find(known) != std::string::npos) mouse_terminal_ = true;
    }

    // ---- Full-screen ----

    // Boxes need both ends on the terminal, room for 80 x 25, the terminal
    // to ourselves (the foreground group), and a cursor that can be placed.
    bool take_screen() override {
        if (!input_is_terminal_ || !output_is_terminal_) return false;
        ScreenSize now = size();
        if (now.rows < kScreenRows || now.columns < kScreenColumns) return false;
        if (!in_foreground() || !cursor_addressable()) return false;
        enter_key_mode();
        std::fflush(stdout);
        const char* locale = setlocale(LC_CTYPE, nullptr);
        old_locale_ = locale ? locale : "C";
        setlocale(LC_CTYPE, "");
        // Where the normal output stands, for give_back_screen: ncurses
        // leaves the cursor in column 0.  Before newterm, which may already
        // switch to the alternate screen.
        write_all(STDOUT_FILENO, description_.keep_position.data(),
                  description_.keep_position.size());
        if (!screen_) {
            if (!start_curses()) {
                setlocale(LC_CTYPE, old_locale_.c_str());
                return false;
            }
        } else {
            clearok(curscr, TRUE);
        }
        set_full_screen(true);
        drawn_size_ = now;
        refresh();
        if (has_mouse()) write_all(out_fd_, kMouseOn, std::strlen(kMouseOn));
        return true;
    }

    void give_back_screen() override {
        if (!full_screen()) return;
        if (caret_styled_) send_caret_style(false);
        if (has_mouse()) {
            refresh();
            write_all(out_fd_, kMouseOff, std::strlen(kMouseOff));
        }
        endwin();
        write_all(out_fd_, description_.back_to_position.data(),
                  description_.back_to_position.size());
        set_full_screen(false);
        setlocale(LC_CTYPE, old_locale_.c_str());
        // ncurses put back the modes it found, which were our key mode.
        if (!pending_output_.empty()) {
            write_all(STDOUT_FILENO, pending_output_.data(), pending_output_.size());
            pending_output_.clear();
        }
    }

    void write_cells(int row, int column, const uint16_t* cells, int count) override {
        if (!full_screen()) return;
        for (int i = 0; i < count; ++i)
            draw_cell(row, column + i, cells[i]);
    }

    // A block caret by the terminal's cursor-style sequence where it has
    // one ("very visible" is shown as blinking, or not at all).
    void place_caret(int row, int column, bool visible, bool block) override {
        caret_row_ = row;
        caret_column_ = column;
        if (!full_screen()) return;
        const bool styled = visible && block && !description_.block_caret.empty();
        curs_set(visible ? (block && !styled ? 2 : 1) : 0);
        // Straight to the terminal: ncurses would hold it back until a cell changes.
        if (styled != caret_styled_) send_caret_style(styled);
    }

    void flush() override {
        if (!full_screen()) return;
        if (caret_row_ >= 0 && caret_row_ < kScreenRows && caret_column_ >= 0 &&
            caret_column_ < kScreenColumns)
            move(caret_row_, caret_column_);
        refresh();
    }

    // A resized terminal keeps nothing of what it showed: ncurses learns the
    // new size and clears it, and the machine draws every cell again.
    bool redraw_needed() override {
        if (!full_screen()) return false;
        const ScreenSize now = size();
        if (now.rows == drawn_size_.rows && now.columns == drawn_size_.columns) return false;
        drawn_size_ = now;
        resizeterm(now.rows, now.columns);
        clear();
        return true;
    }

    ScreenSize size() override {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return ScreenSize{};
        return ScreenSize{size.ws_row, size.ws_col};
    }

    // ---- Outside full-screen ----

    // Questions go to standard error, so that they are seen when standard
    // output is a file or a pipe; the program's own output goes first.
    void write_text(const char* bytes, size_t count) override {
        std::fflush(stdout);
        write_all(STDERR_FILENO, bytes, count);
    }

    void write_output(const char* bytes, size_t count) override {
        if (full_screen())
            pending_output_.append(bytes, count);
        else
            (void)std::fwrite(bytes, 1, count, stdout);  // a reader that went away is ignored
    }

    void flush_output() override {
        if (!full_screen()) std::fflush(stdout);
    }

    bool output_is_terminal() const override { return output_is_terminal_; }
    bool monochrome() const override { return monochrome_; }

    void bell() override {
        if (full_screen())
            beep();
        else if (output_is_terminal_)
            write_text("\a", 1);
    }

    // ---- Input ----

    bool plain_bytes() const override { return !input_is_terminal_; }
    bool input_while_polling() const override { return input_is_terminal_; }
    bool has_mouse() const override {
        return input_is_terminal_ && output_is_terminal_ && mouse_terminal_;
    }

    int next_byte(int timeout_ms) override {
        if (input_start_ < input_end_) return input_[input_start_++];
        if (!input_is_terminal_) return read_plain();
        if (timeout_ms == 0 && !in_foreground()) return kNoByte;  // a background job only looks
        enter_key_mode();
        if (timeout_ms == 0) {
            long long now = now_ms();
            if (now - last_look_ms_ < kPollEveryMs) return kNoByte;
            last_look_ms_ = now;
        }
        pollfd wait{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&wait, 1, timeout_ms);
        if (ready <= 0) return kNoByte;
        ssize_t got = read(STDIN_FILENO, input_, sizeof input_);
        if (got < 0) return errno == EINTR || errno == EAGAIN ? kNoByte : kEndOfInput;
        if (got == 0) return kEndOfInput;
        input_start_ = 0;
        input_end_ = static_cast<int>(got);
        return input_[input_start_++];
    }

    // The normal way out, with a box perhaps still open: the terminal as it
    // was, then what was printed while the box was up.
    ~TerminalBridge() override {
        std::fflush(stdout);
        if (full_screen()) {
            if (caret_styled_) send_caret_style(false);
            if (has_mouse()) write_all(out_fd_, kMouseOff, std::strlen(kMouseOff));
            endwin();
            write_all(out_fd_, description_.back_to_position.data(),
                      description_.back_to_position.size());
            set_full_screen(false);
        }
        restore_terminal();
        if (!pending_output_.empty()) {
            write_all(STDOUT_FILENO, pending_output_.data(), pending_output_.size());
            pending_output_.clear();
        }
    }

  private:
    static bool in_foreground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

    // Asked once: TERM does not change.
    bool cursor_addressable() {
        if (addressable_ < 0) {
            description_ = describe_terminal();
            addressable_ = description_.places_cursor ? 1 : 0;
        }
        return addressable_ == 1;
    }

    bool start_curses() {
        int out = dup(STDOUT_FILENO);
        int in = dup(STDIN_FILENO);
        FILE* out_file = out >= 0 ? fdopen(out, "w") : nullptr;
        FILE* in_file = in >= 0 ? fdopen(in, "r") : nullptr;
        if (!out_file || !in_file) {
            if (out_file)
                fclose(out_file);
            else if (out >= 0)
                close(out);
            if (in_file)
                fclose(in_file);
            else if (in >= 0)
                close(in);
            return false;
        }
        screen_ = newterm(nullptr, out_file, in_file);
        if (!screen_) {
            fclose(out_file);
            fclose(in_file);
            return false;
        }
        out_fd_ = out;
        raw();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, FALSE);
        leaveok(stdscr, FALSE);
        scrollok(stdscr, FALSE);
        utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        if (!monochrome_ && has_colors()) {
            start_color();
            // Every pair then sends its colours: light grey on black is not
            // left to the terminal's own colours, which may be others.
            use_default_colors();
            sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 128;
            for (int fg = 0; fg < (sixteen_colours_ ? 16 : 8); ++fg)
                for (int bg = 0; bg < 8; ++bg)
                    if (short pair = pair_of(fg, bg))
                        init_pair(pair, curses_colour(fg), curses_colour(bg));
        }
        // What puts the terminal back if the process dies in full-screen.
        set_full_screen_exit(kMouseOff + capability("sgr0") + capability("cnorm") +
                             description_.normal_caret + capability("rmcup") +
                             description_.back_to_position);
        return true;
    }

    void send_caret_style(bool block) {
        const std::string& style = block ? description_.block_caret : description_.normal_caret;
        write_all(out_fd_, style.data(), style.size());
        caret_styled_ = block;
    }

    static std::string capability(const char* name) {
        const char* text = tigetstr(const_cast<char*>(name));
        return text && text != reinterpret_cast<const char*>(-1) ? text : "";
    }

    short curses_colour(int pc) const {
        return static_cast<short>(kPcToCurses[pc & 7] + (sixteen_colours_ && (pc & 8) ? 8 : 0));
    }

    // The colour pair of a PC foreground and background; 0 where none is
    // needed.  With eight colours, a foreground the same as the background
    // draws nothing, so those pairs are left out (pair 0 is the terminal's).
    short pair_of(int fg, int bg) const {
        if (sixteen_colours_) return static_cast<short>(1 + fg * 8 + bg);
        fg &= 7;
        if (fg == bg) return 0;
        return static_cast<short>(1 + fg * 7 + (bg < fg ? bg : bg - 1));
    }

    void draw_cell(int row, int column, uint16_t cell) {
        auto character = static_cast<uint8_t>(cell & 0xFF);
        auto attribute = static_cast<uint8_t>(cell >> 8);
        int fg = attribute & 0x0F, bg = attribute >> 4 & 7;
        attr_t attributes = A_NORMAL;
        short pair = 0;
        if (monochrome_) {
            attributes = monochrome_attributes(attribute);
            if (attributes == A_INVIS) {  // drawn as nothing: a blank
                character = ' ';
                attributes = A_NORMAL;
            }
        } else if (has_colors()) {
            if (!sixteen_colours_ && (fg & 8)) attributes |= A_BOLD;
            pair = pair_of(fg, bg);
            if (pair == 0) {  // invisible text: a blank in the background colour
                pair = pair_of(bg == 7 ? 0 : 7, bg);
                character = ' ';
            }
        } else if (bg != 0) {
            attributes |= A_REVERSE;
        }
        if (attribute & 0x80) attributes |= A_BLINK;
        if (monochrome_) pair = 0;
        if (utf8_) {
            wchar_t text[2] = {static_cast<wchar_t>(kCp437ToUnicode[character]), 0};
            cchar_t shown{};
            setcchar(&shown, text, attributes, pair, nullptr);
            mvadd_wchnstr(row, column, &shown, 1);
        } else {
            chtype shown = plain_form(character) | attributes | COLOR_PAIR(pair);
            mvaddchnstr(row, column, &shown, 1);
        }
    }

    // The monochrome adapter's reading of an attribute: black on black is
    // not seen, black on a background is reverse, blue on black underlined,
    // any other background counts as black; bright foregrounds are bold.
    static attr_t monochrome_attributes(uint8_t attribute) {
        const int fg = attribute & 7, bg = attribute >> 4 & 7;
        attr_t shown = attribute & 0x08 ? A_BOLD : A_NORMAL;
        if (fg == 0) return bg == 0 ? A_INVIS : shown | A_REVERSE;
        if (fg == 1 && bg == 0) return shown | A_UNDERLINE;
        return shown;
    }

    // A terminal without UTF-8: line drawing from the terminal's own set,
    // ASCII as it is, anything else as "?".
    static chtype plain_form(uint8_t c) {
        if (c >= 0x20 && c < 0x7F) return c;
        switch (c) {
            case 0x00:
                return ' ';
            case 0xDA:
            case 0xC9:
            case 0xD5:
            case 0xD6:
                return ACS_ULCORNER;
            case 0xBF:
            case 0xBB:
            case 0xB8:
            case 0xB7:
                return ACS_URCORNER;
            case 0xC0:
            case 0xC8:
            case 0xD4:
            case 0xD3:
                return ACS_LLCORNER;
            case 0xD9:
            case 0xBC:
            case 0xBE:
            case 0xBD:
                return ACS_LRCORNER;
            case 0xC4:
            case 0xCD:
                return ACS_HLINE;
            case 0xB3:
            case 0xBA:
                return ACS_VLINE;
            case 0xC3:
            case 0xCC:
            case 0xC6:
            case 0xC7:
                return ACS_LTEE;
            case 0xB4:
            case 0xB9:
            case 0xB5:
            case 0xB6:
                return ACS_RTEE;
            case 0xC2:
            case 0xCB:
            case 0xD1:
            case 0xD2:
                return ACS_TTEE;
            case 0xC1:
            case 0xCA:
            case 0xCF:
            case 0xD0:
                return ACS_BTEE;
            case 0xC5:
            case 0xCE:
            case 0xD7:
            case 0xD8:
                return ACS_PLUS;
            case 0xB0:
            case 0xB1:
            case 0xB2:
                return ACS_CKBOARD;
            case 0xDB:
            case 0xDC:
            case 0xDD:
            case 0xDE:
            case 0xDF:
                return ACS_BLOCK;
            default:
                return '?';
        }
    }

    int read_plain() {
        std::fflush(stdout);
        // Short looks, so that a stop signal just before the read is seen.
        pollfd wait{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&wait, 1, 200);
        if (ready == 0 || (ready < 0 && errno == EINTR)) return kNoByte;
        unsigned char byte = 0;
        ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) return kNoByte;
        return kEndOfInput;
    }

    bool input_is_terminal_ = false;
    bool output_is_terminal_ = false;
    bool mouse_terminal_ = false;
    bool monochrome_ = false;  // NO_COLOR: drawn as on a monochrome adapter
    int addressable_ = -1;     // -1 not yet asked

    SCREEN* screen_ = nullptr;
    int out_fd_ = STDOUT_FILENO;
    bool utf8_ = false;
    bool sixteen_colours_ = false;
    std::string old_locale_;
    TerminalDescription description_;
    ScreenSize drawn_size_;      // the terminal's size when the cells were drawn last
    bool caret_styled_ = false;  // the block caret's style is set on the terminal
    int caret_row_ = -1, caret_column_ = -1;
    std::string pending_output_;  // standard output written while full-screen

    unsigned char input_[64] = {};
    int input_start_ = 0, input_end_ = 0;
    long long last_look_ms_ = 0;
};

}  // namespace

std::unique_ptr<FrontEnd> open_console() {
    if (!isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO)) return make_plain_console();
    save_terminal_modes();
    return std::make_unique<TerminalBridge>();
}

// ---- The terminal's description --------------------------------------------------

}  // namespace zobrik

#include <ncursesw/term.h>

namespace zobrik {
namespace {

TerminalDescription describe_terminal() {
    TerminalDescription description;
    const char* term = std::getenv("TERM");
    if (!term || !*term) return description;
    TERMINAL* before = cur_term;
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return description;
    auto string_of = [](const char* name) -> std::string {
        const char* text = tigetstr(const_cast<char*>(name));
        return text && text != reinterpret_cast<const char*>(-1) ? text : "";
    };
    description.places_cursor = !string_of("cup").empty();
    description.keep_position = string_of("sc");
    description.back_to_position = string_of("rc");
    if (description.keep_position.empty() || description.back_to_position.empty())
        description.keep_position.clear(), description.back_to_position.clear();
    const std::string style = string_of("Ss");
    description.normal_caret = string_of("Se");
    if (!style.empty() && !description.normal_caret.empty()) {
        const char* block = tiparm(style.c_str(), 2);  // 2: a steady block
        if (block) description.block_caret = block;
    }
    if (description.block_caret.empty()) description.normal_caret.clear();
    TERMINAL* probe = set_curterm(before);
    if (probe != before) del_curterm(probe);
    return description;
}

}  // namespace
}  // namespace zobrik
