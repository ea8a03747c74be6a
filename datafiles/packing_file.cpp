#include "datafiles/packing_file.h"

#include <algorithm>
#include <array>

#include "datafiles/fortran_io.h"
#include "datafiles/keyword_reader.h"
#include "datafiles/reader_messages.h"
#include "engine/methods.h"
#include "fortran_text/editing.h"
#include "fortran_text/list_read.h"
#include "fortran_text/padded_text.h"

namespace kyv {

namespace {

enum packing_keyword : int {
    kw_name = 1,
    kw_moc,
    kw_size,
    kw_packing_factor,
    kw_surface_area,
    kw_voidage,
    kw_cs,
    kw_cfl,
    kw_cpo,
    kw_finish,
    kw_version,
    kw_version_date,
};

const std::array<std::string, 12> packing_keywords{
    "NAME", "MOC", "SIZE", "PACKING FACTOR", "SURFACE AREA", "VOIDAGE",
    "CS",   "CFL", "CPO",  "FINISH",         "VERSION",      "VERSION DATE",
};

void write_header(std::ostream* report)
{
    if (report == nullptr) return;
    const std::string stars(52, '*');
    write_free(*report, {stars});
    write_free(*report, {"*        Column packing data : input checking       *"});
    write_free(*report, {stars});
    write_free(*report, {"    "});
}

// The field of packing p that a number keyword sets.
double& number_field(packing_record& p, int keyword)
{
    switch (keyword) {
    case kw_packing_factor:
        return p.packing_factor;
    case kw_surface_area:
        return p.surface_area;
    case kw_voidage:
        return p.voidage;
    case kw_cs:
        return p.cs;
    case kw_cfl:
        return p.cfl;
    default:
        return p.cpo;
    }
}

// The "Fatal error" box of a line that cannot be read, naming the packing being read, if any.
void show_packing_read_error(const column_state& s, const packing_record* p, const unread_line& line)
{
    const std::string first =
        p == nullptr
            ? packing_fatal_first_line({}, {}, {})
            : packing_fatal_first_line(p->description.trimmed(), p->material.trimmed(), p->size.trimmed());
    show_read_error(s.messages, fatal_error_title, first, line, packing_report_file_name);
}

// A text that Latin-1 cannot hold is refused alone: the box, and the text
// keeps its value while reading goes on.
bool text_taken(const column_state& s, const keyword_line& kl)
{
    if (!value_beyond_latin1(kl)) return true;
    if (s.messages != nullptr)
        inform(*s.messages, text_refused_text({kl.line, not_latin1_reason, kl.subs}),
               std::string(warning_title));
    return false;
}

} // namespace

packing_file_status read_packing_file(column_state& s, std::istream& file, std::ostream* report,
                                      std::uintmax_t limit)
{
    write_header(report);
    text_reader data(file, limit);
    int count = 0;
    packing_record* current = nullptr;
    bool reading = true;
    while (reading) {
        const keyword_line kl = read_keyword_line(packing_keywords, data, report, true, '=',
                                                  keyword_line_length, keyword_match::exact);
        if (kl.status == keyword_status::no_keyword) return packing_file_status::unknown_keyword;
        if (reading_stopped(kl) && data.too_large()) {
            if (s.messages != nullptr)
                inform(*s.messages, too_large_text(execution_terminated), std::string(fatal_error_title));
            return packing_file_status::fatal_read_error;
        }
        if (reading_stopped(kl)) return packing_file_status::ended_early;
        const std::string_view value = value_text(kl);
        switch (kl.keyword) {
        case kw_name:
            if (count == max_packings) {
                if (s.messages != nullptr)
                    inform(*s.messages, packing_limit_text(), std::string(warning_title));
                reading = false;
                break;
            }
            ++count;
            current = &s.packing_slot(count);
            *current = packing_template;
            if (text_taken(s, kl)) assign_left_adjusted(current->description, value);
            break;
        case kw_moc:
            if (current != nullptr && text_taken(s, kl)) assign_left_adjusted(current->material, value);
            break;
        case kw_size:
            if (current != nullptr && text_taken(s, kl)) assign_left_adjusted(current->size, value);
            break;
        case kw_packing_factor:
        case kw_surface_area:
        case kw_voidage:
        case kw_cs:
        case kw_cfl:
        case kw_cpo: {
            // Before the first NAME the number is still read, then dropped.
            double dropped = 0.0;
            double x = 0.0;
            const number_read r = read_number_value(kl, x);
            if (is_read_error(r.status)) {
                show_packing_read_error(s, current, {kl.line, r.reason, kl.subs});
                return packing_file_status::fatal_read_error;
            }
            if (r.status == list_read_status::value)
                (current != nullptr ? number_field(*current, kl.keyword) : dropped) = x;
            break;
        }
        case kw_finish:
            reading = false;
            break;
        default:
            break; // VERSION, VERSION DATE
        }
    }

    s.n_packings = count;
    for (int k = 1; k <= count; ++k) {
        packing_record& p = s.packing_slot(k);
        set_usable_flags(p);
        const bool usable = std::any_of(method_table.begin(), method_table.end(),
                                        [&](const method_row& m) { return p.usable_by(m.method); });
        if (!usable && s.messages != nullptr)
            inform(*s.messages, packing_no_valid_data_text(p.description.str(), k, packing_report_file_name),
                   std::string(warning_title));
    }
    return packing_file_status::finished;
}

packing_file_status read_packing_text(column_state& s, const std::string& data_text, std::string& report_text)
{
    return read_with_report_text(data_text, report_text, [&](std::istream& data, std::ostream* report) {
        return read_packing_file(s, data, report);
    });
}

} // namespace kyv
