#include "AppIcon.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct SvgCircle {
    QPointF centre;
    QColor fill;
};

struct SvgDrawing {
    QString viewBox;
    QColor background;
    int lines = 0;
    QList<SvgCircle> circles;
};

SvgDrawing readSvg(const QByteArray& svg)
{
    SvgDrawing drawing;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto number
            = [&attributes](const char* name) { return attributes.value(QLatin1String(name)).toDouble(); };
        if (reader.name() == u"svg")
            drawing.viewBox = attributes.value(QLatin1String("viewBox")).toString();
        else if (reader.name() == u"rect")
            drawing.background = QColor(attributes.value(QLatin1String("fill")).toString());
        else if (reader.name() == u"line")
            ++drawing.lines;
        else if (reader.name() == u"circle")
            drawing.circles.append(
                { QPointF(number("cx"), number("cy")), QColor(attributes.value(QLatin1String("fill")).toString()) });
    }
    if (reader.hasError())
        qFatal("the icon is not well-formed XML: %s", qPrintable(reader.errorString()));
    return drawing;
}

} // namespace

class tst_AppIcon : public QObject {
    Q_OBJECT

private slots:
    void drawnAtEachSize_data();
    void drawnAtEachSize();
    void windowSystemGetsSmallSizesOnly();
    void installedFileIsTheWindowIconsDrawing();
};

void tst_AppIcon::drawnAtEachSize_data()
{
    QTest::addColumn<int>("side");
    // Title bar, task bar, About window, file managers.
    for (int side : { 16, 24, 32, 48, 256 })
        QTest::addRow("%d px", side) << side;
}

void tst_AppIcon::drawnAtEachSize()
{
    QFETCH(int, side);
    const QIcon icon = programIcon();
    const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(side, side));

    // Not blank: the middle of the tree is opaque, and the drawing has the
    // background, the paths and the spheres in it, not a single flat colour.
    QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    QSet<QRgb> colours;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 3, qPrintable(QString::number(colours.size())));
}

void tst_AppIcon::windowSystemGetsSmallSizesOnly()
{
    // X11 sends every offered size to the window manager with each new
    // window: the sizes title bars use are offered, and nothing so large that
    // every window would wait for it.
    const QList<QSize> offered = programIcon().availableSizes();
    QVERIFY(offered.contains(QSize(16, 16)));
    QVERIFY(offered.contains(QSize(32, 32)));
    QVERIFY(offered.contains(QSize(48, 48)));
    for (const QSize& size : offered)
        QVERIFY2(size.width() <= 64 && size.height() <= 64, qPrintable(QStringLiteral("%1 px").arg(size.width())));
}

void tst_AppIcon::installedFileIsTheWindowIconsDrawing()
{
    // The build writes the installed file from the same drawing.
    QFile installed(QStringLiteral(ORVALITH_ICON_FILE));
    QVERIFY2(installed.open(QIODevice::ReadOnly), ORVALITH_ICON_FILE);
    QCOMPARE(installed.readAll(), programIconSvg());

    // Ten spheres and twenty-two paths on the dark blue ground.
    const SvgDrawing drawing = readSvg(programIconSvg());
    QCOMPARE(drawing.viewBox, QStringLiteral("0 0 100 100"));
    QCOMPARE(drawing.background, QColor(0, 0, 64));
    QCOMPARE(drawing.lines, 22);
    QCOMPARE(drawing.circles.size(), 10);

    // The window icon painted at 100 pixels, one pixel per SVG unit, has each
    // circle's fill where the file puts its centre, and the ground beside the tree.
    const QImage painted = programIcon().pixmap(QSize(100, 100)).toImage().convertToFormat(QImage::Format_RGB32);
    for (const SvgCircle& circle : drawing.circles) {
        const QColor pixel = painted.pixelColor(circle.centre.toPoint());
        QVERIFY2(pixel == circle.fill,
            qPrintable(QStringLiteral("%1,%2: %3 painted, %4 in the file")
                           .arg(circle.centre.x())
                           .arg(circle.centre.y())
                           .arg(pixel.name(), circle.fill.name())));
    }
    QCOMPARE(painted.pixelColor(6, 50), drawing.background);
}

QTEST_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
