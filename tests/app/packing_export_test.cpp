#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/packing_export.h"
#include "datafiles/packing_file.h"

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

// The fields of a CSV line as a spreadsheet splits it: commas inside quotes
// belong to the field, and a doubled quote inside quotes is one quote.
std::vector<std::string> csv_fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"' && (quoted || fields.back().empty())) {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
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
    wide.description = "Intalox Metal Tower Packing"; // 27 characters, kept 25: written whole
    wide.material = "Stainless 316L";
    wide.packing_factor = 12345.6; // too wide for F6.1
    wide.cpo = -12.5;              // too wide for F7.4
    const row rows[] = {
        {"published constants", pall_rings(),
         "  Pall rings           , Metal                , 50 mm                ,   66.0 ,  112.6 ,  0.9510 , "
         " "
         "2.7250 ,  1.5800 ,  0.7630"},
        {"constants not given", unset,
         "  undefined            , undefined            , undefined            ,   -1.0 ,   -1.0 , -1.0000 , "
         "-1.0000 , -1.0000 , -1.0000"},
        {"long texts and overflowing numbers", wide,
         "  Intalox Metal Tower Packi , Stainless 316L       , 50 mm                , ****** ,  112.6 ,  "
         "0.9510 , "
         " "
         "2.7250 ,  1.5800 , *******"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string line = packing_csv_line(r.p);
        EXPECT_EQ(line, r.expected);
        // A text longer than its 20 columns lengthens the line by its excess.
        EXPECT_EQ(line.size(), &r == &rows[2] ? 131u : 126u);
    }
}

TEST(PackingCsvLine, ATextWithACommaOrAQuoteIsQuotedWithItsBlanks)
{
    struct row {
        const char* what;
        const char* description;
        const char* size;
        std::string expected_start;
        std::string description_field;
        std::string size_field;
    };
    const row rows[] = {
        {"comma in the first field", "Raschig rings, metal", "50 mm",
         "\"  Raschig rings, metal \", Metal                , 50 mm                ,   66.0 ,",
         "  Raschig rings, metal ", " 50 mm                "},
        {"comma and quotes", "Pall rings", "2\" (50 mm), wall",
         "  Pall rings           , Metal                ,\" 2\"\" (50 mm), wall     \",   66.0 ,",
         "  Pall rings           ", " 2\" (50 mm), wall     "},
        {"a quote alone", "Pall rings", "2\"", "  Pall rings           , Metal                ,\" 2\"\"  ",
         "  Pall rings           ", " 2\"                   "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        packing_record p = pall_rings();
        p.description = r.description;
        p.size = r.size;
        const std::string line = packing_csv_line(p);
        EXPECT_EQ(line.substr(0, r.expected_start.size()), r.expected_start);
        // The numbers keep their columns' bytes after the texts.
        EXPECT_EQ(line.substr(line.size() - 56), packing_csv_line(pall_rings()).substr(126 - 56));
        const std::vector<std::string> fields = csv_fields(line);
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(fields[0], r.description_field);
        EXPECT_EQ(fields[2], r.size_field);
    }
}

// Every packing of the shipped file keeps its whole designation, so no two
// share one in the CSV ("Corrugated sheet 250Y" and "Corrugated sheet 250").
TEST(PackingCsvFile, ShippedPackingsExportUnderDistinctWholeNames)
{
    column_state core;
    std::string report;
    std::ifstream in(std::string(std::getenv("KYV_SOURCE_DIR")) + "/data/packing_data.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(read_packing_text(core, text.str(), report), packing_file_status::finished);
    std::set<std::string> names;
    int longer = 0;
    for (int p = 1; p <= core.n_packings; ++p) {
        const packing_record& rec = *core.packing(p);
        const std::vector<std::string> fields = csv_fields(packing_csv_line(rec));
        ASSERT_EQ(fields.size(), 9u);
        const auto trimmed = [](std::string f) {
            f.erase(0, f.find_first_not_of(' '));
            f.erase(f.find_last_not_of(' ') + 1);
            return f;
        };
        EXPECT_EQ(trimmed(fields[0]), rec.description.trimmed());
        EXPECT_EQ(trimmed(fields[1]), rec.material.trimmed());
        EXPECT_EQ(trimmed(fields[2]), rec.size.trimmed());
        longer += rec.description.trimmed().size() > 20 ? 1 : 0;
        names.insert(trimmed(fields[0]) + ";" + trimmed(fields[1]) + ";" + trimmed(fields[2]));
    }
    EXPECT_GT(longer, 0) << "the shipped file has descriptions beyond 20 characters";
    EXPECT_EQ(names.size(), static_cast<std::size_t>(core.n_packings));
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
    EXPECT_EQ(out.str(), packing_csv_header() + "\r\n");
}

} // namespace
} // namespace kyv::app
