#include "recording_sink.h"

namespace kyv::testing {

int recording_sink::show(const message_box& box)
{
    boxes.push_back(box);
    if (replies.empty()) return 1;
    const int r = replies.front();
    replies.pop_front();
    return r;
}

std::vector<std::string> recording_sink::titles() const
{
    std::vector<std::string> out;
    for (const auto& b : boxes)
        out.push_back(b.title);
    return out;
}

std::vector<std::string> recording_sink::texts() const
{
    std::vector<std::string> out;
    for (const auto& b : boxes)
        out.push_back(b.text);
    return out;
}

std::string cr_join(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\r';
        out += lines[i];
    }
    return out;
}

} // namespace kyv::testing
