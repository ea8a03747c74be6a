#pragma once
// The local date and time that the written files stamp themselves with.
#include <string>

namespace kyv {

struct local_time {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// The writers read the clock through this; tests pass a fixed one.
using clock_source = local_time (*)();

// The computer's local clock.
local_time local_clock();

// "dd/mm/yyyy  hh:mm:ss": 20 characters, every part with its leading zeros.
std::string time_stamp(const local_time& t);

} // namespace kyv
