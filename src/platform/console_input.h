// Keys for the console questions, read from standard input.
#pragma once

namespace zobrik {

// Reads one key: one byte of standard input (a newline is Enter).  On a
// terminal the key is taken as it is struck, without waiting for Enter and
// without the terminal's echo.  Returns the byte (0 to 255), or -1 at the
// end of the input, on an error, or when a stop signal arrived, so that no
// question waits forever.
int read_console_key();

}  // namespace zobrik
