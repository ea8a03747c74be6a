// The boxes of a Solve name the case they belong to: four cases may carry one
// name, so each box starts with the case's number and name, above the lines
// that rating the case alone shows, which stay as they are.
#include <string>
#include <vector>

#include "engine/solve.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

class solve_boxes : public engine_test {
  protected:
    // The boxes of rating case_no on its own, from a copy of the state.
    std::vector<message_box> alone(int case_no)
    {
        column_state copy = s;
        recording_sink own;
        copy.messages = &own;
        prepare_case_for_solve(copy.case_at(case_no));
        rate_case(copy, copy.method, case_no);
        return own.boxes;
    }
};

TEST_F(solve_boxes, EachBoxOfASolveStartsWithItsCaseAndKeepsItsLines)
{
    struct row {
        const char* what;
        rating_method method;
        int basis;
        double set_value;
        void (*change)(case_record&);
    };
    const row rows[] = {
        {"flow parameter refused", rating_method::gpdc, basis_diameter, 1.0,
         [](case_record& c) { c.liquid_mass_rate = 1e-6; }},
        {"set diameter refused", rating_method::kg_strigle, basis_diameter, 20.0, [](case_record&) {}},
        {"set pressure drop above flood", rating_method::kg_strigle, basis_pd_per_m, 12.0,
         [](case_record&) {}},
        {"iteration warning", rating_method::billet_schultes, basis_percent_flood, 70.0,
         set_oscillating_holdup_phases},
        {"above flood, rated below it", rating_method::billet_schultes, basis_pd_per_m, 50.0,
         [](case_record&) {}},
        {"no usable packing", rating_method::billet_schultes, basis_diameter, 1.0,
         [](case_record& c) { c.packing = 0; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        s.n_cases = 0;
        sink.boxes.clear();
        s.method = r.method;
        // Three cases of one name; the second is the one that raises boxes.
        add_case(basis_percent_flood, 50.0, "Stripper");
        case_record& c = add_case(r.basis, r.set_value, "Stripper");
        r.change(c);
        prepare_case_for_solve(c);
        add_case(basis_percent_flood, 60.0, "Stripper");
        const std::vector<message_box> expected = alone(2);
        ASSERT_FALSE(expected.empty());

        solve_cases(s);
        ASSERT_EQ(sink.boxes.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sink.boxes[i].text, "Case 2 : Stripper\r" + expected[i].text);
            EXPECT_EQ(sink.boxes[i].title, expected[i].title);
            EXPECT_EQ(sink.boxes[i].icon, expected[i].icon);
            EXPECT_EQ(sink.boxes[i].buttons, expected[i].buttons);
        }
    }
}

TEST_F(solve_boxes, CaseLineNamesNumberAndNameWithoutTrailingBlanks)
{
    add_case(basis_diameter, 1.0, "Absorber");
    add_case(basis_diameter, 1.0, "");
    add_case(basis_diameter, 1.0, "Twenty characters ab");
    EXPECT_EQ(case_line(s, 1), "Case 1 : Absorber");
    EXPECT_EQ(case_line(s, 2), "Case 2 : ");
    EXPECT_EQ(case_line(s, 3), "Case 3 : Twenty characters ab");
}

// Boxes are UTF-8: a Latin-1 case name enters them converted, also one whose
// bytes would happen to read as UTF-8 ("Ma\xDF\xB2" is "Maß²" in Latin-1).
TEST_F(solve_boxes, ALatin1CaseNameIsShownAsItsCharacters)
{
    add_case(basis_diameter, 20.0, "Ma\xDF\xB2");
    s.method = rating_method::gpdc;
    solve_cases(s);
    ASSERT_EQ(sink.boxes.size(), 1u);
    const std::string& text = sink.boxes[0].text;
    EXPECT_TRUE(text.starts_with("Case 1 : Ma\xC3\x9F\xC2\xB2\rMa\xC3\x9F\xC2\xB2 ")) << text;
    EXPECT_TRUE(text.ends_with("Ma\xC3\x9F\xC2\xB2")) << text;
    EXPECT_EQ(text.find("\xDF\xB2"), std::string::npos) << text;
}

// The boxes of several cases come in case order, each with its own line, and
// the state's sink is the caller's again afterwards.
TEST_F(solve_boxes, BoxesOfSeveralCasesNameEachInOrder)
{
    add_case(basis_diameter, 20.0, "New Case");
    add_case(basis_diameter, 0.6, "New Case");
    add_case(basis_percent_flood, 150.0, "New Case");
    s.method = rating_method::gpdc;
    solve_cases(s);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_TRUE(sink.boxes[0].text.starts_with("Case 1 : New Case\rNew Case            \r"));
    EXPECT_TRUE(sink.boxes[1].text.starts_with("Case 3 : New Case\rNew Case            \r"));
    EXPECT_EQ(s.messages, &sink);
    // A box outside a Solve is the caller's, with no case line.
    sink.boxes.clear();
    rate(rating_method::gpdc, 1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_TRUE(sink.boxes[0].text.starts_with("New Case            \r"));
}

} // namespace
} // namespace kyv::testing
