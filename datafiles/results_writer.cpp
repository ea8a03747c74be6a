#include "datafiles/results_writer.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>

#include "datafiles/case_file_writer.h"
#include "datafiles/fortran_io.h"
#include "fortran_text/editing.h"

namespace kyv {

namespace {

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Capacity parameter in the Strigle form: sqrt([N]), or -1 when [N] is not set.
double capacity_s(const case_record& c)
{
    return c.capacity_n >= 0.0 ? std::sqrt(c.capacity_n) : value_not_set;
}

std::string basis_text(int basis)
{
    switch (basis) {
    case basis_diameter:
        return "diameter  ";
    case basis_percent_flood:
        return "flood     ";
    case basis_pd_per_m:
        return "PD        ";
    default:
        return blanks(10);
    }
}

class table_writer {
  public:
    table_writer(const column_state& s, std::ostream& out)
        : s_(s), out_(out), n_(s.n_cases < 0 ? 0 : (s.n_cases > max_cases ? max_cases : s.n_cases))
    {
    }

    using cell_of = std::function<std::string(const case_record&)>;

    // One blank, the label, `before` ahead of the first cell, one cell per
    // case, then the unit.
    std::string row(std::string_view label, const cell_of& cell, std::string_view unit = {},
                    std::string_view before = {}) const
    {
        std::string line = " ";
        line += label;
        if (n_ > 0) line += before;
        for (int c = 1; c <= n_; ++c)
            line += cell(s_.case_at(c));
        line += unit;
        return line;
    }
    void write(std::string_view label, const cell_of& cell, std::string_view unit = {}) const
    {
        write_record(out_, row(label, cell, unit));
    }
    // A numeric cell: lead blanks, the field, trail blanks (23 characters).
    void number(std::string_view label, double (*value)(const case_record&), char kind, int w, int d,
                int lead, int trail, std::string_view unit) const
    {
        write(
            label,
            [&](const case_record& c) {
                const double x = value(c);
                return blanks(lead) + (kind == 'G' ? format_g(x, w, d) : format_f(x, w, d)) + blanks(trail);
            },
            unit);
    }
    // Packing texts: their first 22 characters after one blank.
    void packing(std::string_view label, int which) const
    {
        write_record(
            out_, row(
                      label,
                      [&](const case_record& c) {
                          return " " +
                                 packing_texts_of(s_, c)[static_cast<std::size_t>(which)].str().substr(0, 22);
                      },
                      {}, blanks(3)));
    }
    // The basis line ends with the last text: the blanks that would close its cell are not written.
    void basis(std::string_view label) const
    {
        std::string line = row(
            label, [](const case_record& c) { return blanks(2) + basis_text(c.basis) + blanks(11); }, {},
            blanks(2));
        if (n_ > 0) line.resize(line.size() - 11);
        write_record(out_, line);
    }
    void spacing() const { write_free(out_, {}); }

  private:
    const column_state& s_;
    std::ostream& out_;
    int n_;
};

void write_header(const column_state& s, std::ostream& out, clock_source clock)
{
    const std::string stamp = time_stamp(clock());
    write_free(out, {header_rule});
    write_free(out, {header_blank});
    write_free(out, {header_maker});
    write_free(out, {"!   KYV_tower         : results file" + blanks(14)});
    write_free(out, {"!   program version   : ", file_program_version});
    write_free(out, {"!   output created    : ", stamp});
    write_free(out, {header_blank});
    write_free(out, {header_rule});
    write_free(out, {});
    write_record(out, " Project name          = " + s.project_name.str());
    write_record(out, " Equipment Designation = " + s.equipment_designation.str());
    write_record(out, " Study title           = " + s.study_title.str());
    write_free(out, {});
    switch (s.method) {
    case method_gpdc:
        write_record(out, " Method                = GPDC");
        break;
    case method_billet_schultes:
        write_record(out, " Method                = Billet & Schultes");
        break;
    case method_kg_strigle:
        write_record(out, " Method                = KG-Strigle");
        break;
    default:
        break;
    }
    write_free(out, {});
}

void write_table(const column_state& s, std::ostream& out)
{
    const table_writer t(s, out);
    t.write("Case              : ", [](const case_record& c) { return blanks(3) + c.case_name.str(); });
    t.spacing();
    t.number(
        "Vapour mass rate  : ", [](const case_record& c) { return c.vapour_mass_rate * 3600.0; }, 'G', 14, 5,
        3, 6, "kg/hr");
    t.number(
        "Liquid mass rate  : ", [](const case_record& c) { return c.liquid_mass_rate * 3600.0; }, 'G', 14, 5,
        1, 8, "kg/hr");
    t.spacing();
    t.number(
        "Vapour density    : ", [](const case_record& c) { return c.vapour_density; }, 'F', 6, 3, 5, 12,
        "kg/m3");
    t.number(
        "Liquid density    : ", [](const case_record& c) { return c.liquid_density; }, 'F', 6, 1, 5, 12,
        "kg/m3");
    t.number(
        "Vapour viscosity  : ", [](const case_record& c) { return c.vapour_viscosity; }, 'F', 6, 4, 6, 11,
        "cP");
    t.number(
        "Liquid viscosity  : ", [](const case_record& c) { return c.liquid_viscosity; }, 'F', 7, 2, 3, 13,
        "cP");
    t.spacing();
    t.packing("Packing type      : ", 0);
    t.packing("Packing MOC       : ", 1);
    t.packing("Packing size      : ", 2);
    t.number(
        "bed height        : ", [](const case_record& c) { return c.bed_height; }, 'F', 6, 3, 6, 11, "m");
    t.spacing();
    t.basis("calculation basis : ");
    t.number(
        "diameter          : ", [](const case_record& c) { return c.diameter * 1000.0; }, 'F', 7, 1, 3, 13,
        "mm");
    t.number(
        "%flood            : ", [](const case_record& c) { return c.percent_flood; }, 'F', 6, 2, 5, 12, "%");
    t.number(
        "%load             : ", [](const case_record& c) { return c.percent_loading; }, 'F', 6, 2, 5, 12,
        "%");
    t.number(
        "PD                : ", [](const case_record& c) { return c.pd_per_m; }, 'F', 6, 3, 6, 11, "mbar/m");
    t.number(
        "Total PD          : ", [](const case_record& c) { return c.total_pd; }, 'F', 6, 3, 6, 11, "mbar");
    t.spacing();
    t.number(
        "Vapour mass flux  : ", [](const case_record& c) { return c.vapour_mass_flux; }, 'G', 14, 5, 3, 6,
        "kg/s/m2");
    t.number(
        "Liquid mass flux  : ", [](const case_record& c) { return c.liquid_mass_flux; }, 'G', 14, 5, 1, 8,
        "kg/s/m2");
    t.spacing();
    t.number(
        "Flow parameter    : ", [](const case_record& c) { return c.flow_parameter; }, 'G', 14, 5, 3, 6,
        " - ");
    t.number(
        "Capacity par. [N] : ", [](const case_record& c) { return c.capacity_n; }, 'G', 14, 5, 3, 6, " - ");
    t.number("Capacity par. [S] : ", capacity_s, 'G', 14, 5, 3, 6, " - ");
    t.spacing();
    write_free(out, {header_rule});
    t.spacing();
}

} // namespace

void write_results_file(const column_state& s, std::ostream& out, clock_source clock)
{
    write_header(s, out, clock);
    write_table(s, out);
}

std::string results_block_text(const column_state& s, clock_source clock)
{
    std::ostringstream out;
    write_results_file(s, out, clock);
    return out.str();
}

} // namespace kyv
