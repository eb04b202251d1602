// Turning the bytes a terminal sends into keystrokes of the PC keyboard.
//
// The decoder is a pure function over a byte source: it asks the source for
// bytes, each within a time limit, and makes one input event of them.  It
// knows the escape sequences of the common terminals (xterm, tmux and screen,
// rxvt, the Linux console) and their mouse reports.  Tests feed it plain
// strings through ScriptedBytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zobrik {

// A source of input bytes.
class ByteSource {
  public:
    static constexpr int kNoByte = -1;      // nothing arrived within the time limit
    static constexpr int kEndOfInput = -2;  // no byte will ever come again

    virtual ~ByteSource() = default;
    // The next byte (0-255), kNoByte or kEndOfInput.  A time limit of 0 only
    // looks; a negative one waits as long as it takes.
    virtual int next_byte(int timeout_ms) = 0;
};

// BIOS shift-state bits (the byte at 0040:0017h).
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShiftCtrl = 0x04;
inline constexpr uint8_t kShiftAlt = 0x08;

// One keystroke as the PC keyboard and its BIOS see it.
struct KeyStroke {
    uint8_t scan = 0;       // the key's make code, as read from port 60h
    uint8_t character = 0;  // the character of the key with its shift state; 0 for extended keys
    uint8_t shift = 0;      // shift-state bits held down with the key
    // The 16-bit BIOS key: scan code high, character low.
    uint16_t bios_key() const { return static_cast<uint16_t>(scan << 8 | character); }
};

// Scan code of Ctrl+Break's key (Scroll Lock with Ctrl): the BIOS stores the
// empty key 0000h for it and issues interrupt 1Bh.
inline constexpr uint8_t kScanBreak = 0x46;

// One mouse report, in screen cells (row and column from 0).
struct MouseReport {
    enum Action : uint8_t { kPress, kRelease, kMotion };
    int row = 0;
    int column = 0;
    Action action = kMotion;
    int8_t button = 3;  // 0 left, 1 middle, 2 right, 3 none or not known
};

struct InputEvent {
    enum Kind : uint8_t {
        kNothing,  // no byte within the first time limit
        kEnd,      // the input has ended
        kKey,      // a keystroke
        kMouse,    // a mouse report
        kIgnored,  // bytes that make no key (an unknown sequence, a character outside code page
                   // 437)
    };
    Kind kind = kNothing;
    KeyStroke key;
    MouseReport mouse;
};

// Time within which the bytes of one escape sequence follow each other; an
// Esc that nothing follows within it is the Esc key.
inline constexpr int kEscapeSequenceMs = 25;

// The decoder keeps one byte back when a lone Esc is followed at once by a
// byte that cannot continue a sequence (Esc then Ctrl+C, say).
class KeyDecoder {
  public:
    // Decodes the next event.  `first_wait_ms` limits the wait for its first
    // byte.  With `plain_bytes` every byte is one key and a newline is Enter
    // (input that is not a terminal); otherwise escape sequences are decoded.
    InputEvent next(ByteSource& source, int first_wait_ms, bool plain_bytes);

  private:
    int pending_ = ByteSource::kNoByte;
};

// The keystroke of one byte on its own: printable characters, control
// characters (Ctrl+letter), Backspace, Tab, Enter, Esc.
KeyStroke key_for_byte(uint8_t byte);

// A byte source over prepared text, for tests and the headless machine.
// Each added piece is followed by a pause: a read that finds the pause gets
// kNoByte, as when the user stops typing for a while.  After the last byte
// the input has ended.
class ScriptedBytes : public ByteSource {
  public:
    ScriptedBytes() = default;
    explicit ScriptedBytes(std::string_view bytes) { add(bytes); }
    void add(std::string_view bytes);
    void add_pause();
    bool at_end() const { return position_ >= script_.size(); }
    int next_byte(int timeout_ms) override;

  private:
    std::vector<int> script_;  // bytes, and kNoByte for a pause
    size_t position_ = 0;
};

}  // namespace zobrik
