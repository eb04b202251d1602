// The one-line field editor: file names, the INI file's path, a new array size.
#pragma once

#include <cstdint>
#include <string>

#include "screen/keyboard.h"
#include "screen/video.h"

namespace zobrik {

// The widest field (callers pass at most 72).
inline constexpr int16_t kMaxFieldLength = 79;

// True for the keys that end the editing and accept the text: Enter, Tab,
// Ctrl+Enter, Shift+Tab, Up, Down, PgUp, PgDn, Ctrl+Home and Ctrl+End.
bool is_field_ending_key(int16_t key);

// Edits one line of text in a field of `length` cells that starts at the
// screen cursor, and returns the key that ended the editing.  `text` is the
// starting text (only the first `length` characters can be shown) unless
// `start_empty` is set, which empties it at once.  Editing happens in a
// working copy: `text` receives the edited text only when something was
// changed (Esc counts as a change).  With `upper_case` typed letters become
// capitals.  The field starts in overwrite mode; Ins toggles insert mode.
//
// It never waits for ever: when no key can come any more the field comes
// back empty, as after Esc and Enter, and Enter is returned.
int16_t edit_field(Screen& screen, Keyboard& keyboard, int16_t length, std::string& text,
                   int16_t start_empty, int16_t upper_case);

}  // namespace zobrik
