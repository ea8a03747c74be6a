// Every packing of the shipped packing file under each method and basis,
// each case arriving as a case input data file: a packing that the method may
// not use is refused with the method's box and leaves every result not set;
// every other case's results are finite numbers or the program's markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "datafiles/case_file_reader.h"
#include "datafiles/packing_file.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/solve.h"
#include "engine/update.h"
#include "tests/support/recording_sink.h"

namespace kyv::testing {
namespace {

std::string shipped_packing_text()
{
    std::ifstream in(std::string(std::getenv("KYV_SOURCE_DIR")) + "/data/packing_data.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One case of 6000 kg/hr of air against 15000 kg/hr of water in a 3 m bed.
std::string case_file(const packing_record& p, rating_method method, int basis)
{
    std::ostringstream f;
    f << "method = " << row_of(method)->words.file_word << "\n"
      << "Case = Table case\n"
      << "Vapour mass rate = 6000\nVapour density = 1.2\nVapour viscosity = 0.018\n"
      << "Liquid mass rate = 15000\nLiquid density = 1000\nLiquid viscosity = 1.0\n"
      << "Packing type = " << p.description.trimmed() << "\n"
      << "Packing MOC = " << p.material.trimmed() << "\n"
      << "Packing size = " << p.size.trimmed() << "\n"
      << "basis = " << words_of_basis(basis)->file_word << "\n"
      << "diameter = 1000\n%flood = 70\nPD = 2\nbed height = 3\nfinish\n";
    return f.str();
}

bool finite_or_marker(double v)
{
    return std::isfinite(v);
}

std::string no_packing_text(rating_method method)
{
    const char* name = method == rating_method::gpdc              ? "GPDC"
                       : method == rating_method::billet_schultes ? "Billet & Schultes"
                                                                  : "KG-Strigle";
    return std::string("No packing selected that is usable with ") + name + " method";
}

TEST(usable_packing_table, EveryShippedPackingUnderEveryMethodAndBasisFromACaseFile)
{
    column_state base;
    recording_sink sink;
    base.messages = &sink;
    std::string report;
    ASSERT_EQ(read_packing_text(base, shipped_packing_text(), report), packing_file_status::finished);
    set_start_defaults(base);
    sink.boxes.clear();
    int refused = 0;
    int rated = 0;
    for (int p = 1; p <= base.n_packings; ++p) {
        const packing_record& pk = *base.packing(p);
        for (rating_method method :
             {rating_method::gpdc, rating_method::billet_schultes, rating_method::kg_strigle}) {
            for (int basis = 1; basis <= 3; ++basis) {
                SCOPED_TRACE("packing " + std::to_string(p) + " method " +
                             std::to_string(static_cast<int>(method)) + " basis " + std::to_string(basis));
                column_state s = base;
                sink.boxes.clear();
                std::string echo;
                ASSERT_EQ(read_case_text(s, case_file(pk, method, basis), echo), case_read_outcome::finished);
                ASSERT_EQ(s.method, method);
                ASSERT_EQ(s.n_cases, 1);
                case_record& c = s.case_at(1);
                // The first packing with the same three texts is the one a file names.
                const packing_record* named = s.packing(c.packing);
                ASSERT_NE(named, nullptr);
                ASSERT_EQ(named->description, pk.description);
                ASSERT_EQ(named->material, pk.material);
                ASSERT_EQ(named->size, pk.size);
                ASSERT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;

                prepare_case_for_solve(c); // Update's part before Solve
                solve_cases(s);
                const bool usable = named->usable[method_index(method)] == 'Y';
                if (!usable) {
                    ++refused;
                    ASSERT_EQ(sink.boxes.size(), 1u);
                    const std::string refusal = "Case 1 : Table case\r" + no_packing_text(method);
                    EXPECT_EQ(sink.boxes[0].text.substr(0, refusal.size()), refusal);
                    for (double v : {c.capacity_n, c.total_pd, c.percent_loading, c.vapour_mass_flux,
                                     c.liquid_mass_flux})
                        EXPECT_EQ(v, value_not_set);
                    if (basis != basis_diameter) {
                        EXPECT_EQ(c.diameter, diameter_not_set);
                    }
                    if (basis != basis_percent_flood) {
                        EXPECT_EQ(c.percent_flood, value_not_set);
                    }
                    if (basis != basis_pd_per_m) {
                        EXPECT_EQ(c.pd_per_m, value_not_set);
                    }
                } else {
                    ++rated;
                    for (const message_box& b : sink.boxes) {
                        EXPECT_EQ(b.text.find("No packing selected"), std::string::npos) << b.text;
                        EXPECT_EQ(b.text.find("not computable"), std::string::npos) << b.text;
                    }
                    // A Billet & Schultes column flooded at its diameter keeps no area.
                    const bool flooded = c.pd_per_m == value_flooded;
                    if (flooded) {
                        EXPECT_EQ(c.total_pd, value_flooded);
                    }
                    if (!flooded || method != rating_method::billet_schultes) {
                        EXPECT_GT(c.area, 0.0);
                        EXPECT_GT(c.vapour_mass_flux, 0.0);
                    }
                }
                for (double v :
                     {c.flow_parameter, c.capacity_n, c.area, c.vapour_mass_flux, c.liquid_mass_flux,
                      c.pd_per_m, c.total_pd, c.percent_loading, c.diameter, c.percent_flood})
                    EXPECT_TRUE(finite_or_marker(v)) << v;
            }
        }
    }
    // The shipped file has packings each method may not use: Billet & Schultes
    // constants missing, and packing factors above 60 for KG-Strigle.
    EXPECT_GT(refused, 20);
    EXPECT_GT(rated, 3 * 3 * 20);
}

} // namespace
} // namespace kyv::testing
