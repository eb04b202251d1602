// Text from outside (a file name, a path) in a box that acts on the control
// characters of its own text: those of the outside text act on nothing, and
// the box leaves the screen as it found it.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/fatal_error.h"

namespace zobrik::test {
namespace {

class OutsideTextInBoxes : public DialogTest {};

TEST_F(OutsideTextInBoxes, ControlCharactersOfTheArgumentShowAsMarks) {
    struct Case {
        const char* name;
        std::string argument;
        std::string shown;  // the argument's row in the box
    };
    const std::string back12(12, '\b');
    const Case cases[] = {
        // The tab starts a piece at column 8, from which the backspaces
        // would walk out of the box.
        {"backspaces after a tab", "ab\t" + back12 + "XYZ", "ab?" + std::string(12, '?') + "XYZ"},
        {"a line feed", "first\nsecond", "first?second"},
        {"plain text", "CAPTURE.TXT", "CAPTURE.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_pattern();
        const Snapshot shot = shot_at_first_key(
            [&] { fatal_error(ui(), "Could not open input file:\n%s", c.argument, false); });
        ASSERT_EQ(shot.rows.size(), 25u);
        // Rows 9 to 14, the box 36 columns inside from column 21; the
        // argument on its second text row, from the interior's column 0.
        EXPECT_EQ(shot.text(11, 22, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_TRUE(cells_off_pattern().empty()) << "the screen beneath is back";
    }
}

}  // namespace
}  // namespace zobrik::test
