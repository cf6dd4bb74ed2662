/*
 * Keeps a short most-recently-used list of painted Tree images, keyed by appearance, logical size,
 * device-pixel ratio and image format, and tests whether a transform maps the picture onto whole
 * device pixels. picture() searches the list, paints a new image on a miss, dropping the oldest
 * entry when full, and moves a hit to the front. The returned reference points into m_kept, so a
 * later picture() call may move or drop it.
 */
#include "TreePictureCache.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

TreePictureCache& TreePictureCache::shared()
{
    static TreePictureCache cache;
    return cache;
}

const QImage& TreePictureCache::picture(
    const TreeAppearance& shown, const QSize& size, qreal devicePixelRatio, QImage::Format format)
{
    auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& candidate) {
        return candidate.devicePixelRatio == devicePixelRatio && candidate.size == size && candidate.format == format
            && candidate.appearance == shown;
    });
    if (found == m_kept.end()) {
        // The image is in device pixels while paintTree works in logical ones: 400x300 at ratio
        // 1.5 gives a 600x450 image painted as 400x300.
        QImage image(size * devicePixelRatio, format);
        image.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&image);
        paintTree(painter, shown, size);
        painter.end();
        // Dropping before inserting keeps at most kPicturesKept entries, the least recently used
        // going first.
        if (m_kept.size() == kPicturesKept)
            m_kept.pop_back();
        m_kept.insert(m_kept.begin(), Kept { shown, size, devicePixelRatio, format, std::move(image) });
        return m_kept.front().image;
    }
    // Moves the hit to the front and shifts the earlier entries back one, so the order stays
    // latest use first.
    std::rotate(m_kept.begin(), found, found + 1);
    return m_kept.front().image;
}

bool paintsOnWholeDevicePixels(const QTransform& toDevice, const QSizeF& size, qreal ratio)
{
    // The tolerance absorbs floating error in products such as a size times 1.25.
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    // Only translation and scaling qualify. With ratio 1.5, a width of 401 scales to 601.5, which
    // is not whole, so the answer is false.
    return toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio && toDevice.m22() == ratio
        && whole(toDevice.dx()) && whole(toDevice.dy()) && whole(size.width() * ratio) && whole(size.height() * ratio);
}
