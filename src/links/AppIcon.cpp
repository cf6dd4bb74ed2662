/*
 * Draws the program icon in code: ten circles at fixed points in a 100-unit square, joined by
 * twenty-two lines, on a rounded dark square. One pixmap is drawn for each entry of a size table,
 * and all of them go into a QIcon. Sphere positions sit in an array indexed by enum value, which a
 * compile-time check enforces, so path ends are looked up directly rather than searched for.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// The drawing lives in a 100 x 100 logical square; each size scales it.
constexpr qreal kLogicalSide = 100.0;
// Radius and stroke width are in logical units, so at side 32 a radius of 6 becomes 1.92 device
// pixels.
constexpr qreal kSphereRadius = 6.0;
constexpr qreal kPathWidth = 2.6;

enum class TreeSphere { Keter, Chokmah, Binah, Chesed, Geburah, Tiferet, Netzach, Hod, Yesod, Malkuth };

struct SpherePoint {
    TreeSphere sphere;
    qreal x;
    qreal y;
};

// Three pillars: severity on the left, mercy on the right, balance between.
constexpr std::array<SpherePoint, 10> kSpheres { {
    { TreeSphere::Keter, 50, 9 },
    { TreeSphere::Chokmah, 75, 21 },
    { TreeSphere::Binah, 25, 21 },
    { TreeSphere::Chesed, 75, 43 },
    { TreeSphere::Geburah, 25, 43 },
    { TreeSphere::Tiferet, 50, 54 },
    { TreeSphere::Netzach, 75, 66 },
    { TreeSphere::Hod, 25, 66 },
    { TreeSphere::Yesod, 50, 77 },
    { TreeSphere::Malkuth, 50, 91 },
} };

// centreOf indexes kSpheres by enum value, so reordering the enum or the array without the other
// stops compilation here.
static_assert(
    [] {
        for (std::size_t i = 0; i < kSpheres.size(); ++i)
            if (static_cast<std::size_t>(kSpheres[i].sphere) != i)
                return false;
        return true;
    }(),
    "sphere points are listed in enum order");

struct TreeLine {
    TreeSphere from;
    TreeSphere to;
};

constexpr std::array<TreeLine, 22> kPaths { {
    { TreeSphere::Keter, TreeSphere::Chokmah },
    { TreeSphere::Keter, TreeSphere::Binah },
    { TreeSphere::Keter, TreeSphere::Tiferet },
    { TreeSphere::Chokmah, TreeSphere::Binah },
    { TreeSphere::Chokmah, TreeSphere::Tiferet },
    { TreeSphere::Chokmah, TreeSphere::Chesed },
    { TreeSphere::Binah, TreeSphere::Tiferet },
    { TreeSphere::Binah, TreeSphere::Geburah },
    { TreeSphere::Chesed, TreeSphere::Geburah },
    { TreeSphere::Chesed, TreeSphere::Tiferet },
    { TreeSphere::Chesed, TreeSphere::Netzach },
    { TreeSphere::Geburah, TreeSphere::Tiferet },
    { TreeSphere::Geburah, TreeSphere::Hod },
    { TreeSphere::Tiferet, TreeSphere::Netzach },
    { TreeSphere::Tiferet, TreeSphere::Yesod },
    { TreeSphere::Tiferet, TreeSphere::Hod },
    { TreeSphere::Netzach, TreeSphere::Hod },
    { TreeSphere::Netzach, TreeSphere::Yesod },
    { TreeSphere::Netzach, TreeSphere::Malkuth },
    { TreeSphere::Hod, TreeSphere::Yesod },
    { TreeSphere::Hod, TreeSphere::Malkuth },
    { TreeSphere::Yesod, TreeSphere::Malkuth },
} };

// Each size gets its own pixmap in the icon, and QIcon picks among them for the size asked.
constexpr std::array<int, 8> kIconSizes { 16, 20, 24, 32, 48, 64, 128, 256 };

const QColor kBackground(0, 0, 64);
const QColor kPathColour(232, 190, 92);
const QColor kSphereFill(255, 250, 236);
const QColor kSphereEdge(236, 28, 210);

QPointF centreOf(TreeSphere sphere)
{
    const SpherePoint& point = kSpheres[static_cast<std::size_t>(sphere)];
    return { point.x, point.y };
}

// Returns a square pixmap side pixels wide. It starts transparent, so the corners outside the
// rounded background stay see-through.
QPixmap drawTree(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 100-unit square onto the pixmap: side 16 gives a factor of 0.16.
    painter.scale(side / kLogicalSide, side / kLogicalSide);

    // Strokes never get thinner than one device pixel, or the smallest
    // sizes would lose their paths to antialiasing.
    const qreal onePixel = kLogicalSide / side;

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(QRectF(0, 0, kLogicalSide, kLogicalSide), 14, 14);

    // At side 16 one pixel is 6.25 units, more than 2.6, so paths draw 6.25 units wide, exactly
    // one device pixel. At 256 the 2.6 stands, about 6.7 pixels.
    painter.setPen(QPen(kPathColour, std::max(kPathWidth, onePixel), Qt::SolidLine, Qt::RoundCap));
    for (const TreeLine& path : kPaths)
        painter.drawLine(centreOf(path.from), centreOf(path.to));

    // Spheres come after the paths, so their filled circles cover the line ends meeting at each
    // centre.
    painter.setPen(QPen(kSphereEdge, std::max(kPathWidth * 0.7, onePixel)));
    painter.setBrush(kSphereFill);
    for (const SpherePoint& point : kSpheres)
        painter.drawEllipse(QPointF(point.x, point.y), kSphereRadius, kSphereRadius);

    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int side : kIconSizes)
        icon.addPixmap(drawTree(side));
    return icon;
}
