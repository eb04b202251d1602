// Plugs the dialogs into the layers that ask questions through hooks: the
// break check, the text engine, the settings load, and the platform's
// device errors (vector 24h).
#pragma once

namespace zobrik {

// Part of the start-up hooks, after the break hooks are in.
void install_dialogs();

}  // namespace zobrik
