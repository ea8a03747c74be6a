#include "app/packing_export.h"

#include <sstream>

#include "app/file_commands.h"
#include "datafiles/fortran_io.h"
#include "engine/packing_fields.h"
#include "fortran_text/editing.h"
#include "fortran_text/padded_text.h"

namespace kyv::app {

namespace {

// The field between two commas as a spreadsheet reads it: quoted, with its
// quotes doubled, when it holds a comma or a quote; else as it stands.
std::string csv_field(const std::string& field)
{
    if (field.find_first_of(",\"") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
} // namespace

std::string packing_csv_header()
{
    std::string header;
    for (const packing_field& f : packing_fields)
        header += (header.empty() ? "" : ", ") + std::string(f.csv.title);
    return header;
}

std::string packing_csv_line(const packing_record& p)
{
    // (2X, 3(A20, ' , '), 2(F6.1, ' , '), 3(F7.4, ' , '), F7.4) for the
    // packing fields' columns: each field runs from the comma before it (or
    // the line start) to the comma after, a blank either side of its edit.
    std::string line;
    for (const packing_field& f : packing_fields) {
        const bool first = &f == &packing_fields.front();
        const bool last = &f == &packing_fields.back();
        std::string cell;
        if (f.text != nullptr) {
            // A text longer than its column is written whole: cut, two packings would share a name.
            const fixed_text<25>& text = p.*f.text;
            const auto width = static_cast<std::size_t>(f.csv.width);
            const std::string whole = text.trimmed();
            cell = whole.size() > width ? whole : fixed_width(text.str(), width);
        } else {
            cell = format_f(p.*f.number, f.csv.width, f.csv.decimals);
        }
        line += (first ? "" : ",") + csv_field((first ? "  " : " ") + cell + (last ? "" : " "));
    }
    return line;
}

void write_packing_csv(std::ostream& out, const column_state& core)
{
    write_record(out, packing_csv_header());
    for (int p = 1; p <= core.n_packings; ++p)
        write_record(out, packing_csv_line(*core.packing(p)));
}

void export_packing_data(app_state& s, kit::window_kit& k)
{
    const auto name = select_file(k, choose_packing_csv_file, packing_csv_file_name, file_use::replace);
    if (!name) return;
    std::ostringstream text;
    write_packing_csv(text, s.core);
    save_text(s, k, *name, text.str(), save_mode::replace,
              [&](const std::string& reason) { report_open_error(k, *name, error_report_title, reason); });
}

} // namespace kyv::app
