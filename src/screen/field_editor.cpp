#include "screen/field_editor.h"

#include <algorithm>

#include "screen/keyboard.h"
#include "screen/video.h"

namespace zobrik {

namespace {

// One field being edited.
struct Field {
    explicit Field(Screen& on) : screen(on) {}
    Screen& screen;
    int16_t length = 0;      // cells of the field, and the most characters
    std::string work;        // the working text
    int16_t index = 0;       // cursor position in the text, 0 to length
    bool insert = false;     // insert mode (overwrite at the start)
    bool changed = false;    // set by every change and by Esc
    int16_t origin_row = 0;  // where the field starts on the screen
    int16_t origin_col = 0;

    int16_t size() const { return static_cast<int16_t>(work.size()); }
    bool full_at_end() const { return size() == length && index == length; }

    // The screen cell of position k of the field (a field may run on into
    // the next row).
    void place(int16_t k) const {
        const int cell = origin_row * 80 + origin_col + k;
        screen.set_cursor(static_cast<int16_t>(cell / 80), static_cast<int16_t>(cell % 80));
    }
    // The hardware cursor stands at the index, or on the last cell while the
    // text fills the field and the index is past it.
    void show_cursor() const { place(full_at_end() ? static_cast<int16_t>(length - 1) : index); }

    void draw_char(int16_t k, char c) const {
        place(k);
        screen.write_chars(1, static_cast<uint8_t>(c));
    }
    // Draws the text from position k on, and blanks `extra` cells after it.
    void redraw_from(int16_t k, int16_t extra = 0) const {
        for (int16_t i = k; i < size(); ++i)
            draw_char(i, work[static_cast<std::size_t>(i)]);
        for (int16_t i = 0; i < extra; ++i)
            draw_char(static_cast<int16_t>(size() + i), ' ');
    }
};

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

void editor_cursor_shape(Screen& screen) {
    if (screen.is_monochrome())
        screen.set_cursor_shape(0, 12, 13);
    else
        screen.set_cursor_shape(0, 6, 7);
}

void type_character(Field& f, int16_t key, int16_t upper_case) {
    bool overwrite_last = false;
    if (f.full_at_end()) {
        --f.index;
        overwrite_last = true;
    }
    if (f.insert) {
        if (f.size() >= f.length) {  // a full field takes no more characters
            if (overwrite_last) ++f.index;
            return;
        }
        f.work.insert(static_cast<std::size_t>(f.index), 1, ' ');
        f.redraw_from(f.index);
    }
    if (upper_case && key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 32);
    const char c = static_cast<char>(key);
    f.draw_char(f.index, c);
    if (f.index == f.size())
        f.work.push_back(c);
    else
        f.work[static_cast<std::size_t>(f.index)] = c;
    ++f.index;
    f.changed = true;
}

void word_left(Field& f) {
    if (f.index == 0) return;
    int16_t i = static_cast<int16_t>(f.index - 1);
    auto at = [&f](int16_t k) { return f.work[static_cast<std::size_t>(k)]; };
    while (i > 0 && at(i) == ' ')
        --i;
    while (i > 0 && at(static_cast<int16_t>(i - 1)) != ' ' &&
           !is_separator(at(static_cast<int16_t>(i - 1))))
        --i;
    f.index = i;
}

void word_right(Field& f) {
    if (f.index >= f.size() - 1) return;
    int16_t i = f.index;
    while (i < f.size()) {
        const char c = f.work[static_cast<std::size_t>(i)];
        ++i;
        if (c == ' ' || is_separator(c)) break;
    }
    f.index = i;
}

// True when the key acts while the text fills the field and the cursor
// rests past its end.
bool acts_when_full(int16_t key) {
    switch (key) {
        case kKeyEsc:
        case kKeyBackspace:
        case kKeyDel:
        case kKeyLeft:
        case kKeyHome:
        case kKeyCtrlLeft:
            return true;
        default:
            return is_field_ending_key(key) || (key >= 32 && key <= 127);
    }
}

}  // namespace

bool is_field_ending_key(int16_t key) {
    switch (key) {
        case kKeyEnter:
        case kKeyTab:
        case kKeyCtrlEnter:
        case kKeyShiftTab:
        case kKeyUp:
        case kKeyDown:
        case kKeyPgUp:
        case kKeyPgDn:
        case kKeyCtrlHome:
        case kKeyCtrlEnd:
            return true;
        default:
            return false;
    }
}

int16_t edit_field(Screen& screen, Keyboard& keyboard, int16_t length, std::string& text,
                   int16_t start_empty, int16_t upper_case) {
    Field f(screen);
    f.length = std::clamp<int16_t>(length, 0, kMaxFieldLength);
    screen.get_cursor(f.origin_row, f.origin_col);
    screen.write_chars(f.length, ' ');
    if (start_empty) {
        text.clear();
    } else {
        f.work = text.substr(0, static_cast<std::size_t>(f.length));
        f.redraw_from(0);
    }
    f.show_cursor();

    for (;;) {
        if (!keyboard.await_key()) {
            // No key will come: the field comes back empty, as after Esc and Enter.
            f.place(0);
            screen.write_chars(f.length, ' ');
            text.clear();
            editor_cursor_shape(screen);
            return kKeyEnter;
        }
        const int16_t key = keyboard.get_key();
        if (f.full_at_end() && !acts_when_full(key)) continue;

        if (is_field_ending_key(key)) {
            if (f.changed) text = f.work;
            editor_cursor_shape(screen);
            return key;
        }
        switch (key) {
            case kKeyEsc:
                f.place(0);
                screen.write_chars(f.size(), ' ');
                f.work.clear();
                f.index = 0;
                f.changed = true;
                break;
            case kKeyBackspace:
                if (f.index == 0 || f.work.empty()) break;
                --f.index;
                f.work.erase(static_cast<std::size_t>(f.index), 1);
                f.redraw_from(f.index, 1);
                f.changed = true;
                break;
            case kKeyDel:
                if (f.full_at_end()) --f.index;
                if (f.index >= f.size() || f.index >= f.length) break;
                f.work.erase(static_cast<std::size_t>(f.index), 1);
                f.redraw_from(f.index, 1);
                f.changed = true;
                break;
            case kKeyIns:
                f.insert = !f.insert;
                if (f.insert)
                    screen.set_cursor_shape(0, 0, 13);
                else
                    editor_cursor_shape(screen);
                break;
            case kKeyLeft:
                if (f.full_at_end()) --f.index;
                if (f.index > 0) --f.index;
                break;
            case kKeyRight:
                if (f.index == f.size() && f.index < f.length) f.work.push_back(' ');
                if (f.index < f.size() && f.index < f.length - 1) ++f.index;
                if (f.index == f.length - 1 && f.index < f.size()) ++f.index;
                break;
            case kKeyHome:
                f.index = 0;
                break;
            case kKeyEnd:
                f.index = f.size();
                break;
            case kKeyCtrlLeft:
                word_left(f);
                break;
            case kKeyCtrlRight:
                word_right(f);
                break;
            default:
                if (key >= 32 && key <= 127) type_character(f, key, upper_case);
                break;
        }
        f.show_cursor();
    }
}

}  // namespace zobrik
