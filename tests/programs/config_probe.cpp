// Loads the settings as the program does at start-up (ZOBRIK.INI beside this
// executable) and prints what came of it, one "name=value" a line.
#include <cstdio>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_load.h"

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

int main(int, char** argv) {
    using namespace zobrik;
    RuleList rules = load_settings(argv);
    std::printf("MaxLineLength=%u\nMinWrapStartLength=%u\nMaxAdjacentBlankLines=%u\n",
                settings.MaxLineLength, settings.MinWrapStartLength,
                settings.MaxAdjacentBlankLines);
    std::printf("ArraySize=%u\nMinHangingIndent=%u\n", settings.ArraySize,
                settings.MinHangingIndent);
    std::printf("TwoSpaceTest=%u\nSaveOriginal=%u\nFullLine=%u\n", settings.TwoSpaceTest,
                settings.SaveOriginal, settings.FullLine);
    std::printf("service=%s\nrules=%zu\n", text_lists.service_section.c_str(), rules.rules.size());
    std::printf("exclude=%s\nleaders=%s\nwords=%s\n",
                joined(text_lists.excluded_extensions).c_str(),
                joined(text_lists.par_leaders).c_str(), joined(text_lists.one_space_words).c_str());
    return 0;
}
