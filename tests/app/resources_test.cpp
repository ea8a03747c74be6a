// The program's resources as data: menus with their popup ids and status
// texts, the toolbar, the dialogs, the dialog-extras texts and the grid
// column templates; and the decoders and parser that the kit reads them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "app/resources/resource_registry.h"
#include "kit/resource_model.h"

namespace kyv::app {
namespace {

using kit::alignment;
using kit::column_kind;
using kit::control_kind;
using kit::dialog_kind;
using kit::menu_item_kind;

const kit::resource_set& res()
{
    return program_resources();
}

std::vector<std::string> texts_of(const std::vector<kit::menu_item>& items)
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.text);
    return out;
}

std::vector<int> ids_of(const std::vector<kit::menu_item>& items)
{
    std::vector<int> out;
    for (const auto& i : items)
        out.push_back(i.id);
    return out;
}

// ------------------------------------------------------------ menus

TEST(MainMenu, BarAndPopupsInOrder)
{
    const kit::menu_resource* m = res().menu(ids::menu_main);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(texts_of(m->bar), (std::vector<std::string>{"&File", "&Method", "&Cases", "&Update", "&Solve",
                                                          "P&lot", "&Help", "&About", "E&xit"}));
    EXPECT_EQ(ids_of(m->bar), (std::vector<int>{0, 0, 0, 40022, 40023, 0, 40007, 40026, 40006}));

    struct popup_case {
        int position;
        std::vector<int> ids;
        std::vector<std::string> texts;
    };
    const popup_case popups[] = {
        {1,
         {40002, 40005, 40004, 40018},
         {"&Case data from file", "&Save input data to file", "Save &Results", "&Export packing data"}},
        {2,
         {40011, 40019, 40012},
         {"GPDC /  Flood Curve", "GPDC (Strigle) / Kister&&Gill Flood", "Billet && Schultes"}},
        {3,
         {40016, 40017, 40014, 40015},
         {"Name Cases", "Copy existing case", "Add new case", "Delete case"}},
        {6, {40020, 40021, 40024, 40025}, {"Case 1", "Case 2", "Case 3", "Case 4"}},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.position);
        const kit::menu_item& bar_item = m->bar[static_cast<std::size_t>(p.position - 1)];
        EXPECT_EQ(bar_item.kind, menu_item_kind::popup);
        EXPECT_EQ(ids_of(bar_item.items), p.ids);
        EXPECT_EQ(texts_of(bar_item.items), p.texts);
        for (const auto& item : bar_item.items)
            EXPECT_EQ(item.kind, menu_item_kind::command);
    }
    // No accelerator table: no item shows a shortcut.
    for (const auto& bar_item : m->bar) {
        EXPECT_TRUE(bar_item.accelerator.empty());
        for (const auto& item : bar_item.items)
            EXPECT_TRUE(item.accelerator.empty());
    }
}

TEST(MainMenu, PopupIdListGivesEveryPopupItsId)
{
    const kit::menu_resource* m = res().menu(ids::menu_main);
    ASSERT_NE(m, nullptr);
    const std::vector<kit::popup_id_entry> expected = {
        {40001, {1}}, {40010, {2}}, {40013, {3}}, {40009, {6}}};
    const auto entries = res().popup_ids(ids::menu_main);
    EXPECT_EQ(entries, expected);

    std::set<int> covered;
    for (const auto& e : entries) {
        const kit::menu_item* item = kit::menu_item_at(*m, e.path);
        ASSERT_NE(item, nullptr) << e.id;
        EXPECT_EQ(item->kind, menu_item_kind::popup) << e.id;
        covered.insert(e.path.front());
    }
    // Every popup of the bar has an id, so "P&lot" can be greyed as a whole by 40009.
    for (std::size_t i = 0; i < m->bar.size(); ++i)
        EXPECT_EQ(m->bar[i].kind == menu_item_kind::popup, covered.count(static_cast<int>(i + 1)) == 1) << i;
    EXPECT_EQ(kit::menu_item_at(*m, std::vector<int>{6})->text, "P&lot");
}

TEST(MainMenu, CommandIdsAreUniqueAndNotPopupIds)
{
    const kit::menu_resource* m = res().menu(ids::menu_main);
    ASSERT_NE(m, nullptr);
    std::set<int> seen;
    for (const auto& e : res().popup_ids(ids::menu_main))
        EXPECT_TRUE(seen.insert(e.id).second) << e.id;
    for (const auto& bar_item : m->bar) {
        if (bar_item.kind == menu_item_kind::command) {
            EXPECT_TRUE(seen.insert(bar_item.id).second) << bar_item.id;
        }
        for (const auto& item : bar_item.items)
            EXPECT_TRUE(seen.insert(item.id).second) << item.id;
    }
    EXPECT_EQ(seen.size(), 4u + 5u + 4u + 3u + 4u + 4u);
}

TEST(ChartMenu, FourCommandsNoPopups)
{
    const kit::menu_resource* m = res().menu(ids::menu_chart);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(texts_of(m->bar), (std::vector<std::string>{"Scales", "Titles", "Print", "Exit"}));
    EXPECT_EQ(ids_of(m->bar), (std::vector<int>{40012, 40013, 40015, 40001}));
    for (const auto& item : m->bar)
        EXPECT_EQ(item.kind, menu_item_kind::command);
    EXPECT_TRUE(res().popup_ids(ids::menu_chart).empty());
    ASSERT_EQ(res().popup_id_lists.size(), 2u);
    EXPECT_EQ(res().popup_id_lists[1].words, (std::vector<std::uint16_t>{0}));
}

TEST(MenuStatusTexts, MainMenuRecordsInOrder)
{
    const std::vector<kit::menu_status_text> expected = {
        {40004, "Save current results to file"},
        {40002, "Open and read in data from an existing file"},
        {40005, "Save current input data to file"},
        {40018, "Export packing data details to CSV file"},
    };
    EXPECT_EQ(res().status_texts(ids::menu_main), expected);
    // Every record belongs to a command of the File popup.
    const kit::menu_item& file_popup = res().menu(ids::menu_main)->bar[0];
    for (const auto& s : expected) {
        const auto& items = file_popup.items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const kit::menu_item& i) {
            return i.id == s.id;
        })) << s.id;
    }
    // Each record names an item of the File popup; "Save &Results" shows the first text.
    const kit::menu_item* save_results =
        kit::menu_item_at(*res().menu(ids::menu_main), std::vector<int>{1, 3});
    ASSERT_NE(save_results, nullptr);
    EXPECT_EQ(save_results->id, expected[0].id);
    EXPECT_TRUE(res().status_texts(ids::menu_chart).empty());
}

// ------------------------------------------------------------ toolbar, strings, images

TEST(Toolbar, ThreeButtonsWithTooltipsNoSeparator)
{
    const auto t = res().toolbar(ids::toolbar_main);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->image_width, 16);
    EXPECT_EQ(t->image_height, 16);
    EXPECT_EQ(t->buttons, (std::vector<int>{40002, 40003, 40008}));
    const char* tooltips[] = {"Open", "Save", "Help"};
    for (std::size_t i = 0; i < t->buttons.size(); ++i) {
        const std::string* s = res().string_text(t->buttons[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(*s, tooltips[i]);
    }
    // Strings live in block 2501: ids 40000..40015.
    for (const auto& s : res().strings)
        EXPECT_EQ(s.id / 16 + 1, ids::string_block_tooltips) << s.id;
}

// Checks an XPM: header, colour lines, pixel rows of the stated size, every
// pixel a defined colour; returns the colour of the top-left pixel.
std::string check_xpm(const kit::image_resource& img)
{
    std::istringstream header(img.xpm[0]);
    int w = 0, h = 0, colours = 0, cpp = 0;
    header >> w >> h >> colours >> cpp;
    EXPECT_EQ(w, img.width);
    EXPECT_EQ(h, img.height);
    EXPECT_EQ(cpp, 1);
    EXPECT_EQ(img.xpm_lines, 1 + colours + h);
    std::map<char, std::string> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string line = img.xpm[i];
        const auto c = line.find(" c ");
        EXPECT_EQ(c, 1u) << line;
        palette[line[0]] = line.substr(c + 3);
    }
    for (int r = 0; r < h; ++r) {
        const std::string row = img.xpm[1 + colours + r];
        EXPECT_EQ(static_cast<int>(row.size()), w) << "row " << r;
        for (char ch : row)
            EXPECT_TRUE(palette.count(ch)) << "row " << r << " '" << ch << "'";
    }
    return palette[img.xpm[1 + colours][0]];
}

TEST(Images, ToolbarStripAndProgramIcon)
{
    const kit::image_resource* strip = res().bitmap(ids::toolbar_main);
    ASSERT_NE(strip, nullptr);
    const auto t = res().toolbar(ids::toolbar_main);
    EXPECT_EQ(strip->width, t->image_width * static_cast<int>(t->buttons.size()));
    EXPECT_EQ(strip->height, t->image_height);
    EXPECT_EQ(check_xpm(*strip), "#C0C0C0"); // grey background (192, 192, 192)

    const kit::image_resource* icon = res().icon(ids::icon_program);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    check_xpm(*icon);
}

// ------------------------------------------------------------ dialogs

TEST(Dialogs, EveryIdFrom101To127WithCaptionSizeAndKind)
{
    struct row {
        int id;
        const char* caption;
        int w, h;
        dialog_kind kind;
        unsigned style;
    };
    constexpr unsigned cap = kit::dialog_caption;
    constexpr unsigned cap_menu = kit::dialog_caption | kit::dialog_system_menu;
    const std::vector<row> named = {
        {101, "About", 191, 93, dialog_kind::modal, cap_menu},
        {103, "", 418, 535, dialog_kind::child, kit::dialog_none},
        {111, "Select packing type", 520, 60, dialog_kind::modal, cap},
        {114, "Select  calculation mode", 348, 82, dialog_kind::modal, cap},
        {116, "Case descriptions", 100, 96, dialog_kind::modal, cap_menu},
        {118, "Delete Cases", 120, 97, dialog_kind::modal, cap_menu},
        {121, "Warning Message", 191, 93, dialog_kind::modal, cap},
        {122, "Manual scaling", 152, 135, dialog_kind::modal, cap},
        {124, "", 165, 99, dialog_kind::modal, kit::dialog_none},
        {126, "X value : plot range", 160, 104, dialog_kind::modal, cap},
    };
    std::set<int> seen;
    for (const row& r : named) {
        SCOPED_TRACE(r.id);
        const kit::dialog_resource* d = res().dialog(r.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption, r.caption);
        EXPECT_EQ(d->width, r.w);
        EXPECT_EQ(d->height, r.h);
        EXPECT_EQ(d->kind, r.kind);
        EXPECT_EQ(d->style, r.style);
        seen.insert(r.id);
    }
    for (int id = ids::dialog_first; id <= ids::dialog_last; ++id) {
        SCOPED_TRACE(id);
        const kit::dialog_resource* d = res().dialog(id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->font_face, "MS Sans Serif");
        EXPECT_EQ(d->font_points, 8);
        EXPECT_FALSE(d->controls.empty());
        if (seen.count(id)) continue;
        EXPECT_EQ(d->kind, dialog_kind::grid_template);
        EXPECT_EQ(d->width, 1000);
        EXPECT_EQ(d->height, 16);
        EXPECT_EQ(d->caption, "");
    }
    EXPECT_EQ(res().dialogs.size(), 27u);
}

TEST(Dialogs, ControlIdsUniqueWithinEachDialog)
{
    for (const auto& d : res().dialogs) {
        std::set<int> ids_seen;
        for (const auto& c : d.controls)
            EXPECT_TRUE(ids_seen.insert(c.id).second) << d.id << ": " << c.id;
    }
}

struct control_row {
    int dialog;
    int id;
    control_kind kind;
    const char* text;
    int x, y, w, h;
};

// Checks the controls of each dialog named in the rows: ids, kinds, texts and
// places, in the dialog's order, and no control beyond those listed.
void check_controls_in_order(const std::vector<control_row>& rows)
{
    std::map<int, std::size_t> position;
    for (const control_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dialog) + "/" + std::to_string(r.id));
        const kit::dialog_resource* d = res().dialog(r.dialog);
        ASSERT_NE(d, nullptr);
        const std::size_t at = position[r.dialog]++;
        ASSERT_LT(at, d->controls.size());
        const auto& c = d->controls[at];
        EXPECT_EQ(c.id, r.id);
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(c.text, r.text);
        EXPECT_EQ(std::vector<int>({c.x, c.y, c.width, c.height}), std::vector<int>({r.x, r.y, r.w, r.h}));
        if (c.kind == control_kind::grid) {
            EXPECT_TRUE(c.has(kit::style_row_labels));
            // Column headers: the vapour grid of the form and every grid of a modal dialog.
            EXPECT_EQ(c.has(kit::style_column_headers),
                      d->kind == dialog_kind::modal || c.id == ids::grid_vapour);
        }
    }
    for (const auto& [dialog, count] : position)
        EXPECT_EQ(res().dialog(dialog)->controls.size(), count) << dialog;
}

TEST(DataForm, ControlsInTabOrderWithTextsAndPlaces)
{
    using enum control_kind;
    check_controls_in_order({
        {103, 1002, grid, "", 12, 48, 350, 51},
        {103, 1005, group_box, "Vapour data input", 8, 40, 355, 59},
        {103, 1007, grid, "", 12, 112, 350, 38},
        {103, 1006, group_box, "Liquid data input", 8, 100, 355, 52},
        {103, 1009, group_box, "Packing details  ( -1 = not set )", 8, 232, 355, 95},
        {103, 1010, grid, "", 12, 284, 350, 40},
        {103, 1011, group_box, "Volume rate", 8, 156, 355, 68},
        {103, 1012, grid, "", 12, 344, 350, 16},
        {103, 1014, grid, "", 12, 361, 350, 51},
        {103, 1013, group_box, "Calculation basis ( -1 = not set,  -99 = flooded )", 8, 332, 355, 83},
        {103, 1015, grid, "", 12, 168, 350, 51},
        {103, 1017, grid, "", 12, 244, 350, 40},
        {103, 1018, group_box, "System parameter values  ( -1 = not set)", 8, 460, 355, 56},
        {103, 1022, grid, "", 12, 428, 350, 27},
        {103, 1026, grid, "", 10, 0, 234, 40},
        {103, 1021, group_box, "Pressure drop and  % Loading  ( -1 = not set,  -99 = flooded )", 8, 416, 355,
         40},
        {103, 1027, grid, "", 12, 472, 350, 40},
        {103, 1028, edit, "", 8, 516, 355, 14},
        {103, 1020, push_button, "Select  Mode", 368, 336, 45, 35},
        {103, 1019, push_button, "Select Packing", 366, 248, 45, 35},
        {103, 1008, static_text, "Warnings", 364, 516, 45, 14},
    });
    const kit::dialog_resource* d = res().dialog(ids::dialog_data_form);
    const auto* warnings = d->control(ids::field_warnings);
    EXPECT_TRUE(warnings->has(kit::style_read_only));
    EXPECT_TRUE(warnings->has(kit::style_multi_line));
    EXPECT_EQ(warnings->align, alignment::left);
    EXPECT_EQ(d->control(ids::label_warnings)->align, alignment::centre);
    EXPECT_TRUE(d->control(ids::label_warnings)->has(kit::style_sunken));
    for (int b : {ids::button_select_packing, ids::button_select_mode}) {
        EXPECT_TRUE(d->control(b)->has(kit::style_multi_line));
        EXPECT_TRUE(d->control(b)->has(kit::style_raised));
    }
}

TEST(Dialogs, ControlsOfTheModalDialogs)
{
    using enum control_kind;
    check_controls_in_order({
        {101, 1, default_push_button, "OK", 74, 76, 40, 14},
        {101, 1001, static_text, "", 0, 0, 191, 72},
        {111, 1018, grid, "", 0, 0, 510, 27},
        {111, 1, default_push_button, "OK", 138, 36, 40, 14},
        {111, 2, push_button, "Cancel", 200, 36, 40, 14},
        {114, 1021, grid, "", 0, 0, 348, 27},
        {114, 1, default_push_button, "OK", 120, 52, 40, 14},
        {114, 2, push_button, "Cancel", 176, 52, 40, 14},
        {116, 1023, grid, "", 0, 0, 94, 64},
        {116, 1, default_push_button, "OK", 50, 76, 40, 14},
        {116, 2, push_button, "Cancel", 6, 76, 40, 14},
        {118, 1024, grid, "", 8, 4, 104, 64},
        {118, 1, default_push_button, "OK", 64, 76, 40, 14},
        {118, 2, push_button, "Cancel", 14, 76, 40, 14},
        {121, 1, default_push_button, "OK", 74, 76, 40, 14},
        {121, 1025, static_text, "", 0, 0, 191, 72},
        {122, 1035, grid, "", 0, 0, 145, 55},
        {122, 1, push_button, "OK", 50, 64, 60, 25},
        {122, 2, push_button, "Cancel", 10, 100, 60, 25},
        {122, 1039, push_button, "Revert to automatic scales", 84, 100, 60, 25},
        {124, 1, default_push_button, "OK", 92, 80, 40, 14},
        {124, 2, push_button, "Cancel", 28, 80, 40, 14},
        {124, 1016, grid, "", 0, 0, 166, 67},
        {126, 1038, grid, "", 0, 0, 145, 27},
        {126, 1, push_button, "OK", 48, 40, 60, 25},
        {126, 1039, push_button, "Revert to full data set", 92, 76, 60, 25},
        {126, 3, push_button, "Cancel", 14, 76, 60, 25},
    });
    EXPECT_EQ(res().dialog(101)->control(1001)->align, alignment::centre);
    EXPECT_EQ(res().dialog(121)->control(1025)->align, alignment::left);
}

// ------------------------------------------------------------ dialog-extras texts and grids

TEST(DialogExtras, EveryTextParsesInItsDocumentedForm)
{
    const std::set<int> without_extras = {101, 105, 107, 115, 119, 121, 125};
    for (int id = ids::dialog_first; id <= ids::dialog_last; ++id) {
        SCOPED_TRACE(id);
        const std::string_view text = res().extras_text(id);
        EXPECT_EQ(text.empty(), without_extras.count(id) == 1);
        if (text.empty()) continue;
        // Two NULs end the text; every line before them ends with a blank and a line feed.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), std::string_view("\0\0", 2));
        const std::string_view body = text.substr(0, text.find('\0'));
        EXPECT_TRUE(body.ends_with(" \n"));
        for (std::size_t p = body.find('\n'); p != std::string_view::npos; p = body.find('\n', p + 1))
            EXPECT_EQ(body[p - 1], ' ') << "line ending at " << p;

        const auto parsed = kit::parse_dialog_extras(text, res().dialog(id));
        EXPECT_TRUE(parsed.ok) << parsed.error_line << ": " << parsed.error;
    }
}

TEST(DialogExtras, SectionsOfTheTemplatesAndThePickerFont)
{
    for (int id : {102, 104, 106, 108, 109, 112, 120, 123, 127}) {
        const auto p = kit::parse_dialog_extras(res().extras_text(id));
        EXPECT_EQ(p.extras.sections, (std::vector<std::string>{"[Ranges]", "[Formats]"})) << id;
        EXPECT_TRUE(p.extras.grids.empty() && p.extras.menus.empty()) << id;
    }
    for (int id : {110, 113}) {
        const auto p = kit::parse_dialog_extras(res().extras_text(id));
        ASSERT_EQ(p.extras.menus.size(), 1u) << id;
        EXPECT_EQ(p.extras.menus[0].control_id, 1003);
        EXPECT_EQ(p.extras.menus[0].selected, 1);
        EXPECT_EQ(p.extras.menus[0].items, std::vector<std::string>{"Case"});
    }
    const auto checks = kit::parse_dialog_extras(res().extras_text(117));
    ASSERT_EQ(checks.extras.checks.size(), 1u);
    EXPECT_EQ(checks.extras.checks[0].control_id, 1003);
    EXPECT_EQ(checks.extras.checks[0].state, 0);

    const auto picker = kit::parse_dialog_extras(res().extras_text(111), res().dialog(111));
    const kit::extras_font* f = picker.extras.font(1018);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->points, 8);
    EXPECT_EQ(f->face, "MS Sans Serif");
    EXPECT_EQ(f->weight, 400);
    EXPECT_FALSE(f->italic);
}

struct grid_row {
    int grid;
    int dialog;
    int columns, rows, template_id, label_width;
    std::vector<std::string> labels;
};

const std::vector<grid_row>& grid_table()
{
    static const std::vector<grid_row> rows = {
        {1002, 103, 2, 3, 102, 80, {"Mass rate", "Density", "Viscosity"}},
        {1007, 103, 2, 3, 104, 80, {"Mass rate", "Density", "Viscosity"}},
        {1010, 103, 2, 3, 106, 80, {"Packing factor", "Surface area", "Voidage"}},
        {1012, 103, 2, 1, 107, 80, {"Calculation mode"}},
        {1014, 103, 2, 4, 108, 80, {"Diam", "%flood", "PD / unit height", "Bed height"}},
        {1015,
         103,
         2,
         4,
         109,
         80,
         {"Vapour volume", "Liquid volume", "Vapour mass flux", "Liquid mass flux"}},
        {1017, 103, 2, 3, 105, 80, {"Type", "Material", "Size"}},
        {1022, 103, 2, 2, 112, 80, {"Total bed PD", "% Loading"}},
        {1026, 103, 1, 3, 119, 150, {"PROJECT NAME", "EQUIPMENT DESIGNATION", "STUDY TITLE"}},
        {1027, 103, 2, 3, 120, 80, {"Flow", "Capacity (Norton)", "Capacity (Strigle)"}},
        {1018, 111, 1, 1, 110, 40, {"Packing"}},
        {1021, 114, 1, 1, 113, 40, {"Mode"}},
        {1023, 116, 1, 4, 115, 40, {"Case 1", "Case 2", "Case 3", "Case 4"}},
        {1024, 118, 1, 4, 117, 100, {"Case 1", "Case 2", "Case 3", "Case 4"}},
        {1035, 122, 2, 3, 123, 60, {"X axis", "Left Y axis", "Right Y axis"}},
        {1016, 124, 1, 4, 125, 60, {"Chart", "'X' axis", "LH 'Y' axis", "RH 'Y' axis"}},
        {1038, 126, 2, 1, 127, 60, {"X axis"}},
    };
    return rows;
}

TEST(GridDefinitions, EveryGridOfEveryDialogAsDefined)
{
    for (const grid_row& r : grid_table()) {
        SCOPED_TRACE(r.grid);
        const auto parsed = kit::parse_dialog_extras(res().extras_text(r.dialog), res().dialog(r.dialog));
        ASSERT_TRUE(parsed.ok);
        const kit::grid_definition* g = parsed.extras.grid(r.grid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->columns, r.columns);
        EXPECT_EQ(g->rows, r.rows);
        EXPECT_EQ(g->template_id, r.template_id);
        EXPECT_EQ(g->row_label_width, r.label_width);
        EXPECT_EQ(g->row_labels, r.labels);
    }
    // The grid controls of each dialog and its [Grids] records are the same set.
    for (const auto& d : res().dialogs) {
        std::set<int> controls, records;
        for (const auto& c : d.controls)
            if (c.kind == control_kind::grid) controls.insert(c.id);
        for (const auto& g : kit::parse_dialog_extras(res().extras_text(d.id), &d).extras.grids)
            records.insert(g.grid_id);
        EXPECT_EQ(controls, records) << d.id;
    }
}

TEST(GridDefinitions, TemplatesDefineTheColumnsThatTheGridsUse)
{
    for (const grid_row& r : grid_table()) {
        SCOPED_TRACE(r.grid);
        const kit::dialog_resource* t = res().dialog(r.template_id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, dialog_kind::grid_template);
        EXPECT_EQ(static_cast<int>(t->controls.size()), r.columns);
        for (const auto& c : t->controls) {
            EXPECT_EQ(c.y, 0);
            EXPECT_LE(c.x + c.width, t->width);
        }
    }
}

struct column_row {
    int template_id;
    int id;
    column_kind kind;
    const char* header;
    int width;
    alignment align;
    bool read_only;
};

TEST(ColumnTemplates, KindHeaderWidthAlignmentAccess)
{
    using enum column_kind;
    constexpr alignment C = alignment::centre, R = alignment::right, L = alignment::left;
    const std::vector<column_row> rows = {
        {102, 1003, edit, "Units", 40, C, true},
        {102, 1004, double_edit, "Case", 60, R, false},
        {104, 1003, edit, "Units", 40, C, true},
        {104, 1004, double_edit, "Case", 60, R, false},
        {105, 1013, edit, "Units", 40, C, true},
        {105, 1004, edit, "Label", 60, C, true},
        {106, 1003, edit, "Units", 40, C, true},
        {106, 1004, double_edit, "Case", 60, R, true},
        {107, 1013, edit, "Units", 40, C, true},
        {107, 1004, edit, "Options", 60, C, true},
        {108, 1003, edit, "Units", 40, C, true},
        {108, 1004, double_edit, "Data", 60, R, false},
        {109, 1004, edit, "Units", 40, C, true},
        {109, 1003, double_edit, "Values", 60, R, true},
        {110, 1003, drop_down_list, "Case", 120, L, false},
        {112, 1004, edit, "Units", 40, C, true},
        {112, 1003, double_edit, "PD", 60, R, true},
        {113, 1003, drop_down_list, "Case", 100, L, false},
        {115, 1003, edit, "Case names", 60, L, false},
        {117, 1003, check_box, "?", 15, L, false},
        {119, 1003, edit, "Label", 400, L, false},
        {120, 1003, edit, "Units", 40, C, true},
        {120, 1004, double_edit, "Values", 60, R, true},
        {123, 1003, real_edit, "Minimum", 45, C, false},
        {123, 1004, real_edit, "Maximum", 45, C, false},
        {125, 1004, edit, "Label", 150, L, false},
        {127, 1003, double_edit, "Minimum", 45, C, false},
        {127, 1004, double_edit, "Maximum", 45, C, false},
    };
    std::map<int, std::size_t> position;
    for (const column_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.template_id) + "/" + std::to_string(r.id));
        const kit::dialog_resource* t = res().dialog(r.template_id);
        ASSERT_NE(t, nullptr);
        const auto extras = kit::parse_dialog_extras(res().extras_text(r.template_id), t);
        const auto columns = kit::column_templates_of(*t, &extras.extras);
        const std::size_t at = position[r.template_id]++;
        ASSERT_LT(at, columns.size());
        const kit::column_template& c = columns[at];
        EXPECT_EQ(c.control_id, r.id);
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(c.header, r.header);
        EXPECT_EQ(c.width, r.width);
        EXPECT_EQ(c.align, r.align);
        EXPECT_EQ(c.read_only, r.read_only);
        EXPECT_EQ(c.height, r.template_id == 107 && r.id == 1004 ? 30 : 14);
    }
    for (const auto& [id, count] : position)
        EXPECT_EQ(res().dialog(id)->controls.size(), count) << id;

    const auto picker = kit::column_templates_of(*res().dialog(110), nullptr);
    EXPECT_EQ(picker[0].list_height, 75);
    EXPECT_TRUE(picker[0].vertical_scroll);
    EXPECT_EQ(kit::column_templates_of(*res().dialog(113), nullptr)[0].list_height, 100);
    const auto checks = kit::column_templates_of(*res().dialog(117), nullptr);
    EXPECT_TRUE(checks[0].text_left);
    EXPECT_FALSE(checks[0].initially_checked);
}

// ------------------------------------------------------------ the parser and decoders on their own

const kit::dialog_resource& dialog_with_grids()
{
    static const kit::dialog_resource d = [] {
        kit::dialog_resource r;
        r.id = 900;
        r.controls.push_back(
            {10, control_kind::grid, "", 0, 0, 100, 50, alignment::left, kit::style_row_labels, 0});
        r.controls.push_back(
            {11, control_kind::grid, "", 0, 0, 100, 50, alignment::left, kit::style_border, 0});
        return r;
    }();
    return d;
}

TEST(DialogExtrasParser, AcceptedForms)
{
    using namespace std::string_view_literals;
    // CR LF line ends, blanks of any number between fields, unused sections,
    // a grid without row labels, a label cut at 50 characters, text after the NUL ignored.
    const std::string long_label(60, 'x');
    const std::string text = "[Tabs]\r\n 5 6 7\r\n[Grids]\r\n10 2   2  300\r\n 44\r\n" + long_label +
                             "   \r\nSecond\r\n11 1 1 301 \n[Checks]\n 12 1\n[Menus]\n 13 2 2\n  One \nTwo\n"
                             "[Fonts]\n 14 10 Courier New, 700 1\n" +
                             std::string("\0[Grids]\n99 1 1 1\n", 18);
    const auto p = kit::parse_dialog_extras(text, &dialog_with_grids());
    ASSERT_TRUE(p.ok) << p.error_line << ": " << p.error;
    ASSERT_EQ(p.extras.grids.size(), 2u);
    const kit::grid_definition& g = p.extras.grids[0];
    EXPECT_EQ(g.row_label_width, 44);
    EXPECT_EQ(g.row_labels, (std::vector<std::string>{std::string(50, 'x'), "Second"}));
    EXPECT_EQ(p.extras.grids[1].grid_id, 11);
    EXPECT_EQ(p.extras.grids[1].row_label_width, 0);
    EXPECT_TRUE(p.extras.grids[1].row_labels.empty());
    ASSERT_NE(p.extras.check(12), nullptr);
    EXPECT_EQ(p.extras.check(12)->state, 1);
    ASSERT_NE(p.extras.menu(13), nullptr);
    EXPECT_EQ(p.extras.menu(13)->items, (std::vector<std::string>{"  One", "Two"}));
    EXPECT_EQ(p.extras.menu(13)->selected, 2);
    ASSERT_NE(p.extras.font(14), nullptr);
    EXPECT_EQ(p.extras.font(14)->face, "Courier New");
    EXPECT_EQ(p.extras.font(14)->weight, 700);
    EXPECT_TRUE(p.extras.font(14)->italic);
    EXPECT_EQ(p.extras.sections,
              (std::vector<std::string>{"[Tabs]", "[Grids]", "[Checks]", "[Menus]", "[Fonts]"}));
    EXPECT_EQ(p.extras.grid(99), nullptr);
}

TEST(DialogExtrasParser, FaultsNameTheirLine)
{
    struct fault {
        const char* text;
        int line;
    };
    const fault faults[] = {
        {"  10 2 2 300\n", 1},                      // record before any section
        {"[Grids]\n10 2 x 300\n", 2},               // not a number
        {"[Grids]\n10 2 2\n", 2},                   // missing template id
        {"[Grids]\n10 2 2 300\n40\nOnly one\n", 4}, // the text ends before the second label
        {"[Grids]\n10 2 2 300\n", 2},               // no label width
        {"[Menus]\n13 3 1\nA\nB\n", 4},             // an item short
        {"[Fonts]\n14 8 MS Sans Serif 400 0\n", 2}, // face without its comma
        {"[Checks]\n12\n", 2},                      // no state
    };
    for (const fault& f : faults) {
        const auto p = kit::parse_dialog_extras(f.text, &dialog_with_grids());
        EXPECT_FALSE(p.ok) << f.text;
        EXPECT_EQ(p.error_line, f.line) << f.text;
        EXPECT_FALSE(p.error.empty()) << f.text;
    }
}

TEST(RawFormats, DecodersStopWhereTheFormatSays)
{
    // A separator is one 0 word; two end the list.
    const std::vector<std::uint16_t> toolbar = {16, 15, 1, 0, 2, 0, 0, 3};
    const auto t = kit::decode_toolbar(7, toolbar);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->image_height, 15);
    EXPECT_EQ(t->buttons, (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(kit::decode_toolbar(7, std::vector<std::uint16_t>{16}).has_value());

    // Nested path; a record cut short by the end of the data is dropped.
    const std::vector<std::uint16_t> popups = {500, 2, 3, 0, 501, 4};
    EXPECT_EQ(kit::decode_popup_ids(popups), (std::vector<kit::popup_id_entry>{{500, {2, 3}}}));

    // A 0 id ends the list; a text without its NUL is no record.
    using namespace std::string_literals;
    const std::string status = "\x01\x02"s + "abc\0"s + "\0\0"s + "\x05\x00"s + "after\0"s;
    EXPECT_EQ(kit::decode_menu_status_texts(status), (std::vector<kit::menu_status_text>{{0x0201, "abc"}}));
    const std::string unterminated = "\x01\x02"s + "abc\0"s + "\x05\x00"s + "cut";
    EXPECT_EQ(kit::decode_menu_status_texts(unterminated),
              (std::vector<kit::menu_status_text>{{0x0201, "abc"}}));
}

TEST(DialogUnits, ScaleByTheFontBaseUnits)
{
    // Base units 6 x 13 pixels: x scales by 6/4, y by 13/8, rounded to nearest.
    EXPECT_EQ(kit::dialog_units_to_pixels_x(418, 6), 627);
    EXPECT_EQ(kit::dialog_units_to_pixels_y(535, 13), 869);
    EXPECT_EQ(kit::dialog_units_to_pixels_y(14, 13), 23); // 22.75
    EXPECT_EQ(kit::dialog_units_to_pixels_x(45, 7), 79);  // 78.75
    EXPECT_EQ(kit::dialog_units_to_pixels_x(0, 6), 0);
}

} // namespace
} // namespace kyv::app
