#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/packing_export.h"

namespace kyv::app {
namespace {

packing_record pall_rings()
{
    packing_record p;
    p.description = "Pall rings";
    p.material = "Metal";
    p.size = "50 mm";
    p.packing_factor = 66.0;
    p.surface_area = 112.6;
    p.voidage = 0.951;
    p.cs = 2.725;
    p.cfl = 1.58;
    p.cpo = 0.763;
    return p;
}

TEST(PackingCsvLine, FixedColumns)
{
    struct row {
        const char* what;
        packing_record p;
        std::string expected;
    };
    packing_record unset; // every constant -1, texts "undefined"
    packing_record wide = pall_rings();
    wide.description = "Intalox Metal Tower Packing"; // 27 characters: cut after the 20th
    wide.material = "Stainless, 316L";                // a comma stays as it is
    wide.packing_factor = 12345.6;                    // too wide for F6.1
    wide.cpo = -12.5;                                 // too wide for F7.4
    const row rows[] = {
        {"published constants", pall_rings(),
         "  Pall rings           , Metal                , 50 mm                ,   66.0 ,  112.6 ,  0.9510 , "
         " "
         "2.7250 ,  1.5800 ,  0.7630"},
        {"constants not given", unset,
         "  undefined            , undefined            , undefined            ,   -1.0 ,   -1.0 , -1.0000 , "
         "-1.0000 , -1.0000 , -1.0000"},
        {"long texts and overflowing numbers", wide,
         "  Intalox Metal Tower  , Stainless, 316L      , 50 mm                , ****** ,  112.6 ,  0.9510 , "
         " "
         "2.7250 ,  1.5800 , *******"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string line = packing_csv_line(r.p);
        EXPECT_EQ(line, r.expected);
        EXPECT_EQ(line.size(), 126u);
    }
}

TEST(PackingCsvFile, HeaderThenOneLinePerPackingWithCrLf)
{
    column_state core;
    core.packings[0] = pall_rings();
    core.packings[1] = packing_record{};
    core.packings[2] = pall_rings(); // beyond n_packings: not written
    core.n_packings = 2;
    std::ostringstream out;
    write_packing_csv(out, core);
    const std::string header =
        "Description , Material, Size, Packing Factor, Surface Area, Voidage, CS value, CFL value, CPO value";
    EXPECT_EQ(header.size(), 99u);
    EXPECT_EQ(out.str(), header + "\r\n" + packing_csv_line(core.packings[0]) + "\r\n" +
                             packing_csv_line(core.packings[1]) + "\r\n");
}

TEST(PackingCsvFile, NoPackingsGivesTheHeaderOnly)
{
    column_state core;
    std::ostringstream out;
    write_packing_csv(out, core);
    EXPECT_EQ(out.str(), std::string(packing_csv_header) + "\r\n");
}

} // namespace
} // namespace kyv::app
