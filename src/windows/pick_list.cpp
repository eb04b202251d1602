/*
 * Shows a list of items with a bar on the current one and returns the index chosen, or a value
 * that says none was. pick_list corrects the arguments and builds a PickList for a single run:
 * set_up lays out, saves and draws, run loops over keys and mouse, and close puts the screen back.
 * The moves share first_, current_ and bar_row_; they take the note and the old bar away before
 * they change the position, then show them again. Once set_up has succeeded, each way out of run
 * goes through close.
 */
#include "windows/pick_list.h"

#include <cstring>
#include <new>
#include <vector>

#include <memory>

#include "platform/signals.h"
#include "windows/mouse_pointer.h"
#include "windows/shadows.h"
#include "windows/sound_and_keys.h"
#include "windows/timing.h"
#include "windows/window_manager.h"

namespace zobrik {

namespace {

// Each code above 90 drops by 32, not letters alone: 'a' 97 becomes 65 and '[' 91 becomes 59. Item
// letters and typed keys must pass through the same fold to match.
int16_t fold(int16_t letter) {
    return letter > 90 ? static_cast<int16_t>(letter - 32) : letter;
}

// One list being shown.
class PickList {
  public:
    // The items and notes are kept as pointers and must stay alive for the run; count must be at
    // least 1 and rows from 1 to count, which pick_list sees to.
    PickList(Desk& desk, const char* const* items, int16_t count, int16_t rows, int16_t fg,
             int16_t bg, const ItemNote* notes)
        : desk_(desk),
          screen_(desk.screen()),
          keyboard_(desk.keyboard()),
          items_(items),
          count_(count),
          rows_(rows),
          fg_(fg),
          bg_(bg),
          notes_(notes) {}

    int16_t run(int16_t top, int16_t left, int16_t frame, const char* title, int16_t title_below);

  private:
    bool set_up(int16_t top, int16_t left, int16_t frame, const char* title, int16_t title_below);
    void close();

    // Writes the text alone, so the row must be blank already; the callers clear or scroll the
    // area before they come here.
    void write_item(int16_t item, int16_t row) {
        screen_.set_cursor(row, first_col_);
        screen_.put_string(items_[item], fg_, bg_);
    }
    void write_page() {
        for (int16_t i = 0; i < rows_; ++i)
            write_item(static_cast<int16_t>(first_ + i), static_cast<int16_t>(first_row_ + i));
    }
    void blank_items() {
        screen_.scroll_area(0, fg_, bg_, first_row_, first_col_, last_row_, last_col_, 0);
    }
    // Swaps the two colours on bar_row_ without touching the text, so the bar must be switched off
    // before bar_row_ changes, or the old row stays lit.
    void highlight(bool on) {
        screen_.fill_attributes(bar_row_, first_col_, bar_row_, last_col_, on ? bg_ : fg_,
                                on ? fg_ : bg_);
    }
    void hide_pointer() {
        if (keyboard_.mouse_present()) hide_mouse_pointer(desk_);
    }
    // Cells are 8 x 8 units, so mouse_step divides back to the same cell: column 5, row 10 gives x
    // 40, y 80. If the pointer stayed on its old row in the list, the next mouse_step would pull
    // the bar back there.
    void pointer_to_bar() {
        if (!keyboard_.mouse_present()) return;
        keyboard_.mouse_set_position(static_cast<int16_t>(first_col_ * 8),
                                     static_cast<int16_t>(bar_row_ * 8));
        show_mouse_pointer(desk_);
    }
    void show_note() {
        if (!notes_ || !notes_[current_].text) return;
        const ItemNote& note = notes_[current_];
        screen_.read_screen_cells(80, note.row * kScreenColumns, note_row_);
        screen_.set_cursor(note.row, note.column);
        screen_.put_string(note.text, note.foreground, note.background);
        note_shown_ = true;
    }
    // Finds the row through current_, so it must run before current_ changes; with no note shown
    // it does nothing.
    void remove_note() {
        if (!note_shown_) return;
        screen_.write_screen_cells(80, notes_[current_].row * kScreenColumns, note_row_);
        note_shown_ = false;
    }
    // The end of a move of the bar: highlight, pointer and note follow it.
    void settle() {
        highlight(true);
        pointer_to_bar();
        show_note();
    }

    // Keys; true when the loop goes on to the mouse step.
    bool up();
    bool down();
    bool page_up();
    bool page_down();
    void home();
    void end();
    void letter(int16_t key);
    void mouse_step();

    Desk& desk_;
    Screen& screen_;
    Keyboard& keyboard_;
    const char* const* items_;
    int16_t count_, rows_, fg_, bg_;
    const ItemNote* notes_;
    bool scrolls_ = false;
    std::vector<int16_t> letters_;
    // False once two items share a folded letter; letter() then beeps for each key and moves
    // nothing.
    bool distinct_ = true;

    int16_t top_ = 0, left_ = 0, box_width_ = 0, box_height_ = 0;
    int16_t first_row_ = 0, last_row_ = 0, first_col_ = 0, last_col_ = 0;
    std::vector<uint16_t> under_box_;
    uint16_t note_row_[80] = {};
    bool note_shown_ = false;
    std::unique_ptr<Shadow> shadow_;
    int16_t saved_row_ = 0, saved_col_ = 0;
    bool claimed_ = false;

    // Between moves current_ equals first_ + bar_row_ - first_row_, and first_ stays from 0 to
    // count_ - rows_; a new kind of move must keep both.
    int16_t current_ = 0, first_ = 0, bar_row_ = 0;
    int16_t result_ = -1;
};

bool PickList::set_up(int16_t top, int16_t left, int16_t frame, const char* title,
                      int16_t title_below) {
    scrolls_ = rows_ < count_;
    letters_.assign(static_cast<std::size_t>(count_), 0);
    int16_t widest = 0;
    for (int16_t i = 0; i < count_; ++i) {
        const char* item = items_[i];
        const auto length = static_cast<int16_t>(std::strlen(item));
        if (length > widest) widest = length;
        const char* c = item;
        while (*c == ' ')
            ++c;
        // The first character past the leading blanks; an item of blanks gets ' ' and an empty one
        // 0. run turns the space key into Down and letter() refuses 0, so neither is reached by
        // its letter.
        letters_[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(*c ? static_cast<uint8_t>(*c) : (*item ? ' ' : 0));
    }
    const auto title_length = static_cast<int16_t>(std::strlen(title));
    if (title_length > widest) widest = title_length;

    top_ = top;
    left_ = left;
    int16_t title_row = top;
    if (frame != 0) {
        // A frame takes one cell on each side: top 5, left 10, widest 8 and 4 rows give a box of 6
        // rows by 10 columns, with the items in rows 6 to 9 and columns 11 to 18.
        box_width_ = static_cast<int16_t>(widest + 2);
        box_height_ = static_cast<int16_t>(rows_ + 2);
        first_row_ = static_cast<int16_t>(top + 1);
        first_col_ = static_cast<int16_t>(left + 1);
        last_row_ = static_cast<int16_t>(top + box_height_ - 2);
        last_col_ = static_cast<int16_t>(left + box_width_ - 2);
        title_row = title_below ? static_cast<int16_t>(top + box_height_ - 1) : top;
    } else {
        box_width_ = widest;
        box_height_ = rows_;
        first_row_ = top;
        first_col_ = left;
        // Without a frame the title needs a row of its own: with top 5 and 4 rows, a title above
        // is on row 5 and the items on 6 to 9; with the title below, the items are on 5 to 8 and
        // the title on 9.
        if (title_length > 0) {
            ++box_height_;
            if (!title_below) ++first_row_;
        }
        last_row_ = static_cast<int16_t>(first_row_ + rows_ - 1);
        last_col_ = static_cast<int16_t>(left + widest - 1);
        title_row = title_below ? static_cast<int16_t>(last_row_ + 1) : top;
    }

    // Taken before the screen is claimed, so there is no claim to give back on failure; result_ is
    // still -1 then, the same answer as Esc.
    if (!desk_.allocate_cells(under_box_, static_cast<std::size_t>(box_height_) * box_width_))
        return false;

    for (int16_t& l : letters_)
        l = fold(l);
    for (std::size_t i = 0; i < letters_.size() && distinct_; ++i)
        for (std::size_t j = i + 1; j < letters_.size(); ++j)
            if (letters_[i] == letters_[j]) {
                distinct_ = false;
                break;
            }

    if (!desk_.machine().claim_screen()) {
        under_box_.clear();
        result_ = kPickListNotShown;
        return false;
    }
    claimed_ = true;
    screen_.get_cursor(saved_row_, saved_col_);
    screen_.hide_cursor();
    hide_pointer();

    const auto bottom = static_cast<int16_t>(top + box_height_ - 1);
    const auto right = static_cast<int16_t>(left + box_width_ - 1);
    save_screen_rect(screen_, top, left, bottom, right, under_box_.data());
    screen_.scroll_area(0, fg_, bg_, top, left, bottom, right, 0);
    if (frame != 0) {
        FrameKind kind;
        // -1 and -2 choose the line frames; any other value but 0 is the character the frame is
        // drawn with.
        if (frame == -1)
            kind.kind = FrameKind::kSingle;
        else if (frame == -2)
            kind.kind = FrameKind::kDouble;
        else {
            kind.kind = FrameKind::kCharacter;
            kind.character = static_cast<uint8_t>(frame);
        }
        draw_frame(screen_, top, left, bottom, right, fg_, bg_, kind);
    }
    if (desk_.shadows.type != 0) {
        if (!desk_.allocation_fails()) shadow_.reset(new (std::nothrow) Shadow{});
        attach_shadow(desk_, top, left, box_height_, box_width_, shadow_.get());
    }
    if (title_length > 0) {
        screen_.set_cursor(title_row, static_cast<int16_t>(left + (box_width_ - title_length) / 2));
        screen_.put_string(title, fg_, bg_);
    }
    first_ = 0;
    current_ = 0;
    write_page();
    bar_row_ = first_row_;
    highlight(true);
    if (keyboard_.mouse_present()) {
        // A list opened over another one leaves the pointer where it is; pick_depth is raised at
        // the end of set_up, so the outermost list still sees 0 here.
        if (desk_.pick_depth == 0)
            keyboard_.mouse_set_position(static_cast<int16_t>(first_col_ * 8),
                                         static_cast<int16_t>(first_row_ * 8));
        show_mouse_pointer(desk_);
    }
    show_note();
    ++desk_.pick_depth;
    return true;
}

// Undoes set_up, and the order matters: the saved note row spans the screen and may hold cells of
// the box, so it goes back before the area under the box does. The normal cursor returns once the
// outermost list closes, and the claim is released last.
void PickList::close() {
    hide_pointer();
    remove_note();
    shadow_delete(desk_, shadow_.get());
    shadow_.reset();
    restore_screen_rect(screen_, top_, left_, static_cast<int16_t>(top_ + box_height_ - 1),
                        static_cast<int16_t>(left_ + box_width_ - 1), under_box_.data());
    if (--desk_.pick_depth == 0) screen_.normal_cursor();
    screen_.set_cursor(saved_row_, saved_col_);
    under_box_.clear();
    if (keyboard_.mouse_present()) show_mouse_pointer(desk_);
    if (claimed_) desk_.machine().release_screen();
    claimed_ = false;
}

bool PickList::up() {
    hide_pointer();
    remove_note();
    highlight(false);
    if (bar_row_ > first_row_) {
        --bar_row_;
        --current_;
    } else if (scrolls_ && current_ != 0) {
        // On the top row of a longer list the text scrolls and one item is written into the row
        // set free; returning false skips the mouse step for this pass.
        screen_.scroll_area(1, fg_, bg_, first_row_, first_col_, last_row_, last_col_, 1);
        --current_;
        first_ = current_;
        write_item(current_, first_row_);
        settle();
        return false;
    } else {
        // Up from the first item goes to the foot of the page on show, even when more items
        // follow: with 20 items in 5 rows, from 0 to 4. No text needs redrawing.
        bar_row_ = last_row_;
        current_ = static_cast<int16_t>(rows_ - 1);
        first_ = 0;
    }
    settle();
    return true;
}

bool PickList::down() {
    hide_pointer();
    remove_note();
    highlight(false);
    if (bar_row_ < last_row_) {
        ++bar_row_;
        ++current_;
    } else if (scrolls_ && current_ != count_ - 1) {
        screen_.scroll_area(1, fg_, bg_, first_row_, first_col_, last_row_, last_col_, 0);
        ++current_;
        ++first_;
        write_item(current_, last_row_);
        settle();
        return false;
    } else {
        // The page on show is already the last, so the bar goes to its head: with 20 items in 5
        // rows, from 19 to 15.
        bar_row_ = first_row_;
        current_ = static_cast<int16_t>(count_ - rows_);
        first_ = current_;
    }
    settle();
    return true;
}

bool PickList::page_up() {
    if (current_ == 0) return false;
    hide_pointer();
    remove_note();
    blank_items();
    // Less than two pages from the start goes straight to item 0: with 5 rows, 9 goes to 0. From
    // 12 with first_ 10, the page starts at 5 and the bar keeps its row, on 7.
    if (current_ - rows_ < rows_) {
        first_ = current_ = 0;
        bar_row_ = first_row_;
    } else {
        const auto k = static_cast<int16_t>(bar_row_ - first_row_);
        first_ = static_cast<int16_t>(first_ - rows_);
        current_ = static_cast<int16_t>(first_ + k);
    }
    write_page();
    settle();
    return true;
}

bool PickList::page_down() {
    if (current_ == count_ - 1) return false;
    hide_pointer();
    remove_note();
    blank_items();
    // Close to the end it stops on the last item: with 20 items in 5 rows, 12 goes to 19, while 10
    // with first_ 8 goes to 15 with first_ 13.
    if (current_ + rows_ > count_ - rows_) {
        first_ = static_cast<int16_t>(count_ - rows_);
        current_ = static_cast<int16_t>(count_ - 1);
        bar_row_ = last_row_;
    } else {
        const auto k = static_cast<int16_t>(bar_row_ - first_row_);
        first_ = static_cast<int16_t>(first_ + rows_);
        current_ = static_cast<int16_t>(first_ + k);
    }
    write_page();
    settle();
    return true;
}

void PickList::home() {
    hide_pointer();
    remove_note();
    blank_items();
    first_ = current_ = 0;
    write_page();
    bar_row_ = first_row_;
    settle();
}

void PickList::end() {
    hide_pointer();
    remove_note();
    blank_items();
    first_ = static_cast<int16_t>(count_ - rows_);
    write_page();
    current_ = static_cast<int16_t>(count_ - 1);
    bar_row_ = last_row_;
    settle();
}

// A selection letter moves the bar to its item, scrolling the page as far
// as needed to show it; the choice is then made with Enter.
void PickList::letter(int16_t key) {
    if (!distinct_ || key <= 0) {
        beep(desk_);
        return;
    }
    const int16_t folded = fold(key);
    int16_t item = -1;
    for (int16_t i = 0; i < count_; ++i)
        if (letters_[static_cast<std::size_t>(i)] == folded) item = i;
    if (item < 0) {
        beep(desk_);
        return;
    }
    hide_pointer();
    remove_note();
    highlight(false);
    if (item < first_ || item >= first_ + rows_) {
        // An item above the page becomes its first row, one below becomes its last. With 5 rows
        // and first_ 0, item 12 gives first_ 8.
        first_ = item < first_ ? item : static_cast<int16_t>(item - rows_ + 1);
        blank_items();
        write_page();
    }
    current_ = item;
    bar_row_ = static_cast<int16_t>(first_row_ + item - first_);
    settle();
}

// Leaves a clicked item in result_, which run has just set to -1; a held right button scrolls at
// the edges, and plain motion takes the bar along.
void PickList::mouse_step() {
    if (!keyboard_.mouse_present()) return;
    int16_t x = 0, y = 0, left = 0, right = 0;
    keyboard_.mouse_state(x, y, left, right);
    const auto column = static_cast<int16_t>(x / (640 / 79));
    const auto row = static_cast<int16_t>(y / (200 / 24));
    if (row < first_row_ || row > last_row_ || column < first_col_ || column > last_col_) return;
    if (left) {
        // The item under the click, even when no motion brought the bar there.
        result_ = static_cast<int16_t>(first_ + row - first_row_);
        keyboard_.mouse_press_used();
        return;
    }
    if (right && scrolls_ && bar_row_ == first_row_ && current_ != 0) {
        // The wait paces the scrolling, as each pass moves one line while the button is held.
        delay(desk_, 0, 0, 0, 5);
        hide_pointer();
        remove_note();
        highlight(false);
        screen_.scroll_area(1, fg_, bg_, first_row_, first_col_, last_row_, last_col_, 1);
        --current_;
        first_ = current_;
        write_item(current_, first_row_);
        highlight(true);
        // The bar stays on the first row, so the pointer is put there; left on another row of the
        // list, it could draw the bar to it on a later pass.
        keyboard_.mouse_set_position(x, static_cast<int16_t>(first_row_ * 8));
        if (keyboard_.mouse_present()) show_mouse_pointer(desk_);
        show_note();
        return;
    }
    if (right && scrolls_ && bar_row_ == last_row_ && current_ != count_ - 1) {
        delay(desk_, 0, 0, 0, 5);
        hide_pointer();
        remove_note();
        highlight(false);
        screen_.scroll_area(1, fg_, bg_, first_row_, first_col_, last_row_, last_col_, 0);
        ++current_;
        ++first_;
        write_item(current_, last_row_);
        highlight(true);
        if (keyboard_.mouse_present()) show_mouse_pointer(desk_);
        show_note();
        return;
    }
    if (row != bar_row_) {
        remove_note();
        highlight(false);
        bar_row_ = row;
        current_ = static_cast<int16_t>(first_ + row - first_row_);
        highlight(true);
        show_note();
    }
}

int16_t PickList::run(int16_t top, int16_t left, int16_t frame, const char* title,
                      int16_t title_below) {
    if (!set_up(top, left, frame, title, title_below)) return result_;
    for (;;) {
        int16_t code = 0;
        const int16_t kind = keyboard_.poll_key(code);
        bool mouse_next = true;
        if (kind >= 0) {
            int16_t key = kind == 1 ? static_cast<int16_t>(-code) : code;
            if (key == ' ') key = kKeyDown;
            switch (key) {
                case kKeyUp:
                    mouse_next = up();
                    break;
                case kKeyDown:
                    mouse_next = down();
                    break;
                case kKeyPgUp:
                    if (scrolls_)
                        mouse_next = page_up();
                    else
                        letter(key);
                    break;
                case kKeyPgDn:
                    if (scrolls_)
                        mouse_next = page_down();
                    else
                        letter(key);
                    break;
                case kKeyHome:
                    home();
                    break;
                case kKeyEnd:
                    end();
                    break;
                case kKeyEsc:
                    result_ = -1;
                    close();
                    return result_;
                case kKeyEnter:
                    result_ = current_;
                    close();
                    return result_;
                default:
                    letter(key);
                    break;
            }
        }
        if (mouse_next) {
            // Cleared so that a value of 0 or more below can only come from a click in this pass.
            result_ = -1;
            mouse_step();
            if (result_ >= 0) {
                close();
                return result_;
            }
        }
        if (kind < 0) {
            // No key will come any more: the answer is Esc's.
            if (stop_signal_received() || keyboard_.input_ended()) {
                result_ = -1;
                close();
                return result_;
            }
            keyboard_.wait_for_input();
        }
    }
}

}  // namespace

int16_t pick_list(Desk& desk, int16_t top, int16_t left, const char* const* items, int16_t count,
                  int16_t rows, int16_t foreground, int16_t background, int16_t frame,
                  const char* title, int16_t title_below, const ItemNote* notes) {
    if (!items || count < 1) return -1;
    // A row count out of range shows all items, which also turns scrolling off.
    if (rows < 1 || rows > count) rows = count;
    PickList list(desk, items, count, rows, foreground, background, notes);
    // set_up measures the title with strlen, so null becomes an empty text, which gets no title
    // row.
    return list.run(top, left, frame, title ? title : "", title_below);
}

}  // namespace zobrik
