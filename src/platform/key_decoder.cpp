/*
 * Decodes the bytes of a terminal into keystrokes of a PC keyboard (scan code, character, shift
 * state) and mouse reports. KeyDecoder::next gives one event a call: it chooses by the first byte
 * and leaves escape sequences to decode_csi and decode_ss3 and UTF-8 characters to decode_utf8,
 * which read on from the same source. Each wait inside a sequence is limited to kEscapeSequenceMs,
 * and that limit tells a lone Esc key from the start of a sequence. ScriptedBytes is a source that
 * replays prepared bytes and pauses.
 */
#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace zobrik {

namespace {

// ---- The PC keyboard -------------------------------------------------------

// Make code and shift of each printable ASCII character on the US layout.
struct KeyPosition {
    uint8_t scan;
    bool shifted;
};

// Indexed by the letter's place in the alphabet; the codes themselves follow the rows of the
// keyboard and so are in no alphabetical order.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

KeyPosition position_of(uint8_t c) {
    if (c >= 'a' && c <= 'z') return {kLetterScan[c - 'a'], false};
    if (c >= 'A' && c <= 'Z') return {kLetterScan[c - 'A'], true};
    // The digit row runs from 1 (02h) to 9 (0Ah) with 0 after it at 0Bh, so 0 needs a case of its
    // own.
    if (c >= '1' && c <= '9') return {static_cast<uint8_t>(0x02 + (c - '1')), false};
    switch (c) {
        case '0':
            return {0x0B, false};
        case ' ':
            return {0x39, false};
        case '!':
            return {0x02, true};
        case '@':
            return {0x03, true};
        case '#':
            return {0x04, true};
        case '$':
            return {0x05, true};
        case '%':
            return {0x06, true};
        case '^':
            return {0x07, true};
        case '&':
            return {0x08, true};
        case '*':
            return {0x09, true};
        case '(':
            return {0x0A, true};
        case ')':
            return {0x0B, true};
        case '-':
            return {0x0C, false};
        case '_':
            return {0x0C, true};
        case '=':
            return {0x0D, false};
        case '+':
            return {0x0D, true};
        case '[':
            return {0x1A, false};
        case '{':
            return {0x1A, true};
        case ']':
            return {0x1B, false};
        case '}':
            return {0x1B, true};
        case ';':
            return {0x27, false};
        case ':':
            return {0x27, true};
        case '\'':
            return {0x28, false};
        case '"':
            return {0x28, true};
        case '`':
            return {0x29, false};
        case '~':
            return {0x29, true};
        case '\\':
            return {0x2B, false};
        case '|':
            return {0x2B, true};
        case ',':
            return {0x33, false};
        case '<':
            return {0x33, true};
        case '.':
            return {0x34, false};
        case '>':
            return {0x34, true};
        case '/':
            return {0x35, false};
        case '?':
            return {0x35, true};
        default:
            // Every printable ASCII character is handled above, so scan code 0 is left for other
            // bytes.
            return {0, false};
    }
}

constexpr uint8_t kScanEsc = 0x01, kScanBackspace = 0x0E, kScanTab = 0x0F, kScanEnter = 0x1C;

KeyStroke extended(uint8_t scan, uint8_t shift = 0) {
    // The character 0 says that the key types none and is known by its scan code alone.
    return KeyStroke{scan, 0, shift};
}

// Alt with a printable key: the extended code of that key.
KeyStroke alt_key(uint8_t c) {
    uint8_t scan = position_of(c).scan;
    // With Alt the digit row has codes apart from its make codes: Alt+1 is 78h, Alt+9 is 80h, and
    // 0, minus and equals follow as 81h to 83h. Other keys keep the make code, so Alt+a and Alt+A
    // come out alike.
    if (c >= '1' && c <= '9') scan = static_cast<uint8_t>(0x78 + (c - '1'));
    if (c == '0') scan = 0x81;
    if (c == '-') scan = 0x82;
    if (c == '=') scan = 0x83;
    return extended(scan, kShiftAlt);
}

// ---- Keys of escape sequences --------------------------------------------

// The keys that escape sequences name, with their codes plain and with
// Shift, Ctrl and Alt held (0 where the BIOS gives none).
enum class Named { kNone, kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF };

struct ModifiedScans {
    uint8_t plain, shift, ctrl, alt;
};

// The cursor and editing keys have the same code with Shift as without, so there only the shift
// state tells the two apart; the function keys have a code for each case.
ModifiedScans scans_of(Named key, int function_number) {
    switch (key) {
        case Named::kUp:
            return {0x48, 0x48, 0x8D, 0x98};
        case Named::kDown:
            return {0x50, 0x50, 0x91, 0xA0};
        case Named::kRight:
            return {0x4D, 0x4D, 0x74, 0x9D};
        case Named::kLeft:
            return {0x4B, 0x4B, 0x73, 0x9B};
        case Named::kHome:
            return {0x47, 0x47, 0x77, 0x97};
        case Named::kEnd:
            return {0x4F, 0x4F, 0x75, 0x9F};
        case Named::kPgUp:
            return {0x49, 0x49, 0x84, 0x99};
        case Named::kPgDn:
            return {0x51, 0x51, 0x76, 0xA1};
        case Named::kIns:
            return {0x52, 0x52, 0x92, 0xA2};
        case Named::kDel:
            return {0x53, 0x53, 0x93, 0xA3};
        case Named::kF: {
            if (function_number >= 1 && function_number <= 10) {
                // F3 gives n = 2, and so 3Dh plain, 56h with Shift, 60h with Ctrl and 6Ah with
                // Alt.
                auto n = static_cast<uint8_t>(function_number - 1);
                return {static_cast<uint8_t>(0x3B + n), static_cast<uint8_t>(0x54 + n),
                        static_cast<uint8_t>(0x5E + n), static_cast<uint8_t>(0x68 + n)};
            }
            // F11 and F12 do not continue the runs of F1 to F10, which are followed directly by
            // codes of other keys.
            if (function_number == 11) return {0x85, 0x87, 0x89, 0x8B};
            if (function_number == 12) return {0x86, 0x88, 0x8A, 0x8C};
            return {0, 0, 0, 0};
        }
        case Named::kNone:
            break;
    }
    return {0, 0, 0, 0};
}

// The modifier parameter of xterm sequences is 1 + (1 Shift, 2 Alt, 4 Ctrl).
InputEvent named_key(Named key, int function_number, int modifier) {
    InputEvent event;
    ModifiedScans scans = scans_of(key, function_number);
    // A modifier of 0 or 1 means that nothing is held.
    int bits = modifier > 1 ? modifier - 1 : 0;
    uint8_t scan = scans.plain;
    uint8_t shift = 0;
    // A keystroke carries one code, so Ctrl goes before Alt and Alt before Shift. Modifier 6 is 1
    // + 4 + 1, Ctrl with Shift, and gives the Ctrl code with only Ctrl in the shift state.
    if (bits & 4) {
        scan = scans.ctrl;
        shift = kShiftCtrl;
    } else if (bits & 2) {
        scan = scans.alt;
        shift = kShiftAlt;
    } else if (bits & 1) {
        scan = scans.shift;
        shift = kShiftLeft;
    }
    // A key without a code is dropped, since scan code 0 with character 0 would name no key.
    if (scan == 0) {
        event.kind = InputEvent::kIgnored;
        return event;
    }
    event.kind = InputEvent::kKey;
    event.key = extended(scan, shift);
    return event;
}

InputEvent key_event(KeyStroke key) {
    InputEvent event;
    event.kind = InputEvent::kKey;
    event.key = key;
    return event;
}

InputEvent ignored() {
    InputEvent event;
    event.kind = InputEvent::kIgnored;
    return event;
}

// The number of a "CSI n ~" key: Home, Ins, Del, End, PgUp, PgDn, F1-F12.
InputEvent tilde_key(int number, int modifier) {
    switch (number) {
        // Terminals differ in the numbers they send for Home and End, so each has two.
        case 1:
        case 7:
            return named_key(Named::kHome, 0, modifier);
        case 2:
            return named_key(Named::kIns, 0, modifier);
        case 3:
            return named_key(Named::kDel, 0, modifier);
        case 4:
        case 8:
            return named_key(Named::kEnd, 0, modifier);
        case 5:
            return named_key(Named::kPgUp, 0, modifier);
        case 6:
            return named_key(Named::kPgDn, 0, modifier);
        // The numbering leaves out 16 and 22, so the amount subtracted grows by one after each
        // gap: 15 is F5, 17 is F6, 21 is F10 and 23 is F11.
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return named_key(Named::kF, number - 10, modifier);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return named_key(Named::kF, number - 11, modifier);
        case 23:
        case 24:
            return named_key(Named::kF, number - 12, modifier);
        default:
            return ignored();
    }
}

// The key of a final letter of "CSI 1;m X" or "SS3 X".
InputEvent letter_key(uint8_t final_byte, int modifier) {
    switch (final_byte) {
        case 'A':
            return named_key(Named::kUp, 0, modifier);
        case 'B':
            return named_key(Named::kDown, 0, modifier);
        case 'C':
            return named_key(Named::kRight, 0, modifier);
        case 'D':
            return named_key(Named::kLeft, 0, modifier);
        case 'H':
            return named_key(Named::kHome, 0, modifier);
        case 'F':
            return named_key(Named::kEnd, 0, modifier);
        case 'P':
            return named_key(Named::kF, 1, modifier);
        case 'Q':
            return named_key(Named::kF, 2, modifier);
        case 'R':
            return named_key(Named::kF, 3, modifier);
        case 'S':
            return named_key(Named::kF, 4, modifier);
        // The letter itself means Tab with Shift, so the modifier is not looked at.
        case 'Z':
            return key_event(extended(kScanTab, kShiftLeft));  // Shift+Tab: 0F00h
        default:
            return ignored();
    }
}

// In the code the low two bits are the button, 32 marks motion and 64 the wheel; other bits, such
// as those for held modifier keys, are left out of account. The order of the tests matters, as the
// branches below explain.
MouseReport mouse_report(int code, int x, int y, bool release) {
    MouseReport report;
    // Cells count from 1; a parameter of 0 is the default, the first cell.
    report.column = x > 0 ? x - 1 : 0;
    report.row = y > 0 ? y - 1 : 0;
    int button = code & 3;
    // Tested first, because wheel code 64 has button bits of 0 and would otherwise pass for a
    // press of the left button.
    if (code & 64) {
        report.action = MouseReport::kMotion;  // wheel: not a button of the PC mouse
        report.button = 3;
    } else if (release) {
        report.action = MouseReport::kRelease;
        report.button = static_cast<int8_t>(button);
    } else if (code & 32) {
        // Code 35 is motion with no button held. This test must come before the one for button 3,
        // which would take it for a release.
        report.action = MouseReport::kMotion;
        report.button = static_cast<int8_t>(button);
    } else if (button == 3) {
        report.action = MouseReport::kRelease;  // the old protocol's release of any button
        report.button = 3;
    } else {
        report.action = MouseReport::kPress;
        report.button = static_cast<int8_t>(button);
    }
    return report;
}

InputEvent mouse_event(const MouseReport& report) {
    InputEvent event;
    event.kind = InputEvent::kMouse;
    event.mouse = report;
    return event;
}

// After "ESC [": parameters and a final byte, each within the sequence time.
InputEvent decode_csi(ByteSource& source) {
    int first = source.next_byte(kEscapeSequenceMs);
    // With nothing after the bracket there is no sequence to decode, and the bytes already read
    // give no key.
    if (first < 0) return ignored();
    if (first == '[') {  // Linux console: ESC [ [ A to E are F1 to F5
        int f = source.next_byte(kEscapeSequenceMs);
        if (f >= 'A' && f <= 'E') return named_key(Named::kF, f - 'A' + 1, 1);
        return ignored();
    }
    if (first == 'M') {  // old mouse protocol: three bytes, each value + 32
        // A byte that does not come in time ends the report: the bytes
        // after the pause are keys of their own.
        std::array<int, 3> bytes = {};
        for (int& byte : bytes)
            if ((byte = source.next_byte(kEscapeSequenceMs)) < 0) return ignored();
        const int b = bytes[0], x = bytes[1], y = bytes[2];
        // The button byte starts at 32 and the coordinates, which count from 1, at 33; lower
        // values cannot belong to a report.
        if (b < 32 || x < 33 || y < 33) return ignored();
        // The bytes 32, 43, 37 are a press of the left button at column 10, row 4: 43 - 32 is 11
        // and 37 - 32 is 5, each less 1 in mouse_report. The release flag is false because this
        // protocol reports a release as button 3.
        return mouse_event(mouse_report(b - 32, x - 32, y - 32, false));
    }
    bool sgr_mouse = first == '<';
    // Parameters after the fourth are read but not stored, so that the sequence is still consumed
    // up to its final byte.
    std::array<int, 4> params = {0, 0, 0, 0};
    int count = 0;
    bool any_digit = false;
    // After the less-than sign the parameters are still to come; otherwise the byte already read
    // is the first parameter byte or the final byte itself.
    int byte = sgr_mouse ? source.next_byte(kEscapeSequenceMs) : first;
    // Parameter and intermediate bytes run from 20h to 3Fh, the final byte from 40h to 7Eh.
    while (byte >= 0x20 && byte <= 0x3F) {
        if (byte >= '0' && byte <= '9') {
            // A value stops growing once it has reached 10000, so it never exceeds 99999 and a
            // long run of digits cannot overflow it.
            if (count < static_cast<int>(params.size()) && params[count] < 10000)
                params[count] = params[count] * 10 + (byte - '0');
            any_digit = true;
        } else if (byte == ';') {
            ++count;
        }
        byte = source.next_byte(kEscapeSequenceMs);
    }
    if (byte < 0x40 || byte > 0x7E) return ignored();  // cut off, or not a sequence at all
    // An empty parameter counts too: ESC [ A has none, while ESC [ 1 ; 5 A and ESC [ ; 5 A both
    // have two.
    int n = any_digit || count > 0 ? count + 1 : 0;
    if (sgr_mouse) {
        if ((byte != 'M' && byte != 'm') || n < 3) return ignored();
        return mouse_event(mouse_report(params[0], params[1], params[2], byte == 'm'));
    }
    // ESC [ 1 ; 5 A carries modifier 5, which is Ctrl, and so becomes Ctrl+Up with code 8Dh.
    // Without a second parameter nothing is held.
    int modifier = n >= 2 ? params[1] : 1;
    if (byte == '~') return tilde_key(params[0], modifier);
    // ESC [ 5 ^ is Ctrl+PgUp: the parameter names the key, and the modifier passed on is 1 + 4.
    if (byte == '^') return tilde_key(params[0], 5);  // rxvt: Ctrl with the key
    if (byte == '$') return tilde_key(params[0], 2);  // rxvt: Shift with the key
    return letter_key(static_cast<uint8_t>(byte), modifier);
}

// After "ESC O": one final byte.
InputEvent decode_ss3(ByteSource& source) {
    int byte = source.next_byte(kEscapeSequenceMs);
    if (byte < 0) return ignored();
    switch (byte) {  // rxvt's Ctrl with the arrows
        case 'a':
            return named_key(Named::kUp, 0, 5);
        case 'b':
            return named_key(Named::kDown, 0, 5);
        case 'c':
            return named_key(Named::kRight, 0, 5);
        case 'd':
            return named_key(Named::kLeft, 0, 5);
        default:
            // The remaining finals are those of decode_csi without parameters, so ESC O P is F1
            // with nothing held.
            return letter_key(static_cast<uint8_t>(byte), 1);
    }
}

// A character of UTF-8 whose lead byte has been read.
InputEvent decode_utf8(ByteSource& source, int lead) {
    // The lead byte alone gives the length: from F0h three bytes follow, from E0h two, below that
    // one. The caller passes only C2h to F4h.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the payload bits of the lead: 1Fh, 0Fh or 07h for one, two or three bytes to
    // follow. For C3h A9h that leaves 3, and 3 << 6 | 29h is E9h, the letter e with an acute
    // accent.
    char32_t code_point = static_cast<char32_t>(lead & (0x3F >> more));
    for (int i = 0; i < more; ++i) {
        int byte = source.next_byte(kEscapeSequenceMs);
        // A character that is cut off or broken by a byte other than a continuation byte is given
        // up as a whole.
        if (byte < 0 || (byte & 0xC0) != 0x80) return ignored();
        code_point = code_point << 6 | static_cast<char32_t>(byte & 0x3F);
    }
    int cp437 = cp437_from_unicode(code_point);
    if (cp437 <= 0) return ignored();
    // Scan code 0, as the character has no place on the US layout; key_for_byte does the same for
    // bytes from 80h.
    return key_event(KeyStroke{0, static_cast<uint8_t>(cp437), 0});
}

}  // namespace

KeyStroke key_for_byte(uint8_t byte) {
    switch (byte) {
        case 0x00:
            return KeyStroke{0x03, 0, kShiftCtrl};  // Ctrl+2
        // Terminals differ in which of the two bytes their Backspace key sends.
        case 0x08:
        case 0x7F:
            return KeyStroke{kScanBackspace, 0x08, 0};
        case 0x09:
            return KeyStroke{kScanTab, 0x09, 0};
        case 0x0A:
            return KeyStroke{kScanEnter, 0x0A, kShiftCtrl};  // Ctrl+Enter
        case 0x0D:
            return KeyStroke{kScanEnter, 0x0D, 0};
        case 0x1B:
            return KeyStroke{kScanEsc, 0x1B, 0};
        case 0x1C:
            return KeyStroke{0x2B, 0x1C, kShiftCtrl};  // Ctrl+backslash
        case 0x1D:
            return KeyStroke{0x1B, 0x1D, kShiftCtrl};  // Ctrl+]
        case 0x1E:
            return KeyStroke{0x07, 0x1E, kShiftCtrl};  // Ctrl+6
        case 0x1F:
            return KeyStroke{0x0C, 0x1F, kShiftCtrl};  // Ctrl+minus
        default:
            break;
    }
    // Only 01h to 1Ah are left here, as the switch has taken 00h and 1Bh to 1Fh, so the index
    // stays within the table. Ctrl+C is 03h and takes entry 2, scan code 2Eh.
    if (byte < 0x20) return KeyStroke{kLetterScan[byte - 1], byte, kShiftCtrl};  // Ctrl+letter
    if (byte < 0x7F) {
        KeyPosition position = position_of(byte);
        return KeyStroke{position.scan, byte, position.shifted ? kShiftLeft : uint8_t{0}};
    }
    return KeyStroke{0, byte, 0};  // a character beyond ASCII, typed as code page 437
}

// Returns a default event when no byte comes within first_wait_ms, and kEnd when the input is
// over. A sequence that means nothing here still returns, as kIgnored, so a caller that wants a
// key must be ready to call again.
InputEvent KeyDecoder::next(ByteSource& source, int first_wait_ms, bool plain_bytes) {
    int byte = pending_;
    // Emptied before use, so that a byte held back by the last call is delivered once; it goes
    // ahead of anything still in the source.
    pending_ = ByteSource::kNoByte;
    if (byte == ByteSource::kNoByte) byte = source.next_byte(first_wait_ms);
    if (byte == ByteSource::kNoByte) return InputEvent{};
    if (byte == ByteSource::kEndOfInput) {
        InputEvent event;
        event.kind = InputEvent::kEnd;
        return event;
    }
    auto b = static_cast<uint8_t>(byte);
    if (plain_bytes) {
        // Lines of plain input end in a newline, which stands for Enter here; key_for_byte would
        // make it Ctrl+Enter.
        if (b == '\n') return key_event(KeyStroke{kScanEnter, 0x0D, 0});
        return key_event(key_for_byte(b));
    }
    if (b == 0x1B) {
        int next_byte = source.next_byte(kEscapeSequenceMs);
        if (next_byte < 0) return key_event(key_for_byte(b));  // Esc on its own
        if (next_byte == '[') return decode_csi(source);
        if (next_byte == 'O') return decode_ss3(source);
        // Alt with a key arrives as Esc and the character, so ESC x is Alt+X, code 2Dh. The
        // bracket and the capital O never get here, having been taken as the start of sequences.
        if (next_byte > 0x20 && next_byte < 0x7F) return key_event(alt_key(next_byte));
        // Held for the next call, where it may itself open a sequence: ESC ESC [ A gives the Esc
        // key first and then Up.
        pending_ = next_byte;  // Esc, then a key of its own
        return key_event(key_for_byte(b));
    }
    // No UTF-8 character begins with C0h, C1h or a byte above F4h, so these fall to the next line
    // along with continuation bytes.
    if (b >= 0xC2 && b <= 0xF4) return decode_utf8(source, b);
    if (b >= 0x80) return ignored();  // a stray byte of UTF-8
    return key_event(key_for_byte(b));
}

void ScriptedBytes::add(std::string_view bytes) {
    // Goes through unsigned char because a plain char may be signed, and a byte such as E9h would
    // then turn negative and no longer read as a byte.
    for (char c : bytes)
        script_.push_back(static_cast<unsigned char>(c));
    // Keeps this run apart from the next: without the pause, an Esc at its end and an x added
    // later would be read as Alt+X.
    add_pause();
}

void ScriptedBytes::add_pause() {
    script_.push_back(kNoByte);
}

// The time limit is not used: a pause in the script answers at once, as if the wait had run out.
// Past the last entry the input has ended, until more is added.
int ScriptedBytes::next_byte(int) {
    if (position_ >= script_.size()) return kEndOfInput;
    return script_[position_++];
}

}  // namespace zobrik
