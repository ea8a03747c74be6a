#include "datafiles/packing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/recording_sink.h"

namespace kyv {
namespace {

using testing::cr_join;

class PackingFile : public ::testing::Test {
  protected:
    PackingFile() { s.messages = &sink; }

    packing_file_status read(const std::string& text)
    {
        report.clear();
        return read_packing_text(s, text, report);
    }
    const packing_record& packing(int n) { return s.packing_slot(n); }
    std::string flags(int n) { return std::string(packing(n).usable.begin(), packing(n).usable.end()); }

    column_state s;
    testing::recording_sink sink;
    std::string report;
};

const char* const header = " ****************************************************\r\n"
                           " *        Column packing data : input checking       *\r\n"
                           " ****************************************************\r\n"
                           "     \r\n";

TEST_F(PackingFile, OnlyFinish)
{
    EXPECT_EQ(read("FINISH\n"), packing_file_status::finished);
    EXPECT_EQ(s.n_packings, 0);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(report, std::string(header) + " Key word    : FINISH  [ FINISH ]\r\n");
}

TEST_F(PackingFile, EchoReportOfAPacking)
{
    EXPECT_EQ(read("! database\r\n"
                   "version = 2\r\n"
                   "\r\n"
                   "name = Pall rings\r\n"
                   "Packing Factor = 27  ! 1/ft\r\n"
                   "FINISH\r\n"
                   "not read = 1\r\n"),
              packing_file_status::finished);
    EXPECT_EQ(report, std::string(header) +
                          " comment     : ! database\r\n"
                          " Key word    : version = 2  [ VERSION ]\r\n"
                          " blank      :\r\n"
                          " Key word    : name = Pall rings  [ NAME ]\r\n"
                          " Key word    : Packing Factor = 27  ! 1/ft  [ PACKING FACTOR ]\r\n"
                          " Key word    : FINISH  [ FINISH ]\r\n");
    EXPECT_EQ(s.n_packings, 1);
    EXPECT_EQ(packing(1).description.str(), "Pall rings               ");
    EXPECT_EQ(packing(1).packing_factor, 27.0);
}

TEST_F(PackingFile, NameAndFactorOnly)
{
    ASSERT_EQ(read("NAME = Test ring\nPACKING FACTOR = 30\nFINISH\n"), packing_file_status::finished);
    EXPECT_EQ(packing(1).material.str(), "undefined                ");
    EXPECT_EQ(packing(1).size.str(), "undefined                ");
    for (double v :
         {packing(1).surface_area, packing(1).voidage, packing(1).cs, packing(1).cfl, packing(1).cpo})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(flags(1), "YNY");
}

struct flag_case {
    const char* numbers;
    const char* flags;
};

const flag_case flag_cases[] = {
    {"PACKING FACTOR = 60", "YNY"},
    {"PACKING FACTOR = 60.5", "YNN"},
    {"PACKING FACTOR = 0.001", "YNY"},
    {"PACKING FACTOR = 0\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0.9\nSURFACE AREA=100", "NYN"},
    {"PACKING FACTOR = -1\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0.9\nSURFACE AREA=100", "NYN"},
    {"PACKING FACTOR = 27\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0.9\nSURFACE AREA=100", "YYY"},
    {"PACKING FACTOR = 70\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0.9\nSURFACE AREA=100", "YYN"},
    {"PACKING FACTOR = 27\nCS=1\nCFL=1\nVOIDAGE=0.9\nSURFACE AREA=100", "YNY"}, // CPO missing
    {"PACKING FACTOR = 27\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0\nSURFACE AREA=100", "YNY"},
    {"PACKING FACTOR = 27\nCS=1\nCFL=0\nCPO=1\nVOIDAGE=0.9\nSURFACE AREA=100", "YNY"},
    {"PACKING FACTOR = 27\nCS=1\nCFL=1\nCPO=1\nVOIDAGE=0.9", "YNY"}, // surface area missing
};

TEST_F(PackingFile, UsabilityFlags)
{
    for (const flag_case& c : flag_cases) {
        ASSERT_EQ(read(std::string("NAME = p\n") + c.numbers + "\nFINISH\n"), packing_file_status::finished)
            << c.numbers;
        EXPECT_EQ(flags(1), c.flags) << c.numbers;
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(PackingFile, PackingWithoutValidDataIsKeptAndReported)
{
    ASSERT_EQ(read("NAME = good\nPACKING FACTOR = 20\n"
                   "NAME = no data\nPACKING FACTOR = 0\nCS = 2\n"
                   "NAME = name only\nFINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(s.n_packings, 3);
    EXPECT_EQ(flags(2), "NNN");
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].icon, icon_information);
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Packing data : error found ", "no data                  ; set no.   2",
                       "No valid data found ", "see file check_packing.txt"}));
    EXPECT_EQ(sink.boxes[1].text,
              cr_join({"Packing data : error found ", "name only                ; set no.   3",
                       "No valid data found ", "see file check_packing.txt"}));
}

TEST_F(PackingFile, StoppingBeforeFinishLeavesTheCountUnchanged)
{
    s.n_packings = 0;
    EXPECT_EQ(read("NAME = a\nPACKING FACTOR = 20\n"), packing_file_status::ended_early);
    EXPECT_EQ(s.n_packings, 0);
    EXPECT_EQ(packing(1).description.trimmed(), "a"); // filled, yet not counted
    EXPECT_EQ(flags(1), "NNN");                       // no flags set
    EXPECT_FALSE(packing_file_complete(packing_file_status::ended_early));

    EXPECT_EQ(read("NAME = a\nPACKING  FACTOR = 20\nFINISH\n"), packing_file_status::unknown_keyword);
    EXPECT_EQ(s.n_packings, 0);
    EXPECT_FALSE(packing_file_complete(packing_file_status::unknown_keyword));
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_TRUE(report.ends_with(" No key word : PACKING  FACTOR = 20\r\n"));
}

TEST_F(PackingFile, NumberValues)
{
    ASSERT_EQ(read("NAME = p\n"
                   "PACKING FACTOR =\n"
                   "SURFACE AREA = 112.6 ! remark\n"
                   "VOIDAGE = ,\n"
                   "CS = 2.725\n"
                   "CS = 2.5d0\n"
                   "CFL = 1.580, cm\n"
                   "CPO = 0.763\n"
                   "FINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(packing(1).packing_factor, -1.0);
    EXPECT_EQ(packing(1).surface_area, 112.6);
    EXPECT_EQ(packing(1).voidage, -1.0);
    EXPECT_EQ(packing(1).cs, 2.5);
    EXPECT_EQ(packing(1).cfl, 1.58);
    EXPECT_EQ(packing(1).cpo, 0.763);
}

TEST_F(PackingFile, TextValues)
{
    ASSERT_EQ(read("NAME =    Pall rings ! the default\n"
                   "MOC = plastic\n"
                   "MOC = metal\n"
                   "SIZE = 50 mm (2 in) and a size text far too long\n"
                   "NAME\n"
                   "NAME =\n"
                   "FINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(packing(1).description.str(), "Pall rings ! the default ");
    EXPECT_EQ(packing(1).material.str(), "metal                    ");
    EXPECT_EQ(packing(1).size.str(), "50 mm (2 in) and a size t");
    EXPECT_EQ(packing(2).description.str(), "NAME                     "); // no "=": the whole line
    EXPECT_EQ(packing(3).description.str(), std::string(25, ' '));
    EXPECT_EQ(s.n_packings, 3);
}

TEST_F(PackingFile, LinesBeforeTheFirstNameChangeNothing)
{
    ASSERT_EQ(read("MOC = steel\nSIZE = big\nCS = 5\nVERSION DATE = today\nNAME = p\nVERSION = x\nFINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(packing(1).material.trimmed(), "undefined");
    EXPECT_EQ(packing(1).size.trimmed(), "undefined");
    EXPECT_EQ(packing(1).cs, -1.0);
}

TEST_F(PackingFile, NumberThatIsNotANumberIsFatal)
{
    EXPECT_EQ(read("NAME = Pall rings\nMOC = metal\nSIZE = 50 mm\nPACKING FACTOR = twenty\nFINISH\n"),
              packing_file_status::fatal_read_error);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Fatal error");
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Packing data for Pall rings; metal; 50 mm" + std::string(30 - 24, ' '),
                       "Read in error encountered ", "PACKING FACTOR = twenty",
                       "Check file \"check_packing.txt\"", "Execution terminated"}));
    // The report keeps every line up to the one in error.
    EXPECT_TRUE(report.ends_with(" Key word    : PACKING FACTOR = twenty  [ PACKING FACTOR ]\r\n"));
    EXPECT_EQ(s.n_packings, 0);
    EXPECT_FALSE(packing_file_complete(packing_file_status::fatal_read_error));
}

TEST_F(PackingFile, AValueThatIsNoFiniteNumberIsFatalWithItsLine)
{
    // NaN counted as "not greater than 0" would leave a packing with a factor no method can use.
    for (const char* value : {"NaN", "nan(0x1)", "Infinity", "-inf", "1e400", "-1E999"}) {
        SCOPED_TRACE(value);
        sink.boxes.clear();
        report.clear();
        const std::string line = std::string("PACKING FACTOR = ") + value;
        EXPECT_EQ(read("NAME = Pall rings\nMOC = metal\nSIZE = 50 mm\n" + line + "\nFINISH\n"),
                  packing_file_status::fatal_read_error);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].title, "Fatal error");
        EXPECT_EQ(sink.boxes[0].text,
                  cr_join({"Packing data for Pall rings; metal; 50 mm" + std::string(30 - 24, ' '),
                           "Read in error encountered ", line, "Not a finite number",
                           "Check file \"check_packing.txt\"", "Execution terminated"}));
        EXPECT_TRUE(report.ends_with(" Key word    : " + line + "  [ PACKING FACTOR ]\r\n"));
        EXPECT_EQ(s.n_packings, 0);
    }
    // The largest finite numbers are numbers.
    sink.boxes.clear();
    EXPECT_EQ(read("NAME = p\nPACKING FACTOR = 1.7976931348623157e308\nCS = 1e-400\nFINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(packing(1).packing_factor, 1.7976931348623157e308);
    EXPECT_EQ(packing(1).cs, 0.0);
}

TEST_F(PackingFile, Utf8AndOldMacFilesAreRead)
{
    // "Füllkörper" and "Edelstahl ≥ 1.4571": the first fits Latin-1, the second does not.
    const std::string utf8_name = "NAME = F\xC3\xBCllk\xC3\xB6rper\r";
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.size());
        report.clear();
        ASSERT_EQ(read(mark + utf8_name + "MOC = metal\rPACKING FACTOR = 20\rFINISH\r"),
                  packing_file_status::finished);
        EXPECT_EQ(s.n_packings, 1);
        EXPECT_EQ(packing(1).description.trimmed(),
                  "F\xFCllk\xF6rper"); // Latin-1, as the program holds texts
        EXPECT_EQ(packing(1).material.trimmed(), "metal");
        EXPECT_EQ(packing(1).packing_factor, 20.0);
    }
    // A text beyond Latin-1 is refused alone; a remark beyond it refuses nothing.
    sink.boxes.clear();
    report.clear();
    const std::string beyond = "MOC = Edelstahl \xE2\x89\xA5 1.4571";
    EXPECT_EQ(read(utf8_name + "\n" + beyond + "\nCS = 2.5 ! \xE2\x82\xAC 40/kg\nFINISH\n"),
              packing_file_status::finished);
    EXPECT_EQ(s.n_packings, 1);
    EXPECT_EQ(packing(1).material, packing_template.material);
    EXPECT_EQ(packing(1).cs, 2.5);
    ASSERT_GE(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Text not taken from following line", beyond,
                                           "It holds a character outside Latin-1 (ISO 8859-1)",
                                           "Text not changed, input continued"}));
    EXPECT_NE(report.find(" Key word    : MOC = Edelstahl <U+2265> 1.4571  [ MOC ]\r\n"), std::string::npos);
    EXPECT_NE(report.find(" Key word    : CS = 2.5 ! <U+20AC> 40/kg  [ CS ]\r\n"), std::string::npos);
}

TEST_F(PackingFile, FatalBeforeTheFirstNameNamesEmptyTexts)
{
    EXPECT_EQ(read("CS = *\nNAME = p\nFINISH\n"), packing_file_status::fatal_read_error);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text.substr(0, 47), "Packing data for ; ;                           ");
}

TEST_F(PackingFile, FiftyFirstNameEndsTheReading)
{
    std::string text;
    for (int k = 1; k <= 51; ++k)
        text += "NAME = p" + std::to_string(k) + "\nPACKING FACTOR = " + std::to_string(k) + "\n";
    text += "PACKING FACTOR = not read\nFINISH\n";
    EXPECT_EQ(read(text), packing_file_status::finished);
    EXPECT_EQ(s.n_packings, 50);
    EXPECT_EQ(packing(50).description.trimmed(), "p50");
    EXPECT_EQ(packing(50).packing_factor, 50.0);
    EXPECT_EQ(flags(50), "YNY");
    EXPECT_EQ(flags(49), "YNY");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Reading in packing data ", "Limit on number of packings reached",
                                           "   --------------  ", "Packing read in terminated"}));
    EXPECT_TRUE(report.ends_with(" Key word    : NAME = p51  [ NAME ]\r\n"));
    EXPECT_EQ(report.find("not read"), std::string::npos);
}

// The shipped "packing_data.txt", from the source tree: from the environment,
// else three folders above this file.
std::filesystem::path shipped_packing_data()
{
    const char* env_root = std::getenv("KYV_SOURCE_DIR");
    const std::filesystem::path root =
        env_root != nullptr ? std::filesystem::path(env_root)
                            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "data" / "packing_data.txt";
}

// The shipped database: the program's default packing 7 and every packing usable.
TEST(ShippedPackingData, ReadsCompletelyWithTheDefaultAsPackingSeven)
{
    std::ifstream file(shipped_packing_data(), std::ios::binary);
    ASSERT_TRUE(file.is_open()) << shipped_packing_data();
    column_state s;
    testing::recording_sink sink;
    s.messages = &sink;
    std::ostringstream report;
    EXPECT_EQ(read_packing_file(s, file, &report), packing_file_status::finished);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(s.n_packings, 35);
    // Its constants are checked with every other packing's below.
    const packing_record& p = s.packing_slot(7);
    EXPECT_EQ(p.description.trimmed(), "Pall rings");
    EXPECT_EQ(p.material.trimmed(), "metal");
    EXPECT_EQ(p.size.trimmed(), "50 mm (2 in)");
    EXPECT_EQ(std::string(p.usable.begin(), p.usable.end()), "YYY");
    for (int k = 1; k <= s.n_packings; ++k) {
        const packing_record& q = s.packing_slot(k);
        EXPECT_TRUE(q.usable_by(rating_method::gpdc) || q.usable_by(rating_method::billet_schultes) ||
                    q.usable_by(rating_method::kg_strigle))
            << k;
        EXPECT_NE(q.material.trimmed(), "undefined") << k;
        EXPECT_NE(q.size.trimmed(), "undefined") << k;
    }
    EXPECT_EQ(report.str().find("No key word"), std::string::npos);
}

// Every packing of the shipped database as published, in file order: a
// constant that no source publishes is absent and keeps the template's -1,
// and the flags follow from the constants present. Sources per row (keys of
// the file's comment block).
constexpr double none = -1.0;
struct published_packing {
    const char* type;
    const char* material;
    const char* size;
    double fp; // 1/ft
    double a;  // m2/m3
    double voidage;
    double cs, cfl, cpo;
    const char* flags; // GPDC, Billet & Schultes, Kister & Gill
};

const published_packing published[] = {
    // BS99, SH, PE, CFT
    {"Raschig rings", "ceramic", "25 mm (1 in)", 179, 190.0, 0.680, 2.454, 1.899, 1.329, "YYN"},
    // BS99, PE, CFT
    {"Raschig rings", "ceramic", "50 mm (2 in)", 65, 95.0, 0.830, 2.482, 1.547, none, "YNN"},
    // PE, CFT
    {"Raschig rings 1/16in wall", "metal", "25 mm (1 in)", 144, 185, 0.86, none, none, none, "YNN"},
    // PE, CFT
    {"Raschig rings 1/16in wall", "metal", "50 mm (2 in)", 57, 95, 0.92, none, none, none, "YNY"},
    // BS99, SH, PE, CFT, DC
    {"Pall rings", "metal", "25 mm (1 in)", 56, 223.5, 0.954, 2.627, 2.083, 0.957, "YYY"},
    // BS99, SH, PE, CFT, DC
    {"Pall rings", "metal", "35 mm (~1.4 in)", 40, 139.4, 0.965, 2.629, 1.679, 0.967, "YYY"},
    // BS99, SH, PE, CFT, DC
    {"Pall rings", "metal", "50 mm (2 in)", 27, 112.6, 0.951, 2.725, 1.580, 0.763, "YYY"},
    // BS99, SH, PE, CFT, DC
    {"Pall rings", "plastic", "25 mm (1 in)", 55, 225.0, 0.887, 2.696, 2.064, 0.865, "YYY"},
    // BS99, SH, CFT, DC
    {"Pall rings", "plastic", "35 mm (~1.4 in)", 40, 151.1, 0.906, 2.654, 1.742, 0.927, "YYY"},
    // BS99, SH, PE, CFT, DC
    {"Pall rings", "plastic", "50 mm (2 in)", 26, 111.1, 0.919, 2.816, 1.757, 0.698, "YYY"},
    // BS99 (Table 2b), SH, DC
    {"Pall rings", "ceramic", "50 mm (2 in)", 43, 155.2, 0.754, 3.793, 3.024, 0.233, "YYY"},
    // BS99, SH, PE, CFT, KOL
    {"Berl saddles", "ceramic", "25 mm (1 in)", 110, 260.0, 0.680, none, none, none, "YNN"},
    // CFT, PE
    {"Berl saddles", "ceramic", "50 mm (2 in)", 45, 105, 0.72, none, none, none, "YNY"},
    // PE, CFT
    {"Intalox saddles", "ceramic", "25 mm (1 in)", 92, 256, 0.73, none, none, none, "YNN"},
    // SH, KOL, PE, CFT
    {"Intalox saddles", "ceramic", "50 mm (2 in)", 40, 114.6, 0.761, none, none, 0.747, "YNY"},
    // PE
    {"Intalox-type saddle #25", "metal", "25 mm (1 in)", 41, 230, 0.97, none, none, none, "YNY"},
    // PE
    {"Intalox-type saddle #40", "metal", "40 mm (~1.5 in)", 24, 154, 0.97, none, none, none, "YNY"},
    // PE
    {"Intalox-type saddle #50", "metal", "50 mm (2 in)", 18, 98, 0.98, none, none, none, "YNY"},
    // BS99, SH, DC
    {"Hiflow rings", "metal", "25 mm (1 in)", 42, 202.9, 0.962, 2.918, 2.177, 0.689, "YYY"},
    // BS99, SH, DC
    {"Hiflow rings", "metal", "50 mm (2 in)", 16, 92.3, 0.977, 2.702, 1.626, 0.421, "YYY"},
    // BS99, SH
    {"Hiflow rings", "plastic", "50 mm (2 in)", 20, 117.1, 0.925, none, none, 0.327, "YNY"},
    // BS99, SH, DC
    {"Hiflow rings", "ceramic", "50 mm (2 in)", 29, 89.7, 0.809, 2.819, 1.694, 0.538, "YYY"},
    // BS99, SH, DC
    {"Ralu rings", "metal", "25 mm (1 in)", none, 215, 0.960, 2.627, 2.083, 0.957, "NYN"},
    // BS99, SH, DC
    {"Ralu rings", "metal", "50 mm (2 in)", none, 105, 0.975, 2.725, 1.580, 0.763, "NYN"},
    // BS99, SH, DC
    {"Ralu rings", "plastic", "50 mm (2 in)", none, 95.2, 0.983, 2.843, 1.812, 0.468, "NYN"},
    // BS99, SH, DC
    {"Bialecki rings", "metal", "25 mm (1 in)", none, 210.0, 0.956, 2.521, 1.856, 0.891, "NYN"},
    // BS99, SH, DC
    {"Bialecki rings", "metal", "35 mm (~1.4 in)", none, 155.0, 0.967, 2.753, 1.885, 1.011, "NYN"},
    // BS99, SH, DC
    {"Bialecki rings", "metal", "50 mm (2 in)", none, 121.0, 0.966, 2.916, 1.896, 0.719, "NYN"},
    // BS99, SH, PE, DC
    {"Nor-Pac rings", "plastic", "25 mm (1 in) type B", 31, 202.0, 0.953, 3.277, 2.472, 0.397, "YYY"},
    // BS99, SH, PE, DC
    {"Nor-Pac rings", "plastic", "35 mm (~1.4 in)", 21, 141.8, 0.944, 3.179, 2.242, 0.371, "YYY"},
    // BS99, SH, PE, DC
    {"Nor-Pac rings", "plastic", "50 mm (2 in)", 14, 86.8, 0.947, 2.959, 1.786, 0.350, "YYY"},
    // BS99, PE, AM, SH, DC
    {"Corrugated sheet 250Y", "metal", "250 m2/m3 grade, 45 deg", 20, 250.0, 0.970, 3.157, 2.464, 0.292,
     "YYY"},
    // BS99, SH, PE, DC
    {"Corrugated sheet 250", "metal", "250 m2/m3 grade", none, 250.0, 0.945, 3.178, 2.558, 0.191, "NYN"},
    // AM, PE
    {"Corrugated sheet 500Y", "metal", "500 m2/m3 grade, 45 deg", 34, 500, 0.98, none, none, none, "YNY"},
    // SH, PE
    {"Wire gauze BX-type", "metal (wire gauze)", "BX grade", 21, 492, 0.90, none, none, none, "YNY"},
};

TEST(ShippedPackingData, EveryPackingAsPublished)
{
    std::ifstream file(shipped_packing_data(), std::ios::binary);
    ASSERT_TRUE(file.is_open()) << shipped_packing_data();
    column_state s;
    testing::recording_sink sink;
    s.messages = &sink;
    ASSERT_EQ(read_packing_file(s, file, nullptr), packing_file_status::finished);
    ASSERT_EQ(s.n_packings, static_cast<int>(std::size(published)));
    for (int k = 1; k <= s.n_packings; ++k) {
        const published_packing& want = published[k - 1];
        const packing_record& p = s.packing_slot(k);
        EXPECT_EQ(p.description.trimmed(), want.type) << k;
        EXPECT_EQ(p.material.trimmed(), want.material) << k;
        EXPECT_EQ(p.size.trimmed(), want.size) << k;
        EXPECT_EQ(p.packing_factor, want.fp) << k;
        EXPECT_EQ(p.surface_area, want.a) << k;
        EXPECT_EQ(p.voidage, want.voidage) << k;
        EXPECT_EQ(p.cs, want.cs) << k;
        EXPECT_EQ(p.cfl, want.cfl) << k;
        EXPECT_EQ(p.cpo, want.cpo) << k;
        EXPECT_EQ(std::string(p.usable.begin(), p.usable.end()), want.flags) << k;
    }
}

} // namespace
} // namespace kyv
