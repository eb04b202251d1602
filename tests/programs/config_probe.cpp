// Loads the settings as the program does at start-up (the places the
// environment names, ZOBRIK.INI beside this executable, the installed one;
// no one to ask) and prints what came of it, one "name=value" a line.  The
// first argument, when given, stands for the installed directory, so that a
// test need not write outside its scratch tree.  A failed load prints its
// message and ends with its code.
#include <cstdio>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_load.h"
#include "platform/file_system.h"
#include "base/text_format.h"

namespace {
std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& entry : list) {
        if (!text.empty()) text += ' ';
        text += entry;
    }
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace zobrik;
    PosixFileSystem fs(failing_device_policy());
    SettingsQuestions no_one;
    IniPlaces places = ini_places();
    if (argc > 1) places.installed = argv[1];
    Result<LoadedSettings> loaded = load_settings(fs, argv[0], places, no_one);
    if (!loaded) {
        std::printf("%s\n", format_message(loaded.failure().message, loaded.failure().argument).c_str());
        return loaded.failure().exit_code;
    }
    for (const std::string& warning : loaded->warnings)
        std::fprintf(stderr, "zobrik: %s\n", warning.c_str());
    const Settings& settings = loaded->settings;
    const EngineSettings& engine = settings.engine;
    std::printf("MaxLineLength=%u\nMinWrapStartLength=%u\nMaxAdjacentBlankLines=%u\n",
                engine.MaxLineLength, engine.MinWrapStartLength, engine.MaxAdjacentBlankLines);
    std::printf("ArraySize=%u\nMinHangingIndent=%u\n", engine.ArraySize, engine.MinHangingIndent);
    std::printf("TwoSpaceTest=%u\nSaveOriginal=%u\nFullLine=%u\n", unsigned{engine.TwoSpaceTest},
                unsigned{settings.SaveOriginal}, unsigned{engine.FullLine});
    std::printf("service=%s\nrules=%zu\n", settings.service_section.c_str(),
                loaded->rules.rules.size());
    std::printf("exclude=%s\nleaders=%s\nwords=%s\n", joined(settings.excluded.entries()).c_str(),
                joined(engine.par_leaders).c_str(), joined(engine.one_space_words).c_str());
    return 0;
}
