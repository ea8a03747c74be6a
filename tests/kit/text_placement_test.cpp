// Texts of a chart replayed at many window sizes: where each one lands, how
// large it is drawn and what is left of it, as values rather than pixels.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <stdexcept>
#include <string>

#include "kit/painter.h"
#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

// Window sizes in pixels: small, tall and narrow, the chart window's, wide,
// short and wide, and a portrait page at 300 dots per inch.
const QSize window_sizes[] = {{400, 280},   {500, 900},  {720, 540},  {1000, 700},
                              {1920, 1080}, {1200, 360}, {2480, 3508}};

struct text_case {
    const char* what;
    point2 at;
    text_anchor anchor;
    double angle;
    double height; // asked character height, fraction of the area height
    double width;  // asked character width, fraction of the area width
    std::string text;
};

// The texts of a chart as its drawing places them.
const text_case chart_texts[] = {
    {"main title",
     {0.5, 0.936},
     text_anchor::centre,
     0,
     0.0399,
     0.0133,
     "Absorber C-101: Metal rings; 50 mm (2 in [Generalised correlation ]"},
    {"left y title", {0.03, 0.5}, text_anchor::centre, 90, 0.03, 0.01, "Capacity Parameter [N]"},
    {"right y title", {0.925, 0.5}, text_anchor::centre, 90, 0.03, 0.01, "Gas Mass Flux (kg/s/m2)"},
    {"x title", {0.1, 0.0195}, text_anchor::left, 0, 0.03, 0.01, "Liquid Mass Flux (kg/s/m2)"},
    {"left number", {0.09, 0.5}, text_anchor::right, 0, 0.024, 0.008, "0.05"},
    {"right number", {0.885, 0.5}, text_anchor::left, 0, 0.0192, 0.0064, "0.05"},
    {"legend heading", {0.91, 0.875}, text_anchor::left, 0, 0.024, 0.008, "LH:mbar/m"},
    {"legend label", {0.94, 0.2}, text_anchor::left, 0, 0.024, 0.008, "Absorber_section_one"},
    {"credit line", {0.8, 0.02}, text_anchor::left, 0, 0.024, 0.008, "Column rating by the test team"},
};

constexpr double smallest_fit = 0.7;
const QChar ellipsis(0x2026);

primitive text_primitive(const text_case& c)
{
    return {.kind = primitive_kind::text,
            .points = {c.at},
            .size = c.height,
            .char_width = c.width,
            .text = c.text,
            .anchor = c.anchor,
            .angle = c.angle,
            .clipped = false,
            .clip = {}};
}

// A kit makes the application object that fonts need.
class text_placement_test : public kit_test {
  protected:
    text_placement place(const text_case& c, QSize size)
    {
        image_ = QImage(size, QImage::Format_RGB32);
        return place_text(text_primitive(c), QRectF(QPointF(0, 0), size), QGuiApplication::font(), &image_);
    }
    // Runs check on every chart text at every window size, naming both on a failure.
    template <class Check> void at_every_size(Check check)
    {
        for (const QSize size : window_sizes)
            for (const text_case& c : chart_texts) {
                SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()));
                check(c, size);
            }
    }
    QImage image_;
};

TEST_F(text_placement_test, every_chart_text_stays_inside_the_area_readably_large)
{
    at_every_size([&](const text_case& c, QSize size) {
        const text_placement t = place(c, size);
        const QRectF area(QPointF(0, 0), size);
        EXPECT_TRUE(area.contains(t.extent)) << t.extent.left() << " " << t.extent.top() << " "
                                             << t.extent.right() << " " << t.extent.bottom();
        EXPECT_GE(t.scale, smallest_fit);
        EXPECT_LE(t.scale, 1.0);
        // What is drawn is the text or its beginning with an ellipsis.
        const QString whole = QString::fromStdString(c.text);
        if (t.text != whole) {
            ASSERT_TRUE(t.text.endsWith(ellipsis)) << t.text.toStdString();
            EXPECT_TRUE(whole.startsWith(t.text.chopped(1))) << t.text.toStdString();
        }
    });
}

TEST_F(text_placement_test, letters_follow_both_the_asked_height_and_the_asked_width)
{
    at_every_size([&](const text_case& c, QSize size) {
        const text_placement t = place(c, size);
        const QFontMetricsF fm(t.font, &image_);
        const double asked_height = c.height * size.height();
        const double asked_width = c.width * size.width();
        EXPECT_LE(t.font.pixelSize(), std::lround(asked_height));
        // Within a quarter of the asked character width, however tall the window.
        EXPECT_LE(fm.averageCharWidth() * t.scale, 1.25 * asked_width);
    });
}

struct whole_case {
    const char* what;
    QSize size;
};

// Where the room allows it at 70 % size, the whole text is drawn.
const whole_case whole_cases[] = {
    {"credit line", {400, 280}},     {"credit line", {500, 900}},    {"credit line", {1000, 700}},
    {"credit line", {1920, 1080}},   {"credit line", {2480, 3508}},  {"legend heading", {720, 540}},
    {"legend heading", {1000, 700}}, {"legend heading", {500, 900}}, {"main title", {400, 280}},
    {"main title", {500, 900}},      {"main title", {1920, 1080}},   {"left y title", {500, 900}},
    {"right y title", {1200, 360}},
};

const text_case& chart_text(const std::string& what)
{
    for (const text_case& c : chart_texts)
        if (what == c.what) return c;
    throw std::invalid_argument(what);
}

TEST_F(text_placement_test, texts_that_fit_at_a_readable_size_are_drawn_whole)
{
    for (const whole_case& w : whole_cases) {
        const text_case& c = chart_text(w.what);
        EXPECT_EQ(place(c, w.size).text.toStdString(), c.text)
            << w.what << " at " << w.size.width() << "x" << w.size.height();
    }
}

TEST_F(text_placement_test, a_long_legend_label_is_cut_at_the_area_edge_where_it_cannot_fit)
{
    for (const QSize size : {QSize(500, 900), QSize(1000, 700), QSize(1920, 1080)}) {
        const text_placement t = place(chart_text("legend label"), size);
        EXPECT_TRUE(t.text.endsWith(ellipsis)) << size.width();
        EXPECT_GE(t.text.size(), 4) << size.width(); // a few letters of the name remain
        EXPECT_DOUBLE_EQ(t.scale, smallest_fit) << size.width();
        // It ends at the margin, short of it by less than one more letter.
        const double edge = size.width() * 0.996;
        EXPECT_LE(t.extent.right(), edge) << size.width();
        EXPECT_GT(t.extent.right(), edge - QFontMetricsF(t.font, &image_).maxWidth() * t.scale)
            << size.width();
    }
}

TEST_F(text_placement_test, a_level_text_drawn_smaller_keeps_its_middle_and_a_turned_one_its_baseline)
{
    const QSize narrow(500, 900);
    for (const char* what : {"legend label", "right number", "left number"}) {
        const text_case& c = chart_text(what);
        const text_placement t = place(c, narrow);
        ASSERT_LT(t.font.pixelSize() * t.scale, c.height * narrow.height()) << what; // drawn smaller
        const double asked_middle = (1 - c.at.y) * narrow.height() - 0.35 * c.height * narrow.height();
        EXPECT_NEAR(t.origin.y() - 0.35 * t.font.pixelSize() * t.scale, asked_middle, 1e-9) << what;
    }
    const text_placement turned = place(chart_text("right y title"), narrow);
    EXPECT_DOUBLE_EQ(turned.origin.x(), 0.925 * narrow.width());
}

TEST_F(text_placement_test, a_turned_title_at_the_edge_moves_inside_rather_than_shrinking)
{
    text_case edge = chart_text("left y title");
    edge.at.x = 0.0; // its letters would stand wholly outside the area
    for (const QSize size : window_sizes) {
        const text_placement t = place(edge, size);
        EXPECT_NEAR(t.extent.left(), 0.004 * size.width(), 1e-9) << size.width();
        EXPECT_DOUBLE_EQ(t.scale, 1.0) << size.width();
        EXPECT_EQ(t.text.toStdString(), edge.text) << size.width();
    }
}

} // namespace
} // namespace kyv::kit::testing
