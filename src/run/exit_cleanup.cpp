#include "run/exit_cleanup.h"

#include "dialogs/dialog_state.h"
#include "platform/file_system.h"
#include "run/files_glue.h"
#include "run/record_list.h"
#include "run/run_state.h"
#include "run/text_format.h"
#include "run/ui_glue.h"
#include "text/engine.h"

namespace zobrik {

// The version is the one the build defines, in CMakeLists.txt.
const char* const kBanner = "ZOBRIK " ZOBRIK_VERSION "  Clean up and word-wrap capture files";

void cleanup_at_exit() {
    // A dialog box still open goes first, so that what follows is seen.
    close_open_dialog(process_ui());

    // The file in work is left as it was: its partial new text is dropped
    // and the original gets its name back.
    work_file.input_stream.close();
    work_file.output_stream.close();
    // After a failed move nothing more is moved, and no backup deleted.
    finish_files_at_exit();

    if (!run_start_dir().empty()) run_file_system().change_directory(run_start_dir());
    print_summary(run_state.file_count);
    record_list.stream.close();

    if (!remove_run_workspace())
        process_console().write(format_text("\nThe temporary directory still holds files:\n%s\n",
                                            run_temp_dir().c_str()));
    process_console().write(format_text("\n%s\n", kBanner));
}

}  // namespace zobrik
