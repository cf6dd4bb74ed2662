#include "Twips.h"

#include <QTest>

// Every window layout goes through these conversions, so a rounding slip
// moves every control of the program.
class tst_Twips : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void boxesAndLines();
};

void tst_Twips::conversion_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("below half a pixel") << 7 << 0;
    QTest::newRow("half a pixel rounds up") << 8 << 1;
    QTest::newRow("birth-details window width") << 7440 << 496;
    QTest::newRow("reading window height") << 8415 << 561;
    QTest::newRow("not a whole pixel") << 1635 << 109;
    QTest::newRow("negative mirrors positive") << -30 << -2;
    QTest::newRow("negative half pixel") << -8 << -1;
    QTest::newRow("negative below half") << -7 << 0;
    QTest::newRow("negative label offset") << -135 << -9;
}

void tst_Twips::conversion()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void tst_Twips::boxesAndLines()
{
    QCOMPARE(toPixels(TwipsRect { 120, 2880, 7260, 615 }), QRect(8, 192, 484, 41));
    QCOMPARE(pixelsToTwips(496), 7440);
}

QTEST_APPLESS_MAIN(tst_Twips)
#include "tst_twips.moc"
