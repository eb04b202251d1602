#include "run/files_glue.h"

#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"

namespace zobrik {

// Transitional: the engine, the dialogs and the switches read these today.
RunSettings settings;
TextLists text_lists;

void reset_settings() {
    settings = RunSettings{};
    text_lists = TextLists{};
}

namespace {

uint16_t flag(bool on) {
    return on ? 1 : 0;
}

}  // namespace

int DialogSettingsQuestions::pick_service(const std::vector<std::string>& names,
                                          const ServiceListLayout& layout) {
    return select_service_dialog(ui_, names, layout);
}

bool DialogSettingsQuestions::find_missing_ini(std::string& path) {
    return missing_ini_prompt(ui_, path);
}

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

}  // namespace zobrik
