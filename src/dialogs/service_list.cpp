/*
 * Offers a list of names and returns the index chosen. select_service_dialog tries the pick list
 * first and turns to ask_on_console only when the list could not be shown; there
 * service_from_reply makes an index of the typed reply. On the console a blank reply ends the
 * question with -1, while a reply that matches nothing is asked for again.
 */
#include "dialogs/service_list.h"

#include "base/ascii.h"
#include "base/text_format.h"
#include "screen/hotkey_prompt.h"
#include "windows/mouse_pointer.h"
#include "windows/pick_list.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " Select a BBS ";
constexpr int16_t kReplyLength = 49;  // a section name's length

int ask_on_console(Ui& ui, const std::vector<std::string>& names) {
    ui.console.write("\n\t\t");
    ui.console.write(kTitle);
    ui.console.write("\n\n");
    for (std::size_t i = 0; i < names.size(); ++i)
        ui.console.write(format_text("%4zu. %s\n", i + 1, names[i].c_str()));
    for (;;) {
        ui.console.write("\nNumber or name of the BBS (<Esc> and <Enter> for none): ");
        ui.console.flush();
        std::string reply;
        read_console_field(ui.screen, ui.keyboard, kReplyLength, reply, 0);
        if (reply.find_first_not_of(" \t") == std::string::npos) return -1;
        const int chosen = service_from_reply(names, reply);
        if (chosen >= 0) return chosen;
    }
}

}  // namespace

int service_from_reply(const std::vector<std::string>& names, const std::string& reply) {
    const std::size_t start = reply.find_first_not_of(" \t");
    if (start == std::string::npos) return -1;
    const std::string text = reply.substr(start, reply.find_last_not_of(" \t") - start + 1);
    // Up to four digits are taken as a number and not as a name, which also keeps std::stoul
    // within range. The list counts from 1: in a list of ten, "007" gives index 6, while 0 and 11
    // give -1. Longer digit strings are tried as names.
    if (text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 4) {
        const std::size_t number = std::stoul(text);
        return number >= 1 && number <= names.size() ? static_cast<int>(number - 1) : -1;
    }
    // Of names that differ only in case, the first wins.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equal_ignoring_case(names[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int select_service_dialog(Ui& ui, const std::vector<std::string>& names,
                          const ServiceListLayout& layout) {
    // The pointers refer into names, which must stay unchanged while the list is up.
    std::vector<const char*> items;
    for (const std::string& name : names)
        items.push_back(name.c_str());
    int chosen = -1;
    {
        // Ends with this block, so the console question below runs outside it.
        const Keyboard::BreakChecksOff checks_off(ui.keyboard);
        if (ui.keyboard.mouse_present()) show_mouse_pointer(ui.desk);
        chosen =
            pick_list(ui.desk, static_cast<int16_t>(layout.top), static_cast<int16_t>(layout.left),
                      items.data(), static_cast<int16_t>(items.size()),
                      static_cast<int16_t>(layout.rows), 7, 1, -2, kTitle, 0, nullptr);
    }
    if (ui.keyboard.mouse_present()) hide_mouse_pointer(ui.desk);
    if (chosen == kPickListNotShown) chosen = ask_on_console(ui, names);
    return chosen;
}

}  // namespace zobrik
