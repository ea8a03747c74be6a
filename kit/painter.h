#pragma once
// The one routine that replays a display list: for a window, a printer page and an image.
#include <QRectF>

#include "kit/display_list.h"

class QPainter;

namespace kyv::kit {

// Draws the list into rect on a white ground. Line widths and marker sizes
// scale with the height of rect, so a page looks like the window.
void paint_display_list(const display_list& list, QPainter& painter, const QRectF& rect);

} // namespace kyv::kit
