// Dialogs laid out from their resources: dialog units become pixels through
// the base units of the dialog's font, group boxes stay behind their controls.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include "kit/dialog_instance.h"
#include "kit/grid_view.h"
#include "kit/shipped_font.h"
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

// The layout does not depend on the host's fonts: every dialog face is the
// built-in one, whatever face the resource names and whatever the host has.
TEST(dialog_layout, dialogs_use_the_built_in_face_and_its_base_units)
{
    window_kit kit;
    QFile file(QString::fromLatin1(shipped_sans_regular));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray shipped_head = QRawFont(file.readAll(), 11).fontTable("head");
    ASSERT_FALSE(shipped_head.isEmpty());

    const dialog_resource& form = *test_resources().dialog(rid::form);
    dialog_instance d(test_resources(), form, [](int) {});
    for (const std::string& face : {form.font_face, std::string("Courier New"), std::string()}) {
        SCOPED_TRACE(face);
        const QFont font = dialog_font(face, 8);
        EXPECT_EQ(QFontInfo(font).family(), "KYV Dialog Sans");
        EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
        // The very file built into the program, not a host face of the same name.
        EXPECT_EQ(QRawFont::fromFont(font).fontTable("head"), shipped_head);
    }
    EXPECT_EQ(QRawFont::fromFont(d.widget()->font()).fontTable("head"), shipped_head);
    // Menus, status bar and chart texts take the application's font: the same face.
    EXPECT_EQ(QRawFont::fromFont(QApplication::font()).fontTable("head"), shipped_head);
    // 8 points of this face: the base units every dialog here is laid out in.
    const base_units units = base_units_of(dialog_font(form.font_face, form.font_points));
    EXPECT_EQ(units.x, 6);
    EXPECT_EQ(units.y, 12);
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

// Columns wider than the grid scroll whole; the scroll bar must not hide a row,
// and a grid without one keeps its height.
TEST(dialog_layout, rows_stay_in_sight_above_the_scroll_bar_of_wide_columns)
{
    window_kit kit;
    struct layout_case {
        int grid_width; // dialog units; 120 units a column
        int columns;
        bool scrolls;
    };
    const layout_case cases[] = {
        {200, 1, false}, {200, 2, true}, {200, 3, true}, {200, 4, true}, {100, 1, false}, {100, 2, true},
    };
    for (const layout_case& lc : cases) {
        SCOPED_TRACE(::testing::Message() << lc.grid_width << " units, " << lc.columns << " columns");
        dialog_resource picker = *test_resources().dialog(rid::picker);
        for (control_resource& c : picker.controls)
            if (c.id == rid::picker_grid) c.width = lc.grid_width;
        dialog_instance d(test_resources(), picker, [](int) {});
        grid_view& grid = *d.grid(rid::picker_grid);
        const int given = grid.height();
        grid.model().set_columns(std::vector<int>(static_cast<std::size_t>(lc.columns), 1));
        grid.refresh();
        d.widget()->show();
        QApplication::processEvents();

        EXPECT_EQ(grid.horizontalScrollBar()->isVisible(), lc.scrolls);
        const int last = grid.rowCount() - 1;
        EXPECT_LE(grid.rowViewportPosition(last) + grid.rowHeight(last), grid.viewport()->height());
        EXPECT_GE(grid.rowHeight(last), grid.fontMetrics().height());
        if (!lc.scrolls) {
            // No room kept for a bar that is not there.
            EXPECT_EQ(grid.height(), given);
            const int blank =
                grid.viewport()->height() - grid.rowViewportPosition(last) - grid.rowHeight(last);
            EXPECT_LT(blank, grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid));
        }
        // It keeps clear of the buttons below it.
        EXPECT_LT(grid.geometry().bottom(), d.control(1)->geometry().top());
        d.widget()->hide();
    }
}

// A left-aligned static text is a message read from its first line down; a centred one sits in the middle.
TEST(dialog_layout, left_static_text_starts_at_the_top)
{
    window_kit kit;
    dialog_resource message;
    message.id = 900;
    message.kind = dialog_kind::modal;
    message.width = 191;
    message.height = 93;
    for (const auto& [id, align] : {std::pair{1, alignment::left}, std::pair{2, alignment::centre}}) {
        control_resource c;
        c.id = id;
        c.kind = control_kind::static_text;
        c.text = "one\rtwo";
        c.width = 191;
        c.height = 72;
        c.align = align;
        c.style = style_sunken;
        message.controls.push_back(c);
    }
    dialog_instance d(test_resources(), message, [](int) {});
    EXPECT_EQ(static_cast<QLabel*>(d.control(1))->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(static_cast<QLabel*>(d.control(2))->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace
} // namespace kyv::kit::testing
