#pragma once

#include <QLine>
#include <QRect>

#include <cmath>

// Window layouts are given in twips (1/1440 inch). Fifteen twips make one
// logical pixel at 96 dots per inch; Qt scales logical pixels for high-DPI
// screens by the device-pixel ratio.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero so negative offsets mirror positive ones.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline QRect toPixels(const TwipsRect& box)
{
    return QRect(twipsToPixels(box.left), twipsToPixels(box.top), twipsToPixels(box.width), twipsToPixels(box.height));
}
