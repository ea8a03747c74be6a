// Dialogs laid out from their resources: dialog units become pixels through
// the base units of the dialog's font, group boxes stay behind their controls.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "kit/dialog_instance.h"
#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

TEST(dialog_layout, controls_are_placed_in_dialog_units_of_the_font)
{
    window_kit kit; // the application object
    const dialog_resource& form = *test_resources().dialog(rid::form);
    dialog_instance d(test_resources(), form, [](int) {});
    const base_units units = base_units_of(dialog_font(form.font_face, form.font_points));
    ASSERT_GT(units.x, 0);
    ASSERT_GT(units.y, units.x);

    EXPECT_EQ(d.widget()->size(),
              QSize(dialog_units_to_pixels_x(300, units.x), dialog_units_to_pixels_y(150, units.y)));
    const control_resource& g = *form.control(rid::form_grid);
    EXPECT_EQ(d.control(rid::form_grid)->geometry(),
              QRect(dialog_units_to_pixels_x(g.x, units.x), dialog_units_to_pixels_y(g.y, units.y),
                    dialog_units_to_pixels_x(g.width, units.x), dialog_units_to_pixels_y(g.height, units.y)));
}

TEST(dialog_layout, group_box_lies_behind_and_a_narrow_multi_line_button_wraps)
{
    window_kit kit;
    const dialog_resource& form = *test_resources().dialog(rid::form);
    dialog_instance d(test_resources(), form, [](int) {});
    const QObjectList& stacking = d.widget()->children(); // bottom first
    EXPECT_LT(stacking.indexOf(d.control(rid::form_group)), stacking.indexOf(d.control(rid::form_grid)));
    EXPECT_EQ(static_cast<QPushButton*>(d.control(rid::form_button))->text(), "Select\nMode");
}

TEST(dialog_layout, row_labels_give_way_so_every_column_shows)
{
    window_kit kit;
    const dialog_resource& ticks = *test_resources().dialog(rid::ticks);
    dialog_instance d(test_resources(), ticks, [](int) {});
    auto* grid = static_cast<QTableWidget*>(d.control(rid::ticks_grid));
    const int columns_right = grid->verticalHeader()->width() + grid->columnWidth(0);
    EXPECT_LE(columns_right, grid->width());
    EXPECT_GT(grid->verticalHeader()->width(), 0);
}

} // namespace
} // namespace kyv::kit::testing
