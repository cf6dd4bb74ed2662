#include "FrameLayout.h"

#include <QtTest>

using namespace FrameLayout;

// The frame's bars for a given frame width, against figures worked out by hand.
class tst_FrameLayout final : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void buttonsSitAtTheRightEdgeInOrder_data();
    void buttonsSitAtTheRightEdgeInOrder();
    void nothingLeavesTheFrameOrOverlapsAtAnyWidth();
    void readingWindowIsCentredOrAtTheLeftEdge_data();
    void readingWindowIsCentredOrAtTheLeftEdge();
};

void tst_FrameLayout::placement_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("exitLeft");
    QTest::addColumn<int>("backLeft");
    QTest::addColumn<int>("printLeft");
    QTest::addColumn<int>("bannerLeft");
    QTest::addColumn<int>("bannerWidth");
    QTest::addColumn<int>("productNameLeft");
    QTest::addColumn<int>("homeBusinessWidth");

    // 1280 pixels at 15 twips a pixel.
    QTest::newRow("19200 twips") << 19200 << 17845 << 16540 << 15240 << 4860 << 9480 << 7327 << 5775;
    QTest::newRow("1920 pixels") << 28800 << 27445 << 26140 << 24840 << 9660 << 9480 << 12127 << 5775;
    QTest::newRow("800 pixels") << 12000 << 10645 << 9340 << 8040 << 1260 << 9480 << 3727 << 5775;
    // Narrower than the banner: it spans the frame. The home-business link
    // narrows to keep 120 twips before Print.
    QTest::newRow("500 pixels") << 7500 << 6145 << 4840 << 3540 << 0 << 7500 << 1477 << 3300;
    // The narrowest frame: the link at its narrowest, still clear of Print.
    QTest::newRow("440 pixels") << 6600 << 5245 << 3940 << 2640 << 0 << 6600 << 1027 << 2400;
}

void tst_FrameLayout::placement()
{
    QFETCH(int, frameWidth);
    QFETCH(int, exitLeft);
    QFETCH(int, backLeft);
    QFETCH(int, printLeft);
    QFETCH(int, bannerLeft);
    QFETCH(int, bannerWidth);
    QFETCH(int, productNameLeft);
    QFETCH(int, homeBusinessWidth);

    const Placement placement = placeForWidth(frameWidth);
    QCOMPARE(placement.exitLeft, exitLeft);
    QCOMPARE(placement.backLeft, backLeft);
    QCOMPARE(placement.printLeft, printLeft);
    QCOMPARE(placement.bannerLeft, bannerLeft);
    QCOMPARE(placement.bannerWidth, bannerWidth);
    QCOMPARE(placement.productNameLeft, productNameLeft);
    QCOMPARE(placement.homeBusinessWidth, homeBusinessWidth);
}

void tst_FrameLayout::buttonsSitAtTheRightEdgeInOrder_data()
{
    QTest::addColumn<int>("frameWidth");
    for (int pixels : { 440, 800, 1280, 1920 })
        QTest::addRow("%d pixels", pixels) << pixels * 15;
}

void tst_FrameLayout::buttonsSitAtTheRightEdgeInOrder()
{
    QFETCH(int, frameWidth);
    const Placement placement = placeForWidth(frameWidth);
    // Print, Back, Exit from left to right; Exit ends 20 from the right edge;
    // 40 between Print and Back, 45 between Back and Exit.
    QCOMPARE(placement.exitLeft + kExitWidth, frameWidth - 20);
    QCOMPARE(placement.exitLeft - (placement.backLeft + kBackWidth), 45);
    QCOMPARE(placement.backLeft - (placement.printLeft + kPrintWidth), 40);
    // The centred controls have equal margins on both sides.
    QCOMPARE(placement.bannerLeft * 2 + placement.bannerWidth, frameWidth);
    QVERIFY(qAbs(placement.productNameLeft * 2 + kProductNameWidth - frameWidth) <= 1);
}

// Every width a frame may take, pixel by pixel: the bars' contents stay
// inside the frame, and the home-business link stays clear of Print.
void tst_FrameLayout::nothingLeavesTheFrameOrOverlapsAtAnyWidth()
{
    QCOMPARE(kNarrowestFrameWidth, 6600);
    for (int frameWidth = kNarrowestFrameWidth; frameWidth <= 3840 * 15; frameWidth += 15) {
        const Placement placement = placeForWidth(frameWidth);
        const QString at = QStringLiteral("at %1 twips").arg(frameWidth);
        QVERIFY2(
            placement.bannerLeft >= 0 && placement.bannerLeft + placement.bannerWidth <= frameWidth, qPrintable(at));
        QVERIFY2(placement.productNameLeft >= 0, qPrintable(at));
        QVERIFY2(placement.exitLeft + kExitWidth <= frameWidth, qPrintable(at));
        QVERIFY2(kHomeBusinessLeft + placement.homeBusinessWidth + 120 <= placement.printLeft, qPrintable(at));
        QVERIFY2(placement.homeBusinessWidth >= 2400 && placement.homeBusinessWidth <= 5775, qPrintable(at));
    }
}

void tst_FrameLayout::readingWindowIsCentredOrAtTheLeftEdge_data()
{
    QTest::addColumn<int>("workspaceWidth");
    QTest::addColumn<int>("left");
    QTest::newRow("19200 twips") << 19200 << 2602;
    QTest::newRow("1920 pixels") << 28800 << 7402;
    QTest::newRow("exactly as wide") << 13995 << 0;
    // Narrower: at the left edge, the rest reached by scrolling.
    QTest::newRow("800 pixels") << 12000 << 0;
}

void tst_FrameLayout::readingWindowIsCentredOrAtTheLeftEdge()
{
    QFETCH(int, workspaceWidth);
    QFETCH(int, left);
    QCOMPARE(readingWindowLeft(workspaceWidth, 13995), left);
}

QTEST_APPLESS_MAIN(tst_FrameLayout)
#include "tst_framelayout.moc"
