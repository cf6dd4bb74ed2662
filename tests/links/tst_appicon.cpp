#include "AppIcon.h"

#include <QImage>
#include <QSet>
#include <QTest>

class tst_AppIcon : public QObject {
    Q_OBJECT

private slots:
    void drawnAtEachSize_data();
    void drawnAtEachSize();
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
    QVERIFY(icon.availableSizes().contains(QSize(side, side)));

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

QTEST_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
