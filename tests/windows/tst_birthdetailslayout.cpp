/*
 * Checks the birth-details window against a table of expected controls written out in this file.
 * controls_data adds one row per control, and QtTest runs controls once for each row. Each run
 * builds a fresh frmMain, finds the control by object name, and compares its direct parent,
 * geometry, text, Verdana font size and style, and text colour. window checks what belongs to the
 * whole window: the title, the client area's size and dark blue, the panels' fill, and the white
 * faces and boxes.
 */
#include "RecordingUiServices.h"
#include "ShownControl.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The birth-details window as its table gives it, written out here: each
// control's container, place in twips (15 to a pixel), text, font and colours.
class tst_BirthDetailsLayout : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with controls by name, running controls once per row added here, with the
    // row's name as its tag.
    void controls_data();
    void controls();
    void window();
};

namespace {

using ShownControl::pixels;

// Bit flags: Bold and Underlined are tested separately with &, so BoldUnderlined (3) expects both,
// and Regular (0) expects neither.
enum Style { Regular = 0, Bold = 1, Underlined = 2, BoldUnderlined = 3 };

} // namespace

void tst_BirthDetailsLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text"); // empty: not checked here
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("colour");

    const QColor white(255, 255, 255);
    const QColor darkRed(64, 0, 0);
    const QColor black(0, 0, 0);
    // The values must be streamed in the same order as the columns above, or QFETCH reads the
    // wrong type.
    const auto row = [&](const char* name, const char* container, QRect box, const char* text, double points, int style,
                         QColor colour) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << box
                            << QString::fromLatin1(text) << points << style << colour;
    };
    // At 15 twips to a pixel, 120, 120, 7170, 450 come to (8, 8), 478 by 30.
    row("Label5_0", "Frame2", pixels(120, 120, 7170, 450), "", 9, BoldUnderlined, QColor(244, 230, 196));
    row("Label3", "Frame1", pixels(120, 240, 7095, 615),
        "Welcome to Orvalith Software. This software aims to give you a better idea between your sun sign and its "
        "relationship with the Kabbalah Tree of Life.",
        8.25, Bold, QColor(252, 224, 248));
    row("Label4", "Frame1", pixels(240, 860, 7095, 435),
        "Enter Your Name and Date of Birth and Get Your Kabbalah Astrology Reading.", 8.25, Bold,
        QColor(255, 255, 128));
    row("cmdOpen", "Frame1", pixels(120, 1440, 1815, 1335),
        "Click Here To Open Previously Saved Kabbalah Astrology Reading", 9, Bold, black);
    row("Frame3", "Frame1", pixels(2040, 1320, 5295, 1455), "Your Details", 9, Bold, white);
    row("Label1", "Frame3", pixels(240, 330, 555, 195), "Name", 8.25, BoldUnderlined, white);
    row("txtName", "Frame3", pixels(1560, 240, 3615, 375), "", 8.25, Regular, darkRed);
    row("Label5_1", "Frame3", pixels(1785, 840, 450, 195), "Date", 8.25, BoldUnderlined, white);
    // 615 twips rather than 585: "Month" is one pixel wider than that in the
    // fonts present, and would lose its last letter.
    row("Label7", "Frame3", pixels(3000, 840, 615, 195), "Month", 8.25, BoldUnderlined, white);
    row("Label6", "Frame3", pixels(4440, 840, 450, 195), "Year", 8.25, BoldUnderlined, white);
    row("Label2", "Frame3", pixels(120, 1140, 1245, 195), "Date Of Birth", 8.25, BoldUnderlined, white);
    row("cboDate", "Frame3", pixels(1560, 1080, 900, 315), "", 8.25, Regular, darkRed);
    row("cboMonth", "Frame3", pixels(2580, 1080, 1380, 315), "", 8.25, Regular, darkRed);
    row("cboYear", "Frame3", pixels(4080, 1080, 1020, 315), "", 8.25, Regular, darkRed);
    row("cmdProceed", "Frame1", pixels(120, 2880, 7260, 615), "Get My &Kabbalah Astrology (Mazal) Reading", 9, Bold,
        black);
    // An empty text means the label's text goes unchecked, so only its place, font and colour are
    // compared.
    row("Label61", "clientArea", pixels(4560, 4440, 2820, 195), "", 8.25, Underlined, white);
    row("Label8", "Frame5", pixels(120, 240, 6015, 615),
        "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
        "branded for your website. Click here for more details.",
        8.25, BoldUnderlined, white);
    row("cmdExit", "Frame5", pixels(6360, 360, 975, 375), "&Exit", 8.25, Bold, black);
    // The three captionless panels on the window's dark blue.
    row("Frame2", "clientArea", pixels(0, 0, 7455, 615), "", 8.25, Regular, white);
    row("Frame1", "clientArea", pixels(0, 600, 7455, 3735), "", 8.25, Regular, white);
    row("Frame5", "clientArea", pixels(0, 4800, 7455, 975), "", 8.25, Regular, white);
}

void tst_BirthDetailsLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(int, style);
    QFETCH(QColor, colour);
    // A new window for each row, so no row can see changes made while checking another.
    RecordingUiServices services;
    frmMain window(services);
    // findChild searches all descendants, so the parent comparison below is what pins the control
    // to its own container.
    const QWidget* control = window.findChild<QWidget*>(name);
    QVERIFY(control);

    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), box);
    // ShownControl::text decides which text a given kind of control counts as shown.
    if (!text.isEmpty())
        QCOMPARE(ShownControl::text(*control), text);
    QCOMPARE(control->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(control->font().pointSizeF(), points);
    // A Regular control fails here if its font is bold, just as a Bold one fails if it is not.
    QCOMPARE(control->font().bold(), bool(style & Bold));
    QCOMPARE(control->font().underline(), bool(style & Underlined));
    if (!name.startsWith(QLatin1String("Frame")))
        QCOMPARE(ShownControl::textColour(*control), colour);
}

void tst_BirthDetailsLayout::window()
{
    RecordingUiServices services;
    frmMain window(services);
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvalith v1.75"));
    const QWidget* client = window.findChild<QWidget*>(QStringLiteral("clientArea"));
    QVERIFY(client);
    // 7440 / 15 = 496 and 5820 / 15 = 388.
    QCOMPARE(client->size(), QSize(496, 388)); // 7440 x 5820 twips
    QCOMPARE(client->palette().color(QPalette::Window), QColor(0, 0, 64));
    QCOMPARE(client->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(client->font().pointSizeF(), 8.25);
    for (const char* panel : { "Frame2", "Frame1", "Frame5" }) {
        const QWidget* frame = window.findChild<QWidget*>(QLatin1String(panel));
        // Without autoFillBackground a panel's palette colour would not be painted, so it is
        // checked together with the colour.
        QVERIFY2(frame && frame->autoFillBackground(), panel);
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(0, 0, 64));
    }
    // White faces on the buttons and white boxes for the name and lists.
    for (const char* name : { "cmdOpen", "cmdProceed", "cmdExit" })
        QCOMPARE(window.findChild<QWidget*>(QLatin1String(name))->palette().color(QPalette::Button), Qt::white);
    // The Base role is the background of the text box and the three lists, unlike Button, which is
    // used for the buttons above.
    for (const char* name : { "txtName", "cboDate", "cboMonth", "cboYear" })
        QCOMPARE(window.findChild<QWidget*>(QLatin1String(name))->palette().color(QPalette::Base), Qt::white);
}

// Creates the application and runs each slot; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_BirthDetailsLayout)
#include "tst_birthdetailslayout.moc"
