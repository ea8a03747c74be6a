#include "charts/chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "charts/chart_builder.h"
#include "charts/chart_scaling.h"
#include "charts/chart_windows.h"
#include "engine/solve.h"
#include "kit/kit.h"
#include "kit/painter.h"
#include "tests/charts/chart_fixture.h"
#include "tests/support/output_folder.h"
#include "tests/support/picture.h"
#include "tests/support/recording_sink.h"

namespace kyv::charts {
namespace {

using kit::primitive;
using kit::primitive_kind;

// A chart window of the kit with a chart drawn in it as its loop starts.
class drawing_test : public ::testing::Test {
  protected:
    kit::window_kit k;
    column_state core;
    chart_state charts;
    kyv::testing::recording_sink sink;
    int handle = 0;

    void open_window()
    {
        kit::window_settings settings;
        settings.title = "Chart";
        handle = k.window_open_child(settings);
        k.status_bar_parts(handle, chart_status_widths);
    }

    void build(rating_method method, int mass_flux)
    {
        core = fixture::typical_column(method);
        core.messages = &sink;
        solve_cases(core);
        charts.plot_case = 1;
        charts.chart_mass_flux = mass_flux;
        ASSERT_EQ(fill_chart_data(core, charts), chart_fill::complete);
        open_window();
        begin_chart_window(charts.data, k);
    }

    // The mass-flux chart of the typical column with case 1 changed, drawn as
    // its window's loop starts.
    template <class Change> void draw_changed_case(Change change)
    {
        core = fixture::typical_column(rating_method::gpdc);
        core.messages = &sink;
        change(core.case_at(1));
        solve_cases(core);
        charts.plot_case = 1;
        charts.chart_mass_flux = 1;
        ASSERT_EQ(fill_chart_data(core, charts), chart_fill::complete);
        open_window();
        begin_chart_window(charts.data, k);
    }

    // A hand-made chart on linear axes in a fresh window: the counts given,
    // the series and styles left to the test.
    chart_data& hand_made(int n_left_series, int n_left_points, int n_right_series, int n_right_points)
    {
        open_window();
        chart_data& d = charts.data;
        d.n_left_series = n_left_series;
        d.n_left_points = n_left_points;
        d.n_right_series = n_right_series;
        d.n_right_points = n_right_points;
        d.x_scale = "LIN";
        d.y_scale = "LIN";
        return d;
    }

    const kit::display_list& list() const { return k.graphics(handle); }

    // The polylines of the series: those that run through more than two points.
    std::vector<const primitive*> series_lines() const
    {
        std::vector<const primitive*> out;
        for (const primitive& p : list().items)
            if (p.kind == primitive_kind::polyline && p.points.size() > 2) out.push_back(&p);
        return out;
    }
    std::vector<const primitive*> of_kind(primitive_kind kind) const
    {
        std::vector<const primitive*> out;
        for (const primitive& p : list().items)
            if (p.kind == kind) out.push_back(&p);
        return out;
    }
    const primitive* text(const std::string& t) const
    {
        for (const primitive& p : list().items)
            if (p.kind == primitive_kind::text && p.text == t) return &p;
        return nullptr;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const primitive* p : of_kind(primitive_kind::text))
            out.push_back(p->text);
        return out;
    }
};

TEST_F(drawing_test, SevenCurvesInTheSeriesColoursAndTheCaseAsMarkerThirteen)
{
    build(rating_method::gpdc, 1);
    const std::vector<const primitive*> lines = series_lines();
    ASSERT_EQ(lines.size(), 7u);
    const kit::rgb_colour expected[7] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00};
    for (std::size_t s = 0; s < 7; ++s) {
        EXPECT_EQ(lines[s]->colour, expected[s]) << s;
        EXPECT_EQ(lines[s]->line_type, 0);
        EXPECT_EQ(lines[s]->points.size(), 30u);
        EXPECT_EQ(lines[s]->line_width, 2);
    }
    // The case marker in the frame, and its legend sample.
    std::vector<const primitive*> markers = of_kind(primitive_kind::marker);
    ASSERT_EQ(markers.size(), 2u);
    for (const primitive* m : markers) {
        EXPECT_EQ(m->symbol, 13);
        EXPECT_EQ(m->colour, 0);
    }
    EXPECT_EQ(k.status_bar_part_text(handle, 1), "");
    EXPECT_EQ(k.status_bar_part_text(handle, 2), "");
}

TEST_F(drawing_test, LegendsStandAtTheirPositions)
{
    build(rating_method::kg_strigle, 1);
    // Headings and the credit line stand at their points; a legend label
    // follows its line sample, which starts at 0.91.
    struct row {
        const char* text;
        double y;
        bool entry;
    };
    const row rows[] = {{"LH:mbar/m", 0.875, false}, {" 0.5", 0.85, true},  {" 1.0", 0.825, true},
                        {" 2.0", 0.8, true},         {" 4.0", 0.775, true}, {" 8.0", 0.75, true},
                        {"12.0", 0.725, true},       {"Flood", 0.7, true},  {"RH:case", 0.25, false},
                        {"New Case", 0.225, true}};
    for (const row& r : rows) {
        const primitive* t = text(r.text);
        ASSERT_NE(t, nullptr) << r.text;
        EXPECT_NEAR(t->points[0].y, r.y, 1e-12) << r.text;
        if (r.entry) {
            EXPECT_GT(t->points[0].x, 0.91) << r.text;
            EXPECT_LT(t->points[0].x, 0.96) << r.text;
        } else {
            EXPECT_NEAR(t->points[0].x, 0.91, 1e-12) << r.text;
        }
    }
    const primitive* credit = text("KYV-Column BraskDesign Ltd");
    ASSERT_NE(credit, nullptr);
    EXPECT_NEAR(credit->points[0].x, 0.8, 1e-12);
    EXPECT_NEAR(credit->points[0].y, 0.02, 1e-12);
    // Each curve's sample line starts at 0.91 in the curve's colour.
    int samples = 0;
    for (const primitive& p : list().items)
        if (p.kind == primitive_kind::polyline && p.points.size() == 2 &&
            std::abs(p.points[0].x - 0.91) < 1e-12)
            ++samples;
    EXPECT_EQ(samples, 7);
    // The texts of the legends are drawn at the legend size.
    EXPECT_NEAR(text("Flood")->size, 0.024, 1e-12);
    const primitive* title = text(charts.data.chart_title.trimmed());
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->size, 0.0399, 1e-12);
    EXPECT_EQ(title->anchor, kit::text_anchor::centre);
    const primitive* left_title = text("Gas Mass Flux (kg/s/m2)");
    ASSERT_NE(left_title, nullptr);
    EXPECT_EQ(left_title->angle, 90.0);
    EXPECT_NE(text("Liquid Mass Flux (kg/s/m2)"), nullptr);
}

TEST_F(drawing_test, AutomaticScalesOfBothFormsAndManualLimitsThatStand)
{
    build(rating_method::gpdc, 1);
    chart_data& d = charts.data;
    const value_range x = series_range(d.draw_left_x, 30, 7);
    const value_range y = series_range(d.draw_left_y, 30, 7);
    const float top = std::max(y.max, d.draw_right_y[0]);
    const float bottom = std::min(y.min, d.draw_right_y[0]);
    EXPECT_EQ(d.x_min, 0.0f);
    EXPECT_EQ(d.x_max, std::max(x.max, d.draw_right_x[0]));
    EXPECT_EQ(d.left_y_min, 0.0f);
    EXPECT_EQ(d.left_y_max, static_cast<float>(top + static_cast<double>(top - bottom) * 0.01));
    EXPECT_EQ(d.right_y_max, d.left_y_max);

    // Manual limits: no rescaling, and the axis numbers follow them.
    d.scale_mode = 1;
    d.x_min = 2.0f;
    d.x_max = 7.0f;
    d.left_y_min = 1.0f;
    d.left_y_max = 3.0f;
    d.right_y_min = 1.0f;
    d.right_y_max = 3.0f;
    draw_chart(d, k);
    EXPECT_EQ(d.x_min, 2.0f);
    EXPECT_EQ(d.left_y_max, 3.0f);
    const std::vector<std::string> t = texts();
    for (const char* number : {"2", "3", "4", "5", "6", "7", "1.0", "2.0", "3.0"})
        EXPECT_NE(std::find(t.begin(), t.end(), number), t.end()) << number;

    // Back to automatic: the limits come from the data again.
    d.scale_mode = 0;
    draw_chart(d, k);
    EXPECT_EQ(d.x_min, 0.0f);
    EXPECT_EQ(d.left_y_max, static_cast<float>(top + static_cast<double>(top - bottom) * 0.01));
}

TEST_F(drawing_test, CapacityChartOnLogAxes)
{
    build(rating_method::gpdc, 0);
    const chart_data& d = charts.data;
    const value_range y = series_range(d.draw_left_y, 30, 7);
    EXPECT_EQ(d.left_y_min, static_cast<float>(std::min(y.min, d.draw_right_y[0]) * 0.9));
    EXPECT_EQ(d.left_y_max, static_cast<float>(std::max(y.max, d.draw_right_y[0]) * 1.1));
    EXPECT_EQ(d.x_min, static_cast<float>(0.02));
    // Decades numbered on the log axes.
    const std::vector<std::string> t = texts();
    for (const char* number : {"0.1", "1"})
        EXPECT_NE(std::find(t.begin(), t.end(), number), t.end()) << number;
    EXPECT_EQ(series_lines().size(), 7u);
}

// After a mass-flux chart the zero start of x stays on: the data keep x_min 0,
// and the logarithmic axis is drawn from the smallest flow parameter instead.
TEST_F(drawing_test, CapacityChartAfterAMassFluxChartIsDrawnFromItsSmallestFlowParameter)
{
    build(rating_method::kg_strigle, 1);
    k.window_close_child(handle);
    build(rating_method::kg_strigle, 0);
    EXPECT_EQ(charts.data.x_min, 0.0f);
    EXPECT_EQ(drawn_x_min(charts.data), static_cast<float>(0.005));
    const std::vector<const primitive*> lines = series_lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_NEAR(lines[0]->points.front().x, 0.1, 1e-6); // the first point on the frame's left edge
    EXPECT_EQ(of_kind(primitive_kind::marker).size(), 2u);
}

// Hand-made series: markers up to 40 points, a line with a note beyond, and a
// style that draws nothing while the colour and the legend move on.
TEST_F(drawing_test, MarkerSeriesBeyondFortyPointsBecomeLinesWithANote)
{
    chart_data& d = hand_made(3, 41, 1, 40);
    for (int i = 1; i <= 50; ++i) {
        for (int s = 1; s <= 3; ++s) {
            d.left_x[series_place(s, i)] = static_cast<float>(i);
            d.left_y[series_place(s, i)] = static_cast<float>(i * s);
        }
        d.right_x[series_place(1, i)] = static_cast<float>(i);
        d.right_y[series_place(1, i)] = static_cast<float>(2 * i);
    }
    d.left_style = {2, 3, 1};
    d.right_style = {2};
    d.left_labels = {legend_label("a"), legend_label("b"), legend_label("c")};
    d.right_labels = {legend_label("r")};
    begin_chart_window(d, k);
    EXPECT_EQ(k.status_bar_part_text(handle, 1), std::string(left_points_note).substr(0, 73));
    EXPECT_EQ(k.status_bar_part_text(handle, 2), "");
    const std::vector<const primitive*> lines = series_lines();
    ASSERT_EQ(lines.size(), 2u); // series 1 as a line, series 3; series 2 not at all
    EXPECT_EQ(lines[0]->colour, 0x000000);
    EXPECT_EQ(lines[1]->colour, 0x00FF00); // the third colour: series 2 used up the second
    EXPECT_EQ(text("b"), nullptr);
    EXPECT_NEAR(text("c")->points[0].y, 0.875 - 3 * 0.025, 1e-12);
    // The right series of 40 points: markers of the first symbol of the drawing.
    const std::vector<const primitive*> markers = of_kind(primitive_kind::marker);
    ASSERT_EQ(markers.size(), 41u); // 40 and the legend sample
    EXPECT_EQ(markers[0]->symbol, 13);

    // 41 right points: the note moves to part 2 and part 1 is cleared.
    d.left_style = {1, 1, 1};
    d.n_right_points = 41;
    begin_chart_window(d, k);
    EXPECT_EQ(k.status_bar_part_text(handle, 1), "");
    EXPECT_EQ(k.status_bar_part_text(handle, 2), std::string(right_points_note).substr(0, 75));
    EXPECT_EQ(series_lines().size(), 4u);
    EXPECT_EQ(series_lines()[3]->line_type, 2); // right-side lines are dashed
}

// Seven marker series on each side: one symbol counter for the whole drawing,
// from the thirteenth symbol up to the twenty-first and round to the first; the
// colours start again at black on the right.
TEST_F(drawing_test, MarkerSymbolsRunOnFromTheLeftSeriesToTheRightAndWrap)
{
    chart_data& d = hand_made(7, 1, 7, 1);
    for (int s = 1; s <= 7; ++s) {
        d.left_x[series_place(s, 1)] = static_cast<float>(s);
        d.left_y[series_place(s, 1)] = static_cast<float>(s);
        d.right_x[series_place(s, 1)] = static_cast<float>(s) + 0.5f;
        d.right_y[series_place(s, 1)] = static_cast<float>(s) + 0.5f;
    }
    d.left_style.fill(2);
    d.right_style.fill(2);
    begin_chart_window(d, k);

    // Each series gives its marker in the frame, then its legend sample.
    const std::vector<const primitive*> markers = of_kind(primitive_kind::marker);
    ASSERT_EQ(markers.size(), 28u);
    const int symbols[14] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 1, 2, 3, 4, 5};
    for (std::size_t s = 0; s < 14; ++s) {
        EXPECT_EQ(markers[2 * s]->symbol, symbols[s]) << s;
        EXPECT_EQ(markers[2 * s + 1]->symbol, symbols[s]) << s;
        EXPECT_EQ(markers[2 * s]->colour, kit::colour_palette[s % 7]) << s;
    }
    EXPECT_EQ(series_lines().size(), 0u);
}

// The chart window draws from the copies made as its loop starts: series
// written afterwards, as the next chart's builder would, do not reach a repaint.
TEST_F(drawing_test, RepaintsDrawTheCopiesMadeAsTheLoopStarted)
{
    build(rating_method::gpdc, 1);
    const std::vector<const primitive*> before = series_lines();
    ASSERT_EQ(before.size(), 7u);
    const std::vector<kit::point2> first_curve = before[0]->points;
    chart_data& d = charts.data;
    for (float& y : d.left_y)
        y = y * 0.5f;
    d.n_left_points = 10;
    draw_chart(d, k);
    const std::vector<const primitive*> after = series_lines();
    ASSERT_EQ(after.size(), 7u);
    ASSERT_EQ(after[0]->points.size(), first_curve.size());
    for (std::size_t i = 0; i < first_curve.size(); ++i) {
        EXPECT_EQ(after[0]->points[i].x, first_curve[i].x) << i;
        EXPECT_EQ(after[0]->points[i].y, first_curve[i].y) << i;
    }
}

// The right axis repeats the left: its numbers come in the same size, though
// the legend's smaller font is in force when it is drawn; a case name of 20
// characters shows whole in the legend of a chart window of the default size.
TEST_F(drawing_test, RightAxisNumbersMatchTheLeftAndTheLegendNamesTheCaseWhole)
{
    const std::string name = "Absorber top section";
    draw_changed_case([&](case_record& c) { c.case_name = name; });

    std::vector<const primitive*> left_numbers, right_numbers;
    for (const primitive& p : list().items) {
        if (p.kind != primitive_kind::text || p.angle != 0 || p.text.empty() ||
            p.text.find_first_not_of("0123456789.-") != std::string::npos)
            continue;
        if (p.anchor == kit::text_anchor::right && p.points[0].x < 0.1) left_numbers.push_back(&p);
        if (p.anchor == kit::text_anchor::left && p.points[0].x > 0.875 && p.points[0].x < 0.91)
            right_numbers.push_back(&p);
    }
    ASSERT_GE(left_numbers.size(), 3u);
    ASSERT_EQ(right_numbers.size(), left_numbers.size());
    for (std::size_t i = 0; i < left_numbers.size(); ++i) {
        EXPECT_EQ(right_numbers[i]->text, left_numbers[i]->text);
        EXPECT_DOUBLE_EQ(right_numbers[i]->size, left_numbers[i]->size) << right_numbers[i]->text;
        EXPECT_DOUBLE_EQ(right_numbers[i]->char_width, left_numbers[i]->char_width) << right_numbers[i]->text;
    }

    const primitive* label = text(name);
    ASSERT_NE(label, nullptr);
    const QSize chart_window(720, 480); // the client area of a chart window of the default size
    QImage image(chart_window, QImage::Format_RGB32);
    const QRectF area(QPointF(0, 0), chart_window);
    const auto lines = kit::place_text_lines(*label, area, QGuiApplication::font(), &image);
    std::string joined;
    for (const kit::text_placement& t : lines) {
        joined += (joined.empty() ? "" : " ") + t.text.toStdString();
        EXPECT_TRUE(area.contains(t.extent)) << t.text.toStdString();
        EXPECT_GE(t.font.pixelSize() * t.scale, 0.6 * label->size * chart_window.height())
            << "still readable";
    }
    EXPECT_EQ(joined, name);
    EXPECT_GT(lines.size(), 1u) << "the room right of the legend takes the name on more lines";
    // A short name stays on one line.
    primitive short_label = *label;
    short_label.text = "Case 1";
    EXPECT_EQ(kit::place_text_lines(short_label, area, QGuiApplication::font(), &image).size(), 1u);
}

TEST_F(drawing_test, ACasePointThatCannotBeDrawnIsNotedInTheStatusBar)
{
    build(rating_method::gpdc, 1);
    EXPECT_EQ(k.status_bar_part_text(handle, 2), "");
    chart_data& d = charts.data;
    struct row {
        const char* what;
        float x, y;
        int scale_mode;
        const char* note;
    };
    const float x_in = d.draw_right_x[0], y_in = d.draw_right_y[0];
    for (const row& r : {row{"rejected case", -1.0f, -1.0f, 0, case_not_rated_note},
                         row{"no number", x_in, std::nanf(""), 0, case_not_rated_note},
                         row{"beyond manual scales", x_in, d.left_y_max * 2, 1, case_outside_note},
                         row{"drawn", x_in, y_in, 0, ""}}) {
        SCOPED_TRACE(r.what);
        d.draw_right_x[0] = r.x;
        d.draw_right_y[0] = r.y;
        d.scale_mode = r.scale_mode;
        draw_chart(d, k);
        EXPECT_EQ(k.status_bar_part_text(handle, 2), r.note);
    }
}

// A chart that shows less than a chart says why in its frame, and its
// legends list only what is drawn: curves without a number (the phases of a
// refused case), a case point that was not rated, manual scales whose minimum
// equals the maximum. A curve left out keeps the colours of the others.
TEST_F(drawing_test, AChartThatShowsLessSaysWhyInItsFrameAndListsOnlyWhatIsDrawn)
{
    build(rating_method::gpdc, 1);
    chart_data& d = charts.data;
    const chart_data whole = d;
    auto legend_entries = [&] {
        int n = 0;
        for (const primitive& p : list().items)
            if (p.kind == primitive_kind::text && p.angle == 0 && p.points[0].x > 0.91 &&
                p.points[0].x < 0.96)
                ++n;
        return n;
    };
    auto frame_note = [&]() -> std::string {
        for (const primitive& p : list().items)
            if (p.kind == primitive_kind::text && std::abs(p.points[0].y - 0.85) < 1e-12 &&
                p.anchor == kit::text_anchor::centre)
                return p.text;
        return "";
    };
    EXPECT_EQ(legend_entries(), 8);
    EXPECT_EQ(frame_note(), "");

    // The case point of a refused case: seven curves listed, no case entry.
    d.draw_right_x[0] = -1.0f;
    d.draw_right_y[0] = -1.0f;
    draw_chart(d, k);
    EXPECT_EQ(frame_note(), case_not_rated_note);
    EXPECT_EQ(legend_entries(), 7);
    EXPECT_EQ(text("RH:case"), nullptr);
    EXPECT_EQ(of_kind(primitive_kind::marker).size(), 0u);

    // No number in the 2.0 mbar/m curve: it is not listed, the others keep their colours.
    d = whole;
    for (int i = 1; i <= d.draw_n_left_points; ++i)
        d.draw_left_y[series_place(3, i)] = std::nanf("");
    draw_chart(d, k);
    EXPECT_EQ(frame_note(), "");
    EXPECT_EQ(text(" 2.0"), nullptr);
    EXPECT_NE(text(" 4.0"), nullptr);
    const std::vector<const primitive*> lines = series_lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2]->colour, 0x00FFFF) << "the 4.0 curve stays yellow";
    EXPECT_NEAR(text(" 4.0")->points[0].y, 0.8, 1e-12) << "it moves up into the free place";

    // Nothing has a number: the frame says so and no legend is left.
    for (float& v : d.draw_left_y)
        v = std::nanf("");
    d.draw_right_y[0] = std::nanf("");
    draw_chart(d, k);
    EXPECT_EQ(frame_note(), nothing_to_draw_note);
    EXPECT_EQ(legend_entries(), 0);
    EXPECT_EQ(text("LH:mbar/m"), nullptr);
    EXPECT_TRUE(series_lines().empty());

    // Manual scales whose minimum equals the maximum: nothing is drawn in them.
    d = whole;
    d.scale_mode = 1;
    d.left_y_max = d.left_y_min;
    draw_chart(d, k);
    EXPECT_EQ(frame_note(), empty_scales_note);
    EXPECT_EQ(legend_entries(), 0);
    EXPECT_TRUE(series_lines().empty());
    EXPECT_TRUE(of_kind(primitive_kind::marker).empty());
}

// The chart of a case refused for its phases (a vapour density of -1): the
// curves of the mass-flux form have no number; the chart says so.
TEST_F(drawing_test, TheChartOfACaseWithoutPhasesSaysItHasNothingToDraw)
{
    draw_changed_case([](case_record& c) {
        c.vapour_density = -1.0;
        prepare_case_for_solve(c); // as Update leaves it
    });
    EXPECT_NE(text(nothing_to_draw_note), nullptr);
    EXPECT_TRUE(series_lines().empty());
    EXPECT_EQ(text("Flood"), nullptr);
    for (const primitive* t : of_kind(primitive_kind::text))
        EXPECT_EQ(t->text.find("nan"), std::string::npos) << t->text;
}

TEST_F(drawing_test, RenderingsOfEachMethodAndAPrintToPdf)
{
    const auto out = [](const char* name) { return (kyv::testing::output_folder() / name).string(); };
    const struct {
        rating_method method;
        const char* png;
    } charts_to_render[] = {{rating_method::gpdc, "chart_gpdc.png"},
                            {rating_method::billet_schultes, "chart_billet_schultes.png"},
                            {rating_method::kg_strigle, "chart_kg_strigle.png"}};
    for (const auto& c : charts_to_render) {
        build(c.method, 1);
        EXPECT_TRUE(k.graphics_png(handle, out(c.png), 1000, 700)) << c.png;
        k.window_close_child(handle);
        kyv::testing::expect_drawn(out(c.png), 4, 0.01);
    }
    // Each method draws a chart of its own.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        EXPECT_GT(kyv::testing::picture(out(charts_to_render[a].png))
                      .differs_from(kyv::testing::picture(out(charts_to_render[b].png))),
                  0.01)
            << charts_to_render[a].png << " and " << charts_to_render[b].png;
    build(rating_method::gpdc, 0);
    EXPECT_TRUE(k.graphics_png(handle, out("chart_gpdc_capacity.png"), 1000, 700));
    // The same chart in a small, a tall and narrow, and a wide window.
    EXPECT_TRUE(k.graphics_png(handle, out("chart_gpdc_small.png"), 400, 280));
    EXPECT_TRUE(k.graphics_png(handle, out("chart_gpdc_narrow.png"), 500, 900));
    EXPECT_TRUE(k.graphics_png(handle, out("chart_gpdc_wide.png"), 1920, 1080));
    for (const char* name :
         {"chart_gpdc_capacity.png", "chart_gpdc_small.png", "chart_gpdc_narrow.png", "chart_gpdc_wide.png"})
        kyv::testing::expect_drawn(out(name), 4, 0.01);

    // Print to a PDF file through the print dialog's answer.
    k.set_responder([](kit::window_kit&, kit::modal_exchange& e) {
        if (e.kind != kit::exchange_kind::print_dialog) return 0;
        e.file_name = (kyv::testing::output_folder() / "chart_print.pdf").string();
        return 1;
    });
    const kit::display_list before = list();
    print_chart(charts.data, k);
    EXPECT_EQ(k.hardcopy_file(), out("chart_print.pdf"));
    std::FILE* pdf = std::fopen(out("chart_print.pdf").c_str(), "rb");
    ASSERT_NE(pdf, nullptr);
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 4, pdf), 4u);
    std::fclose(pdf);
    EXPECT_EQ(std::string(head), "%PDF");
    // The screen keeps its chart.
    EXPECT_EQ(list().items.size(), before.items.size());
}

} // namespace
} // namespace kyv::charts
