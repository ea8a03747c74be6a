#include "engine/flow_range.h"

#include <array>
#include <charconv>

namespace kyv {

std::string bound_text(double x)
{
    std::array<char, 32> buf{}; // room for any double in its shortest form
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x);
    std::string text(buf.data(), res.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string flow_range_message(const flow_range& flow, std::string_view closing)
{
    return "Flow parameter outside allowed range " + bound_text(flow.low) + " to " + bound_text(flow.high) +
           std::string(closing);
}

} // namespace kyv
