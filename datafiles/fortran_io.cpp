#include "datafiles/fortran_io.h"

#include "fortran_text/editing.h"

namespace kyv {

line_read_result read_text_line(std::istream& in, std::string& line)
{
    line.clear();
    if (in.bad()) return {line_read_status::error, iostat_read_error};
    std::getline(in, line);
    if (in.bad()) return {line_read_status::error, iostat_read_error};
    if (in.fail()) return {line_read_status::end_of_file, iostat_end_of_file};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return {};
}

void write_record(std::ostream& out, std::string_view text)
{
    out << text << crlf;
}

// ---------------------------------------------------------------- free-format writes

std::string free_format_text(std::initializer_list<free_item> items)
{
    constexpr std::size_t full = 1 + free_line_width;
    std::string out;
    std::string line = " ";
    auto new_line = [&] {
        out += line;
        out += crlf;
        line = " ";
    };
    for (const free_item& item : items) {
        if (const auto* text = std::get_if<std::string_view>(&item.get())) {
            for (char c : *text) {
                if (line.size() == full) new_line();
                line += c;
            }
        } else {
            const std::string field = format_i(std::get<std::int32_t>(item.get()), 12);
            if (line.size() + field.size() > full && line.size() > 1) new_line();
            line += field;
        }
    }
    out += line;
    out += crlf;
    return out;
}

void write_free(std::ostream& out, std::initializer_list<free_item> items)
{
    out << free_format_text(items);
}

} // namespace kyv
