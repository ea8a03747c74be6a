#include "datafiles/packing_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/fortran_io.h"
#include "datafiles/keyword_reader.h"
#include "datafiles/reader_messages.h"
#include "engine/methods.h"
#include "engine/packing_fields.h"
#include "fortran_text/editing.h"
#include "fortran_text/list_read.h"
#include "fortran_text/padded_text.h"

namespace kyv {

namespace {

// The keywords after those of the packing fields: the file's end, and two
// that are accepted and change nothing.
enum closing_keyword : int { kw_finish, kw_version, kw_version_date };
constexpr std::array<std::string_view, 3> closing_keywords{"FINISH", "VERSION", "VERSION DATE"};

constexpr bool no_field_keyword_closes()
{
    for (const packing_field& f : packing_fields)
        for (const std::string_view k : closing_keywords)
            if (f.keyword == k) return false;
    return true;
}
static_assert(no_field_keyword_closes(), "a packing field's keyword is not one that closes the file");

// The fields' keywords in the table's order, then the closing keywords.
const std::vector<std::string> packing_keywords = [] {
    std::vector<std::string> keywords;
    for (const packing_field& f : packing_fields)
        keywords.emplace_back(f.keyword);
    for (const std::string_view k : closing_keywords)
        keywords.emplace_back(k);
    return keywords;
}();

// The field that keyword number k (from 1) sets; nullptr for a closing keyword.
const packing_field* field_of_keyword(int k)
{
    return k >= 1 && k <= static_cast<int>(packing_fields.size())
               ? &packing_fields[static_cast<std::size_t>(k - 1)]
               : nullptr;
}

// The closing keyword of keyword number k, which field_of_keyword gives none.
closing_keyword closing_of_keyword(int k)
{
    return static_cast<closing_keyword>(k - 1 - static_cast<int>(packing_fields.size()));
}

void write_header(std::ostream* report)
{
    if (report == nullptr) return;
    const std::string stars(52, '*');
    write_free(*report, {stars});
    write_free(*report, {"*        Column packing data : input checking       *"});
    write_free(*report, {stars});
    write_free(*report, {"    "});
}

// The "Fatal error" box of a line that cannot be read, naming the packing being read, if any.
void show_packing_read_error(const column_state& s, const packing_record* p, const unread_line& line)
{
    // Before the first packing the texts are empty.
    packing_record none;
    for (const packing_field& f : packing_fields)
        if (f.text != nullptr) none.*f.text = "";
    const std::string first = packing_fatal_first_line(packing_designation(p != nullptr ? *p : none));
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
        const packing_field* field = field_of_keyword(kl.keyword);
        if (field == nullptr) {
            // FINISH ends the file; VERSION and VERSION DATE change nothing.
            if (closing_of_keyword(kl.keyword) == kw_finish) reading = false;
        } else if (field == &packing_fields.front()) {
            if (count == max_packings) {
                if (s.messages != nullptr)
                    inform(*s.messages, packing_limit_text(), std::string(warning_title));
                reading = false;
                continue;
            }
            ++count;
            current = &s.packing_slot(count);
            *current = packing_template;
            if (text_taken(s, kl)) assign_left_adjusted(current->*field->text, value);
        } else if (field->text != nullptr) {
            if (current != nullptr && text_taken(s, kl)) assign_left_adjusted(current->*field->text, value);
        } else {
            // Before the first packing the number is still read, then dropped.
            double dropped = 0.0;
            double x = 0.0;
            const number_read r = read_number_value(kl, x);
            if (is_read_error(r.status)) {
                show_packing_read_error(s, current, {kl.line, r.reason, kl.subs});
                return packing_file_status::fatal_read_error;
            }
            if (r.status == list_read_status::value)
                (current != nullptr ? current->*field->number : dropped) = x;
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
