/*
 * Keeps the file state of one run in a single object and gives the rest of the program free
 * functions that act on it. Failed results from the file and settings calls are mostly turned into
 * end_run here, so callers get plain values. The start directory is saved first, since the
 * workspace is set up from it; the workspace in turn must exist before the replacement set can be
 * used. At the end finish_files_at_exit settles the files, and remove_run_workspace then drops the
 * directory. Loaded settings take a separate path, copied into two globals.
 */
#include "run/files_glue.h"

#include <cstdio>
#include <utility>

#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"
#include "files/directories.h"
#include "platform/text_stream.h"
#include "run/run_end.h"

namespace zobrik {

// Transitional: the engine, the dialogs and the switches read these today.
RunSettings settings;
TextLists text_lists;

void reset_settings() {
    settings = RunSettings{};
    text_lists = TextLists{};
}

namespace {

// Puts a device error to the handler that the dialogs installed, which asks
// the Hardware Problem question (and itself ends the run on "Exit program").
class InstalledHandlerPolicy final : public DeviceErrorPolicy {
  public:
    // The handler is looked up at each error, so one installed later still takes effect. With no
    // handler installed, or when it answers false, the operation fails instead of being repeated.
    DeviceAnswer on_device_error(int error_number, bool writing, const std::string& path) override {
        const DeviceErrorHandler handler = device_error_handler();
        return handler && handler(error_number, writing, path) ? DeviceAnswer::Retry
                                                               : DeviceAnswer::Fail;
    }
};

// Transitional: one run's files, until Run owns them.  Members are declared
// so that what refers to the file system and the workspace ends first.
struct FilesOfTheRun {
    InstalledHandlerPolicy policy;
    PosixFileSystem fs{policy};
    FileSystem* fs_in_use = nullptr;  // a test's, in place of fs
    std::string start_dir;
    std::optional<Workspace> workspace;
    std::optional<ReplacementSet> replacement;
    std::optional<files::FileInWork> in_work;
};

// Built on the first call, so it does not depend on the initialisation order of globals in other
// source files.
FilesOfTheRun& run_files() {
    static FilesOfTheRun state;
    return state;
}

uint16_t flag(bool on) {
    return on ? 1 : 0;
}

}  // namespace

int DialogSettingsQuestions::pick_service(const std::vector<std::string>& names,
                                          const ServiceListLayout& layout) {
    return select_service_dialog(names, layout);
}

bool DialogSettingsQuestions::find_missing_ini(std::string& path) {
    return missing_ini_prompt(path);
}

FileSystem& run_file_system() {
    FilesOfTheRun& state = run_files();
    return state.fs_in_use ? *state.fs_in_use : state.fs;
}

// Null goes back to the real file system. Call it before the workspace is set up, because the
// replacement set is handed whichever file system is in use at that moment.
void use_run_file_system(FileSystem* fs) {
    run_files().fs_in_use = fs;
}

void end_run_unless(const Status& status) {
    if (!status) end_run(status.failure());
}

LoadedSettings load_run_settings(const char* argument0) {
    DialogSettingsQuestions questions;
    Result<LoadedSettings> loaded = load_settings(run_file_system(), argument0, questions);
    // The dereferences below rely on end_run not returning: a failed result holds no settings.
    if (!loaded) end_run(loaded.failure());
    for (const std::string& warning : loaded->warnings)
        std::fprintf(stderr, "zobrik: %s\n", warning.c_str());
    return std::move(*loaded);
}

// Both globals are first put back to their defaults, so nothing from an earlier load survives and
// a field not copied here keeps its default. Booleans become 0 or 1 through flag().
void install_settings(const Settings& loaded) {
    const EngineSettings& engine = loaded.engine;
    settings = RunSettings{};
    settings.SaveOriginal = flag(loaded.SaveOriginal);
    settings.search_subdirs = flag(loaded.search_subdirs);
    settings.count_only = flag(loaded.count_only);
    settings.prompt_each = flag(loaded.prompt_each);
    settings.date_filter = flag(loaded.date_filter);
    settings.justify = flag(engine.justify);
    settings.TwoSpaceTest = flag(engine.TwoSpaceTest);
    settings.FullLine = flag(engine.FullLine);
    settings.record_changes = flag(loaded.record_changes);
    settings.MaxLineLength = engine.MaxLineLength;
    settings.MinWrapStartLength = engine.MinWrapStartLength;
    settings.MaxAdjacentBlankLines = engine.MaxAdjacentBlankLines;
    settings.ArraySize = engine.ArraySize;
    settings.from_date = loaded.from_date;
    settings.MinHangingIndent = engine.MinHangingIndent;

    text_lists = TextLists{};
    text_lists.name_separators = loaded.name_separators;
    text_lists.list_separators = loaded.list_separators;
    text_lists.service_section = loaded.service_section;
    text_lists.excluded = loaded.excluded;
    text_lists.par_leaders = engine.par_leaders;
    text_lists.one_space_words = engine.one_space_words;
    text_lists.at_start = engine.at_start;
    text_lists.at_end = engine.at_end;
    text_lists.Numbers = flag(engine.Numbers);
    text_lists.FTComments = flag(engine.FTComments);
}

void save_run_start_dir() {
    Result<std::string> start = save_start_dir(run_file_system());
    if (!start) end_run(start.failure());
    run_files().start_dir = std::move(*start);
}

const std::string& run_start_dir() {
    return run_files().start_dir;
}

void setup_run_workspace() {
    Result<Workspace> made = setup_temp_dir(run_file_system(), run_files().start_dir);
    if (!made) end_run(made.failure());
    use_run_workspace(std::move(*made));
}

// Tears down in reverse order of dependence, then builds forward. The replacement set is
// constructed on the workspace inside the optional, not on the parameter, so the workspace has to
// be in its final place first. Any file in work from before is forgotten.
void use_run_workspace(Workspace workspace) {
    FilesOfTheRun& state = run_files();
    state.in_work.reset();
    state.replacement.reset();
    state.workspace.reset();
    state.workspace.emplace(std::move(workspace));
    state.replacement.emplace(run_file_system(), *state.workspace);
}

// Null until use_run_workspace has run, and again after reset_files_glue. The pointer refers into
// the shared state, so replacing the workspace ends its use.
const Workspace* run_workspace() {
    const FilesOfTheRun& state = run_files();
    return state.workspace ? &*state.workspace : nullptr;
}

std::string run_temp_dir() {
    const Workspace* workspace = run_workspace();
    return workspace ? workspace->temp_dir() : std::string();
}

// Requires a workspace to have been installed: the optional is dereferenced unchecked.
ReplacementSet& run_replacement() {
    return *run_files().replacement;
}

std::optional<files::FileInWork>& run_file_in_work() {
    return run_files().in_work;
}

void finish_files_at_exit() {
    FilesOfTheRun& state = run_files();
    // The rename back may fail; the original's text then stays under its
    // backup name, and the run is ending anyway.
    if (state.in_work) (void)state.in_work->restore();
    // Cleared whether or not the rename worked, so a second call does not try it again.
    state.in_work.reset();
    if (!state.replacement || state.replacement->move_failed()) return;
    // A move that fails here ends the run at once (the clean-up has begun).
    end_run_unless(state.replacement->move_new_files_back());
    // Reached only when the moves succeeded, so a backup is not deleted while its new file is
    // still out of place.
    state.replacement->delete_queued_backups();
}

// Having no workspace counts as success, which lets a run that ended early pass through here.
bool remove_run_workspace() {
    FilesOfTheRun& state = run_files();
    return !state.workspace || state.workspace->remove();
}

// Leaves the settings and text_lists globals alone; reset_settings clears those.
void reset_files_glue() {
    FilesOfTheRun& state = run_files();
    state.in_work.reset();
    state.replacement.reset();
    state.workspace.reset();
    state.start_dir.clear();
    state.fs_in_use = nullptr;
}

}  // namespace zobrik
