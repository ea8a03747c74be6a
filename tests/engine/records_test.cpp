#include <gtest/gtest.h>

#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/state.h"

namespace kyv {
namespace {

TEST(StartDefaults, FreshStartHasOneTemplateCopy)
{
    column_state s;
    set_start_defaults(s);
    ASSERT_EQ(s.n_cases, 1);
    EXPECT_EQ(s.method, rating_method::gpdc);
    const case_record& c = s.case_at(1);
    EXPECT_EQ(c, s.case_at(0));
    EXPECT_EQ(c.case_name.str(), "New Case            ");
    EXPECT_DOUBLE_EQ(c.vapour_mass_rate * 3600.0, 1000.0);
    EXPECT_DOUBLE_EQ(c.liquid_mass_rate * 3600.0, 30000.0);
    EXPECT_EQ(c.vapour_mass_rate, 0.2777777777777778);
    EXPECT_EQ(c.liquid_mass_rate, 8.333333333333334);
    EXPECT_EQ(c.flow_parameter, 0.9486832980505138);
    EXPECT_EQ(c.packing, 7);
    EXPECT_EQ(c.basis, 1);
    for (double v : {c.percent_flood, c.capacity_n, c.pd_per_m, c.total_pd})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(c.area, 0.0);
    EXPECT_EQ(c.percent_loading, 0.0);
    EXPECT_EQ(s.project_name.trimmed(), "General Project");
    EXPECT_EQ(s.project_name.str().size(), 150u);
}

TEST(NameTables, FixedWidthTexts)
{
    EXPECT_EQ(method_name(rating_method::gpdc).str(), "GPDC(Eckert) + Flood line");
    EXPECT_EQ(method_name(rating_method::billet_schultes).str(), "Billet & Schultes        ");
    EXPECT_EQ(method_name(rating_method::kg_strigle).str(), "GPDC(Strigle) + K&G      ");
    for (const rating_method none : {rating_method{}, rating_method{4}, rating_method{-1}})
        EXPECT_EQ(method_name(none).str(), std::string(25, ' ')) << static_cast<int>(none);
    EXPECT_EQ(basis_name(1).str(), "Diam. set           ");
    EXPECT_EQ(basis_name(2).str(), "% flood set         ");
    EXPECT_EQ(basis_name(3).str(), "DP/m set            ");
    for (const int none : {0, 4, -1})
        EXPECT_EQ(basis_name(none).str(), std::string(20, ' ')) << none;
    EXPECT_EQ(unit_name(1).str(), "kg/hr     ");
    EXPECT_EQ(unit_name(13).str(), "kg/s/m2   ");
}

TEST(PackingLookup, NoRecordOutsideTheTable)
{
    column_state s;
    s.n_packings = 2;
    EXPECT_EQ(s.packing(0), nullptr);
    EXPECT_EQ(s.packing(3), nullptr);
    EXPECT_EQ(s.packing(-1), nullptr);
    ASSERT_NE(s.packing(2), nullptr);
    EXPECT_EQ(s.packing(2), &s.packings[1]);
    EXPECT_EQ(packing_template.description.str(), "undefined                ");
    EXPECT_EQ(packing_template.packing_factor, -1.0);
    EXPECT_FALSE(packing_template.usable_by(rating_method::gpdc));
}

TEST(FixedText, CutPadAndTabsCountAsText)
{
    fixed_text<5> t{"abcdefg"};
    EXPECT_EQ(t.str(), "abcde");
    t = "a\t";
    EXPECT_EQ(t.str(), "a\t   ");
    EXPECT_EQ(t.trimmed(), "a\t");
    t = "";
    EXPECT_EQ(t.trimmed(), "");
}

} // namespace
} // namespace kyv
