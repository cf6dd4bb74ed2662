#pragma once

#include "TreePicture.h"

#include <QImage>
#include <QSize>

#include <vector>

// The Tree pictures a run has painted, kept for the next reading window that
// shows the same: every reading window paints the whole Tree before it first
// appears, and all but the marks is the same every time. Kept because
// Proceed, click to painted reading, takes 2.50x to 2.60x an empty frame's
// time with it and 2.67x to 2.80x without (bench-windows 20, three
// alternating runs each, 2026-12-13).
//
// The reading window's diagrams share the one cache of the run (shared());
// nothing else paints through it.
class TreePictureCache {
public:
    // The latest reading with the hint and without it: what the next Proceed
    // for the same person shows first, and what it shows once the pointer
    // has passed.
    static constexpr std::size_t kPicturesKept = 2;

    static TreePictureCache& shared();

    // The Tree as `shown`, `size` logical pixels at `devicePixelRatio`, in
    // `format`: painted now, or as kept from an earlier paint.
    const QImage& picture(
        const TreeAppearance& shown, const QSize& size, qreal devicePixelRatio, QImage::Format format);

private:
    struct Kept {
        TreeAppearance appearance;
        QSize size;
        qreal devicePixelRatio;
        QImage::Format format;
        QImage image;
    };
    std::vector<Kept> m_kept; // latest use first
};

// Whether a picture drawn at the device's scale lands on the device exactly
// as painting there would: the area starts and ends on whole device pixels,
// so antialiased edges fall on the same pixels either way.
bool paintsOnWholeDevicePixels(const QTransform& toDevice, const QSizeF& size, qreal ratio);
