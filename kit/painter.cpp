#include "kit/painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace kyv::kit {

namespace {

constexpr double reference_height = 600.0; // pixels at which line widths hold as given

enum class shape { plus, cross, asterisk, circle, square, triangle_up, diamond, triangle_down, star };

struct marker_look {
    shape form;
    bool filled;
};

// Marker symbols 1..21.
constexpr marker_look marker_looks[21] = {
    {shape::plus, false},    {shape::cross, false},         {shape::asterisk, false},
    {shape::circle, false},  {shape::square, false},        {shape::triangle_up, false},
    {shape::diamond, false}, {shape::triangle_down, false}, {shape::star, false},
    {shape::circle, true},   {shape::triangle_up, true},    {shape::diamond, true},
    {shape::square, true},   {shape::triangle_down, true},  {shape::star, true},
    {shape::circle, false},  {shape::square, false},        {shape::triangle_up, false},
    {shape::diamond, false}, {shape::triangle_down, false}, {shape::plus, false},
};

QColor colour_of(rgb_colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Qt::PenStyle pen_style(int line_type)
{
    switch (line_type) {
    case 1:
        return Qt::DotLine;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPointF to_device(const QRectF& r, point2 p)
{
    return {r.left() + p.x * r.width(), r.bottom() - p.y * r.height()};
}

QRectF clip_of(const QRectF& r, const clip_rect& c)
{
    return QRectF(to_device(r, {c.left, c.top}), to_device(r, {c.right, c.bottom})).normalized();
}

void draw_marker(QPainter& painter, QPointF at, double size, const marker_look& look, const QColor& colour)
{
    const double h = size / 2;
    painter.setBrush(look.filled ? QBrush(colour) : Qt::NoBrush);
    switch (look.form) {
    case shape::plus:
        painter.drawLine(QPointF(at.x() - h, at.y()), QPointF(at.x() + h, at.y()));
        painter.drawLine(QPointF(at.x(), at.y() - h), QPointF(at.x(), at.y() + h));
        break;
    case shape::cross:
        painter.drawLine(QPointF(at.x() - h, at.y() - h), QPointF(at.x() + h, at.y() + h));
        painter.drawLine(QPointF(at.x() - h, at.y() + h), QPointF(at.x() + h, at.y() - h));
        break;
    case shape::asterisk:
        draw_marker(painter, at, size, {shape::plus, false}, colour);
        draw_marker(painter, at, size, {shape::cross, false}, colour);
        break;
    case shape::circle:
        painter.drawEllipse(at, h, h);
        break;
    case shape::square:
        painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size));
        break;
    case shape::triangle_up:
        painter.drawPolygon(QPolygonF(
            {QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y() + h), QPointF(at.x() - h, at.y() + h)}));
        break;
    case shape::triangle_down:
        painter.drawPolygon(QPolygonF(
            {QPointF(at.x(), at.y() + h), QPointF(at.x() + h, at.y() - h), QPointF(at.x() - h, at.y() - h)}));
        break;
    case shape::diamond:
        painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y()),
                                       QPointF(at.x(), at.y() + h), QPointF(at.x() - h, at.y())}));
        break;
    case shape::star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0) ? h : h * 0.45;
            const double a = M_PI / 2 + i * M_PI / 5;
            star << QPointF(at.x() + r * std::cos(a), at.y() - r * std::sin(a));
        }
        painter.drawPolygon(star);
        break;
    }
    }
}

void draw_text(QPainter& painter, const QRectF& r, const primitive& p)
{
    if (p.text.empty()) return;
    QFont font = painter.font();
    const double pixel_height = std::max(1.0, p.size * r.height());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_height))));
    font.setStretch(QFont::Unstretched);
    const QString text = QString::fromLatin1(p.text.data(), static_cast<qsizetype>(p.text.size()));
    if (p.char_width > 0) {
        // Keep the average character width that was asked for, within reason.
        const QFontMetricsF fm(font);
        const double want = p.char_width * r.width();
        const double have = fm.averageCharWidth();
        if (have > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100 * want / have)), 60, 140));
    }
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text);
    double dx = 0;
    if (p.anchor == text_anchor::centre) dx = -width / 2;
    if (p.anchor == text_anchor::right) dx = -width;
    const QPointF at = to_device(r, p.points.front());
    // A horizontal text that would run past either side of the area is drawn
    // smaller rather than cut: legends and the credit line stand near the edge.
    double fit = 1.0;
    if (p.angle == 0 && width > 0) {
        const double margin = 0.004 * r.width();
        const double left_room = at.x() - r.left() - margin;
        const double right_room = r.right() - margin - at.x();
        double room = width;
        if (p.anchor == text_anchor::left) room = right_room;
        if (p.anchor == text_anchor::right) room = left_room;
        if (p.anchor == text_anchor::centre) room = 2 * std::min(left_room, right_room);
        if (room > 0 && room < width) fit = room / width;
    }
    painter.save();
    painter.translate(at);
    painter.rotate(-p.angle);
    painter.scale(fit, fit);
    painter.drawText(QPointF(dx, 0), text);
    painter.restore();
}

} // namespace

void paint_display_list(const display_list& list, QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(rect, Qt::white);
    const double scale = std::max(1.0, rect.height() / reference_height);
    for (const primitive& p : list.items) {
        if (p.points.empty()) continue;
        painter.save();
        if (p.clipped) painter.setClipRect(clip_of(rect, p.clip));
        const QColor colour = colour_of(p.colour);
        QPen pen(colour, std::max(1.0, p.line_width * scale), pen_style(p.line_type));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (p.kind) {
        case primitive_kind::polyline: {
            QPolygonF line;
            for (const point2& q : p.points)
                line << to_device(rect, q);
            painter.drawPolyline(line);
            break;
        }
        case primitive_kind::marker: {
            const marker_look look = marker_looks[(std::max(p.symbol, 1) - 1) % 21];
            painter.setPen(QPen(colour, scale));
            draw_marker(painter, to_device(rect, p.points.front()), std::max(4.0, p.size * rect.height()),
                        look, colour);
            break;
        }
        case primitive_kind::text:
            draw_text(painter, rect, p);
            break;
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace kyv::kit
