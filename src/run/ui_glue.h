// The process's one screen, keyboard and desk, and the bridges from the
// layers that still ask their questions through bare hooks.
//
// Transitional: the run will own its Ui and hand it to what it calls.  Until
// then run control starts the one Ui here and reaches it through
// process_ui(); nothing below run control does.
#pragma once

#include <memory>

#include "dialogs/ui.h"
#include "platform/device_errors.h"
#include "platform/front_end.h"

namespace zobrik {

// Opens the console (a terminal when there is one), builds the machine,
// screen, keyboard, desk and console sink on it, and plugs the dialogs into
// the keyboard's break check, the device errors, the text engine and the
// settings load.  Once; everything is given back at the end of the process.
void start_ui();
// The same on a front end of the caller's (a test's plain console).
void start_ui(std::unique_ptr<FrontEnd> front_end);

// The Ui that start_ui built.
Ui& process_ui();
Console& process_console();
// The Hardware Problem question of that Ui, as the policy of the run's files.
DeviceErrorPolicy& process_device_policy();

}  // namespace zobrik
