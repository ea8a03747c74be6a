#pragma once
// A start-up state with a small packing table, a recorded message sink and a
// fixed clock, for the tests of the files the program writes and reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/clock.h"
#include "engine/state.h"
#include "tests/support/recording_sink.h"

namespace kyv::testing {

// 05/03/2025  09:04:07
inline local_time fixed_clock()
{
    return local_time{2025, 3, 5, 9, 4, 7};
}

// The lines of a text, each of which must end with CR LF; a line without it
// (or with a lone LF inside) shows up as a line that no expectation matches.
inline std::vector<std::string> crlf_lines(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            out.push_back("<no CR LF>" + text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

inline std::string pad(const std::string& s, std::size_t n)
{
    std::string out = s.substr(0, n);
    out.resize(n, ' ');
    return out;
}

inline packing_record named_packing(const char* description, const char* material, const char* size)
{
    packing_record p;
    p.description = description;
    p.material = material;
    p.size = size;
    p.usable = {'Y', 'N', 'Y'};
    p.packing_factor = 20.0;
    return p;
}

class written_files_test : public ::testing::Test {
  protected:
    written_files_test()
    {
        set_start_defaults(s);
        s.messages = &sink;
        const char* kinds[] = {"Raschig rings", "Berl saddles",  "Intalox saddles", "Pall rings",
                               "Hy-Pak",        "Mellapak 250Y", "Pall rings",      "Nutter rings"};
        for (int k = 1; k <= 8; ++k)
            s.packing_slot(k) = named_packing(kinds[k - 1], "ceramic", "25 mm");
        s.packing_slot(7) = named_packing("Pall rings", "metal", "50 mm (2 in)");
        s.n_packings = 8;
    }

    column_state s;
    recording_sink sink;
};

} // namespace kyv::testing
