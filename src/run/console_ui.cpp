/*
 * Finishes the set-up in the constructor body, when the members it connects are already built.
 */
#include "run/console_ui.h"

#include <utility>

#include "windows/mouse_pointer.h"

namespace zobrik {

ConsoleUi::ConsoleUi(std::unique_ptr<FrontEnd> front_end) : front_end_(std::move(front_end)) {
    keyboard_.set_break_handler(&break_question_);
    keyboard_.detect_mouse();
    centre_mouse_pointer(desk_);
}

}  // namespace zobrik
