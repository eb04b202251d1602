// Interrupt 33h: the mouse driver.
//
// The pointer moves over the 80 x 25 screen in the driver's coordinates of
// 640 x 200: a cell is 8 x 8, x = column x 8, y = row x 8.  The terminal
// draws its own pointer, so the driver keeps only the counter of shows and
// hides and draws nothing into the video memory.
#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace zobrik {

namespace {

struct MouseDriver {
    int counter = -1;  // 0 while the pointer is shown; below 0 hidden
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
};

constinit MouseDriver mouse;

constexpr int kMaxX = 639, kMaxY = 199;

int clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

bool mouse_driver_loaded() {
    return front_end().has_mouse();
}

void reset_mouse_driver() {
    mouse = MouseDriver{};
}

void mouse_driver_report(const MouseReport& report) {
    mouse.x = clamp(report.column, 0, kScreenColumns - 1) * 8;
    mouse.y = clamp(report.row, 0, kScreenRows - 1) * 8;
    bool down = report.action != MouseReport::kRelease;
    switch (report.button) {
        case 0:
            mouse.left = down;
            break;
        case 2:
            mouse.right = down;
            break;
        case 3:
            if (report.action != MouseReport::kPress) mouse.left = mouse.right = false;
            break;
        default:
            break;  // the middle button is not the PC mouse's
    }
}

// Functions: 0000h reset (AX = FFFFh and BX = 2 buttons when a driver is
// there), 0001h show, 0002h hide, 0003h position and buttons, 0004h move.
bool mouse_service(const RegBlock& in, RegBlock& out) {
    if (!mouse_driver_loaded()) {
        out.set_ax(0);
        return false;
    }
    switch (in.ax()) {
        case 0x0000:
            mouse.counter = -1;
            mouse.x = 320;
            mouse.y = 96;
            out.set_ax(0xFFFF);
            out.set_bx(2);
            break;
        case 0x0001:
            if (mouse.counter < 0) ++mouse.counter;
            break;
        case 0x0002:
            --mouse.counter;
            break;
        case 0x0003:
            pump_input(0);
            out.set_bx(static_cast<uint16_t>((mouse.left ? 1 : 0) | (mouse.right ? 2 : 0)));
            out.set_cx(static_cast<uint16_t>(mouse.x));
            out.set_dx(static_cast<uint16_t>(mouse.y));
            break;
        case 0x0004:
            mouse.x = clamp(static_cast<int16_t>(in.cx()), 0, kMaxX) & ~7;
            mouse.y = clamp(static_cast<int16_t>(in.dx()), 0, kMaxY) & ~7;
            break;
        default:
            out.set_ax(1);
            return true;
    }
    return false;
}

}  // namespace zobrik
