/*
 * Checks each named control of the About window against a table of expected places, texts, fonts
 * and text colours, then checks the window itself and its white rule. Every row builds a fresh
 * frmAbout over a RecordingUiServices, looks the control up by object name and compares it. Places
 * are written in twips and converted by ShownControl::pixels. Text and colour are read through
 * ShownControl, so labels, the frame and the button are compared the same way.
 */
#include "RecordingUiServices.h"
#include "ShownControl.h"
#include "frmAbout.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// The About window as its table gives it, written out here: each control's
// place in twips (15 to a pixel), its text, font and colours.
class tst_AboutWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void windowAndRule();
};

using ShownControl::pixels;

// One row per control: its object name, expected geometry, text, point size, boldness and text
// colour.
void tst_AboutWindowLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box"); // in the container's pixels
    QTest::addColumn<QString>("text"); // empty: not checked here
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");

    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // 960, 240, 3735, 240 twips at 15 to a pixel give 64, 16, 249 x 16 pixels.
    QTest::newRow("Label2") << "Label2" << pixels(960, 240, 3735, 240) << "Orvalith v1.75" << 9.75 << true << white;
    QTest::newRow("Label1") << "Label1" << pixels(240, 840, 5745, 1215)
                            << "Orvalith is a zodiac sign based software that relates a person's sun sign to the "
                               "Kabbalah Tree of Life. Orvalith clearly highlights the two spheres of the Tree of "
                               "Life that are joined by the path ruled over by your Sun Sign. It is with the help "
                               "of this software that you get to know yourself better. All rights to this software "
                               "are reserved by the makers of Orvalith."
                            << 8.25 << false << white;
    // The link's text is not checked here, only its place, font and colour.
    QTest::newRow("lblHomePage") << "lblHomePage" << pixels(1320, 2160, 4650, 195) << "" << 8.25 << false << white;
    // Frame1 is the only row with a 9-point font; its caption is bold and black.
    QTest::newRow("Frame1") << "Frame1" << pixels(120, 2520, 5925, 1095) << "" << 9.0 << true << black;
    QTest::newRow("Label5_0") << "Label5_0" << pixels(120, 360, 5715, 210) << "" << 8.25 << false << black;
    // Label5_1 is the only control drawn in blue.
    QTest::newRow("Label5_1") << "Label5_1" << pixels(2175, 720, 3450, 195) << "" << 8.25 << false << QColor(0, 0, 255);
    // 5760 x 600 rather than 6165 x 555: the wider box ran past the window's
    // right edge and cut the text; this one ends inside it and takes three lines.
    QTest::newRow("Label3") << "Label3" << pixels(150, 3720, 5760, 600)
                            << "Home Business Opportunity. Start your own Internet business and make money online. "
                               "Get this software fully branded for your website."
                            << 8.25 << true << white;
    QTest::newRow("lblCoBrand") << "lblCoBrand" << pixels(3240, 4320, 2670, 195) << "Click here for more details."
                                << 8.25 << false << white;
    // 4650, 4680, 1260, 345 twips give an OK button at 310, 312, 84 x 23 pixels.
    QTest::newRow("cmdOK") << "cmdOK" << pixels(4650, 4680, 1260, 345) << "&OK" << 8.25 << true << black;
    // 510 twips square gives a 34-pixel icon, the size the program icon is drawn at.
    QTest::newRow("picIcon") << "picIcon" << pixels(150, 150, 510, 510) << "" << 8.25 << false << white;
}

void tst_AboutWindowLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    RecordingUiServices services;
    frmAbout about(services);
    // findChild searches the whole tree, so Label5_0 and Label5_1 are found even though they sit
    // inside Frame1.
    const QWidget* control = about.findChild<QWidget*>(name);
    QVERIFY(control);

    // geometry() is relative to the parent widget, so Label5_0 and Label5_1 are placed in Frame1's
    // pixels, not the window's.
    QCOMPARE(control->geometry(), box);
    if (!text.isEmpty())
        QCOMPARE(ShownControl::text(*control), text);
    QCOMPARE(control->font().family(), QStringLiteral("Verdana"));
    // An exact comparison of doubles; 8.25, 9.0 and 9.75 can all be stored exactly, so no
    // tolerance is needed.
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    // Compares the colour the text is painted in, whatever the control's type.
    QCOMPARE(ShownControl::textColour(*control), colour);
}

void tst_AboutWindowLayout::windowAndRule()
{
    RecordingUiServices services;
    frmAbout about(services);
    QCOMPARE(about.windowTitle(), QStringLiteral("Orvalith v1.75"));
    // The window is dark blue and sets the default font that its controls repeat.
    QCOMPARE(about.size(), QSize(404, 342)); // 6060 x 5130 twips
    QCOMPARE(about.palette().color(QPalette::Window), QColor(0, 0, 64));
    QCOMPARE(about.font().family(), QStringLiteral("Verdana"));
    QCOMPARE(about.font().pointSizeF(), 8.25);

    const auto* frame = about.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    QVERIFY(frame);
    // Frame1's own background, separate from the window's.
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(244, 230, 196));

    // A white rule from -60 to 6090 twips at 4590, both ends drawn: pixels -4
    // to 406 on row 306.
    const auto* rule = about.findChild<QFrame*>(QStringLiteral("Line2"));
    QVERIFY(rule);
    // Both ends are drawn, so the width is 406 − (−4) + 1 = 411; 4590 / 15 gives row 306.
    QCOMPARE(rule->geometry(), QRect(-4, 306, 411, 1));
    QCOMPARE(rule->palette().color(QPalette::Window), QColor(255, 255, 255));
}

// QTEST_MAIN makes a full application, which widgets need.
QTEST_MAIN(tst_AboutWindowLayout)
#include "tst_aboutwindowlayout.moc"
