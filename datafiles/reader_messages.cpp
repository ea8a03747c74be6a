#include "datafiles/reader_messages.h"

#include "datafiles/fortran_io.h"
#include "fortran_text/editing.h"
#include "fortran_text/padded_text.h"

namespace kyv {

namespace {

std::string see_file(std::string_view report_name)
{
    return "see file " + std::string(report_name);
}

} // namespace

namespace {

// The parts of a box around a line, in the boxes' UTF-8; the line with the
// characters it stands for.
class box_parts {
  public:
    explicit box_parts(const unread_line& line) : line_(line) {}
    std::string operator()(std::string_view part) const { return box_text(part); }
    std::string line() const { return shown_line(trim_leading(trim_trailing(line_.text)), line_.subs, true); }

  private:
    const unread_line& line_;
};

} // namespace

std::string read_error_text(std::string_view first_line, const unread_line& line,
                            std::string_view report_name, std::string_view last_line)
{
    const box_parts part(line);
    const std::string check = part("Check file \"" + std::string(report_name) + "\"");
    if (line.reason.empty())
        return join_lines(
            {part(first_line), "Read in error encountered ", part.line(), check, part(last_line)});
    return join_lines({part(first_line), "Read in error encountered ", part.line(), part(line.reason), check,
                       part(last_line)});
}

std::string text_refused_text(const unread_line& line)
{
    const box_parts part(line);
    return join_lines({"Text not taken from following line", part.line(), part(line.reason),
                       "Text not changed, input continued"});
}

std::string too_large_text(std::string_view last_line)
{
    return join_lines({"Data file not read", too_large_reason, last_line});
}

std::string number_cut_reason(std::size_t columns)
{
    return "The number is cut at column " + std::to_string(columns) + ", or lies beyond it";
}

void show_read_error(message_sink* sink, std::string_view title, std::string_view first_line,
                     const unread_line& line, std::string_view report_name, std::string_view last_line)
{
    if (sink != nullptr)
        inform(*sink, read_error_text(first_line, line, report_name, last_line), std::string(title));
}

std::string more_line_boxes_text(int more, std::string_view report_name)
{
    const std::string count = std::to_string(more) + (more == 1 ? " more line" : " more lines") +
                              " could not be read or not be understood";
    return join_lines({count, "All of them are listed in file " + std::string(report_name)});
}

std::string packing_no_valid_data_text(std::string_view description, int set_number,
                                       std::string_view report_name)
{
    const std::string which = box_text(description) + "; set no. " + format_i(set_number, 3);
    return join_lines({"Packing data : error found ", which, "No valid data found ", see_file(report_name)});
}

std::string packing_limit_text()
{
    return join_lines({"Reading in packing data ", "Limit on number of packings reached", rule_line,
                       "Packing read in terminated"});
}

std::string packing_fatal_first_line(std::string_view designation)
{
    return "Packing data for " + fixed_width(designation, 30);
}

std::string case_unknown_keyword_text(std::string_view line_start)
{
    return join_lines(
        {"Unrecognized keyword in following line", box_text(line_start), "Line ignored, input continued"});
}

std::string case_method_unknown_text()
{
    return join_lines({"Method not recognized ", "Defaulting to GPDC"});
}

std::string case_basis_unknown_text()
{
    return join_lines({"Calculation mode not recognized ", "Defaulting to Diameter basis"});
}

std::string case_none_found_text(std::string_view report_name)
{
    return join_lines(
        {"Case data : error found ", "No valid data found ", "Cases not changed", see_file(report_name)});
}

// The last case of a cut file may lack values that its file meant to give.
std::string case_file_cut_text(std::string_view report_name)
{
    return join_lines(
        {"Case data file not read to its end", "Last case read in may be incomplete", see_file(report_name)});
}

std::string case_limit_text(int max_cases)
{
    const std::string only = "Only the first " + std::to_string(max_cases) + " cases read in";
    return join_lines({"Reading in case data ", "Limit on number of cases reached", rule_line, only});
}

std::string case_packing_unknown_text(std::string_view case_name)
{
    const std::string which = "Case = " + box_text(case_name);
    return join_lines(
        {"Packing designation not recognized for", which, "Defaulting to 2\" metal Pall rings"});
}

} // namespace kyv
