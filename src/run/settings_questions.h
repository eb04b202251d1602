// The dialogs as the settings load's questions: the Missing Initialization
// File prompt and the " Select a BBS " list.
#pragma once

#include <string>
#include <vector>

#include "config/settings_load.h"
#include "dialogs/ui.h"

namespace zobrik {

class DialogSettingsQuestions final : public SettingsQuestions {
  public:
    explicit DialogSettingsQuestions(Ui& ui) : ui_(ui) {}
    int pick_service(const std::vector<std::string>& names,
                     const ServiceListLayout& layout) override;
    bool find_missing_ini(std::string& path) override;

  private:
    Ui& ui_;
};

}  // namespace zobrik
