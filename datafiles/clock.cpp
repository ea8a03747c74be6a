#include "datafiles/clock.h"

#include <cstdio>
#include <ctime>

namespace kyv {

local_time local_clock()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return local_time{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string time_stamp(const local_time& t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d  %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}

} // namespace kyv
