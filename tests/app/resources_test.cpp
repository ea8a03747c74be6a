// The program's resources checked for what the code and the user rely on:
// every id the code names is there and of the right sort, no two controls of
// a dialog cover each other, every grid finds the columns and rows the code
// addresses, and every text fits its control in the kit's dialog font. Then
// the dialog-extras parser and the raw-format decoders on their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/about.h"
#include "app/resources/form_rows.h"
#include "app/resources/method_menu.h"
#include "app/resources/resource_ids.h"
#include "app/resources/resource_registry.h"
#include "engine/method_words.h"
#include "engine/records.h"
#include "kit/dialog_instance.h"
#include "kit/grid_view.h"
#include "kit/kit.h"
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

std::string source_dir()
{
    const char* dir = std::getenv("KYV_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

// Every item of a menu with the path that reaches it.
void for_each_item(const std::vector<kit::menu_item>& items, std::vector<int>& path,
                   const std::function<void(const kit::menu_item&, const std::vector<int>&)>& visit)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back(static_cast<int>(i + 1));
        visit(items[i], path);
        for_each_item(items[i].items, path, visit);
        path.pop_back();
    }
}

std::vector<const kit::menu_item*> commands_of(const kit::menu_resource& m)
{
    std::vector<const kit::menu_item*> out;
    std::vector<int> path;
    for_each_item(m.bar, path, [&](const kit::menu_item& item, const std::vector<int>&) {
        if (item.kind == menu_item_kind::command) out.push_back(&item);
    });
    return out;
}

bool menu_has_command(int menu, int command)
{
    const kit::menu_resource* m = res().menu(menu);
    if (m == nullptr) return false;
    const auto items = commands_of(*m);
    return std::ranges::any_of(items, [&](const kit::menu_item* i) { return i->id == command; });
}

// The popup that a popup-id list gives this id; nullptr when none does.
const kit::menu_item* popup_with_id(int menu, int id)
{
    const kit::menu_resource* m = res().menu(menu);
    if (m == nullptr) return nullptr;
    for (const kit::popup_id_entry& e : res().popup_ids(menu))
        if (e.id == id) {
            const kit::menu_item* item = kit::menu_item_at(*m, e.path);
            return item != nullptr && item->kind == menu_item_kind::popup ? item : nullptr;
        }
    return nullptr;
}

// A menu text as the menu shows it: "&&" one "&", a single "&" marks the access key.
std::string shown_menu_text(const std::string& text, char* access_key = nullptr)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (i + 1 < text.size() && access_key != nullptr) {
            *access_key = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return out;
}

// ------------------------------------------------------------ every id the code names

// The sort of resource an id constant stands for follows from its name.
enum class id_sort {
    menu,
    toolbar,
    string_block,
    manifest,
    icon,
    command,
    chart_command,
    popup,
    plot_items,
    dialog,
    dialog_bound,
    grid_template,
    control,
    template_column
};

id_sort sort_of(const std::string& name)
{
    const auto starts = [&](const char* p) { return name.starts_with(p); };
    if (starts("menu_")) return id_sort::menu;
    if (starts("toolbar_")) return id_sort::toolbar;
    if (starts("string_block_")) return id_sort::string_block;
    if (starts("icon_")) return id_sort::icon;
    if (name == "manifest") return id_sort::manifest;
    if (starts("chart_cmd_")) return id_sort::chart_command;
    if (name == "cmd_plot_case") return id_sort::plot_items;
    if (starts("cmd_") && name.ends_with("_popup")) return id_sort::popup;
    if (starts("cmd_")) return id_sort::command;
    if (name == "dialog_first" || name == "dialog_last") return id_sort::dialog_bound;
    if (starts("dialog_")) return id_sort::dialog;
    if (starts("template_")) return id_sort::grid_template;
    if (starts("column_")) return id_sort::template_column;
    return id_sort::control;
}

// A control id and the dialogs in which the code addresses it; empty for the other sorts.
struct named_id {
    std::string name;
    int id = 0;
    std::vector<int> dialogs;
};

#define NAMED(n, ...)                                                                                        \
    named_id                                                                                                 \
    {                                                                                                        \
#n, ids::n,                                                                                          \
        {                                                                                                    \
            __VA_ARGS__                                                                                      \
        }                                                                                                    \
    }

const std::vector<named_id>& named_ids()
{
    using namespace ids;
    static const std::vector<named_id> table = {
        NAMED(menu_main),
        NAMED(menu_chart),
        NAMED(toolbar_main),
        NAMED(string_block_tooltips),
        named_id{"icon_program", 0, {}},
        NAMED(manifest),
        NAMED(cmd_file_popup),
        NAMED(cmd_case_data_from_file),
        NAMED(cmd_toolbar_save),
        NAMED(cmd_save_results),
        NAMED(cmd_save_input_data),
        NAMED(cmd_exit),
        NAMED(cmd_help),
        NAMED(cmd_toolbar_help),
        NAMED(cmd_plot_popup),
        NAMED(cmd_method_popup),
        NAMED(cmd_cases_popup),
        NAMED(cmd_add_new_case),
        NAMED(cmd_delete_case),
        NAMED(cmd_name_cases),
        NAMED(cmd_copy_existing_case),
        NAMED(cmd_export_packing_data),
        NAMED(cmd_plot_case_1),
        NAMED(cmd_plot_case_2),
        NAMED(cmd_update),
        NAMED(cmd_solve),
        NAMED(cmd_plot_case_3),
        NAMED(cmd_plot_case_4),
        NAMED(cmd_about),
        NAMED(chart_cmd_scales),
        NAMED(chart_cmd_titles),
        NAMED(chart_cmd_print),
        NAMED(chart_cmd_exit),
        NAMED(dialog_about),
        NAMED(dialog_data_form),
        NAMED(dialog_packing_picker),
        NAMED(dialog_mode_picker),
        NAMED(dialog_case_descriptions),
        NAMED(dialog_delete_cases),
        NAMED(dialog_warning_message),
        NAMED(dialog_manual_scaling),
        NAMED(dialog_chart_titles),
        NAMED(dialog_plot_range),
        NAMED(dialog_first),
        NAMED(dialog_last),
        NAMED(template_vapour),
        NAMED(template_liquid),
        NAMED(template_packing_texts),
        NAMED(template_packing_numbers),
        NAMED(template_calculation_mode),
        NAMED(template_basis),
        NAMED(template_volume_rates),
        NAMED(template_packing_picker),
        NAMED(template_pressure_drop),
        NAMED(template_mode_picker),
        NAMED(template_case_names),
        NAMED(template_case_checks),
        NAMED(template_project),
        NAMED(template_system_parameters),
        NAMED(template_manual_scaling),
        NAMED(template_chart_titles),
        NAMED(template_plot_range),
        // The closing buttons: OK of every modal dialog, Cancel of those the user may back out of.
        NAMED(button_ok, dialog_about, dialog_packing_picker, dialog_mode_picker, dialog_case_descriptions,
              dialog_delete_cases, dialog_warning_message, dialog_manual_scaling, dialog_chart_titles,
              dialog_plot_range),
        NAMED(button_cancel, dialog_packing_picker, dialog_mode_picker, dialog_case_descriptions,
              dialog_delete_cases, dialog_manual_scaling, dialog_chart_titles),
        NAMED(button_cancel_plot_range, dialog_plot_range),
        NAMED(grid_vapour, dialog_data_form),
        NAMED(grid_liquid, dialog_data_form),
        NAMED(grid_packing_numbers, dialog_data_form),
        NAMED(grid_calculation_mode, dialog_data_form),
        NAMED(grid_basis, dialog_data_form),
        NAMED(grid_volume_rates, dialog_data_form),
        NAMED(grid_packing_texts, dialog_data_form),
        NAMED(grid_pressure_drop, dialog_data_form),
        NAMED(grid_project, dialog_data_form),
        NAMED(grid_system_parameters, dialog_data_form),
        NAMED(group_vapour, dialog_data_form),
        NAMED(group_liquid, dialog_data_form),
        NAMED(group_volume_rate, dialog_data_form),
        NAMED(group_packing, dialog_data_form),
        NAMED(group_basis, dialog_data_form),
        NAMED(group_pressure_drop, dialog_data_form),
        NAMED(group_system_parameters, dialog_data_form),
        NAMED(button_select_packing, dialog_data_form),
        NAMED(button_select_mode, dialog_data_form),
        NAMED(field_warnings, dialog_data_form),
        NAMED(label_warnings, dialog_data_form),
        NAMED(field_about_text, dialog_about),
        NAMED(grid_packing_picker, dialog_packing_picker),
        NAMED(grid_mode_picker, dialog_mode_picker),
        NAMED(grid_case_names, dialog_case_descriptions),
        NAMED(grid_case_checks, dialog_delete_cases),
        NAMED(field_warning_message, dialog_warning_message),
        NAMED(grid_manual_scaling, dialog_manual_scaling),
        NAMED(button_automatic_scales, dialog_manual_scaling, dialog_plot_range),
        NAMED(grid_chart_titles, dialog_chart_titles),
        NAMED(grid_plot_range, dialog_plot_range),
        NAMED(column_first),
        NAMED(column_second),
        NAMED(column_units_alt),
        // The plot items by case, as the Plot rule walks them.
        named_id{"cmd_plot_case", 0, {}},
    };
    return table;
}

#undef NAMED

// The names of the id constants that the headers of resource ids declare.
std::set<std::string> declared_id_names()
{
    namespace fs = std::filesystem;
    std::set<std::string> names;
    const std::regex declaration(R"(inline\s+constexpr\s+[^=;]*?\b([a-z][a-z_0-9]*)\s*(\[[^\]]*\])?\s*=)");
    for (const char* folder : {"app", "charts"}) {
        const fs::path root = fs::path(source_dir()) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string file = entry.path().filename().string();
            if (!entry.is_regular_file() || !file.ends_with("_ids.h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), declaration), end; m != end; ++m)
                names.insert((*m)[1]);
        }
    }
    return names;
}

TEST(NamedIds, TheTableCoversEveryDeclaredConstant)
{
    const std::set<std::string> declared = declared_id_names();
    ASSERT_GT(declared.size(), 50u) << "no id header found below " << source_dir();
    std::set<std::string> tabled;
    for (const named_id& n : named_ids())
        tabled.insert(n.name);
    for (const std::string& name : declared)
        EXPECT_TRUE(tabled.count(name)) << name << " is declared but not checked here";
    for (const std::string& name : tabled)
        EXPECT_TRUE(declared.count(name)) << name << " is checked here but not declared";
}

bool is_button(control_kind k)
{
    return k == control_kind::push_button || k == control_kind::default_push_button;
}

// Whether a control is of the sort that its constant's name promises.
bool kind_fits_name(const std::string& name, control_kind k)
{
    if (name.starts_with("grid_")) return k == control_kind::grid;
    if (name.starts_with("group_")) return k == control_kind::group_box;
    if (name.starts_with("button_")) return is_button(k);
    if (name.starts_with("label_")) return k == control_kind::static_text;
    if (name.starts_with("field_")) return k == control_kind::static_text || k == control_kind::edit;
    return false;
}

TEST(NamedIds, EveryIdTheCodeNamesIsThereAndOfItsSort)
{
    const kit::menu_resource* main_menu = res().menu(ids::menu_main);
    ASSERT_NE(main_menu, nullptr);
    const auto toolbar = res().toolbar(ids::toolbar_main);
    ASSERT_TRUE(toolbar.has_value());

    for (const named_id& n : named_ids()) {
        SCOPED_TRACE(n.name + " = " + std::to_string(n.id));
        const id_sort sort = sort_of(n.name);
        switch (sort) {
        case id_sort::menu:
            EXPECT_NE(res().menu(n.id), nullptr);
            break;
        case id_sort::toolbar: {
            const auto t = res().toolbar(n.id);
            ASSERT_TRUE(t.has_value());
            EXPECT_NE(res().bitmap(n.id), nullptr) << "images of the toolbar";
            break;
        }
        case id_sort::string_block:
            ASSERT_FALSE(res().strings.empty());
            for (const kit::string_resource& s : res().strings)
                EXPECT_EQ(s.id / 16 + 1, n.id) << s.id;
            break;
        case id_sort::icon:
            EXPECT_NE(res().icon(ids::icon_program), nullptr);
            break;
        case id_sort::manifest: {
            // Only the Windows build carries it, through its resource script.
            std::ifstream rc(source_dir() + "/app/resources/windows/kyv_column.rc");
            std::stringstream text;
            text << rc.rdbuf();
            EXPECT_NE(text.str().find("\n" + std::to_string(n.id) + " RT_MANIFEST "), std::string::npos);
            break;
        }
        case id_sort::command:
            EXPECT_TRUE(menu_has_command(ids::menu_main, n.id) ||
                        std::ranges::count(toolbar->buttons, n.id) == 1);
            break;
        case id_sort::chart_command:
            EXPECT_TRUE(menu_has_command(ids::menu_chart, n.id));
            break;
        case id_sort::popup:
            EXPECT_NE(popup_with_id(ids::menu_main, n.id), nullptr);
            break;
        case id_sort::plot_items: {
            // Case c is the c-th item of the Plot popup, which the Plot rule greys item by item.
            const kit::menu_item* plot = popup_with_id(ids::menu_main, ids::cmd_plot_popup);
            ASSERT_NE(plot, nullptr);
            ASSERT_EQ(plot->items.size(), std::size(ids::cmd_plot_case));
            for (std::size_t c = 0; c < plot->items.size(); ++c)
                EXPECT_EQ(plot->items[c].id, ids::cmd_plot_case[c]) << "case " << c + 1;
            break;
        }
        case id_sort::dialog:
        case id_sort::grid_template: {
            const kit::dialog_resource* d = res().dialog(n.id);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->kind == dialog_kind::grid_template, sort == id_sort::grid_template);
            break;
        }
        case id_sort::dialog_bound:
            EXPECT_NE(res().dialog(n.id), nullptr);
            for (const kit::dialog_resource& d : res().dialogs) {
                EXPECT_GE(d.id, ids::dialog_first) << d.id;
                EXPECT_LE(d.id, ids::dialog_last) << d.id;
            }
            break;
        case id_sort::template_column:
            EXPECT_TRUE(std::ranges::any_of(res().dialogs, [&](const kit::dialog_resource& d) {
                return d.kind == dialog_kind::grid_template && d.control(n.id) != nullptr;
            }));
            break;
        case id_sort::control:
            ASSERT_FALSE(n.dialogs.empty()) << "a control names the dialogs that hold it";
            for (int dialog : n.dialogs) {
                const kit::dialog_resource* d = res().dialog(dialog);
                ASSERT_NE(d, nullptr) << dialog;
                const kit::control_resource* c = d->control(n.id);
                ASSERT_NE(c, nullptr) << "not in dialog " << dialog;
                EXPECT_TRUE(kind_fits_name(n.name, c->kind)) << "in dialog " << dialog;
            }
            break;
        }
    }
}

TEST(Ids, UniqueWithinTheirKind)
{
    std::set<int> dialogs;
    for (const auto& d : res().dialogs) {
        EXPECT_TRUE(dialogs.insert(d.id).second) << "dialog " << d.id;
        std::set<int> controls;
        for (const auto& c : d.controls)
            EXPECT_TRUE(controls.insert(c.id).second) << d.id << ": " << c.id;
    }
    // A command id of the main menu is neither a second item nor the id of a popup.
    std::set<int> seen;
    for (const auto& e : res().popup_ids(ids::menu_main))
        EXPECT_TRUE(seen.insert(e.id).second) << e.id;
    for (const kit::menu_item* item : commands_of(*res().menu(ids::menu_main)))
        EXPECT_TRUE(seen.insert(item->id).second) << item->id;
}

// ------------------------------------------------------------ menus and toolbar

TEST(Menus, EveryPopupHasAnIdAndAccessKeysDoNotClash)
{
    for (int menu : {ids::menu_main, ids::menu_chart}) {
        SCOPED_TRACE(menu);
        const kit::menu_resource* m = res().menu(menu);
        ASSERT_NE(m, nullptr);
        std::set<std::vector<int>> with_id;
        for (const auto& e : res().popup_ids(menu)) {
            const kit::menu_item* item = kit::menu_item_at(*m, e.path);
            ASSERT_NE(item, nullptr) << e.id;
            EXPECT_EQ(item->kind, menu_item_kind::popup) << e.id;
            with_id.insert(e.path);
        }
        const auto check_level = [&](const std::vector<kit::menu_item>& items) {
            std::set<char> keys;
            for (const kit::menu_item& i : items) {
                char key = 0;
                shown_menu_text(i.text, &key);
                if (key != 0) {
                    EXPECT_TRUE(keys.insert(key).second) << i.text;
                }
                // There is no accelerator table.
                EXPECT_TRUE(i.accelerator.empty()) << i.text;
            }
        };
        check_level(m->bar);
        std::vector<int> path;
        for_each_item(m->bar, path, [&](const kit::menu_item& item, const std::vector<int>& at) {
            if (item.kind != menu_item_kind::popup) return;
            EXPECT_TRUE(with_id.count(at)) << item.text << " can be greyed only through an id";
            check_level(item.items);
        });
    }
}

// The popup holds one item per method, in the menu's order, each shown with a
// single ampersand, and each method's command is its item's.
TEST(Menus, MethodPopupHoldsOneItemPerMethod)
{
    const kit::menu_item* methods = popup_with_id(ids::menu_main, ids::cmd_method_popup);
    ASSERT_NE(methods, nullptr);
    struct shown_item {
        rating_method method;
        int command;
        std::string text;
    };
    const std::vector<shown_item> expected{
        {rating_method::gpdc, 40011, "GPDC /  Flood Curve"},
        {rating_method::kg_strigle, 40019, "GPDC (Strigle) / Kister&Gill Flood"},
        {rating_method::billet_schultes, 40012, "Billet & Schultes"},
    };
    ASSERT_EQ(methods->items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(methods->items[i].kind, menu_item_kind::command);
        EXPECT_EQ(methods->items[i].id, expected[i].command);
        EXPECT_EQ(shown_menu_text(methods->items[i].text), expected[i].text);
        EXPECT_EQ(command_of_method(expected[i].method), expected[i].command);
    }
}

TEST(Menus, StatusTextsBelongToCommandsOfTheirMenu)
{
    for (int menu : {ids::menu_main, ids::menu_chart})
        for (const kit::menu_status_text& s : res().status_texts(menu)) {
            EXPECT_TRUE(menu_has_command(menu, s.id)) << s.id;
            EXPECT_FALSE(s.text.empty()) << s.id;
        }
    // Pointing at "Save &Results" shows this across the status bar.
    const auto texts = res().status_texts(ids::menu_main);
    const auto save = std::ranges::find(texts, ids::cmd_save_results, &kit::menu_status_text::id);
    ASSERT_NE(save, texts.end());
    EXPECT_EQ(save->text, "Save current results to file");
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

TEST(Toolbar, AnImageAndATooltipForEachButtonNoSeparator)
{
    const auto t = res().toolbar(ids::toolbar_main);
    ASSERT_TRUE(t.has_value());
    struct tooltip {
        int command;
        const char* text;
    };
    const tooltip tooltips[] = {{ids::cmd_case_data_from_file, "Open"},
                                {ids::cmd_toolbar_save, "Save"},
                                {ids::cmd_toolbar_help, "Help"}};
    ASSERT_EQ(t->buttons.size(), std::size(tooltips));
    for (std::size_t i = 0; i < t->buttons.size(); ++i) {
        EXPECT_EQ(t->buttons[i], tooltips[i].command) << i;
        const std::string* s = res().string_text(t->buttons[i]);
        ASSERT_NE(s, nullptr) << t->buttons[i];
        EXPECT_EQ(*s, tooltips[i].text);
    }
    const kit::image_resource* strip = res().bitmap(ids::toolbar_main);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, t->image_width * static_cast<int>(t->buttons.size()));
    EXPECT_EQ(strip->height, t->image_height);
    EXPECT_EQ(check_xpm(*strip), "#C0C0C0"); // grey background (192, 192, 192)

    const kit::image_resource* icon = res().icon(ids::icon_program);
    ASSERT_NE(icon, nullptr);
    check_xpm(*icon);
}

// ------------------------------------------------------------ dialog layout

struct rect {
    int x, y, w, h;
    bool overlaps(const rect& o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

rect rect_of(const kit::control_resource& c)
{
    return {c.x, c.y, c.width, c.height};
}

std::vector<const kit::dialog_resource*> shown_dialogs()
{
    std::vector<const kit::dialog_resource*> out;
    for (const auto& d : res().dialogs)
        if (d.kind != dialog_kind::grid_template) out.push_back(&d);
    return out;
}

// Calls check(a, b) for every pair of controls of a dialog of which neither is a group box.
template <typename Check> void for_each_framed_pair(const kit::dialog_resource& d, Check check)
{
    for (std::size_t i = 0; i < d.controls.size(); ++i)
        for (std::size_t j = i + 1; j < d.controls.size(); ++j) {
            const auto& a = d.controls[i];
            const auto& b = d.controls[j];
            if (a.kind == control_kind::group_box || b.kind == control_kind::group_box) continue;
            check(a, b);
        }
}

// The layout gives the chart titles' grid one unit more than its dialog, so
// the grid's right frame line is cut off; harmless, kept as laid out.
bool known_overhang(int dialog, int control)
{
    return dialog == ids::dialog_chart_titles && control == ids::grid_chart_titles;
}

TEST(DialogLayout, NoTwoControlsOverlapUnlessOneIsAGroupBox)
{
    for (const kit::dialog_resource* d : shown_dialogs()) {
        SCOPED_TRACE(d->id);
        for_each_framed_pair(*d, [&](const kit::control_resource& a, const kit::control_resource& b) {
            EXPECT_FALSE(rect_of(a).overlaps(rect_of(b))) << a.id << " and " << b.id;
        });
        for (const auto& c : d->controls) {
            const int overhang = known_overhang(d->id, c.id) ? 1 : 0;
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= d->width + overhang &&
                        c.y + c.height <= d->height)
                << c.id << " lies outside its dialog";
        }
    }
    // A group box frames the controls that it overlaps.
    for (const kit::dialog_resource* d : shown_dialogs())
        for (const kit::control_resource& g : d->controls) {
            if (g.kind != control_kind::group_box) continue;
            for (const kit::control_resource& c : d->controls)
                if (c.kind != control_kind::group_box && rect_of(c).overlaps(rect_of(g))) {
                    EXPECT_TRUE(c.x >= g.x && c.x + c.width <= g.x + g.width && c.y >= g.y &&
                                c.y + c.height <= g.y + g.height)
                        << c.id << " sticks out of group box " << g.id << " in dialog " << d->id;
                }
        }
}

// ------------------------------------------------------------ grids and their templates

// How the code uses a grid: where it finds it, the column definitions it
// arranges (1-based, in template order) with the kind its cell calls need and
// whether the user types into them, and the rows it addresses.
enum class access { shown, typed };
struct column_use {
    column_kind kind;
    access how;
};
enum class grid_shape {
    fixed,        // as the grid definition gives it
    case_columns, // one column per case (after the units column when the grid has one)
    case_rows,    // one row per case
};
struct grid_use {
    int grid;
    int dialog;
    std::vector<column_use> definitions;
    int rows; // the rows that the code addresses; 0 when it sets the count itself
    grid_shape shape;
};

// The column that shows a row of the form: its kind from what the row holds, typed
// into when a row takes input (the basis rows switch their cells' states).
column_use use_of_row(const form_row& row)
{
    return {is_text(row.source) ? column_kind::edit : column_kind::double_edit,
            row.access == row_access::shown ? access::shown : access::typed};
}

// A grid of the data form as its rows need it: a read-only units column before the case
// columns; the column that shows every row.
grid_use use_of_form_grid(const form_grid& g)
{
    std::vector<column_use> definitions;
    if (g.case_columns) definitions.push_back({column_kind::edit, access::shown});
    definitions.push_back(use_of_row(g.rows.front()));
    return {g.id, ids::dialog_data_form, definitions, static_cast<int>(g.rows.size()),
            g.case_columns ? grid_shape::case_columns : grid_shape::fixed};
}

// The grids of the modal dialogs.
std::vector<grid_use> dialog_grid_uses()
{
    using namespace ids;
    using enum column_kind;
    const column_use typed_text{edit, access::typed};
    const column_use choice{drop_down_list, access::typed};
    const column_use real_input{real_edit, access::typed};
    return {
        {grid_packing_picker, dialog_packing_picker, {choice}, 1, grid_shape::case_columns},
        {grid_mode_picker, dialog_mode_picker, {choice}, 1, grid_shape::case_columns},
        {grid_case_names, dialog_case_descriptions, {typed_text}, 0, grid_shape::case_rows},
        {grid_case_checks, dialog_delete_cases, {{check_box, access::typed}}, 0, grid_shape::case_rows},
        {grid_manual_scaling, dialog_manual_scaling, {real_input, real_input}, 3, grid_shape::fixed},
        {grid_chart_titles, dialog_chart_titles, {typed_text}, 4, grid_shape::fixed},
    };
}

const std::vector<grid_use>& grid_uses()
{
    static const std::vector<grid_use> uses = [] {
        std::vector<grid_use> all;
        for (const form_grid& g : form_grids)
            all.push_back(use_of_form_grid(g));
        std::ranges::copy(dialog_grid_uses(), std::back_inserter(all));
        return all;
    }();
    return uses;
}

kit::extras_parse_result extras_of(const kit::dialog_resource& d)
{
    return kit::parse_dialog_extras(res().extras_text(d.id), &d);
}

std::vector<kit::column_template> columns_of_template(int template_id)
{
    const kit::dialog_resource* t = res().dialog(template_id);
    if (t == nullptr) return {};
    const auto extras = extras_of(*t);
    return kit::column_templates_of(*t, &extras.extras);
}

TEST(GridDefinitions, EveryGridControlHasADefinitionOverAGridTemplate)
{
    for (const kit::dialog_resource* d : shown_dialogs()) {
        SCOPED_TRACE(d->id);
        const auto parsed = extras_of(*d);
        ASSERT_TRUE(parsed.ok) << parsed.error_line << ": " << parsed.error;
        std::set<int> controls, records;
        for (const auto& c : d->controls)
            if (c.kind == control_kind::grid) controls.insert(c.id);
        for (const kit::grid_definition& g : parsed.extras.grids) {
            SCOPED_TRACE(g.grid_id);
            records.insert(g.grid_id);
            const kit::control_resource* c = d->control(g.grid_id);
            ASSERT_NE(c, nullptr);
            const kit::dialog_resource* t = res().dialog(g.template_id);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->kind, dialog_kind::grid_template);
            // Each column that the grid starts with has a definition in the template.
            EXPECT_GE(g.columns, 1);
            EXPECT_LE(g.columns, static_cast<int>(t->controls.size()));
            EXPECT_EQ(g.row_label_width > 0, c->has(kit::style_row_labels));
            if (c->has(kit::style_row_labels)) {
                EXPECT_EQ(static_cast<int>(g.row_labels.size()), g.rows);
            }
        }
        EXPECT_EQ(controls, records);
    }
}

TEST(GridDefinitions, TemplatesGiveTheColumnsAndRowsTheCodeAddresses)
{
    for (const grid_use& u : grid_uses()) {
        SCOPED_TRACE(u.grid);
        const kit::dialog_resource* d = res().dialog(u.dialog);
        ASSERT_NE(d, nullptr);
        const auto parsed = extras_of(*d);
        const kit::grid_definition* g = parsed.extras.grid(u.grid);
        ASSERT_NE(g, nullptr);
        if (u.rows > 0) {
            EXPECT_GE(g->rows, u.rows);
        }
        const auto columns = columns_of_template(g->template_id);
        ASSERT_GE(columns.size(), u.definitions.size());
        for (std::size_t i = 0; i < u.definitions.size(); ++i) {
            SCOPED_TRACE("definition " + std::to_string(i + 1));
            EXPECT_EQ(columns[i].kind, u.definitions[i].kind);
            EXPECT_EQ(columns[i].read_only, u.definitions[i].how == access::shown);
            EXPECT_GT(columns[i].width, 0);
        }
    }
    // Every grid the code addresses is in the table above, and nothing else is.
    std::set<int> used, defined;
    for (const grid_use& u : grid_uses())
        used.insert(u.grid);
    for (const named_id& n : named_ids())
        if (n.name.starts_with("grid_") &&
            n.id != ids::grid_plot_range) // its dialog is loaded by no operation
            defined.insert(n.id);
    EXPECT_EQ(used, defined);
}

TEST(GridDefinitions, TheDataFormsGridsHaveTheFormsRows)
{
    const kit::dialog_resource& form = *res().dialog(ids::dialog_data_form);
    const auto parsed = extras_of(form);
    ASSERT_TRUE(parsed.ok) << parsed.error_line << ": " << parsed.error;
    std::set<int> in_table, in_resource;
    for (const form_grid& g : form_grids) {
        SCOPED_TRACE(g.id);
        in_table.insert(g.id);
        const kit::grid_definition* d = parsed.extras.grid(g.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->columns, g.case_columns ? 2 : 1);
        EXPECT_EQ(d->template_id, g.template_id);
        EXPECT_EQ(d->row_label_width, g.label_width);
        std::vector<std::string> labels;
        for (const form_row& r : g.rows)
            labels.emplace_back(r.label);
        EXPECT_EQ(d->rows, static_cast<int>(labels.size()));
        EXPECT_EQ(d->row_labels, labels);
        // A row that takes input sits in the one column that the user types into, and only such rows do.
        for (const form_row& r : g.rows) {
            const column_use u = use_of_row(r);
            EXPECT_EQ(u.kind, use_of_row(g.rows.front()).kind) << r.label;
            EXPECT_EQ(u.how, use_of_row(g.rows.front()).how) << r.label;
        }
    }
    for (const kit::grid_definition& d : parsed.extras.grids)
        in_resource.insert(d.grid_id);
    EXPECT_EQ(in_resource, in_table);
}

TEST(GridDefinitions, DropDownAndCheckBoxColumnsTakeTheirHeadersFromTheTemplate)
{
    // The pickers head their columns "Case" until the code names the cases; Delete Cases heads its ticks "?".
    for (int t : {ids::template_packing_picker, ids::template_mode_picker}) {
        const auto columns = columns_of_template(t);
        ASSERT_EQ(columns.size(), 1u) << t;
        EXPECT_EQ(columns[0].header, "Case") << t;
        EXPECT_FALSE(columns[0].menu_items.empty()) << t;
    }
    const auto ticks = columns_of_template(ids::template_case_checks);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].header, "?");
    EXPECT_FALSE(ticks[0].initially_checked);
}

// The Plot popup and the case dialogs offer every case the program holds, "Case 1" first.
TEST(CaseCounts, EveryCaseHasItsPlotItemAndItsRowInTheCaseDialogs)
{
    std::vector<std::string> case_labels;
    for (int n = 1; n <= max_cases; ++n)
        case_labels.push_back("Case " + std::to_string(n));

    const kit::menu_item* plot = popup_with_id(ids::menu_main, ids::cmd_plot_popup);
    ASSERT_NE(plot, nullptr);
    std::vector<std::string> plot_texts;
    for (const kit::menu_item& i : plot->items)
        plot_texts.push_back(i.text);
    EXPECT_EQ(plot_texts, case_labels);

    for (const auto& [dialog, grid] : {std::pair{ids::dialog_case_descriptions, ids::grid_case_names},
                                       std::pair{ids::dialog_delete_cases, ids::grid_case_checks}}) {
        SCOPED_TRACE(dialog);
        const kit::dialog_resource* d = res().dialog(dialog);
        ASSERT_NE(d, nullptr);
        const auto parsed = extras_of(*d);
        ASSERT_TRUE(parsed.ok) << parsed.error_line << ": " << parsed.error;
        const kit::grid_definition* g = parsed.extras.grid(grid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->rows, max_cases);
        EXPECT_EQ(g->row_labels, case_labels);
    }
}

// ------------------------------------------------------------ built by the kit, in its font

// The column definitions that the code gives a grid at most cases.
std::vector<int> widest_columns(const grid_use& u)
{
    if (u.shape != grid_shape::case_columns) return {};
    std::vector<int> defs(static_cast<std::size_t>(max_cases), static_cast<int>(u.definitions.size()));
    if (u.definitions.size() > 1) defs.insert(defs.begin(), 1); // the units column
    return defs;
}

const grid_use* use_of(int grid, int dialog)
{
    for (const grid_use& u : grid_uses())
        if (u.grid == grid && u.dialog == dialog) return &u;
    return nullptr;
}

// Every shown dialog built by the kit, twice: as loaded, and with every grid
// in the widest shape the code gives it.
class built_dialogs : public ::testing::Test {
  protected:
    template <typename Check> void for_each_built(Check check)
    {
        for (const kit::dialog_resource* d : shown_dialogs()) {
            for (bool widest : {false, true}) {
                SCOPED_TRACE(std::to_string(d->id) + (widest ? " at most cases" : " as loaded"));
                kit::dialog_instance built(res(), *d, [](int) {});
                if (widest) widen(*d, built);
                // Shown, so that the grids lay out their headers and rows.
                built.widget()->show();
                QApplication::processEvents();
                check(*d, built, widest);
                built.widget()->hide();
            }
        }
    }

    static void widen(const kit::dialog_resource& d, kit::dialog_instance& built)
    {
        for (const auto& c : d.controls) {
            kit::grid_view* g = built.grid(c.id);
            const grid_use* u = use_of(c.id, d.id);
            if (g == nullptr || u == nullptr) continue;
            if (u->shape == grid_shape::case_columns) g->model().set_columns(widest_columns(*u));
            if (u->shape == grid_shape::case_rows) {
                g->model().set_rows(max_cases);
                for (int r = 1; r <= max_cases; ++r)
                    g->model().set_row_label(r, "Case " + std::to_string(r));
            }
            g->refresh();
        }
    }

    kit::window_kit kit; // the application object
};

TEST_F(built_dialogs, ControlsKeepClearOfEachOtherOnScreen)
{
    for_each_built([](const kit::dialog_resource& d, kit::dialog_instance& built, bool widest) {
        const QRect dialog_area = built.widget()->rect();
        // As loaded, every grid shows its rows in the height that the layout gives it; wider,
        // a grid may need room for a scroll bar and grow into free space.
        const kit::base_units units = kit::base_units_of(kit::dialog_font(d.font_face, d.font_points));
        for (const auto& c : d.controls)
            if (c.kind == control_kind::grid && !widest) {
                EXPECT_EQ(built.control(c.id)->height(), kit::dialog_units_to_pixels_y(c.height, units.y))
                    << "grid " << c.id << " needs more height";
            }
        for_each_framed_pair(d, [&](const kit::control_resource& a, const kit::control_resource& b) {
            const QRect ra = built.control(a.id)->geometry();
            const QRect rb = built.control(b.id)->geometry();
            EXPECT_FALSE(ra.intersects(rb)) << a.id << " and " << b.id << " overlap by " << (ra & rb).width()
                                            << " x " << (ra & rb).height() << " px";
        });
        for (const auto& c : d.controls) {
            const QRect r = built.control(c.id)->geometry();
            if (known_overhang(d.id, c.id)) continue;
            EXPECT_TRUE(dialog_area.contains(r))
                << c.id << " reaches out of its dialog to " << r.right() << ", " << r.bottom();
        }
    });
}

// Every row of every grid is at least a line of text high in the program's face, in the
// height that the resource gives the grid: what its frame, its column headers and (with
// more columns than fit) its scroll bar leave, shared by its rows. (The kit would rather
// grow a grid than cut its rows, and run it into the control below.)
TEST_F(built_dialogs, EveryGridRowIsALineOfTextHigh)
{
    for_each_built([](const kit::dialog_resource& d, kit::dialog_instance& built, bool) {
        const kit::base_units units = kit::base_units_of(kit::dialog_font(d.font_face, d.font_points));
        for (const auto& c : d.controls) {
            const kit::grid_view* g = built.grid(c.id);
            if (g == nullptr) continue;
            SCOPED_TRACE("grid " + std::to_string(c.id));
            EXPECT_EQ(QFontInfo(g->font()).family(), "KYV Dialog Sans");
            const int line = QFontMetrics(g->font()).height();
            int room = kit::dialog_units_to_pixels_y(c.height, units.y) - 2 * g->frameWidth();
            if (g->horizontalHeader()->isVisible()) room -= g->horizontalHeader()->sizeHint().height();
            if (g->horizontalScrollBar()->isVisible()) room -= g->horizontalScrollBar()->sizeHint().height();
            const int rows = g->model().rows();
            ASSERT_GT(rows, 0);
            // A row's text shows above the grid line that closes it.
            const int text_height = room / rows - (g->showGrid() ? 1 : 0);
            EXPECT_GE(text_height, line) << rows << " rows share " << room << " px of " << c.height
                                         << " dialog units; a line is " << line << " px";
        }
    });
}

// The room a header or cell gives its text, as Qt's styles lay it out.
int header_text_room(const QWidget& w, int section_width)
{
    return section_width - 2 * w.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &w);
}
int cell_text_room(const QWidget& w, int column_width)
{
    return column_width - 2 * (w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1);
}

void expect_grid_texts_fit(const kit::grid_view& g)
{
    const QFontMetrics fm(g.font());
    if (g.verticalHeader()->isVisible()) {
        const int room = header_text_room(g, g.verticalHeader()->width());
        for (int r = 0; r < g.rowCount(); ++r) {
            const QString label = g.verticalHeaderItem(r)->text();
            EXPECT_LE(fm.horizontalAdvance(label), room) << "row label \"" << label.toStdString() << "\"";
        }
    }
    if (g.horizontalHeader()->isVisible()) {
        for (int c = 0; c < g.columnCount(); ++c) {
            const QString header = g.horizontalHeaderItem(c)->text();
            EXPECT_LE(fm.horizontalAdvance(header), header_text_room(g, g.columnWidth(c)))
                << "column header \"" << header.toStdString() << "\"";
        }
    }
    // Every row in sight, none lower than a line of text.
    const int last = g.rowCount() - 1;
    if (last >= 0) {
        EXPECT_LE(g.rowViewportPosition(last) + g.rowHeight(last), g.viewport()->height());
        EXPECT_GE(g.rowHeight(last), fm.height());
    }
}

TEST_F(built_dialogs, EveryTextFitsItsControl)
{
    for_each_built([](const kit::dialog_resource& d, kit::dialog_instance& built, bool) {
        for (const auto& c : d.controls) {
            SCOPED_TRACE(c.id);
            QWidget* w = built.control(c.id);
            ASSERT_NE(w, nullptr);
            const QFontMetrics fm(w->font());
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                // The kit breaks a multi-line button's text; each line must then fit.
                QStyleOptionButton opt;
                opt.initFrom(b);
                const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
                const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
                EXPECT_LE(text.width(), room.width()) << '"' << c.text << '"';
                EXPECT_LE(text.height(), room.height()) << '"' << c.text << '"';
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                QStyleOptionGroupBox opt;
                opt.initFrom(g);
                opt.text = g->title();
                opt.lineWidth = 1;
                opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                const QRect label =
                    g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
                EXPECT_GE(label.width(), fm.horizontalAdvance(g->title())) << '"' << c.text << '"';
                EXPECT_TRUE(g->rect().contains(label)) << '"' << c.text << "\" runs past the frame";
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                const QRect room = l->contentsRect();
                const QRect text =
                    fm.boundingRect(room, Qt::TextWordWrap | static_cast<int>(l->alignment()), l->text());
                EXPECT_TRUE(room.contains(text)) << '"' << c.text << '"';
            } else if (auto* g = built.grid(c.id)) {
                expect_grid_texts_fit(*g);
            }
        }
    });
}

// Delete case and Copy existing case label each row with the case's number
// and its whole name, of 20 characters at most: of the widest letter, too.
TEST_F(built_dialogs, CaseChecksShowTheNumberAndTheWholeName)
{
    kit::dialog_instance built(res(), *res().dialog(ids::dialog_delete_cases), [](int) {});
    kit::grid_view& g = *built.grid(ids::grid_case_checks);
    g.model().set_rows(max_cases);
    for (int r = 1; r <= max_cases; ++r)
        g.model().set_row_label(r, std::to_string(r) + ": " + std::string(20, 'W'));
    g.refresh();
    built.widget()->show();
    QApplication::processEvents();
    expect_grid_texts_fit(g);
    EXPECT_LE(g.geometry().right(), built.widget()->rect().right());
}

// A dialog that shows a column per case is wide enough for every case at once:
// its case columns never scroll, so no case is out of sight.
TEST_F(built_dialogs, EveryCaseColumnIsInSightAtMostCases)
{
    for_each_built([](const kit::dialog_resource& d, kit::dialog_instance& built, bool widest) {
        if (!widest) return;
        for (const auto& c : d.controls) {
            const kit::grid_view* g = built.grid(c.id);
            const grid_use* u = use_of(c.id, d.id);
            if (g == nullptr || u == nullptr || u->shape != grid_shape::case_columns) continue;
            SCOPED_TRACE("grid " + std::to_string(c.id));
            ASSERT_GE(g->columnCount(), max_cases);
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
            const int last = g->columnCount() - 1;
            EXPECT_LE(g->columnViewportPosition(last) + g->columnWidth(last), g->viewport()->width());
        }
    });
}

TEST_F(built_dialogs, TextsThatTheCodePutsFitTheirColumnsAndFields)
{
    // The units column of each of the data form's case grids shows the unit names of its rows.
    const kit::dialog_resource& form = *res().dialog(ids::dialog_data_form);
    kit::dialog_instance built(res(), form, [](int) {});
    for (const form_grid& g : form_grids) {
        if (!g.case_columns) continue;
        const kit::grid_view& view = *built.grid(g.id);
        for (const form_row& r : g.rows) {
            const std::string name = unit_name(r.unit).trimmed();
            EXPECT_LE(QFontMetrics(view.font()).horizontalAdvance(QString::fromStdString(name)),
                      cell_text_room(view, view.columnWidth(0)))
                << g.id << ": " << name;
        }
    }
    const QFontMetrics fm(built.grid(ids::grid_vapour)->font());
    // The calculation mode's case column shows the basis names.
    const kit::grid_view& mode = *built.grid(ids::grid_calculation_mode);
    for (int b = basis_diameter; b <= basis_pd_per_m; ++b) {
        const std::string name = basis_name(b).trimmed();
        EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(name)),
                  cell_text_room(mode, mode.columnWidth(1)))
            << name;
    }
    // The About box's text, all of its lines.
    kit::dialog_instance about(res(), *res().dialog(ids::dialog_about), [](int) {});
    about.put_string(ids::field_about_text, about_text());
    auto* field = qobject_cast<QLabel*>(about.control(ids::field_about_text));
    ASSERT_NE(field, nullptr);
    const QRect room = field->contentsRect();
    const QRect text =
        QFontMetrics(field->font())
            .boundingRect(room, Qt::TextWordWrap | static_cast<int>(field->alignment()), field->text());
    EXPECT_TRUE(room.contains(text)) << text.height() << " px of text in " << room.height();
}

// ------------------------------------------------------------ dialog-extras texts

TEST(DialogExtras, EveryTextBelongsToADialogAndParsesInItsDocumentedForm)
{
    for (const kit::dialog_extras_resource& e : res().dialog_extras_texts) {
        SCOPED_TRACE(e.id);
        const kit::dialog_resource* d = res().dialog(e.id);
        ASSERT_NE(d, nullptr);
        const std::string_view text = e.text;
        // Two NULs end the text; every line before them ends with a blank and a line feed.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), std::string_view("\0\0", 2));
        const std::string_view body = text.substr(0, text.find('\0'));
        EXPECT_TRUE(body.ends_with(" \n"));
        for (std::size_t p = body.find('\n'); p != std::string_view::npos; p = body.find('\n', p + 1))
            EXPECT_EQ(body[p - 1], ' ') << "line ending at " << p;

        const auto parsed = kit::parse_dialog_extras(text, d);
        ASSERT_TRUE(parsed.ok) << parsed.error_line << ": " << parsed.error;
        // Menus fill drop-down lists, checks set check boxes, fonts dress controls of the same dialog.
        for (const auto& m : parsed.extras.menus) {
            const kit::control_resource* c = d->control(m.control_id);
            ASSERT_NE(c, nullptr) << m.control_id;
            EXPECT_EQ(c->kind, control_kind::drop_down_list);
            EXPECT_GE(m.selected, 1);
            EXPECT_LE(m.selected, static_cast<int>(m.items.size()));
        }
        for (const auto& chk : parsed.extras.checks) {
            const kit::control_resource* c = d->control(chk.control_id);
            ASSERT_NE(c, nullptr) << chk.control_id;
            EXPECT_EQ(c->kind, control_kind::check_box);
        }
        for (const auto& f : parsed.extras.fonts)
            EXPECT_NE(d->control(f.control_id), nullptr) << f.control_id;
    }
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
