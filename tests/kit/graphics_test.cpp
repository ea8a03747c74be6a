// Presentation graphics: axis ticks as values, the display list a chart builds,
// and its replay into an image and onto a PDF hardcopy.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "kit/graphics_builder.h"
#include "kit/painter.h"
#include "tests/kit/kit_fixture.h"
#include "tests/kit/small_chart.h"

namespace kyv::kit::testing {
namespace {

struct ticks_case {
    double lo, hi;
    bool log;
    std::vector<std::string> labels;
};

const ticks_case ticks_cases[] = {
    {0, 10, false, {"0", "2", "4", "6", "8", "10"}},
    {0, 1, false, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
    {-5, 5, false, {"-4", "-2", "0", "2", "4"}},
    {0.35, 3.1, false, {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}},
    {0, 25000, false, {"0", "5000", "10000", "15000", "20000", "25000"}},
    {0.01, 10, true, {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10"}}, // three decades
    {0.001, 1000, true, {"0.001", "0.01", "0.1", "1", "10", "100", "1000"}},              // six decades
    {0.9, 4.4, true, {"1", "2"}}, // under a decade: 1, 2, 5 steps
};

TEST(axis_ticks, round_steps_on_linear_axes_and_log_axes)
{
    for (const ticks_case& c : ticks_cases)
        EXPECT_EQ(make_axis_ticks(c.lo, c.hi, c.log, -1).labels, c.labels) << c.lo << ".." << c.hi;
    EXPECT_EQ(make_axis_ticks(0, 1, false, 2).labels.front(), "0.00"); // decimals given
    EXPECT_TRUE(make_axis_ticks(1, 1, false, -1).values.empty());      // no range, no ticks
}

// Data 0..10 on both axes.
struct chart : small_chart {
    chart() : small_chart(0, 0, 10, 10, "LIN", "LIN") {}
};

TEST(display_list, data_points_land_in_the_frame_on_linear_and_log_axes)
{
    chart c;
    point2 p;
    ASSERT_TRUE(c.gr.data_to_window(5, 10, p));
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 0.9);
    c.gr.scale_types("LOG", "LIN");
    c.gr.data_area(1, 0, 100, 10);
    ASSERT_TRUE(c.gr.data_to_window(10, 0, p));
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_FALSE(c.gr.data_to_window(0, 5, p)); // a log axis has no place for 0
    c.gr.data_area(0, 0, 1000, 10);             // from zero: three decades below the top
    ASSERT_TRUE(c.gr.data_to_window(1, 0, p));
    EXPECT_DOUBLE_EQ(p.x, 0.1);
}

TEST(display_list, line_and_marker_plots_with_style_colour_and_clip)
{
    chart c;
    const std::array<float, 4> x{0, 5, 10, 20};
    const std::array<float, 4> y{0, 5, 10, 20};
    c.gr.new_plot(6, 1, 3); // the fourth point is not plotted
    c.gr.style(1, 2, 0, 0, 255, 255);
    c.gr.line_plot(x, y);
    ASSERT_EQ(c.list.items.size(), 1u);
    const primitive& line = c.list.items[0];
    EXPECT_EQ(line.kind, primitive_kind::polyline);
    EXPECT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.colour, 255);
    EXPECT_EQ(line.line_type, 2);
    EXPECT_TRUE(line.clipped);
    EXPECT_DOUBLE_EQ(line.clip.right, 0.9);

    c.gr.new_plot(7, 1, 4);
    c.gr.style(1, 0, 3, 0, 0, 65280);
    c.gr.marker(1, 13);
    c.gr.marker_plot(x, y);
    ASSERT_EQ(c.list.count(primitive_kind::marker), 3u); // (20, 20) lies beyond the frame
    EXPECT_EQ(c.list.items.back().symbol, 13);
    EXPECT_EQ(c.list.items.back().colour, 65280);

    c.gr.legend(1, 0.91, 0.85, "Case 1         ");
    EXPECT_EQ(c.list.items.back().kind, primitive_kind::text);
    EXPECT_EQ(c.list.items.back().text, "Case 1");
    EXPECT_EQ(c.list.items[c.list.items.size() - 2].kind, primitive_kind::marker); // its sample
}

// A point on the frame's edge shows its whole marker, which the frame would
// otherwise cut in half; a point beyond the frame shows none.
TEST(display_list, markers_on_the_frame_edge_are_whole_and_beyond_it_absent)
{
    chart c;
    const std::array<float, 6> x{10, 0, 5, 5, 10.5f, -0.5f};
    const std::array<float, 6> y{10, 0, 10, 0, 5, 5};
    c.gr.new_plot(7, 1, 6);
    c.gr.style(1, 0, 3, 0, 0, 0);
    c.gr.marker(1, 13);
    c.gr.marker_plot(x, y);
    ASSERT_EQ(c.list.count(primitive_kind::marker), 4u);
    for (const primitive& p : c.list.items) {
        EXPECT_FALSE(p.clipped);
        EXPECT_GE(p.points.front().x, 0.1 - 1e-12);
        EXPECT_LE(p.points.front().x, 0.9 + 1e-12);
    }
    // Drawn, the top right marker shows on both sides of the frame's corner.
    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    paint_display_list(c.list, painter, QRectF(0, 0, 400, 400));
    painter.end();
    const QPoint corner(static_cast<int>(0.9 * 400), static_cast<int>(0.1 * 400));
    const auto inked = [&image](QPoint at) { return qGray(image.pixel(at)) < 128; };
    EXPECT_TRUE(inked(corner + QPoint(2, -2))); // beyond the frame
    EXPECT_TRUE(inked(corner + QPoint(-2, 2))); // inside it
}

TEST(display_list, titles_scales_and_texts)
{
    chart c;
    c.gr.text_font(0, 0, 0.0133, 0.0399);
    c.gr.main_title_factor(0.5);
    c.gr.main_title("Capacity chart", "C");
    const primitive& title = c.list.items.back();
    EXPECT_EQ(title.anchor, text_anchor::centre);
    EXPECT_DOUBLE_EQ(title.points[0].x, 0.5);
    EXPECT_GT(title.points[0].y, 0.9);
    EXPECT_DOUBLE_EQ(title.size, 0.0399);

    c.gr.text_font(0, 0, 0.01, 0.03);
    c.gr.y_title("Gas mass flux", "C9", false);
    EXPECT_EQ(c.list.items.back().angle, 90);
    EXPECT_LT(c.list.items.back().points[0].x, 0.1);

    const std::size_t before = c.list.items.size();
    c.gr.x_scale("NT");
    std::size_t numbers = 0;
    for (std::size_t i = before; i < c.list.items.size(); ++i)
        if (c.list.items[i].kind == primitive_kind::text) ++numbers;
    EXPECT_EQ(numbers, 6u); // 0, 2, ..., 10

    c.gr.text_align(0);
    c.gr.text(0.8, 0.02, "credit line");
    EXPECT_EQ(c.list.items.back().anchor, text_anchor::left);
    EXPECT_DOUBLE_EQ(c.list.items.back().points[0].x, 0.8);

    c.gr.clear();
    EXPECT_TRUE(c.list.empty());
}

// L, C and R put a title at the start, the middle or the end of the frame's side
// (0.1 .. 0.9 both ways); turned text runs upwards, so its start is the bottom.
TEST(display_list, titles_stand_where_their_anchor_puts_them)
{
    struct row {
        const char* options;
        text_anchor anchor;
        double along;
    };
    for (const row& r : {row{"L", text_anchor::left, 0.1}, row{"C", text_anchor::centre, 0.5},
                         row{"R", text_anchor::right, 0.9}}) {
        chart c;
        c.gr.main_title(r.options, r.options);
        c.gr.x_title(r.options, r.options);
        c.gr.y_title(r.options, std::string(r.options) + "9", false);
        ASSERT_EQ(c.list.items.size(), 3u) << r.options;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.list.items[i].anchor, r.anchor) << r.options << " " << i;
        EXPECT_DOUBLE_EQ(c.list.items[0].points[0].x, r.along) << r.options;
        EXPECT_DOUBLE_EQ(c.list.items[1].points[0].x, r.along) << r.options;
        EXPECT_DOUBLE_EQ(c.list.items[2].points[0].y, r.along) << r.options;
    }
}

// Colour of the image at window fractions (x right, y up).
QColor pixel_at(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x * (image.width() - 1)),
                            static_cast<int>((1 - y) * (image.height() - 1)));
}

TEST(painter, replays_lines_and_markers_at_any_size)
{
    chart c;
    const std::array<float, 2> x{0, 10};
    const std::array<float, 2> y{5, 5};
    c.gr.line_width(3);
    c.gr.new_plot(6, 1, 2);
    c.gr.style(1, 0, 0, 0, 255, 255); // red
    c.gr.line_plot(x, y);
    const std::array<float, 1> mx{5};
    const std::array<float, 1> my{8};
    c.gr.new_plot(7, 1, 1);
    c.gr.style(1, 0, 3, 0, 0, 16711680); // blue
    c.gr.marker(1, 13);                  // a filled square
    c.gr.marker_plot(mx, my);

    for (const int size : {300, 900}) {
        QImage image(size, size, QImage::Format_RGB32);
        QPainter painter(&image);
        paint_display_list(c.list, painter, QRectF(0, 0, size, size));
        painter.end();
        EXPECT_EQ(pixel_at(image, 0.5, 0.5), QColor(255, 0, 0)) << size;
        const QColor marker = pixel_at(image, 0.5, 0.1 + 0.8 * 0.8);
        EXPECT_EQ(marker, QColor(0, 0, 255)) << size;
        EXPECT_EQ(pixel_at(image, 0.3, 0.3), QColor(255, 255, 255)) << size;
    }
}

// Contrast against white of a colour, by the relative luminance of sRGB.
double contrast_on_white(const QColor& c)
{
    const auto linear = [](int v) {
        const double u = v / 255.0;
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    return 1.05 / (l + 0.05);
}

// Pure green, yellow and cyan series are drawn darker, in their own hues, to
// at least the 3 : 1 contrast wanted of lines on white (pure green has 1.37,
// drawn at 150 it has 3.92); every other colour as asked.
TEST(painter, green_yellow_and_cyan_are_drawn_as_darker_shades_legible_on_white)
{
    const rgb_colour green = 65280, yellow = 65535, cyan = 16776960;
    EXPECT_LT(contrast_on_white(QColor(0, 255, 0)), 1.5) << "pure green is as faint as yellow and cyan";
    for (const rgb_colour asked : {green, yellow, cyan}) {
        const rgb_colour drawn = drawn_colour(asked);
        const QColor c(drawn & 0xFF, (drawn >> 8) & 0xFF, (drawn >> 16) & 0xFF);
        EXPECT_GE(contrast_on_white(c), 3.0) << asked;
        EXPECT_EQ(QColor(asked & 0xFF, (asked >> 8) & 0xFF, (asked >> 16) & 0xFF).hue(), c.hue()) << asked;
        EXPECT_LT(c.value(), 255) << asked;

        chart ch;
        const std::array<float, 2> x{0, 10};
        const std::array<float, 2> y{5, 5};
        ch.gr.line_width(3);
        ch.gr.new_plot(6, 1, 2);
        ch.gr.style(1, 0, 0, 0, asked, asked);
        ch.gr.line_plot(x, y);
        EXPECT_EQ(ch.list.items.back().colour, asked) << "the display list keeps the program's colour";
        QImage image(300, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        paint_display_list(ch.list, painter, QRectF(0, 0, 300, 300));
        painter.end();
        EXPECT_EQ(pixel_at(image, 0.5, 0.5), c) << asked;
    }
    for (const rgb_colour kept : {0, 255, 16711680, 16711935, 0xC0C0C0})
        EXPECT_EQ(drawn_colour(kept), kept);
}

TEST_F(kit_test, chart_window_graphics_render_and_print_to_pdf)
{
    open_main_window();
    const int chart_win = open_chart_window();
    EXPECT_EQ(kit->current_window(), chart_win);
    kit->gr_area(0, 0, 1, 1);
    kit->gr_units(0, 0, 1, 1);
    kit->pg_frame(0.1, 0.1, 0.875, 0.9);
    kit->gr_clear();
    kit->gr_colour_mode(24);
    kit->gr_colour(0);
    kit->pg_scale_types("LIN", "LIN");
    kit->pg_area(0, 0, 4, 2);
    kit->pg_x_scale("NT");
    kit->pg_left_y_scale("NT");
    const std::array<float, 3> x{0, 2, 4};
    const std::array<float, 3> y{0, 2, 1};
    kit->pg_new_plot(6, 1, 3);
    kit->pg_style(1, 0, 0, 0, 65280, 65280);
    kit->pg_line_plot(x, y);
    EXPECT_GE(kit->graphics(chart_win).count(primitive_kind::polyline), 3u);
    EXPECT_TRUE(kit->graphics(0).empty()); // the main window was not the output

    QTemporaryDir dir;
    // The window itself shows its list: the green line, drawn darker, is on screen.
    const std::string grabbed = dir.filePath("window.png").toStdString();
    ASSERT_TRUE(kit->window_grab_png(chart_win, grabbed));
    const QImage shown(QString::fromStdString(grabbed));
    int green = 0;
    for (int yy = 0; yy < shown.height(); ++yy)
        for (int xx = 0; xx < shown.width(); ++xx)
            if (const QColor c = shown.pixelColor(xx, yy); c.green() > 120 && c.red() < 80 && c.blue() < 80)
                ++green;
    EXPECT_GT(green, 50);

    const std::string png = dir.filePath("chart.png").toStdString();
    ASSERT_TRUE(kit->graphics_png(chart_win, png, 640, 480));
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 255, 255));

    const std::string pdf = dir.filePath("print.pdf").toStdString();
    kit->set_responder([&](window_kit&, modal_exchange& ex) {
        EXPECT_EQ(ex.kind, exchange_kind::print_dialog);
        ex.file_name = pdf;
        return 1;
    });
    ASSERT_EQ(kit->hardcopy_options(), 1);
    EXPECT_EQ(kit->info(info_exit_result), 1);
    const std::size_t on_screen = kit->graphics(chart_win).items.size();
    kit->hardcopy_begin("Graph Print");
    kit->gr_clear();
    kit->pg_new_plot(6, 1, 3);
    kit->pg_line_plot(x, y);
    kit->hardcopy_end();
    EXPECT_EQ(kit->graphics(chart_win).items.size(), on_screen); // the screen list is untouched
    EXPECT_EQ(kit->hardcopy_file(), pdf);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

TEST(min_max_section, scans_points_and_series_of_a_column_major_array)
{
    // 3 series of leading dimension 4: only the first 2 points of the first 2 series count.
    const std::array<float, 12> a{5, 1, 99, 99, -2, 7, 99, 99, -50, 50, 99, 99};
    float lo = 0, hi = 0;
    min_max_section(a, 4, 2, 2, lo, hi);
    EXPECT_EQ(lo, -2.0f);
    EXPECT_EQ(hi, 7.0f);
}

} // namespace
} // namespace kyv::kit::testing
