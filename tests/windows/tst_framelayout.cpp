#include "FrameLayout.h"

#include <QtTest>

using namespace FrameLayout;

// The frame's load-time placement against figures worked out by hand.
class tst_FrameLayout final : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void buttonsSitAtTheRightEdgeInOrder_data();
    void buttonsSitAtTheRightEdgeInOrder();
};

void tst_FrameLayout::placement_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("readingWindowWidth");
    QTest::addColumn<int>("exitLeft");
    QTest::addColumn<int>("backLeft");
    QTest::addColumn<int>("printLeft");
    QTest::addColumn<int>("bannerLeft");
    QTest::addColumn<int>("productNameLeft");
    QTest::addColumn<int>("readingWindowLeft");

    // 1280 pixels at 15 twips a pixel.
    QTest::newRow("19200 twips") << 19200 << 13995 << 17845 << 16540 << 15240 << 4860 << 7327 << 2602;
    QTest::newRow("1920 pixels") << 28800 << 13995 << 27445 << 26140 << 24840 << 9660 << 12127 << 7402;
    // Narrower than the banner and the reading window: both start left of the edge.
    QTest::newRow("800 pixels") << 12000 << 13995 << 10645 << 9340 << 8040 << 1260 << 3727 << -997;
}

void tst_FrameLayout::placement()
{
    QFETCH(int, screenWidth);
    QFETCH(int, readingWindowWidth);
    QFETCH(int, exitLeft);
    QFETCH(int, backLeft);
    QFETCH(int, printLeft);
    QFETCH(int, bannerLeft);
    QFETCH(int, productNameLeft);
    QFETCH(int, readingWindowLeft);

    const Placement placement = placeForScreen(screenWidth, readingWindowWidth);
    QCOMPARE(placement.exitLeft, exitLeft);
    QCOMPARE(placement.backLeft, backLeft);
    QCOMPARE(placement.printLeft, printLeft);
    QCOMPARE(placement.bannerLeft, bannerLeft);
    QCOMPARE(placement.productNameLeft, productNameLeft);
    QCOMPARE(placement.readingWindowLeft, readingWindowLeft);
}

void tst_FrameLayout::buttonsSitAtTheRightEdgeInOrder_data()
{
    QTest::addColumn<int>("screenWidth");
    for (int pixels : { 800, 1280, 1920 })
        QTest::addRow("%d pixels", pixels) << pixels * 15;
}

void tst_FrameLayout::buttonsSitAtTheRightEdgeInOrder()
{
    QFETCH(int, screenWidth);
    const Placement placement = placeForScreen(screenWidth, 13995);
    // Print, Back, Exit from left to right; Exit ends 20 from the right edge;
    // 40 between Print and Back, 45 between Back and Exit.
    QCOMPARE(placement.exitLeft + kExitWidth, screenWidth - 20);
    QCOMPARE(placement.exitLeft - (placement.backLeft + kBackWidth), 45);
    QCOMPARE(placement.backLeft - (placement.printLeft + kPrintWidth), 40);
    // The centred controls have equal margins on both sides.
    QCOMPARE(placement.bannerLeft * 2 + kBannerWidth, screenWidth);
    QVERIFY(qAbs(placement.productNameLeft * 2 + kProductNameWidth - screenWidth) <= 1);
}

QTEST_APPLESS_MAIN(tst_FrameLayout)
#include "tst_framelayout.moc"
