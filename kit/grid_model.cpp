#include "kit/grid_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fortran_text/editing.h"
#include "fortran_text/list_read.h"
#include "fortran_text/padded_text.h"

namespace kyv::kit {

namespace {

std::string trim_blanks(std::string_view s)
{
    return std::string(trim_trailing(trim_leading(s)));
}

// The number a text holds, when it holds nothing but one finite number. The
// list-directed read also takes "NaN" and "Inf", which no cell may hold.
bool parse_number(std::string_view text, double& value)
{
    const std::string_view t = trim_trailing(trim_leading(text));
    if (t.empty() || t.find_first_of(" ,/*") != std::string_view::npos) return false;
    double v = 0;
    if (read_real(t, v) != list_read_status::value || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// "U+000A (line break)": a control character as the user can read it.
std::string control_character_name(unsigned char c)
{
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    switch (c) {
    case '\t':
        return std::string(code) + " (tab)";
    case '\n':
    case '\r':
        return std::string(code) + " (line break)";
    default:
        return code;
    }
}

} // namespace

std::string default_number_text(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

namespace {

// "(Gw.dEe)" with one more exponent digit and one more column: the form that
// holds an exponent of three digits; empty for any other descriptor.
std::string wider_exponent(std::string_view descriptor)
{
    int w = 0;
    int d = 0;
    int e = 0;
    char close = 0;
    const std::string text(descriptor);
    if (std::sscanf(text.c_str(), "(G%d.%dE%d%c", &w, &d, &e, &close) != 4 || close != ')') return {};
    return "(G" + std::to_string(w + 1) + "." + std::to_string(d) + "E" + std::to_string(e + 1) + ")";
}

} // namespace

std::string number_text(double value, std::string_view descriptor)
{
    if (descriptor.empty()) return default_number_text(value);
    std::string t = trim_blanks(format_real(value, descriptor));
    // A value whose exponent the field cannot hold shows in the same form with a longer exponent, not as
    // asterisks.
    if (t.find('*') != std::string::npos) {
        const std::string wider = wider_exponent(descriptor);
        t = wider.empty() ? std::string() : trim_blanks(format_real(value, wider));
        if (t.find('*') != std::string::npos) t.clear();
    }
    return t.empty() ? default_number_text(value) : t;
}

grid_model::grid_model(const grid_definition& definition, std::vector<column_template> templates)
    : templates_(std::move(templates)), row_labels_(definition.row_labels),
      rows_(std::max(definition.rows, 0))
{
    std::vector<int> arrangement;
    for (int c = 1; c <= definition.columns; ++c)
        arrangement.push_back(std::min(c, static_cast<int>(templates_.size())));
    set_columns(arrangement);
}

grid_column grid_model::make_column(int template_column) const
{
    grid_column col;
    col.template_column = template_column;
    if (template_column >= 1 && template_column <= static_cast<int>(templates_.size()))
        col.tmpl = templates_[template_column - 1];
    col.label = col.tmpl.header;
    col.options = col.tmpl.menu_items;
    grid_cell blank;
    blank.state = col.tmpl.read_only ? 2 : 1;
    blank.checked = col.tmpl.initially_checked ? 1 : 0;
    if (col.tmpl.kind == column_kind::drop_down_list && !col.options.empty()) blank.option = 1;
    if (col.tmpl.kind == column_kind::double_edit || col.tmpl.kind == column_kind::real_edit)
        blank.text = default_number_text(0);
    col.cells.assign(static_cast<std::size_t>(rows_), blank);
    return col;
}

void grid_model::set_columns(const std::vector<int>& template_columns)
{
    std::vector<grid_column> next;
    next.reserve(template_columns.size());
    for (std::size_t i = 0; i < template_columns.size(); ++i) {
        if (i < columns_.size() && columns_[i].template_column == template_columns[i])
            next.push_back(std::move(columns_[i]));
        else
            next.push_back(make_column(template_columns[i]));
    }
    columns_ = std::move(next);
}

void grid_model::set_rows(int rows)
{
    rows_ = std::max(rows, 0);
    for (grid_column& col : columns_) {
        const grid_column fresh = make_column(col.template_column);
        col.cells.resize(static_cast<std::size_t>(rows_), fresh.cells.empty() ? grid_cell{} : fresh.cells[0]);
    }
}

bool grid_model::valid_column(int column) const
{
    return column >= 1 && column <= columns();
}

bool grid_model::valid(int column, int row) const
{
    return valid_column(column) && row >= 1 && row <= rows_;
}

bool grid_model::is_number_column(int column) const
{
    const column_kind k = columns_[column - 1].tmpl.kind;
    return k == column_kind::double_edit || k == column_kind::real_edit;
}

std::string grid_model::row_label(int row) const
{
    return row >= 1 && row <= static_cast<int>(row_labels_.size()) ? row_labels_[row - 1] : std::string();
}

void grid_model::set_row_label(int row, std::string_view text)
{
    if (row < 1) return;
    if (static_cast<int>(row_labels_.size()) < row) row_labels_.resize(static_cast<std::size_t>(row));
    row_labels_[row - 1] = std::string(trim_trailing(text));
}

void grid_model::put_string(int column, int row, std::string_view text)
{
    grid_cell& c = cell(column, row);
    c.text = std::string(trim_trailing(text));
    c.typed = false;
    if (is_number_column(column)) {
        double v = 0;
        if (parse_number(text, v)) c.value = v;
    }
    echo(column, row);
}

void grid_model::put_number(int column, int row, double value, std::string_view descriptor)
{
    grid_cell& c = cell(column, row);
    c.value = value;
    c.text = number_text(value, descriptor);
    c.typed = false;
    echo(column, row);
}

bool grid_model::takes_number(int column, std::string_view text) const
{
    double v = 0;
    if (!parse_number(text, v)) return false;
    // A single-precision cell cannot hold what lies beyond its range either.
    return columns_[column - 1].tmpl.kind != column_kind::real_edit || std::isfinite(static_cast<float>(v));
}

std::string grid_model::refusal(int column, int row, std::string_view text) const
{
    const grid_cell& kept = cell(column, row);
    if (!is_number_column(column)) {
        const auto at = std::find_if(text.begin(), text.end(), [](char ch) {
            return is_control_character(static_cast<unsigned char>(ch));
        });
        if (at == text.end()) return {};
        return "The control character " + control_character_name(static_cast<unsigned char>(*at)) +
               " cannot be stored in the files; the cell keeps \"" + kept.text + "\"";
    }
    if (takes_number(column, text)) return {};
    // "2,5" is a number written with a decimal comma, which the files cannot take.
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const char* reason = pointed != text && takes_number(column, pointed)
                             ? "Use a point as the decimal separator"
                             : "Not a finite number";
    return std::string(reason) + ": \"" + trim_blanks(text) + "\"; the cell keeps " + kept.text;
}

bool grid_model::enter_text(int column, int row, std::string_view text)
{
    grid_cell& c = cell(column, row);
    if (!refusal(column, row, text).empty()) return false;
    if (!is_number_column(column)) {
        std::string_view kept = trim_trailing(text);
        const int limit = columns_[column - 1].tmpl.text_limit;
        if (limit > 0 && kept.size() > static_cast<std::size_t>(limit)) kept = kept.substr(0, limit);
        c.text = std::string(kept);
        c.typed = true;
        echo(column, row);
        return true;
    }
    double v = 0;
    parse_number(text, v);
    if (columns_[column - 1].tmpl.kind == column_kind::real_edit) v = static_cast<float>(v);
    c.value = v;
    c.text = trim_blanks(text);
    c.typed = true;
    echo(column, row);
    return true;
}

void grid_model::follow_row(int row, int leader)
{
    if (row == leader || !valid(1, row) || !valid(1, leader)) return;
    // One step only: a leader follows no row and a follower leads none, so echoes never go round.
    const auto is_follower = [this](int r) {
        return std::ranges::any_of(follows_, [r](const std::pair<int, int>& f) { return f.first == r; });
    };
    if (is_follower(leader) || !followers(row).empty()) return;
    std::erase_if(follows_, [row](const std::pair<int, int>& f) { return f.first == row; });
    follows_.emplace_back(row, leader);
    for (int c = 1; c <= columns(); ++c) {
        cell(c, row).state = 2;
        echo(c, leader);
    }
}

std::vector<int> grid_model::followers(int row) const
{
    std::vector<int> rows;
    for (const auto& [follower, leader] : follows_)
        if (leader == row) rows.push_back(follower);
    return rows;
}

void grid_model::echo(int column, int row)
{
    for (const int f : followers(row)) {
        if (!valid(column, f)) continue;
        grid_cell& to = cell(column, f);
        const grid_cell& from = cell(column, row);
        to.text = from.text;
        to.value = from.value;
        to.typed = false;
    }
}

} // namespace kyv::kit
