#pragma once
// Pictures that tests render, read back and looked at coarsely, as a glance
// would: what a drawing gone wrong (blank, one colour, a part left out) fails.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace kyv::testing {

// A PNG file read back: its commonest colour is the background, and a pixel
// far from it is ink (text, lines, frames).
class picture {
  public:
    explicit picture(const std::string& path) : image_(QImage(QString::fromStdString(path)))
    {
        image_ = image_.convertToFormat(QImage::Format_RGB32);
        std::unordered_map<QRgb, long> counts;
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                ++counts[image_.pixel(x, y)];
        long most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most) most = n, background_ = colour;
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // The share of ink among the pixels of rows [top, bottom) given as fractions of the height.
    double ink(double top = 0, double bottom = 1) const
    {
        const int y0 = static_cast<int>(top * height());
        const int y1 = static_cast<int>(bottom * height());
        long inked = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width(); ++x)
                inked += far(image_.pixel(x, y), background_);
        return y1 > y0 ? static_cast<double>(inked) / (static_cast<double>(y1 - y0) * width()) : 0.0;
    }
    // The share of pixels in which two pictures of one size differ.
    double differs_from(const picture& other) const
    {
        if (other.image_.size() != image_.size()) return 1.0;
        long differ = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                differ += image_.pixel(x, y) != other.image_.pixel(x, y);
        return static_cast<double>(differ) / (static_cast<double>(width()) * height());
    }

  private:
    static bool far(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >
               96;
    }
    QImage image_;
    QRgb background_ = 0;
};

// What a drawing gone wrong fails: the picture is read back, some of it is
// ink but not most of it (a blank, one-coloured or black picture fails), and
// each of its horizontal bands holds at least least_ink of ink (a menu bar,
// grid or row of buttons left undrawn fails).
inline void expect_drawn(const std::string& path, int bands, double least_ink)
{
    SCOPED_TRACE(path);
    const picture p(path);
    ASSERT_GT(p.width(), 100);
    ASSERT_GT(p.height(), 50);
    EXPECT_LT(p.ink(), 0.5);
    for (int b = 0; b < bands; ++b)
        EXPECT_GT(p.ink(static_cast<double>(b) / bands, static_cast<double>(b + 1) / bands), least_ink)
            << "band " << b + 1 << " of " << bands;
}

} // namespace kyv::testing
