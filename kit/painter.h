#pragma once
// The one routine that replays a display list: for a window, a printer page and an image.
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "kit/display_list.h"

class QPainter;
class QPaintDevice;

namespace kyv::kit {

// Draws the list into rect on a white ground. Line widths and marker sizes
// scale with the height of rect, so a page looks like the window.
void paint_display_list(const display_list& list, QPainter& painter, const QRectF& rect);

// How one text primitive lands in rect: the font at its device size, the string
// as drawn (cut short with an ellipsis when it cannot fit), the anchor point
// after any shift that keeps the text inside rect, the baseline start relative
// to it, the shrink about it, and the device box that the drawn text covers.
struct text_placement {
    QFont font;
    QString text;
    QPointF origin;
    double dx = 0;
    double scale = 1;
    double angle = 0;
    QRectF extent;
};

// Measures with the fonts of device (the screen's when null); base gives the family.
text_placement place_text(const primitive& p, const QRectF& rect, const QFont& base,
                          const QPaintDevice* device = nullptr);
// The lines of a text: one, unless the text wraps and cannot fit its line at a
// readable size; then it is broken (at blanks where it can) into lines one
// below the other that each fit whole.
std::vector<text_placement> place_text_lines(const primitive& p, const QRectF& rect, const QFont& base,
                                             const QPaintDevice* device = nullptr);

// The colour a series is drawn in. Pure yellow and cyan are too pale on white,
// on screen and on paper: they are drawn as darker shades of the same hues.
rgb_colour drawn_colour(rgb_colour c);

} // namespace kyv::kit
