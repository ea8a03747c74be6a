#pragma once
// The flow parameters a rating method accepts. Each method's header gives its
// own; its rating refuses a case outside them, its table row and its charts
// read the same numbers, and its message prints them.
#include <string>
#include <string_view>

namespace kyv {

// Both bounds accepted: the flow parameters a method's rating takes and its chart spans.
struct flow_range {
    double low;
    double high;
};

// "Flow parameter outside allowed range <low> to <high>" and the closing
// words: each bound in its shortest form that reads back, with at least one
// decimal (0.02, 4.0).
std::string flow_range_message(const flow_range& flow, std::string_view closing);

// A bound as the messages print it: its shortest form that reads back, with
// at least one decimal.
std::string bound_text(double x);

} // namespace kyv
