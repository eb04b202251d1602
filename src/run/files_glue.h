// Transitional: the settings in the shape that the text engine and the Too
// Long Line question still read (the globals of config/settings.h), and the
// dialogs as the settings load's questions.
#pragma once

#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_load.h"
#include "dialogs/ui.h"

namespace zobrik {

// The dialogs as the settings load's questions: the Missing
// Initialization File prompt and the " Select a BBS " list.
class DialogSettingsQuestions final : public SettingsQuestions {
  public:
    explicit DialogSettingsQuestions(Ui& ui) : ui_(ui) {}
    int pick_service(const std::vector<std::string>& names,
                     const ServiceListLayout& layout) override;
    bool find_missing_ini(std::string& path) override;

  private:
    Ui& ui_;
};

// Copies a loaded Settings value into `settings` and `text_lists`.
void install_settings(const Settings& loaded);

}  // namespace zobrik
