#include "datafiles/case_file_writer.h"

#include <sstream>
#include <string_view>

#include "datafiles/case_file_reader.h"
#include "datafiles/exact_fields.h"
#include "datafiles/fortran_io.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/units.h"
#include "fortran_text/editing.h"

namespace kyv {

namespace {

const std::string case_rule = "! " + std::string(54, '*');

// A formatted line: one blank, the label, then the value's field.
void write_field(std::ostream& out, std::string_view label, std::string_view field)
{
    std::string line = " ";
    line += label;
    line += field;
    write_record(out, line);
}

// Fixed-point field of stored x scale that widens instead of filling with
// asterisks, and takes the decimals that the value needs to read back exactly.
void write_fixed(std::ostream& out, std::string_view label, double stored, int w, int d, double scale = 1.0)
{
    write_field(out, label, format_f_exact(stored, scale, w, d));
}

// A mass rate in kg/hr under G12.5, with the digits it needs to read back exactly.
void write_mass_rate(std::ostream& out, std::string_view label, double kg_per_s)
{
    write_field(out, label, format_g_exact(kg_per_s, seconds_per_hour, 12, 5));
}

void write_header(const column_state& s, std::ostream& out, const std::string& stamp, bool marked)
{
    write_free(out, {header_rule});
    write_free(out, {header_blank});
    write_free(out, {header_maker});
    write_free(out, {"!   KYV_column : input data file" + std::string(11, ' ')});
    write_free(out, {"!   program version  = ", file_program_version});
    write_free(out, {header_blank});
    write_free(out, {"!   created : ", stamp});
    write_free(out, {header_blank});
    write_free(out, {header_rule});
    for (const char* text :
         {"!", "!   data for each case can be in any order", "!   data set started by 'case' keyword",
          "!   if any data is missing, then an arbitrary (default) value will be set",
          "!   input terminated by 'finish'", "!", "!  mass rates : kg/hr", "!  density    : kg/m3",
          "!  viscosity  : cP", "!  diameter   : mm", "!  flood      : %", "!  PD         : mbar/m",
          "!  bed height : m"})
        write_free(out, {text});
    if (marked) write_free(out, {latin1_mark_line});
    for (const char* text : {"!", "! project data", "!"})
        write_free(out, {text});
    write_field(out, "Project name          = ", s.project_name.str());
    write_field(out, "Equipment Designation = ", s.equipment_designation.str());
    write_field(out, "Study title           = ", s.study_title.str());
    write_free(out, {"!"});
    if (const method_row* m = row_of(s.method)) write_field(out, "method = ", m->words.file_word);
}

void write_case(const column_state& s, const case_record& c, std::ostream& out)
{
    const auto packing = packing_texts_of(s, c);
    write_free(out, {"!"});
    write_free(out, {case_rule});
    write_free(out, {"!"});
    write_field(out, "Case = ", c.case_name.str());
    write_free(out, {"!"});
    write_mass_rate(out, "Vapour mass rate = ", c.vapour_mass_rate);
    write_fixed(out, "Vapour density   = ", c.vapour_density, 6, 3);
    write_fixed(out, "Vapour viscosity = ", c.vapour_viscosity, 6, 3);
    write_free(out, {"!"});
    write_mass_rate(out, "Liquid mass rate = ", c.liquid_mass_rate);
    write_fixed(out, "Liquid density   = ", c.liquid_density, 6, 1);
    write_fixed(out, "Liquid viscosity = ", c.liquid_viscosity, 7, 2);
    write_free(out, {"!"});
    write_free(out, {"Packing type = ", packing[0].str()});
    write_free(out, {"Packing MOC  = ", packing[1].str()});
    write_free(out, {"Packing size = ", packing[2].str()});
    write_free(out, {"!"});
    if (const basis_words* w = words_of_basis(c.basis)) write_field(out, "basis      = ", w->file_word);
    write_fixed(out, "diameter   = ", c.diameter, 6, 0, mm_per_m);
    write_fixed(out, "%flood     = ", c.percent_flood, 6, 2);
    write_fixed(out, "PD         =  ", c.pd_per_m, 5, 2);
    write_free(out, {"!"});
    write_fixed(out, "bed height = ", c.bed_height, 6, 3);
    write_free(out, {"!"});
    write_free(out, {case_rule});
    write_free(out, {"!"});
}

} // namespace

std::array<fixed_text<25>, 3> packing_texts_of(const column_state& s, const case_record& c)
{
    if (const packing_record* p = s.packing(c.packing)) return {p->description, p->material, p->size};
    const fixed_text<25> none{"VOID"};
    return {none, none, none};
}

namespace {

std::string file_text(const column_state& s, const std::string& stamp, bool marked)
{
    std::ostringstream out;
    write_header(s, out, stamp, marked);
    for (int c = 1; c <= s.n_cases && c <= max_cases; ++c)
        write_case(s, s.case_at(c), out);
    write_free(out, {"finish "});
    return out.str();
}

} // namespace

void write_case_file(const column_state& s, std::ostream& out, clock_source clock)
{
    const std::string stamp = time_stamp(clock());
    std::string text = file_text(s, stamp, false);
    // Latin-1 texts whose bytes also form UTF-8 (a letter, then a symbol: "ß²")
    // would read back as other characters: the mark keeps the file Latin-1.
    if (read_as_utf8(text)) text = file_text(s, stamp, true);
    out << text;
}

std::string case_file_text(const column_state& s, clock_source clock)
{
    std::ostringstream out;
    write_case_file(s, out, clock);
    return out.str();
}

} // namespace kyv
