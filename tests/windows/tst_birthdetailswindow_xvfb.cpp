#include "AppContext.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "Twips.h"
#include "frmMain.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

const QColor kBackground(0, 0, 64);

// The window's dark blue. Inside the framed group Qt's style shades the
// background by a step or two, so a small difference per channel is allowed.
bool isBackground(const QColor& colour)
{
    return qAbs(colour.red() - kBackground.red()) <= 2 && qAbs(colour.green() - kBackground.green()) <= 2
        && qAbs(colour.blue() - kBackground.blue()) <= 2;
}

bool isLight(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; }

} // namespace

// The birth-details window as an X server actually shows it: a screenshot of
// its client area, read pixel by pixel.
class tst_BirthDetailsWindowXvfb final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void backgroundIsDarkBlue_data();
    void backgroundIsDarkBlue();
    void mainControlsAreWhereTheTwipsPutThem_data();
    void mainControlsAreWhereTheTwipsPutThem();
    void cleanupTestCase();

private:
    RecordingUiServices m_services;
    std::unique_ptr<AppContext> m_context;
    QImage m_client; // the client area, one image pixel per logical pixel
};

void tst_BirthDetailsWindowXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server; runs under Xvfb");
    QStandardPaths::setTestModeEnabled(true);

    m_context = std::make_unique<AppContext>(m_services, [](UiServices&) {});
    frmMain& window = m_context->mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* client = window.centralWidget();
    // Let the X server finish drawing before reading its pixels back.
    QTest::qWait(300);

    QScreen* screen = window.screen();
    const QPoint origin = client->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    m_client = screen->grabWindow(0, origin.x(), origin.y(), client->width(), client->height())
                   .toImage()
                   .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_client.size(), QSize(496, 388));
    const QString saved = QDir::temp().filePath(QStringLiteral("orvalith-birth-details-window.png"));
    if (m_client.save(saved))
        qInfo("screenshot: %s", qPrintable(saved));
}

void tst_BirthDetailsWindowXvfb::cleanupTestCase() { m_context.reset(); }

void tst_BirthDetailsWindowXvfb::backgroundIsDarkBlue_data()
{
    QTest::addColumn<QPoint>("twips");
    QTest::newRow("top panel, right of the banner") << QPoint(7380, 60);
    QTest::newRow("middle panel, left of the buttons") << QPoint(45, 2000);
    QTest::newRow("middle panel, under Proceed") << QPoint(3700, 4200);
    QTest::newRow("between the panels") << QPoint(2000, 4500);
    QTest::newRow("bottom panel, under Exit") << QPoint(6800, 5700);
    QTest::newRow("inside Your Details") << QPoint(2400, 2500);
}

void tst_BirthDetailsWindowXvfb::backgroundIsDarkBlue()
{
    QFETCH(QPoint, twips);
    const QPoint pixel(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
    QVERIFY2(isBackground(m_client.pixelColor(pixel)), qPrintable(m_client.pixelColor(pixel).name()));
}

void tst_BirthDetailsWindowXvfb::mainControlsAreWhereTheTwipsPutThem_data()
{
    QTest::addColumn<QRect>("box"); // in the client area, pixels

    // Boxes relative to the client area: Frame1 lies at top 600, and
    // Your Details at 2040, 1320 inside it.
    const auto inDetails = [](int left, int top, int width, int height) {
        return toPixels({ 2040 + left, 600 + 1320 + top, width, height });
    };
    QTest::newRow("txtName") << inDetails(1560, 240, 3615, 375);
    QTest::newRow("cboDate") << inDetails(1560, 1080, 900, 315);
    QTest::newRow("cboMonth") << inDetails(2580, 1080, 1380, 315);
    QTest::newRow("cboYear") << inDetails(4080, 1080, 1020, 315);
    QTest::newRow("cmdOpen") << toPixels({ 120, 600 + 1440, 1815, 1335 });
    QTest::newRow("cmdProceed") << toPixels({ 120, 600 + 2880, 7260, 615 });
    QTest::newRow("cmdExit") << toPixels({ 6360, 4800 + 360, 975, 375 });
}

void tst_BirthDetailsWindowXvfb::mainControlsAreWhereTheTwipsPutThem()
{
    QFETCH(QRect, box);

    // Mostly white inside, a little in from the edges...
    const QRect inside = box.adjusted(3, 3, -3, -3);
    int light = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            light += isLight(m_client.pixel(x, y)) ? 1 : 0;
    }
    const double share = double(light) / (inside.width() * inside.height());
    QVERIFY2(share > 0.6, qPrintable(QStringLiteral("only %1 of the box is white").arg(share)));

    // ...and dark blue just outside its left and right edges.
    for (int x : { box.left() - 3, box.right() + 3 }) {
        const QPoint outside(x, box.center().y());
        QVERIFY2(isBackground(m_client.pixelColor(outside)),
            qPrintable(QStringLiteral("at %1,%2: %3")
                           .arg(outside.x())
                           .arg(outside.y())
                           .arg(m_client.pixelColor(outside).name())));
    }
}

QTEST_MAIN(tst_BirthDetailsWindowXvfb)
#include "tst_birthdetailswindow_xvfb.moc"
