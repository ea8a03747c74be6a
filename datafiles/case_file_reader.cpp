#include "datafiles/case_file_reader.h"

#include <array>
#include <string_view>

#include "datafiles/fortran_io.h"
#include "datafiles/keyword_reader.h"
#include "datafiles/reader_messages.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/units.h"
#include "fortran_text/list_read.h"
#include "fortran_text/padded_text.h"

namespace kyv {

namespace {

// Prefix matching: a key matches the keyword it begins with, so the long
// labels of saved files ("Vapour mass rate = ") find their keywords.
const std::array<std::string, 20> case_keywords{
    "PROJECT",    "EQUIPMENT",   "STUDY",      "METHOD",     "CASE",         "VAPOUR MASS", "VAPOUR DEN",
    "VAPOUR VIS", "LIQUID MASS", "LIQUID DEN", "LIQUID VIS", "PACKING TYPE", "PACKING MOC", "PACKING SIZE",
    "BASIS",      "DIAMETER",    "%FLOOD",     "PD",         "BED HEIGHT",   "FINISH"};

enum case_keyword : int {
    kw_project = 1,
    kw_equipment,
    kw_study,
    kw_method,
    kw_case,
    kw_vapour_mass,
    kw_vapour_density,
    kw_vapour_viscosity,
    kw_liquid_mass,
    kw_liquid_density,
    kw_liquid_viscosity,
    kw_packing_type,
    kw_packing_moc,
    kw_packing_size,
    kw_basis,
    kw_diameter,
    kw_percent_flood,
    kw_pd,
    kw_bed_height,
    kw_finish,
};

// The number keywords: the field of the current case and the divisor from
// the file's unit (kg/hr, mm) to the stored one.
struct number_field {
    int keyword;
    double case_record::*field;
    double scale;
};
const std::array<number_field, 10> number_fields{{
    {kw_vapour_mass, &case_record::vapour_mass_rate, seconds_per_hour},
    {kw_vapour_density, &case_record::vapour_density, 1.0},
    {kw_vapour_viscosity, &case_record::vapour_viscosity, 1.0},
    {kw_liquid_mass, &case_record::liquid_mass_rate, seconds_per_hour},
    {kw_liquid_density, &case_record::liquid_density, 1.0},
    {kw_liquid_viscosity, &case_record::liquid_viscosity, 1.0},
    {kw_diameter, &case_record::diameter, mm_per_m},
    {kw_percent_flood, &case_record::percent_flood, 1.0},
    {kw_pd, &case_record::pd_per_m, 1.0},
    {kw_bed_height, &case_record::bed_height, 1.0},
}};

const number_field* number_field_of(int keyword)
{
    for (const number_field& f : number_fields)
        if (f.keyword == keyword) return &f;
    return nullptr;
}

// Type, material and size as the file names them, per case 1..4.
using packing_names = std::array<std::array<fixed_text<25>, 3>, max_cases + 1>;

void warn(const column_state& s, std::string text)
{
    if (s.messages) inform(*s.messages, std::move(text), std::string(warning_title));
}

// The boxes of single lines (an unknown keyword, method or basis): the first
// few are shown, the rest only counted, so that a file that is no case file
// does not give a box per line.
class line_boxes {
  public:
    explicit line_boxes(const column_state& s) : s_(s) {}
    void warn(std::string text)
    {
        if (shown_ < max_line_boxes) {
            ++shown_;
            kyv::warn(s_, std::move(text));
        } else {
            ++more_;
        }
    }
    // Once the lines are read: the one box for the lines not shown.
    void finish()
    {
        if (more_ > 0) kyv::warn(s_, more_line_boxes_text(more_, case_report_file_name));
        more_ = 0;
    }

  private:
    const column_state& s_;
    int shown_ = 0;
    int more_ = 0;
};

void write_report_header(std::ostream* report)
{
    if (!report) return;
    write_free(*report, {std::string(52, '*')});
    write_free(*report, {"*             Case data : input checking           *"});
    write_free(*report, {std::string(52, '*')});
    write_free(*report, {"    "});
}

// The first n characters of a word value, left-adjusted and upper-cased.
std::string word_start(std::string_view value, std::size_t n)
{
    return upper_case(left_adjust(value), keyword_width).substr(0, n);
}

rating_method method_of(line_boxes& boxes, std::string_view value)
{
    const std::string w = word_start(value, 3);
    for (const method_row& m : method_table)
        if (w == m.words.read_key || (!m.words.old_read_key.empty() && w == m.words.old_read_key))
            return m.method;
    boxes.warn(case_method_unknown_text());
    return rating_method::gpdc;
}

int basis_of(line_boxes& boxes, std::string_view value)
{
    const std::string w = word_start(value, 2);
    for (const basis_words& b : basis_word_table)
        if (w == b.read_key) return b.basis;
    boxes.warn(case_basis_unknown_text());
    return basis_diameter;
}

// A file without a case leaves the form's cases alone: an empty or wrong
// file would otherwise wipe out unsaved work.
case_read_outcome no_case_found(const column_state& s)
{
    warn(s, case_none_found_text(case_report_file_name));
    return case_read_outcome::no_case;
}

// The box of a line that cannot be read; the caller then leaves the form as it was.
void show_case_read_error(const column_state& s, const case_record& current, const unread_line& line)
{
    // Before the first "CASE" the values are the project's, for the template.
    const std::string first = s.n_cases == 0
                                  ? std::string(case_fatal_project_line)
                                  : std::string(case_fatal_first_line) + current.case_name.trimmed();
    show_read_error(s.messages, data_input_error_title, first, line, case_report_file_name,
                    case_fatal_last_line);
}

// Reads a number into field, divided by scale into the stored unit; a value
// text without a number leaves the field as it was. False on a read error,
// after its box.
bool read_number(const column_state& s, const keyword_line& kl, const case_record& current, double& field,
                 double scale)
{
    double x = 0.0;
    const number_read r = read_number_value(kl, x);
    if (is_read_error(r.status)) {
        show_case_read_error(s, current, {kl.line, r.reason, kl.subs});
        return false;
    }
    if (r.status == list_read_status::value) field = x / scale;
    return true;
}

// A text that Latin-1 cannot hold is refused alone: the box, and the text
// keeps its value while reading goes on.
bool text_taken(line_boxes& boxes, const keyword_line& kl)
{
    if (!value_beyond_latin1(kl)) return true;
    boxes.warn(text_refused_text({kl.line, not_latin1_reason, kl.subs}));
    return false;
}

// Each case takes the first packing whose three texts equal its own, or the
// default packing after a warning.
void find_packings(column_state& s, const packing_names& names)
{
    for (int c = 1; c <= s.n_cases; ++c) {
        case_record& rec = s.case_at(c);
        rec.packing = default_packing;
        if (s.n_packings <= 0) continue;
        const auto& want = names[static_cast<std::size_t>(c)];
        bool found = false;
        for (int k = 1; k <= s.n_packings && !found; ++k) {
            const packing_record& p = *s.packing(k);
            if (p.description == want[0] && p.material == want[1] && p.size == want[2]) {
                rec.packing = k;
                found = true;
            }
        }
        if (!found) warn(s, case_packing_unknown_text(rec.case_name.str()));
    }
}

// Reads the whole file into s, which the caller throws away on a fatal outcome.
case_read_outcome read_into(column_state& s, std::istream& file, std::ostream* report, std::uintmax_t limit)
{
    write_report_header(report);
    text_reader data(file, limit);
    s.n_cases = 0;
    packing_names names{};
    line_boxes boxes(s);

    for (;;) {
        const keyword_line kl = read_keyword_line(case_keywords, data, report, true, '=', case_line_length,
                                                  keyword_match::prefix);
        if (kl.status == keyword_status::no_keyword) {
            boxes.warn(case_unknown_keyword_text(std::string_view(kl.line).substr(0, 20)));
            continue;
        }
        case_record& current = s.case_at(s.n_cases); // the template before the first "CASE"
        if (reading_stopped(kl)) {
            boxes.finish();
            if (data.too_large()) {
                if (s.messages)
                    inform(*s.messages, too_large_text(case_fatal_last_line), data_input_error_title);
                return case_read_outcome::fatal;
            }
            if (s.n_cases == 0) return no_case_found(s);
            warn(s, case_file_cut_text(case_report_file_name));
            // Cases read so far keep the packings their files name, as at "FINISH".
            find_packings(s, names);
            return case_read_outcome::ended_early;
        }
        const std::string_view value = value_text(kl);
        if (const number_field* f = number_field_of(kl.keyword)) {
            if (!read_number(s, kl, current, current.*(f->field), f->scale)) {
                boxes.finish();
                return case_read_outcome::fatal;
            }
            continue;
        }
        switch (kl.keyword) {
        case kw_project:
            if (text_taken(boxes, kl)) assign_left_adjusted(s.project_name, value);
            break;
        case kw_equipment:
            if (text_taken(boxes, kl)) assign_left_adjusted(s.equipment_designation, value);
            break;
        case kw_study:
            if (text_taken(boxes, kl)) assign_left_adjusted(s.study_title, value);
            break;
        case kw_method:
            s.method = method_of(boxes, value);
            break;
        case kw_case: {
            if (s.n_cases == max_cases) {
                boxes.finish();
                warn(s, case_limit_text(max_cases));
                find_packings(s, names);
                return case_read_outcome::finished;
            }
            ++s.n_cases;
            case_record& rec = s.case_at(s.n_cases);
            rec = s.case_at(0);
            names[static_cast<std::size_t>(s.n_cases)].fill(fixed_text<25>{"VOID"});
            // Left-adjusted, so that a name survives any number of saves and reads.
            if (text_taken(boxes, kl)) assign_left_adjusted(rec.case_name, value);
            break;
        }
        case kw_packing_type:
        case kw_packing_moc:
        case kw_packing_size:
            if (s.n_cases >= 1 && text_taken(boxes, kl))
                assign_left_adjusted(names[static_cast<std::size_t>(s.n_cases)]
                                          [static_cast<std::size_t>(kl.keyword - kw_packing_type)],
                                     value);
            break;
        case kw_basis:
            current.basis = basis_of(boxes, value);
            break;
        case kw_finish:
            boxes.finish();
            if (s.n_cases == 0) return no_case_found(s);
            find_packings(s, names);
            return case_read_outcome::finished;
        default:
            break;
        }
    }
}

} // namespace

case_read_outcome read_case_file(column_state& s, std::istream& data, std::ostream* report,
                                 std::uintmax_t limit)
{
    column_state work = s;
    const case_read_outcome outcome = read_into(work, data, report, limit);
    if (outcome == case_read_outcome::fatal) return outcome;
    s.project_name = work.project_name;
    s.equipment_designation = work.equipment_designation;
    s.study_title = work.study_title;
    s.method = work.method;
    s.case_at(0) = work.case_at(0);
    if (outcome == case_read_outcome::no_case) return outcome;
    s.case_table = work.case_table;
    s.n_cases = work.n_cases;
    return outcome;
}

case_read_outcome read_case_text(column_state& s, const std::string& data_text, std::string& report_text)
{
    return read_with_report_text(data_text, report_text, [&](std::istream& data, std::ostream* report) {
        return read_case_file(s, data, report);
    });
}

} // namespace kyv
