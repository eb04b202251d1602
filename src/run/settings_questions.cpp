/*
 * Passes each question of the settings load to its dialog on the stored Ui and returns the
 * dialog's answer unchanged.
 */
#include "run/settings_questions.h"

#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"

namespace zobrik {

int DialogSettingsQuestions::pick_service(const std::vector<std::string>& names,
                                          const ServiceListLayout& layout) {
    return select_service_dialog(ui_, names, layout);
}

bool DialogSettingsQuestions::find_missing_ini(std::string& path) {
    return missing_ini_prompt(ui_, path);
}

}  // namespace zobrik
