// Presentation graphics into the current output window's display list, and the hardcopy.
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "kit/kit_impl.h"
#include "kit/painter.h"

namespace kyv::kit {

void window_kit::gr_area(double x1, double y1, double x2, double y2)
{
    // Each gr_ and pg_ call below forwards to the one graphics object d_->gr. Where its drawing is
    // recorded is switched by retarget_graphics, which hardcopy_begin and hardcopy_end call.
    d_->gr.area(x1, y1, x2, y2);
}
void window_kit::gr_units(double x1, double y1, double x2, double y2)
{
    d_->gr.units(x1, y1, x2, y2);
}
void window_kit::gr_clear()
{
    d_->gr.clear();
}
void window_kit::gr_colour_mode(int bits)
{
    d_->gr.colour_mode(bits);
}
void window_kit::gr_colour(rgb_colour colour)
{
    d_->gr.colour(colour);
}
void window_kit::gr_text_font(int family, int style, double width, double height)
{
    d_->gr.text_font(family, style, width, height);
}
void window_kit::gr_line_width(int width)
{
    d_->gr.line_width(width);
}
void window_kit::gr_text_align(int align)
{
    d_->gr.text_align(align);
}
void window_kit::gr_text(double x, double y, std::string_view text)
{
    d_->gr.text(x, y, text);
}

void window_kit::pg_frame(double left, double bottom, double right, double top)
{
    d_->gr.frame(left, bottom, right, top);
}
void window_kit::pg_area(double x_min, double y_min, double x_max, double y_max)
{
    d_->gr.data_area(x_min, y_min, x_max, y_max);
}
void window_kit::pg_scale_types(std::string_view x_scale, std::string_view y_scale)
{
    d_->gr.scale_types(x_scale, y_scale);
}
void window_kit::pg_decimals(int decimals)
{
    d_->gr.decimals(decimals);
}
void window_kit::pg_main_title_factor(double factor)
{
    d_->gr.main_title_factor(factor);
}
void window_kit::pg_x_title_factor(double factor)
{
    d_->gr.x_title_factor(factor);
}
void window_kit::pg_y_title_factor(double factor)
{
    d_->gr.y_title_factor(factor);
}
void window_kit::pg_main_title(std::string_view text, std::string_view options)
{
    d_->gr.main_title(text, options);
}
void window_kit::pg_x_title(std::string_view text, std::string_view options)
{
    d_->gr.x_title(text, options);
}
void window_kit::pg_left_y_title(std::string_view text, std::string_view options)
{
    // Left and right y titles share one call, told apart by the last argument: false for left,
    // true for right.
    d_->gr.y_title(text, options, false);
}
void window_kit::pg_right_y_title(std::string_view text, std::string_view options)
{
    d_->gr.y_title(text, options, true);
}
void window_kit::pg_x_scale(std::string_view options)
{
    d_->gr.x_scale(options);
}
void window_kit::pg_left_y_scale(std::string_view options)
{
    // Left and right y scales share one call in the same way.
    d_->gr.y_scale(options, false);
}
void window_kit::pg_right_y_scale(std::string_view options)
{
    d_->gr.y_scale(options, true);
}
void window_kit::pg_x_grid_lines(int on)
{
    d_->gr.x_grid_lines(on);
}
void window_kit::pg_y_grid_lines(int on)
{
    d_->gr.y_grid_lines(on);
}
void window_kit::pg_axis_lines(double x, double y)
{
    d_->gr.axis_lines(x, y);
}
void window_kit::pg_new_plot(int plot_type, int n_sets, int n_points)
{
    // Starts a plot of n_sets series of n_points each, and the style, marker and plot calls below
    // then work on it.
    d_->gr.new_plot(plot_type, n_sets, n_points);
}
void window_kit::pg_style(int set, int line_type, int marker, int fill, rgb_colour line_colour,
                          rgb_colour marker_colour)
{
    d_->gr.style(set, line_type, marker, fill, line_colour, marker_colour);
}
void window_kit::pg_marker(int set, int symbol)
{
    d_->gr.marker(set, symbol);
}
void window_kit::pg_line_plot(std::span<const float> x, std::span<const float> y)
{
    d_->gr.line_plot(x, y);
}
void window_kit::pg_marker_plot(std::span<const float> x, std::span<const float> y)
{
    d_->gr.marker_plot(x, y);
}
void window_kit::pg_legend(int set, double x, double y, std::string_view label)
{
    d_->gr.legend(set, x, y, label);
}

const display_list& window_kit::graphics(int handle) const
{
    // An unknown handle gets this static empty list, so a reference can always be returned. A
    // window's own list lives only as long as that window.
    static const display_list none;
    kit_window* w = d_->window(handle);
    return w ? w->graphics() : none;
}

bool window_kit::graphics_png(int handle, const std::string& path, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Paints the window's list scaled to the whole image. An unknown handle paints the empty list.
    paint_display_list(graphics(handle), painter, QRectF(0, 0, width, height));
    // Painting is ended before the save.
    painter.end();
    return image.save(QString::fromStdString(path), "PNG");
}

void window_kit::hardcopy_begin(std::string_view document_title)
{
    d_->hardcopy_title = std::string(document_title);
    // Starts an empty hardcopy list and sends later drawing to it.
    d_->hardcopy_list.items.clear();
    d_->hardcopy_open = true;
    d_->retarget_graphics();
}

void window_kit::hardcopy_end()
{
    // A second end, or an end without a begin, does nothing.
    if (!d_->hardcopy_open) return;
    d_->hardcopy_open = false;
    // Drawing is sent back before printing, so nothing drawn afterwards goes into the hardcopy.
    d_->retarget_graphics();
    QPrinter& printer = d_->the_printer();
    printer.setDocName(QString::fromStdString(d_->hardcopy_title));
    QPainter painter;
    if (!painter.begin(&printer)) return; // no printer: the platform has said so in its dialog
    // The recorded list is scaled to the printer's whole viewport.
    paint_display_list(d_->hardcopy_list, painter, QRectF(painter.viewport()));
    painter.end();
}

void min_max_section(std::span<const float> array, int leading, int n_points, int n_series, float& lo,
                     float& hi)
{
    bool any = false;
    for (int s = 0; s < n_series; ++s)
        for (int i = 0; i < n_points; ++i) {
            // Series are stored one after another, leading values apart. For example, leading 10,
            // n_points 3 and n_series 2 read indexes 0, 1, 2, 10, 11 and 12. Indexes past the
            // array are skipped.
            const std::size_t at =
                static_cast<std::size_t>(s) * static_cast<std::size_t>(leading) + static_cast<std::size_t>(i);
            if (at >= array.size()) continue;
            const float v = array[at];
            // lo and hi are read only after the first value has set them.
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    // When no index fell inside the array, both limits are 0.
    if (!any) lo = hi = 0.0f;
}

} // namespace kyv::kit
