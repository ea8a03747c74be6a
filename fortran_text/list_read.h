#pragma once
// The list-directed (free-format) read of one real, as the Fortran run time
// reads it from an internal file, odd texts included.
#include <cstddef>
#include <string_view>

namespace kyv {

enum class list_read_status {
    value,       // a real was read
    null_value,  // a null value (",", "3*", ...): target unchanged
    slash,       // "/" ended the read: target unchanged
    end_of_text, // blank or empty text: target unchanged (the run time's end of file)
    error,       // not a real (the run time's read error)
};

// Reads the first item of text as one real in list-directed (free) format; the
// rest of the text is ignored. Only list_read_status::value changes target.
list_read_status read_real(std::string_view text, double& target);
// As read_real, and how far the read went: the characters of text it took, the
// end of the record after the text counting as one more.
struct list_read_result {
    list_read_status status = list_read_status::end_of_text;
    std::size_t consumed = 0;
};
list_read_result read_first_item(std::string_view text, double& target);
// True when the status is a read error.
inline bool is_read_error(list_read_status s)
{
    return s == list_read_status::error;
}

} // namespace kyv
