// Transitional: run control's hold on the settings and the files layer,
// until Run owns them and hands them to what it calls.
//
// Run control, the text engine and the dialogs still reach the settings
// through the globals of config/settings.h and end the run through
// end_run; this glue loads the settings as a value and copies them there,
// owns the file system, the workspace, the replacement set and the file in
// work for the run, and turns the failures of those layers into end_run.
#pragma once

#include <optional>
#include <string>

#include "config/settings.h"
#include "config/settings_load.h"
#include "files/file_in_work.h"
#include "files/replacement_set.h"
#include "files/workspace.h"
#include "platform/file_system.h"
#include "text/noise_rules.h"

namespace zobrik {

// The dialogs as the settings load's questions: the Missing
// Initialization File prompt and the " Select a BBS " list.
class DialogSettingsQuestions final : public SettingsQuestions {
  public:
    int pick_service(const std::vector<std::string>& names,
                     const ServiceListLayout& layout) override;
    bool find_missing_ini(std::string& path) override;
};

// The file system of the run; its device errors go to the device-error
// handler that the dialogs installed (the Hardware Problem question).
FileSystem& run_file_system();
// Test seam: the file system to use in its place (null: the system's own).
// Set it before the workspace is made, which keeps the one it finds.
void use_run_file_system(FileSystem* fs);

// Ends the run with the failure (its message in the Unrecoverable Error box).
void end_run_unless(const Status& status);

// Loads ZOBRIK.INI beside the program, asking through the dialogs.  Ends
// the run when the load fails.
LoadedSettings load_run_settings(const char* argument0);

// Copies a loaded Settings value into `settings` and `text_lists`.
void install_settings(const Settings& loaded);

// The start directory: saved once (the run ends with code 7 when it cannot
// be read); empty until then.
void save_run_start_dir();
const std::string& run_start_dir();

// The workspace: made once after the start directory (the run ends with
// code 6 when it cannot be made), or handed over (tests).  Null until then.
void setup_run_workspace();
void use_run_workspace(Workspace workspace);
const Workspace* run_workspace();
// The run's private directory, or empty before the workspace is made.
std::string run_temp_dir();

// The new files and queued backups of the set in work (needs the workspace).
ReplacementSet& run_replacement();

// The file in work, if one is.
std::optional<files::FileInWork>& run_file_in_work();

// The files' part of the exit clean-up: the file in work gets its name
// back; unless a move into place failed, the waiting new files are moved
// into place and the queued backups deleted.  Failures are reported (the
// Unrecoverable Error box) but end nothing, since the run is ending.
void finish_files_at_exit();

// Removes the workspace if it is empty; false when it still holds files.
bool remove_run_workspace();

// Lets go of every object of the files layer (tests, between runs).
void reset_files_glue();

}  // namespace zobrik
