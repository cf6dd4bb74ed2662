/*
 * Draws the program icon from two constant tables, sphere centres and the paths joining them, laid
 * out in a 100-unit square. drawTree paints those tables with a QPainter scaled to any side.
 * TreeIconEngine calls drawTree for QIcon, either painting straight into a rectangle or caching
 * one pixmap per side, and programIconImage calls it for a standalone image. programIconSvg writes
 * the same tables, colours and widths as SVG text instead of painting them, so the bitmap and
 * vector icons share their geometry. The sphere table must follow the enum's order, which a
 * compile-time check enforces.
 */
#include "AppIcon.h"

#include "Look.h"
#include "Reading.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// The drawing lives in a 100 x 100 logical square; each size scales it.
constexpr qreal kLogicalSide = 100.0;
// Both values are in the 100-unit drawing space: at a side of 16 pixels, a 2.6-unit path would be
// 0.416 pixels wide before drawTree's one-pixel floor applies.
constexpr qreal kSphereRadius = 6.0;
constexpr qreal kPathWidth = 2.6;

// Each enumerator's value is also its index into kSpheres, so the two orders must match.
enum class TreeSphere { Keter, Chokmah, Binah, Chesed, Gevurah, Tiphereth, Netzach, Hod, Yesod, Malkhuth };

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
    { TreeSphere::Gevurah, 25, 43 },
    { TreeSphere::Tiphereth, 50, 54 },
    { TreeSphere::Netzach, 75, 66 },
    { TreeSphere::Hod, 25, 66 },
    { TreeSphere::Yesod, 50, 77 },
    { TreeSphere::Malkhuth, 50, 91 },
} };

// Checked at compile time because centreOf finds a sphere by its enumerator; a reordered table
// would attach paths to the wrong spheres.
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

// Each path is one straight line between two sphere centres. Paths are painted before spheres, so
// every sphere covers the ends of its lines.
constexpr std::array<TreeLine, 22> kPaths { {
    { TreeSphere::Keter, TreeSphere::Chokmah },
    { TreeSphere::Keter, TreeSphere::Binah },
    { TreeSphere::Keter, TreeSphere::Tiphereth },
    { TreeSphere::Chokmah, TreeSphere::Binah },
    { TreeSphere::Chokmah, TreeSphere::Tiphereth },
    { TreeSphere::Chokmah, TreeSphere::Chesed },
    { TreeSphere::Binah, TreeSphere::Tiphereth },
    { TreeSphere::Binah, TreeSphere::Gevurah },
    { TreeSphere::Chesed, TreeSphere::Gevurah },
    { TreeSphere::Chesed, TreeSphere::Tiphereth },
    { TreeSphere::Chesed, TreeSphere::Netzach },
    { TreeSphere::Gevurah, TreeSphere::Tiphereth },
    { TreeSphere::Gevurah, TreeSphere::Hod },
    { TreeSphere::Tiphereth, TreeSphere::Netzach },
    { TreeSphere::Tiphereth, TreeSphere::Yesod },
    { TreeSphere::Tiphereth, TreeSphere::Hod },
    { TreeSphere::Netzach, TreeSphere::Hod },
    { TreeSphere::Netzach, TreeSphere::Yesod },
    { TreeSphere::Netzach, TreeSphere::Malkhuth },
    { TreeSphere::Hod, TreeSphere::Yesod },
    { TreeSphere::Hod, TreeSphere::Malkhuth },
    { TreeSphere::Yesod, TreeSphere::Malkhuth },
} };

// The sizes offered to the window system. X11 sends every offered size to the
// window manager with each new window (a 256-pixel size alone is 256 KiB),
// and window managers draw title bars and task bars from these; larger
// pictures come from the installed icon files, or are painted when asked for.
constexpr std::array<int, 5> kWindowIconSizes { 16, 24, 32, 48, 64 };

// The sphere edge is 70% of the path width, which is 1.82 units.
constexpr qreal kCornerRadius = 14.0;
constexpr qreal kSphereEdgeWidth = kPathWidth * 0.7;

constexpr Rgb kPathColour { 232, 190, 92 };
constexpr Rgb kSphereFill { 255, 250, 236 };
// The spheres' edge is the reading's mark colour.
constexpr Rgb kSphereEdge = HighlightColor;

QPointF centreOf(TreeSphere sphere)
{
    const SpherePoint& point = kSpheres[static_cast<std::size_t>(sphere)];
    return { point.x, point.y };
}

// Draws the tree into a square of `side` logical pixels at the painter's origin.
void drawTree(QPainter& painter, qreal side)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // After this call every coordinate is in the 100-unit space; at a side of 32, one unit is 0.32
    // pixels.
    painter.scale(side / kLogicalSide, side / kLogicalSide);

    // Strokes never get thinner than one device pixel, or the smallest
    // sizes would lose their paths to antialiasing.
    const qreal onePixel = kLogicalSide / side;

    // The rounded dark square fills the whole drawing and sits behind the paths.
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::toQColor(look::kDarkBlue));
    painter.drawRoundedRect(QRectF(0, 0, kLogicalSide, kLogicalSide), kCornerRadius, kCornerRadius);

    // At a side of 16, onePixel is 100/16 = 6.25 units, which is more than 2.6, so the paths are
    // drawn one device pixel wide.
    painter.setPen(QPen(look::toQColor(kPathColour), std::max(kPathWidth, onePixel), Qt::SolidLine, Qt::RoundCap));
    for (const TreeLine& path : kPaths)
        painter.drawLine(centreOf(path.from), centreOf(path.to));

    painter.setPen(QPen(look::toQColor(kSphereEdge), std::max(kSphereEdgeWidth, onePixel)));
    painter.setBrush(look::toQColor(kSphereFill));
    for (const SpherePoint& point : kSpheres)
        painter.drawEllipse(QPointF(point.x, point.y), kSphereRadius, kSphereRadius);
    // Restores the painter, undoing the scale and the antialiasing hint, so the caller gets it
    // back unchanged.
    painter.restore();
}

// Paints each size only when something first asks for it.
class TreeIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // Centres the largest square that fits: a 48 x 32 rectangle gets a 32-pixel tree shifted 8
        // pixels to the right.
        const int side = std::min(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        drawTree(*painter, side);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The side is at least 1, so an empty size still yields a valid pixmap. The cache is keyed
        // by side alone, because mode and state never change the picture.
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto cached = m_pixmaps.constFind(side);
        if (cached != m_pixmaps.constEnd())
            return *cached;
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawTree(painter, side);
        painter.end();
        m_pixmaps.insert(side, pixmap);
        return pixmap;
    }

    // Icons are square, so the answer is the shorter side: a 64 x 48 request gives 48 x 48.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return { side, side };
    }

    // Only the small window sizes are advertised; any other size is still painted when pixmap asks
    // for it.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kWindowIconSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QString key() const override { return QStringLiteral("orvalith-tree"); }
    // The copy carries over the pixmaps already painted.
    QIconEngine* clone() const override { return new TreeIconEngine(*this); }

private:
    QHash<int, QPixmap> m_pixmaps;
};

} // namespace

QIcon programIcon() { return QIcon(new TreeIconEngine); }

QImage programIconImage(int side)
{
    // Premultiplied ARGB filled with transparency, so the rounded corners stay see-through.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawTree(painter, side);
    painter.end();
    return image;
}

QByteArray programIconSvg()
{
    // colour gives a #rrggbb name. number keeps six significant digits, so 2.6 is written as "2.6"
    // and 100 as "100".
    const auto colour = [](Rgb rgb) { return look::toQColor(rgb).name().toLatin1(); };
    const auto number = [](qreal value) { return QByteArray::number(value, 'g', 6); };
    const QByteArray side = number(kLogicalSide);

    // The viewBox is the 100-unit drawing space, so the table's numbers are used as they are;
    // width and height only set a 256-pixel default display size.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + ' ' + side
        + "\" width=\"256\" height=\"256\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + side + "\" height=\"" + side + "\" rx=\"" + number(kCornerRadius)
        + "\" fill=\"" + colour(look::kDarkBlue) + "\"/>\n";
    // Lines come before circles, in the same order as drawTree, so the spheres cover the path ends
    // here too.
    for (const TreeLine& path : kPaths) {
        const QPointF from = centreOf(path.from);
        const QPointF to = centreOf(path.to);
        svg += "<line x1=\"" + number(from.x()) + "\" y1=\"" + number(from.y()) + "\" x2=\"" + number(to.x())
            + "\" y2=\"" + number(to.y()) + "\" stroke=\"" + colour(kPathColour) + "\" stroke-width=\""
            + number(kPathWidth) + "\" stroke-linecap=\"round\"/>\n";
    }
    // Unlike drawTree, no one-pixel minimum is applied to the stroke widths here.
    for (const SpherePoint& point : kSpheres) {
        svg += "<circle cx=\"" + number(point.x) + "\" cy=\"" + number(point.y) + "\" r=\"" + number(kSphereRadius)
            + "\" fill=\"" + colour(kSphereFill) + "\" stroke=\"" + colour(kSphereEdge) + "\" stroke-width=\""
            + number(kSphereEdgeWidth) + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
