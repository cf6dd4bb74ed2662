#include "PanelProbe.h"
#include "Reading.h"
#include "ReadingWindowFixture.h"
#include "TextFitProbe.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

// The reading window at twice the size, as on a screen scaled to 200 %
// (QT_SCALE_FACTOR=2, set before the application starts): its drawings are
// drawn anew at the finer resolution, never a bitmap of the normal size
// blown up, and its texts still fit.

namespace {

std::unique_ptr<frmDisplay> shownWindowFor(int day, const char* month)
{
    auto window = readingWindowFor(day, month);
    window->show();
    return window;
}

// The widget drawn by itself (no children) into an image of that ratio.
QImage drawnAt(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// How many pixels differ by more than a quarter of the range in some channel.
int pixelsDifferent(const QImage& one, const QImage& two)
{
    const QImage a = one.convertToFormat(QImage::Format_ARGB32);
    const QImage b = two.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int largest = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            count += largest > 64 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class tst_ReadingScale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawingsAreDrawnAtTheFinerResolution_data();
    void drawingsAreDrawnAtTheFinerResolution();
    void textsFitAtTwice_data();
    void textsFitAtTwice();
};

void tst_ReadingScale::initTestCase()
{
    const auto window = shownWindowFor(5, "March");
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->devicePixelRatio(), 2.0);
    // The layout is in logical pixels: the window keeps its size.
    QCOMPARE(window->size(), QSize(933, 561));
}

void tst_ReadingScale::drawingsAreDrawnAtTheFinerResolution_data()
{
    QTest::addColumn<QString>("widget");
    // The fewest pixels (of the finer image) unlike any blown-up bitmap: the
    // drawing's edges, about half of those that this drawing shows.
    QTest::addColumn<int>("least");
    QTest::newRow("the Tree diagram") << "Frame2" << 5000;
    QTest::newRow("the chevron of panel one") << "picDown" << 50;
    QTest::newRow("the chevron of panel three") << "picDownThree" << 50;
    QTest::newRow("the diagram's framed group") << "Frame1" << 300;
}

void tst_ReadingScale::drawingsAreDrawnAtTheFinerResolution()
{
    QFETCH(QString, widget);
    QFETCH(int, least);

    const auto window = shownWindowFor(5, "March");
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* drawing = window->findChild<QWidget*>(widget);
    QVERIFY(drawing);

    // What the screen gets at this scale, and the same drawing at the
    // normal size, blown up to it sharp-edged and smoothed.
    const QImage twice = drawnAt(*drawing, 2.0);
    const QImage once = drawnAt(*drawing, 1.0);
    QCOMPARE(twice.size(), drawing->size() * 2);
    if (drawing->findChildren<QWidget*>().isEmpty()) {
        const QImage grabbed = drawing->grab().toImage();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        QCOMPARE(pixelsDifferent(grabbed, twice), 0);
    }
    const QImage blocky = once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage smoothed = once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int unlikeBlocky = pixelsDifferent(twice, blocky);
    const int unlikeSmoothed = pixelsDifferent(twice, smoothed);
    QVERIFY2(unlikeBlocky >= least && unlikeSmoothed >= least,
        qPrintable(QStringLiteral("%1 pixels unlike the blocky, %2 unlike the smoothed")
                       .arg(unlikeBlocky)
                       .arg(unlikeSmoothed)));
    // It is the same drawing: shrunk back, it matches the normal size but
    // for a few pixels in a hundred.
    const QImage shrunk = twice.scaled(once.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int unlikeOnce = pixelsDifferent(shrunk, once);
    QVERIFY2(unlikeOnce * 100 < once.width() * once.height() * 5, qPrintable(QString::number(unlikeOnce)));
}

void tst_ReadingScale::textsFitAtTwice_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("expandButton");
    const struct {
        const char* sign;
        int day;
        const char* month;
    } readings[] = { { "Gemini", 1, "June" }, { "Capricorn", 10, "January" }, { "Pisces", 5, "March" } };
    for (const auto& reading : readings) {
        for (const char* button : { "picDown", "picDownTwo", "picDownThree" }) {
            QTest::addRow("%s, %s", reading.sign, button)
                << reading.day << QString::fromLatin1(reading.month) << QString::fromLatin1(button);
        }
    }
}

void tst_ReadingScale::textsFitAtTwice()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QString, expandButton);

    const auto window = shownWindowFor(day, month.toLatin1().constData());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QAbstractButton*>(expandButton)->click();
    QVERIFY(PanelProbe::settle(*window));
    const QStringList problems = TextFitProbe::problems(*window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));
}

int main(int argc, char* argv[])
{
    // Before the application exists, as a desktop scaled to 200 % sets it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    tst_ReadingScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readingscale.moc"
