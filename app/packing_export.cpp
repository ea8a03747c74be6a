#include "app/packing_export.h"

#include <fstream>

#include "app/file_commands.h"
#include "datafiles/fortran_io.h"
#include "fortran_text/editing.h"
#include "fortran_text/padded_text.h"

namespace kyv::app {

namespace {
constexpr const char* separator = " , ";
} // namespace

std::string packing_csv_line(const packing_record& p)
{
    // (2X, 3(A20, ' , '), 2(F6.1, ' , '), 3(F7.4, ' , '), F7.4)
    std::string line = "  ";
    for (const auto* text : {&p.description, &p.material, &p.size})
        line += fixed_width(text->str(), 20) + separator;
    line += format_f(p.packing_factor, 6, 1) + separator;
    line += format_f(p.surface_area, 6, 1) + separator;
    line += format_f(p.voidage, 7, 4) + separator;
    line += format_f(p.cs, 7, 4) + separator;
    line += format_f(p.cfl, 7, 4) + separator;
    line += format_f(p.cpo, 7, 4);
    return line;
}

void write_packing_csv(std::ostream& out, const column_state& core)
{
    write_record(out, packing_csv_header);
    for (int p = 1; p <= core.n_packings; ++p)
        write_record(out, packing_csv_line(*core.packing(p)));
}

void export_packing_data(app_state& s, kit::window_kit& k)
{
    s.file_name_buffer = packing_csv_file_name;
    if (select_file(s, k, "Packing data CSV file", 0, 1) != 0) return;
    std::ofstream unit;
    if (!open_for_writing(s, unit, std::ios::trunc)) {
        report_open_error(k, s.file_name_buffer, error_report_title);
        return;
    }
    write_packing_csv(unit, s.core);
}

} // namespace kyv::app
