#include "run/exit_cleanup.h"

#include "dialogs/break_hooks.h"
#include "dialogs/dialog_state.h"
#include "files/backups.h"
#include "files/directories.h"
#include "platform/console_output.h"
#include "platform/file_system.h"
#include "run/record_list.h"
#include "run/run_state.h"
#include "run/text_format.h"

namespace zobrik {

const char* const kBanner = "ZOBRIK 1.1  Clean up and word-wrap capture files";

void cleanup_at_exit() {
    // A dialog box still open goes first, so that what follows is seen.
    close_open_dialog();

    // The file in work is left as it was: its partial new text is dropped
    // with the temporary directory and the original gets its name back.
    restore_original();

    // After a failed move nothing more is moved, and no backup deleted.
    if (!replacement.move_failed) {
        move_new_files_back();
        delete_queued_backups();
    }

    if (!run_dirs.start_dir.empty()) change_directory(run_dirs.start_dir);
    print_summary(run_state.file_count);
    record_list.stream.close();

    if (!remove_temp_dir())
        console_write(format_text("\nThe temporary directory still holds files:\n%s\n",
                                  run_dirs.temp_dir.c_str()));
    console_write(format_text("\n%s\n", kBanner));
    restore_break_hooks();
}

}  // namespace zobrik
