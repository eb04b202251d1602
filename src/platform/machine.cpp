/*
 * Keeps a text screen, a ring of keys and a mouse state in memory and exchanges them with a front
 * end. Input enters through pump_input, which decodes events and hands keystrokes to deliver_key
 * and mouse reports to mouse_report; the calls that ask for a key or the mouse run it on demand.
 * Writes to cells and cursor change memory alone until refresh sends what differs from the last
 * frame, and it does so only while the screen is claimed. Since pump_input refreshes before it
 * reads, a program waiting for input has its latest screen on view.
 */
#include "platform/machine.h"

#include "platform/front_end.h"

namespace zobrik {

namespace {

constexpr uint16_t kBlankCell = ' ' | 0x07 << 8;  // light grey on black
constexpr uint16_t kEscKey = 0x011B;
constexpr int kIdleWaitMs = 20;     // a wait for a key looks at the terminal this often
constexpr int kEventsPerPump = 64;  // a flood of input cannot hold the program up
constexpr int kMaxX = 639, kMaxY = 199;

int clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

Machine::Machine(FrontEnd& front_end, MachineOptions options)
    : front_end_(front_end), options_(options) {
    cells_.fill(kBlankCell);
    // The front end can only turn monochrome on; an option already set stays set.
    if (front_end_.monochrome()) options_.monochrome = true;
    if (options_.monochrome) cursor_shape_ = kMonochromeCaret;
}

Machine::~Machine() {
    // One call is enough however many claims are open, because only the first claim took the
    // screen.
    if (screen_claims_ > 0) front_end_.give_back_screen();
}

// ---- Cells -------------------------------------------------------------------

uint16_t Machine::cell(int row, int column) const {
    // Row and column are checked separately: column 80 of row 0 would otherwise give index 80, the
    // first cell of row 1.
    if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return 0;
    return cells_[static_cast<std::size_t>(row * kScreenColumns + column)];
}

uint16_t Machine::cell_at(int index) const {
    if (index < 0 || index >= kScreenCells) return 0;
    return cells_[static_cast<std::size_t>(index)];
}

void Machine::set_cell_at(int index, uint16_t cell) {
    if (index >= 0 && index < kScreenCells) cells_[static_cast<std::size_t>(index)] = cell;
}

void Machine::set_attribute_at(int index, uint8_t attribute) {
    if (index < 0 || index >= kScreenCells) return;
    uint16_t& cell = cells_[static_cast<std::size_t>(index)];
    cell = static_cast<uint16_t>((cell & 0xFF) | attribute << 8);
}

void Machine::set_cursor(int row, int column) {
    // The cast wraps a negative value: -1 becomes 255. That lies off the screen, as column 80
    // does, so refresh places the caret as not visible.
    cursor_row_ = static_cast<uint8_t>(row);
    cursor_column_ = static_cast<uint8_t>(column);
}

// ---- Keys --------------------------------------------------------------------

bool Machine::queue_full() const {
    return (tail_ + 1) % (kKeyQueueSize + 1) == head_;
}

// One of the 16 slots stays empty, so that head_ == tail_ can only mean an empty ring. With head_
// 0 and tail_ 15, (15 + 1) % 16 is 0 and the ring is full at 15 keys.
bool Machine::queue_put(uint16_t key) {
    if (queue_full()) return false;
    queue_[static_cast<std::size_t>(tail_)] = key;
    tail_ = (tail_ + 1) % (kKeyQueueSize + 1);
    return true;
}

void Machine::deliver_key(const KeyStroke& key) {
    if (key.scan == kScanBreak && (key.shift & kShiftCtrl)) {
        // Emptying first also guarantees room for the empty key. This path returns before the
        // arrival hook, which therefore never sees Ctrl+Break.
        head_ = tail_;  // the buffer is emptied, the empty key stored
        queue_put(0x0000);
        return;
    }
    uint16_t bios_key = key.bios_key();
    if (key_arrival_) bios_key = key_arrival_->key_arrives(key, bios_key);
    queue_put(bios_key);  // a full buffer drops the key
}

bool Machine::key_waiting() {
    if (queue_empty()) pump_input(0);
    return !queue_empty();
}

uint16_t Machine::read_key() {
    while (queue_empty()) {
        // Tested only with an empty queue, so keys that came before the end are still read first.
        // The Esc is not queued; it is made anew on each call while the input stays ended.
        if (input_ended()) return kEscKey;
        // One wait may bring only a mouse report, an ignored sequence or nothing, hence the loop.
        wait_for_input();
    }
    const uint16_t key = queue_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % (kKeyQueueSize + 1);
    return key;
}

void Machine::pump_input(int wait_ms) {
    if (wait_ms == 0 && !front_end_.input_while_polling()) return;
    refresh();
    for (int i = 0; i < kEventsPerPump; ++i) {
        // Checked before decoding, since an event once decoded has left the front end and
        // deliver_key would drop its key.
        if (queue_full()) return;  // the rest waits in the front end
        // Only the first event may use the caller's wait; the later ones take what is already
        // there.
        InputEvent event =
            decoder_.next(front_end_, i == 0 ? wait_ms : 0, front_end_.plain_bytes());
        switch (event.kind) {
            case InputEvent::kNothing:
                return;
            case InputEvent::kEnd:
                input_ended_ = true;
                return;
            case InputEvent::kKey:
                // An event after an end of input takes the end back, so read_key waits again
                // instead of answering Esc.
                input_ended_ = false;
                deliver_key(event.key);
                // This break leaves only the switch, and the loop goes on to the next event.
                if (!front_end_.plain_bytes()) break;
                return;  // one key a wait on plain input: the rest is for later questions
            case InputEvent::kMouse:
                input_ended_ = false;
                mouse_report(event.mouse);
                break;
            case InputEvent::kIgnored:
                input_ended_ = false;
                break;
        }
    }
}

void Machine::wait_for_input() {
    // The -1 waits without limit and, not being 0, passes the polling check at the top of
    // pump_input.
    pump_input(front_end_.input_while_polling() ? kIdleWaitMs : -1);
}

// ---- Mouse -------------------------------------------------------------------

bool Machine::has_mouse() const {
    return front_end_.has_mouse();
}

void Machine::reset_mouse() {
    mouse_ = MouseState{320, 96, false, false};
    // Unlike forget_mouse_buttons, this leaves no press spent: a motion report with the button
    // still held sets it down again.
    left_track_ = right_track_ = ButtonTrack{};
}

MouseState Machine::mouse() {
    pump_input(0);
    MouseState state = mouse_;
    // Press and release taken in one pump leave the button up but unread_press set, so this call
    // reports it down and the next one up.
    state.left = state.left || left_track_.unread_press;
    state.right = state.right || right_track_.unread_press;
    left_track_.unread_press = right_track_.unread_press = false;
    return state;
}

void Machine::forget_mouse_buttons() {
    mouse_.left = mouse_.right = false;
    // The second value marks the press spent, so motion with the button held reads as up until a
    // release or a new press clears the mark.
    left_track_ = right_track_ = ButtonTrack{false, true};
}

void Machine::set_mouse_position(int x, int y) {
    // Clearing the low three bits rounds down to the cell's left edge: 325 becomes 320, and 639
    // becomes 632, column 79.
    mouse_.x = clamp(x, 0, kMaxX) & ~7;
    mouse_.y = clamp(y, 0, kMaxY) & ~7;
}

void Machine::mouse_report(const MouseReport& report) {
    mouse_.x = clamp(report.column, 0, kScreenColumns - 1) * 8;
    mouse_.y = clamp(report.row, 0, kScreenRows - 1) * 8;
    // A press is a new one; a release ends the press, spent or not; a
    // motion with the button held keeps it down only when it is not spent.
    auto follow = [&report](bool& down, ButtonTrack& track) {
        switch (report.action) {
            case MouseReport::kPress:
                down = true;
                track = ButtonTrack{true, false};
                break;
            case MouseReport::kRelease:
                down = false;
                // unread_press is left alone here, so a quick click survives until mouse() reads
                // it.
                track.spent = false;
                break;
            case MouseReport::kMotion:
                down = !track.spent;
                break;
        }
    };
    switch (report.button) {
        case 0:
            follow(mouse_.left, left_track_);
            break;
        case 2:
            follow(mouse_.right, right_track_);
            break;
        case 3:
            // A release or motion without a known button means none is held, so both go up and
            // lose their spent marks. A press that names no button moves only the pointer.
            if (report.action != MouseReport::kPress) {
                mouse_.left = mouse_.right = false;
                left_track_.spent = right_track_.spent = false;
            }
            break;
        default:
            break;  // the middle button is not the PC mouse's
    }
}

void Machine::bell() {
    front_end_.bell();
}

// ---- The screen shown ----------------------------------------------------------

bool Machine::claim_screen() {
    // Claims nest: only the first takes the screen, and each successful claim needs its own
    // release_screen.
    if (screen_claims_ > 0) {
        ++screen_claims_;
        return true;
    }
    if (!front_end_.take_screen()) return false;
    forget_mouse_buttons();  // a press made before the box opened chooses nothing in it
    // Must be set before refresh, which does nothing while the count is 0.
    screen_claims_ = 1;
    shown_valid_ = false;  // the whole screen goes out once
    refresh();
    return true;
}

void Machine::release_screen() {
    if (screen_claims_ == 0) return;
    if (--screen_claims_ > 0) return;
    front_end_.give_back_screen();
    forget_mouse_buttons();
}

void Machine::refresh() {
    if (screen_claims_ == 0) return;
    // Dropping the frame's validity makes every cell count as changed, so each row goes out as one
    // span of 80.
    if (front_end_.redraw_needed()) shown_valid_ = false;
    bool changed = false;
    for (int row = 0; row < kScreenRows; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
            const auto index = static_cast<std::size_t>(row * kScreenColumns + column);
            if (shown_valid_ && cells_[index] == shown_[index]) {
                ++column;
                continue;
            }
            // A span of changed cells.
            const int start = column;
            // Neighbouring changed cells go out in one call: changes in columns 10 to 12 and 20
            // give a span of 3 at column 10 and one of 1 at column 20. The buffer lives only for
            // this pass, so write_cells must not keep the pointer.
            std::array<uint16_t, kScreenColumns> span{};
            while (column < kScreenColumns) {
                const auto i = static_cast<std::size_t>(row * kScreenColumns + column);
                if (shown_valid_ && cells_[i] == shown_[i]) break;
                span[static_cast<std::size_t>(column - start)] = cells_[i];
                shown_[i] = cells_[i];
                ++column;
            }
            front_end_.write_cells(row, start, span.data(), column - start);
            changed = true;
        }
    }
    if (!shown_valid_ || cursor_row_ != shown_cursor_row_ ||
        cursor_column_ != shown_cursor_column_ || cursor_shape_ != shown_cursor_shape_) {
        // The mask drops the kCaretHidden bit, which lands on 0x20 after the shift. For 0x0607 the
        // first line is 6.
        const int first_line = cursor_shape_ >> 8 & 0x1F;
        const bool visible = !(cursor_shape_ & kCaretHidden) && cursor_row_ < kScreenRows &&
                             cursor_column_ < kScreenColumns;
        const bool block = first_line == 0 && (cursor_shape_ & 0x1F) >= 7;
        front_end_.place_caret(cursor_row_, cursor_column_, visible, block);
        shown_cursor_row_ = cursor_row_;
        shown_cursor_column_ = cursor_column_;
        shown_cursor_shape_ = cursor_shape_;
        changed = true;
    }
    // Set only after the caret test above, which relies on the old value to send the caret again
    // with a full redraw.
    shown_valid_ = true;
    if (changed) front_end_.flush();
}

}  // namespace zobrik
