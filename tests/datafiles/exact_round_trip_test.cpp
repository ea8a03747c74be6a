// Saved values read back exactly: the field widths that the case file gives a
// value, and random case tables over wide ranges saved and read back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/exact_fields.h"
#include "datafiles/fortran_io.h"
#include "engine/units.h"
#include "tests/datafiles/written_files_fixture.h"

namespace kyv::testing {
namespace {

TEST(exact_fields, AFieldThatWouldRoundTakesTheDigitsItNeedsAndNoMore)
{
    struct row {
        const char* what;
        char kind;
        double stored;
        double scale;
        int w, d;
        const char* want;
    };
    const row rows[] = {
        // Values that their field holds keep today's bytes.
        {"vapour density 1", 'F', 1.0, 1.0, 6, 3, " 1.000"},
        {"liquid density 1000", 'F', 1000.0, 1.0, 6, 1, "1000.0"},
        {"diameter 1 m", 'F', 1.0, 1000.0, 6, 0, " 1000."},
        {"diameter not set", 'F', -0.001, 1000.0, 6, 0, "   -1."},
        {"widened, as before", 'F', 100.0, 1.0, 6, 3, "100.000"},
        {"1000 kg/hr", 'G', 1000.0 / 3600.0, 3600.0, 12, 5, "  1000.0    "},
        {"30000 kg/hr", 'G', 30000.0 / 3600.0, 3600.0, 12, 5, "  30000.    "},
        {"exponent form that holds", 'G', 1.2e7 / 3600.0, 3600.0, 12, 5, " 0.12000E+08"},
        {"zero", 'G', 0.0, 3600.0, 12, 5, "  0.0000    "},
        // The values of the report: each gets the extra digits it needs.
        {"0.0123 cP", 'F', 0.0123, 1.0, 6, 3, " 0.0123"},
        {"0.285 cP", 'F', 0.285, 1.0, 7, 2, "   0.285"},
        {"2.3456 kg/m3", 'F', 2.3456, 1.0, 6, 3, " 2.3456"},
        {"987.65 kg/m3", 'F', 987.65, 1.0, 6, 1, " 987.65"},
        {"815.5 mm", 'F', 0.8155, 1000.0, 6, 0, "  815.5"},
        {"12345.6 kg/hr", 'G', 12345.6 / 3600.0, 3600.0, 12, 5, "  12345.6    "},
        {"a third", 'F', 1.0 / 3.0, 1.0, 6, 3, " 0.3333333333333333"},
        {"123456 kg/hr leaves the exponent form", 'G', 123456.0 / 3600.0, 3600.0, 12, 5, "  123456.    "},
        {"tiny rate", 'G', 1.234567e-30 / 3600.0, 3600.0, 12, 5, " 0.1234567E-29"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string got = r.kind == 'F' ? format_f_exact(r.stored, r.scale, r.w, r.d)
                                              : format_g_exact(r.stored, r.scale, r.w, r.d);
        EXPECT_EQ(got, r.want);
    }
}

std::uint64_t bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// Any double over many decades, either sign, with a full random mantissa; now and then 0 or a marker.
double wide_value(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> kind(0, 29);
    switch (kind(rng)) {
    case 0:
        return 0.0;
    case 1:
        return value_not_set;
    case 2:
        return value_flooded;
    default:
        break;
    }
    const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(rng);
    const int exponent = std::uniform_int_distribution<int>(-12, 12)(rng);
    const double sign = std::uniform_int_distribution<int>(0, 4)(rng) == 0 ? -1.0 : 1.0;
    return sign * mantissa * std::pow(10.0, exponent);
}

// Any character the form takes: printable ASCII and tabs, and the printable
// Latin-1 characters beyond ASCII, often a letter followed by symbols ("ß²",
// "Â°", "Ø½", "ð¾¾¾"), whose bytes would also form UTF-8; not starting with
// a blank (a text value is left-adjusted). With pairs_only, the characters
// beyond ASCII come only in such groups.
std::string random_text(std::mt19937_64& rng, std::size_t n, bool pairs_only)
{
    const auto pick = [&](int low, int high) {
        return static_cast<char>(std::uniform_int_distribution<int>(low, high)(rng));
    };
    std::string t;
    const std::size_t len = std::uniform_int_distribution<std::size_t>(0, n)(rng);
    while (t.size() < len) {
        const int k = std::uniform_int_distribution<int>(0, 99)(rng);
        const int lead = std::uniform_int_distribution<int>(0, 2)(rng);
        if ((k >= 90 || (pairs_only && k >= 80)) && t.size() + lead + 2 <= len) {
            // A letter that leads a UTF-8 sequence of 2, 3 or 4 bytes, then symbols 0xA0..0xBF.
            t += lead == 0 ? pick(0xC2, 0xDF) : lead == 1 ? pick(0xE1, 0xEC) : pick(0xF1, 0xF3);
            for (int i = 0; i <= lead; ++i)
                t += pick(0xA0, 0xBF);
        } else if (k >= 80 && !pairs_only) {
            t += pick(0xA0, 0xFF);
        } else {
            t += k >= 78 ? '\t' : pick(' ', '~');
        }
    }
    if (!t.empty() && t[0] == ' ') t[0] = '#';
    return t;
}

TEST(exact_round_trip, RandomCaseTablesReadBackBitForBit)
{
    std::mt19937_64 rng(20261212);
    recording_sink sink;
    column_state packings;
    set_start_defaults(packings);
    for (int k = 1; k <= 7; ++k)
        packings.packing_slot(k) =
            named_packing("Pall rings", "Edelstahl \xDF\xB2", ("size " + std::to_string(k)).c_str());
    packings.n_packings = 7;

    int cases_compared = 0;
    int marked = 0; // files whose Latin-1 bytes alone would have read as UTF-8
    for (int trial = 0; trial < 2000; ++trial) {
        column_state s = packings;
        s.messages = &sink;
        const bool pairs_only = trial % 3 == 0;
        s.project_name = random_text(rng, 150, pairs_only);
        s.equipment_designation = random_text(rng, 150, pairs_only);
        s.study_title = random_text(rng, 150, pairs_only);
        s.method = static_cast<rating_method>(std::uniform_int_distribution<int>(1, 3)(rng));
        s.n_cases = std::uniform_int_distribution<int>(0, 4)(rng);
        for (int c = 1; c <= s.n_cases; ++c) {
            case_record& r = s.case_at(c);
            r = s.case_at(0);
            r.case_name = random_text(rng, 20, pairs_only);
            // Rates and diameter enter as kg/hr and mm, as the form and the file give them.
            r.vapour_mass_rate = wide_value(rng) / seconds_per_hour;
            r.liquid_mass_rate = wide_value(rng) / seconds_per_hour;
            r.diameter = wide_value(rng) / mm_per_m;
            r.vapour_density = wide_value(rng);
            r.liquid_density = wide_value(rng);
            r.vapour_viscosity = wide_value(rng);
            r.liquid_viscosity = wide_value(rng);
            r.percent_flood = wide_value(rng);
            r.pd_per_m = wide_value(rng);
            r.bed_height = wide_value(rng);
            r.basis = std::uniform_int_distribution<int>(1, 3)(rng);
            r.packing = std::uniform_int_distribution<int>(1, 7)(rng);
        }

        // Read into a state whose texts, method and cases all differ.
        column_state back = packings;
        back.messages = &sink;
        back.project_name = "before";
        back.method = rating_method{};
        back.n_cases = 1;
        back.case_at(1).case_name = "kept when none read";
        sink.boxes.clear();
        std::string report;
        const std::string saved = case_file_text(s, fixed_clock);
        const case_read_outcome outcome = read_case_text(back, saved, report);
        const std::string at = "trial " + std::to_string(trial);
        EXPECT_FALSE(read_as_utf8(saved)) << at;
        marked += saved.find(latin1_mark_line) != std::string::npos ? 1 : 0;

        EXPECT_EQ(back.project_name, s.project_name) << at;
        EXPECT_EQ(back.equipment_designation, s.equipment_designation) << at;
        EXPECT_EQ(back.study_title, s.study_title) << at;
        EXPECT_EQ(back.method, s.method) << at;
        if (s.n_cases == 0) {
            EXPECT_EQ(outcome, case_read_outcome::no_case) << at;
            EXPECT_EQ(back.n_cases, 1) << at;
            EXPECT_EQ(back.case_at(1).case_name.trimmed(), "kept when none read") << at;
            EXPECT_EQ(sink.boxes.size(), 1u) << at;
            continue;
        }
        EXPECT_EQ(outcome, case_read_outcome::finished) << at;
        EXPECT_TRUE(sink.boxes.empty()) << at << ": " << sink.texts().at(0);
        ASSERT_EQ(back.n_cases, s.n_cases) << at;
        for (int c = 1; c <= s.n_cases; ++c) {
            const case_record& g = back.case_at(c);
            const case_record& w = s.case_at(c);
            const std::string where = at + " case " + std::to_string(c);
            EXPECT_EQ(g.case_name, w.case_name) << where;
            EXPECT_EQ(g.basis, w.basis) << where;
            EXPECT_EQ(g.packing, w.packing) << where;
            for (auto field :
                 {&case_record::vapour_mass_rate, &case_record::liquid_mass_rate, &case_record::diameter,
                  &case_record::vapour_density, &case_record::liquid_density, &case_record::vapour_viscosity,
                  &case_record::liquid_viscosity, &case_record::percent_flood, &case_record::pd_per_m,
                  &case_record::bed_height})
                EXPECT_EQ(bits(g.*field), bits(w.*field))
                    << where << ": " << w.*field << " came back as " << g.*field;
            ++cases_compared;
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(cases_compared, 3000);
    EXPECT_GT(marked, 100);
}

} // namespace
} // namespace kyv::testing
