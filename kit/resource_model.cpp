#include "kit/resource_model.h"

#include <algorithm>
#include <charconv>

namespace kyv::kit {

namespace {

template <class T, class Key, class Proj>
const T* find_by(const std::vector<T>& items, const Key& key, Proj proj)
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const T& t) { return proj(t) == key; });
    return it == items.end() ? nullptr : &*it;
}

std::string_view trim_trailing_blanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view skip_leading_blanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

// Splits off the next blank-separated field; empty when none is left.
std::string_view next_field(std::string_view& rest)
{
    rest = skip_leading_blanks(rest);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

bool to_int(std::string_view field, int& value)
{
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc{} && ptr == field.data() + field.size();
}

constexpr std::string_view section_names[] = {
    "[Ranges]",  "[Menus]",  "[Checks]",  "[Tabs]",      "[Grids]", "[Colours]", "[Trackbars]",
    "[Lengths]", "[Dialog]", "[Formats]", "[Treeviews]", "[Fonts]", "[Flags]",
};

constexpr std::size_t max_row_label = 50;

// Walks the lines of an extras text: LF ends a line, a CR before it is dropped,
// the text ends at its first NUL.
class line_reader {
  public:
    explicit line_reader(std::string_view text)
        : rest_(text.substr(0, std::min(text.find('\0'), text.size())))
    {
    }

    bool next(std::string_view& line)
    {
        if (rest_.empty()) return false;
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        line = rest_.substr(0, end);
        rest_.remove_prefix(end < rest_.size() ? end + 1 : end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    int number() const { return number_; }

  private:
    std::string_view rest_;
    int number_ = 0;
};

struct extras_parser {
    line_reader lines;
    const dialog_resource* dialog;
    extras_parse_result result;

    bool fail(std::string what)
    {
        result.ok = false;
        result.error_line = lines.number();
        result.error = std::move(what);
        return false;
    }

    // Reads the fields of a record into the given ints; false when one is missing or not a number.
    bool fields(std::string_view& rest, std::initializer_list<int*> out)
    {
        for (int* v : out) {
            const std::string_view f = next_field(rest);
            if (!to_int(f, *v)) return fail(f.empty() ? "missing field" : "not a number: " + std::string(f));
        }
        return true;
    }

    bool continuation(std::string_view& line, const char* what)
    {
        if (!lines.next(line)) return fail(std::string("text ends before ") + what);
        return true;
    }

    bool has_row_labels(int grid_id) const
    {
        if (dialog == nullptr) return true;
        const control_resource* c = dialog->control(grid_id);
        return c == nullptr || c->has(style_row_labels);
    }

    bool menus_record(std::string_view rest)
    {
        extras_menu m;
        int count = 0;
        if (!fields(rest, {&m.control_id, &count, &m.selected})) return false;
        if (count < 0) return fail("negative item count");
        for (int i = 0; i < count; ++i) {
            std::string_view item;
            if (!continuation(item, "the last menu item")) return false;
            m.items.emplace_back(trim_trailing_blanks(item));
        }
        result.extras.menus.push_back(std::move(m));
        return true;
    }

    bool checks_record(std::string_view rest)
    {
        extras_check c;
        if (!fields(rest, {&c.control_id, &c.state})) return false;
        result.extras.checks.push_back(c);
        return true;
    }

    bool grids_record(std::string_view rest)
    {
        grid_definition g;
        if (!fields(rest, {&g.grid_id, &g.columns, &g.rows, &g.template_id})) return false;
        if (g.rows < 0 || g.columns < 0) return fail("negative grid shape");
        if (has_row_labels(g.grid_id)) {
            std::string_view line;
            if (!continuation(line, "the row-label width")) return false;
            if (!fields(line, {&g.row_label_width})) return false;
            for (int r = 0; r < g.rows; ++r) {
                if (!continuation(line, "the last row label")) return false;
                g.row_labels.emplace_back(trim_trailing_blanks(line.substr(0, max_row_label)));
            }
        }
        result.extras.grids.push_back(std::move(g));
        return true;
    }

    bool fonts_record(std::string_view rest)
    {
        extras_font f;
        if (!fields(rest, {&f.control_id, &f.points})) return false;
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return fail("font face without its comma");
        f.face = std::string(trim_trailing_blanks(skip_leading_blanks(rest.substr(0, comma))));
        rest.remove_prefix(comma + 1);
        int italic = 0;
        if (!fields(rest, {&f.weight, &italic})) return false;
        f.italic = italic == 1;
        result.extras.fonts.push_back(std::move(f));
        return true;
    }

    bool record(std::string_view section, std::string_view line)
    {
        if (skip_leading_blanks(line).empty()) return true;
        if (section.empty()) return fail("record before any section");
        if (section == "[Menus]") return menus_record(line);
        if (section == "[Checks]") return checks_record(line);
        if (section == "[Grids]") return grids_record(line);
        if (section == "[Fonts]") return fonts_record(line);
        return true; // sections whose records the program has no use for
    }

    void run()
    {
        result.ok = true;
        std::string_view section;
        std::string_view line;
        while (lines.next(line)) {
            const auto name = std::find_if(std::begin(section_names), std::end(section_names),
                                           [&](std::string_view s) { return line.starts_with(s); });
            if (name != std::end(section_names)) {
                section = *name;
                result.extras.sections.emplace_back(section);
                continue;
            }
            if (!record(section, line)) return;
        }
    }
};

column_kind column_kind_of(control_kind kind)
{
    switch (kind) {
    case control_kind::double_edit:
        return column_kind::double_edit;
    case control_kind::real_edit:
        return column_kind::real_edit;
    case control_kind::drop_down_list:
        return column_kind::drop_down_list;
    case control_kind::check_box:
        return column_kind::check_box;
    default:
        return column_kind::edit;
    }
}

int mul_div_rounded(int value, int numerator, int denominator)
{
    const long long p = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(p >= 0 ? (p + half) / denominator : -((-p + half) / denominator));
}

} // namespace

const control_resource* dialog_resource::control(int control_id) const
{
    return find_by(controls, control_id, [](const control_resource& c) { return c.id; });
}

const grid_definition* dialog_extras::grid(int grid_id) const
{
    return find_by(grids, grid_id, [](const grid_definition& g) { return g.grid_id; });
}

const extras_menu* dialog_extras::menu(int control_id) const
{
    return find_by(menus, control_id, [](const extras_menu& m) { return m.control_id; });
}

const extras_check* dialog_extras::check(int control_id) const
{
    return find_by(checks, control_id, [](const extras_check& c) { return c.control_id; });
}

const extras_font* dialog_extras::font(int control_id) const
{
    return find_by(fonts, control_id, [](const extras_font& f) { return f.control_id; });
}

extras_parse_result parse_dialog_extras(std::string_view text, const dialog_resource* dialog)
{
    extras_parser parser{line_reader(text), dialog, {}};
    parser.run();
    return std::move(parser.result);
}

std::vector<column_template> column_templates_of(const dialog_resource& template_dialog,
                                                 const dialog_extras* template_extras)
{
    std::vector<column_template> columns;
    for (const control_resource& c : template_dialog.controls) {
        column_template col;
        col.control_id = c.id;
        col.kind = column_kind_of(c.kind);
        col.header = c.text;
        col.width = c.width;
        col.height = c.height;
        col.align = c.align;
        col.read_only = c.has(style_read_only);
        col.list_height = c.list_height;
        col.text_limit = c.text_limit;
        col.vertical_scroll = c.has(style_vertical_scroll);
        col.text_left = c.has(style_text_left);
        if (template_extras != nullptr) {
            if (const extras_menu* m = template_extras->menu(c.id)) {
                col.menu_items = m->items;
                if (m->selected >= 1 && m->selected <= static_cast<int>(m->items.size()))
                    col.header = m->items[static_cast<std::size_t>(m->selected - 1)];
            }
            if (const extras_check* k = template_extras->check(c.id)) col.initially_checked = k->state == 1;
        }
        columns.push_back(std::move(col));
    }
    return columns;
}

std::vector<popup_id_entry> decode_popup_ids(std::span<const std::uint16_t> words)
{
    std::vector<popup_id_entry> entries;
    std::size_t i = 0;
    while (i < words.size() && words[i] != 0) {
        popup_id_entry e;
        e.id = words[i++];
        while (i < words.size() && words[i] != 0)
            e.path.push_back(words[i++]);
        if (i == words.size()) break; // a record cut short is no record
        ++i;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<menu_status_text> decode_menu_status_texts(std::string_view bytes)
{
    std::vector<menu_status_text> texts;
    std::size_t i = 0;
    while (i + 2 <= bytes.size()) {
        const int id = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
        i += 2;
        if (id == 0) break;
        const std::size_t end = bytes.find('\0', i);
        if (end == std::string_view::npos) break; // a text without its NUL is cut short
        texts.push_back({id, std::string(bytes.substr(i, end - i))});
        i = end + 1;
    }
    return texts;
}

std::optional<toolbar_resource> decode_toolbar(int id, std::span<const std::uint16_t> words)
{
    if (words.size() < 2) return std::nullopt;
    toolbar_resource t;
    t.id = id;
    t.image_width = words[0];
    t.image_height = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == 0 && (i + 1 == words.size() || words[i + 1] == 0)) break;
        t.buttons.push_back(words[i]);
    }
    return t;
}

const menu_item* menu_item_at(const menu_resource& menu, std::span<const int> path)
{
    const std::vector<menu_item>* level = &menu.bar;
    const menu_item* item = nullptr;
    for (const int pos : path) {
        if (level == nullptr || pos < 1 || pos > static_cast<int>(level->size())) return nullptr;
        item = &(*level)[static_cast<std::size_t>(pos - 1)];
        level = item->kind == menu_item_kind::popup ? &item->items : nullptr;
    }
    return item;
}

int dialog_units_to_pixels_x(int units, int base_unit_x)
{
    return mul_div_rounded(units, base_unit_x, 4);
}

int dialog_units_to_pixels_y(int units, int base_unit_y)
{
    return mul_div_rounded(units, base_unit_y, 8);
}

const menu_resource* resource_set::menu(int id) const
{
    return find_by(menus, id, [](const menu_resource& m) { return m.id; });
}

const dialog_resource* resource_set::dialog(int id) const
{
    return find_by(dialogs, id, [](const dialog_resource& d) { return d.id; });
}

const image_resource* resource_set::bitmap(int id) const
{
    return find_by(bitmaps, id, [](const image_resource& b) { return b.id; });
}

const image_resource* resource_set::icon(std::string_view name) const
{
    return find_by(icons, name, [](const image_resource& i) { return std::string_view(i.name); });
}

const std::string* resource_set::string_text(int id) const
{
    const string_resource* s = find_by(strings, id, [](const string_resource& r) { return r.id; });
    return s == nullptr ? nullptr : &s->text;
}

std::string_view resource_set::extras_text(int dialog_id) const
{
    const dialog_extras_resource* e =
        find_by(dialog_extras_texts, dialog_id, [](const dialog_extras_resource& r) { return r.id; });
    return e == nullptr ? std::string_view{} : e->text;
}

std::vector<popup_id_entry> resource_set::popup_ids(int menu_id) const
{
    const popup_id_list_resource* p =
        find_by(popup_id_lists, menu_id, [](const popup_id_list_resource& r) { return r.id; });
    return p == nullptr ? std::vector<popup_id_entry>{} : decode_popup_ids(p->words);
}

std::vector<menu_status_text> resource_set::status_texts(int menu_id) const
{
    const menu_status_resource* s =
        find_by(menu_status_texts, menu_id, [](const menu_status_resource& r) { return r.id; });
    return s == nullptr ? std::vector<menu_status_text>{} : decode_menu_status_texts(s->bytes);
}

std::optional<toolbar_resource> resource_set::toolbar(int id) const
{
    const toolbar_definition_resource* t =
        find_by(toolbars, id, [](const toolbar_definition_resource& r) { return r.id; });
    if (t == nullptr) return std::nullopt;
    return decode_toolbar(id, t->words);
}

} // namespace kyv::kit
