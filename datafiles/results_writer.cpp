#include "datafiles/results_writer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string_view>

#include "datafiles/case_file_writer.h"
#include "datafiles/fortran_io.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/units.h"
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
    return capacity_root(c.capacity_n);
}

// The basis word in its 10-column field; blanks for a basis that has none.
std::string basis_text(int basis)
{
    const basis_words* w = words_of_basis(basis);
    return fixed_width(w != nullptr ? w->file_word : std::string_view{}, 10);
}

// One line of the results table.
struct table_row {
    enum class kind { names, gap, number, packing, basis, rule };
    // Fw.d or Gw.d editing of a number.
    struct edit {
        char kind;
        int w;
        int d;
    };
    // Blanks around a number's field; with it they fill the 23 columns of a case.
    struct blanks_around {
        int lead;
        int trail;
    };

    kind what = kind::number;
    std::string_view label = {};
    double (*value)(const case_record&) = nullptr; // number rows
    edit field = {};                               // number rows
    blanks_around pad = {};                        // number rows
    std::string_view unit = {};                    // number rows
    int packing_text = 0;                          // packing rows: 0 type, 1 material, 2 size
};

constexpr table_row::edit g14_5{'G', 14, 5};
constexpr table_row gap{.what = table_row::kind::gap};

const std::array<table_row, 31> result_rows{{
    {.what = table_row::kind::names, .label = "Case              : "},
    gap,
    {.label = "Vapour mass rate  : ",
     .value = [](const case_record& c) { return c.vapour_mass_rate * seconds_per_hour; },
     .field = g14_5,
     .pad = {3, 6},
     .unit = "kg/hr"},
    {.label = "Liquid mass rate  : ",
     .value = [](const case_record& c) { return c.liquid_mass_rate * seconds_per_hour; },
     .field = g14_5,
     .pad = {1, 8},
     .unit = "kg/hr"},
    gap,
    {.label = "Vapour density    : ",
     .value = [](const case_record& c) { return c.vapour_density; },
     .field = {'F', 6, 3},
     .pad = {5, 12},
     .unit = "kg/m3"},
    {.label = "Liquid density    : ",
     .value = [](const case_record& c) { return c.liquid_density; },
     .field = {'F', 6, 1},
     .pad = {5, 12},
     .unit = "kg/m3"},
    {.label = "Vapour viscosity  : ",
     .value = [](const case_record& c) { return c.vapour_viscosity; },
     .field = {'F', 6, 4},
     .pad = {6, 11},
     .unit = "cP"},
    {.label = "Liquid viscosity  : ",
     .value = [](const case_record& c) { return c.liquid_viscosity; },
     .field = {'F', 7, 2},
     .pad = {3, 13},
     .unit = "cP"},
    gap,
    {.what = table_row::kind::packing, .label = "Packing type      : ", .packing_text = 0},
    {.what = table_row::kind::packing, .label = "Packing MOC       : ", .packing_text = 1},
    {.what = table_row::kind::packing, .label = "Packing size      : ", .packing_text = 2},
    {.label = "bed height        : ",
     .value = [](const case_record& c) { return c.bed_height; },
     .field = {'F', 6, 3},
     .pad = {6, 11},
     .unit = "m"},
    gap,
    {.what = table_row::kind::basis, .label = "calculation basis : "},
    {.label = "diameter          : ",
     .value = [](const case_record& c) { return c.diameter * mm_per_m; },
     .field = {'F', 7, 1},
     .pad = {3, 13},
     .unit = "mm"},
    {.label = "%flood            : ",
     .value = [](const case_record& c) { return c.percent_flood; },
     .field = {'F', 6, 2},
     .pad = {5, 12},
     .unit = "%"},
    {.label = "%load             : ",
     .value = [](const case_record& c) { return c.percent_loading; },
     .field = {'F', 6, 2},
     .pad = {5, 12},
     .unit = "%"},
    {.label = "PD                : ",
     .value = [](const case_record& c) { return c.pd_per_m; },
     .field = {'F', 6, 3},
     .pad = {6, 11},
     .unit = "mbar/m"},
    {.label = "Total PD          : ",
     .value = [](const case_record& c) { return c.total_pd; },
     .field = {'F', 6, 3},
     .pad = {6, 11},
     .unit = "mbar"},
    gap,
    {.label = "Vapour mass flux  : ",
     .value = [](const case_record& c) { return c.vapour_mass_flux; },
     .field = g14_5,
     .pad = {3, 6},
     .unit = "kg/s/m2"},
    {.label = "Liquid mass flux  : ",
     .value = [](const case_record& c) { return c.liquid_mass_flux; },
     .field = g14_5,
     .pad = {1, 8},
     .unit = "kg/s/m2"},
    gap,
    {.label = "Flow parameter    : ",
     .value = [](const case_record& c) { return c.flow_parameter; },
     .field = g14_5,
     .pad = {3, 6},
     .unit = " - "},
    {.label = "Capacity par. [N] : ",
     .value = [](const case_record& c) { return c.capacity_n; },
     .field = g14_5,
     .pad = {3, 6},
     .unit = " - "},
    {.label = "Capacity par. [S] : ", .value = capacity_s, .field = g14_5, .pad = {3, 6}, .unit = " - "},
    gap,
    {.what = table_row::kind::rule},
    gap,
}};

class table_writer {
  public:
    table_writer(const column_state& s, std::ostream& out)
        : s_(s), out_(out), n_(s.n_cases < 0 ? 0 : (s.n_cases > max_cases ? max_cases : s.n_cases))
    {
    }

    void write(const table_row& r) const
    {
        switch (r.what) {
        case table_row::kind::names:
            write_record(out_,
                         line(r.label, [](const case_record& c) { return blanks(3) + c.case_name.str(); }));
            break;
        case table_row::kind::gap:
            write_free(out_, {});
            break;
        case table_row::kind::number:
            write_record(out_,
                         line(
                             r.label,
                             [&](const case_record& c) {
                                 // A value that is not a number is written as not set; one
                                 // too wide for its F field gives up decimals, not its digits.
                                 const double x = finite_or_not_set(r.value(c));
                                 const std::string field = r.field.kind == 'G'
                                                               ? format_g(x, r.field.w, r.field.d)
                                                               : format_f_within(x, r.field.w, r.field.d);
                                 // A field that had to widen takes its room from the blanks before it.
                                 const int wider = static_cast<int>(field.size()) - r.field.w;
                                 return blanks(std::max(r.pad.lead - wider, 0)) + field + blanks(r.pad.trail);
                             },
                             r.unit));
            break;
        case table_row::kind::packing:
            // Packing texts: their first 22 characters after one blank.
            write_record(
                out_,
                line(
                    r.label,
                    [&](const case_record& c) {
                        return " " +
                               packing_texts_of(s_, c)[static_cast<std::size_t>(r.packing_text)].str().substr(
                                   0, 22);
                    },
                    {}, blanks(3)));
            break;
        case table_row::kind::basis: {
            // The basis line ends with the last text: the blanks that would close its cell are not written.
            std::string text = line(
                r.label, [](const case_record& c) { return blanks(2) + basis_text(c.basis) + blanks(11); },
                {}, blanks(2));
            if (n_ > 0) text.resize(text.size() - 11);
            write_record(out_, text);
            break;
        }
        case table_row::kind::rule:
            write_free(out_, {header_rule});
            break;
        }
    }

  private:
    using cell_of = std::function<std::string(const case_record&)>;

    // One blank, the label, `before` ahead of the first cell, one cell per
    // case, then the unit.
    std::string line(std::string_view label, const cell_of& cell, std::string_view unit = {},
                     std::string_view before = {}) const
    {
        std::string text = " ";
        text += label;
        if (n_ > 0) text += before;
        for (int c = 1; c <= n_; ++c)
            text += cell(s_.case_at(c));
        text += unit;
        return text;
    }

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
    if (const method_row* m = row_of(s.method))
        write_record(out, " Method                = " + std::string(m->words.file_word));
    write_free(out, {});
}

void write_table(const column_state& s, std::ostream& out)
{
    const table_writer t(s, out);
    for (const table_row& r : result_rows)
        t.write(r);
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
