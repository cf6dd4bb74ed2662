#pragma once

#include "Reading.h"
#include "TreePicture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// A reading's Tree as a picture to pass on: the diagram as the reading
// window shows it (circles, lines, labels, the sign label and the marks in
// the highlight colour), without the hint and the focus ring, on its own
// background. The same drawing as the window's, at any scale.

inline constexpr int kPictureScaleMin = 1;
inline constexpr int kPictureScaleMax = 8;

// The picture in words, for those who cannot see it: "The Tree of Life
// marked for Pisces: the Path Of Qoph, between Netzach and Malkhuth."
QString treePictureDescription(const Reading& reading);

// The picture at `scale` device pixels to a logical pixel (1: the window's
// own size at 96 dots per inch).
QImage treeImage(const TreeAppearance& shown, int scale);

// The bytes of a PNG file of the picture; empty if it could not be made.
QByteArray treePng(const TreeAppearance& shown, int scale);

// The bytes of an SVG file of the picture, true vector, with a <title> and
// a <desc>; empty if it could not be made.
QByteArray treeSvg(const TreeAppearance& shown, const QString& title, const QString& description);

// The PNG bytes of each Tree a run has encoded, for a run that writes many:
// the Tree depends only on the reading's sign, so a batch of readings holds
// at most twelve different pictures a scale, and encoding is nearly all of a
// PNG's cost (some 20 ms at scale 2, against under 2 ms of painting).
class TreePngsKept {
public:
    // The same bytes as treePng(shown, scale), encoded once.
    QByteArray png(const TreeAppearance& shown, int scale);

private:
    struct Kept {
        TreeAppearance appearance;
        int scale;
        QByteArray bytes;
    };
    std::vector<Kept> m_kept;
};
