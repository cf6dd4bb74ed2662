#include "Reading.h"
#include "TreePictureFiles.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The diagram's places, in twips (15 to a pixel at 96 dots per inch).
struct Box {
    int left;
    int top;
    int width;
    int height;
};
struct Segment {
    QPointF from;
    QPointF to;
};

constexpr int kCircleWidthTwips = 735;
constexpr int kCircleHeightTwips = 615;
constexpr int kSignLabelHeightTwips = 195;

// The circles' left and top, by circle index: Keter to Malkhuth, then Daat.
constexpr std::array<QPoint, 11> kCircleCorners { {
    { 1560, 120 }, // Keter
    { 2760, 1080 }, // Chokmah
    { 360, 1080 }, // Binah
    { 2760, 2520 }, // Chesed
    { 360, 2520 }, // Gevurah
    { 1560, 3600 }, // Tiphereth
    { 2760, 4560 }, // Netzach
    { 360, 4560 }, // Hod
    { 1560, 5520 }, // Yesod
    { 1560, 6600 }, // Malkhuth
    { 1560, 1560 }, // Daat
} };

// What each sign marks: its two circles, its path line's end points and its
// label's box.
struct SignMarks {
    const char* sign;
    const char* month; // a month wholly in the sign from the 1st to the 19th
    int circleOne;
    int circleTwo;
    const char* lineName;
    Segment line;
    // Where on the line a point lies clear of circles, labels (the sign's own
    // included), leader lines and other lines: the part of the way from its
    // first end.
    qreal along;
    Box label;
    const char* pathName;
    const char* sphereOne;
    const char* sphereTwo;
};

const std::array<SignMarks, 12> kSigns { {
    { "Aries", "April", 1, 5, "ln26", { { 3000, 1560 }, { 1920, 3840 } }, 0.4,
        { 2280, 2040, 510, kSignLabelHeightTwips }, "Path Of He", "Chokmah", "Tiphereth" },
    { "Taurus", "May", 1, 3, "ln24", { { 3240, 1680 }, { 3240, 2640 } }, 0.275,
        { 2880, 2040, 675, kSignLabelHeightTwips }, "Path Of Vau", "Chokmah", "Chesed" },
    { "Gemini", "June", 2, 5, "ln36", { { 840, 1560 }, { 1800, 3600 } }, 0.45,
        { 960, 2040, 675, kSignLabelHeightTwips }, "Path Of Zaini", "Binah", "Tiphereth" },
    { "Cancer", "July", 2, 4, "ln35", { { 600, 1560 }, { 600, 2640 } }, 0.225,
        { 240, 1920, 675, kSignLabelHeightTwips }, "Path Of Cheth", "Binah", "Gevurah" },
    { "Leo", "August", 3, 4, "ln45", { { 960, 2760 }, { 2760, 2760 } }, 0.14,
        { 1800, 2640, 345, kSignLabelHeightTwips }, "Path Of Teth", "Chesed", "Gevurah" },
    { "Virgo", "September", 3, 5, "ln46", { { 2880, 2880 }, { 2040, 3720 } }, 0.7,
        { 2400, 3000, 510, kSignLabelHeightTwips }, "Path Of Yod", "Chesed", "Tiphereth" },
    { "Libra", "October", 4, 5, "ln56", { { 960, 2880 }, { 1800, 3720 } }, 0.675,
        { 1080, 3120, 495, kSignLabelHeightTwips }, "Path Of Lamed", "Gevurah", "Tiphereth" },
    { "Scorpio", "November", 5, 6, "ln67", { { 2160, 4080 }, { 2880, 4800 } }, 0.8,
        { 2160, 4320, 735, kSignLabelHeightTwips }, "Path Of Nun", "Tiphereth", "Netzach" },
    { "Sagittarius", "December", 5, 8, "ln69", { { 1920, 4200 }, { 1920, 5520 } }, 0.325,
        { 1440, 5040, 1065, kSignLabelHeightTwips }, "Path Of Samekh", "Tiphereth", "Yesod" },
    { "Capricorn", "January", 5, 7, "ln68", { { 1680, 4080 }, { 960, 4800 } }, 0.75,
        { 960, 4320, 945, kSignLabelHeightTwips }, "Path Of Ayin", "Tiphereth", "Hod" },
    { "Aquarius", "February", 6, 8, "ln79", { { 2880, 5040 }, { 2160, 5640 } }, 0.175,
        { 2040, 5280, 870, kSignLabelHeightTwips }, "Path Of Tzaddi", "Netzach", "Yesod" },
    { "Pisces", "March", 6, 9, "ln710", { { 3120, 5040 }, { 2160, 6720 } }, 0.45,
        { 2160, 6120, 615, kSignLabelHeightTwips }, "Path Of Qoph", "Netzach", "Malkhuth" },
} };

// Every text's box: the sphere labels, the path-name labels and the sign
// labels.
constexpr int kPathLabelHeightTwips = 195;
const std::array<Box, 35> kTextBoxes { {
    { 1560, 120, 735, kCircleHeightTwips },
    { 2640, 1080, 975, kCircleHeightTwips },
    { 360, 1080, 735, kCircleHeightTwips },
    { 2760, 2520, 735, kCircleHeightTwips },
    { 240, 2520, 855, kCircleHeightTwips },
    { 1440, 3600, 975, kCircleHeightTwips },
    { 2640, 4560, 975, kCircleHeightTwips },
    { 360, 4560, 735, kCircleHeightTwips },
    { 1560, 5520, 735, kCircleHeightTwips },
    { 1440, 6600, 945, kCircleHeightTwips },
    { 1560, 1560, 735, kCircleHeightTwips },
    { 4160, 1680, 1005, kPathLabelHeightTwips },
    { 4160, 2400, 1110, kPathLabelHeightTwips },
    { 2880, 360, 1170, kPathLabelHeightTwips },
    { 4160, 2160, 1305, kPathLabelHeightTwips },
    { 4160, 4080, 1185, kPathLabelHeightTwips },
    { 4155, 3480, 1395, kPathLabelHeightTwips },
    { 4155, 3240, 1110, kPathLabelHeightTwips },
    { 4160, 4440, 1125, kPathLabelHeightTwips },
    { 4160, 5400, 1395, kPathLabelHeightTwips },
    { 4160, 5160, 1530, kPathLabelHeightTwips },
    { 4160, 6000, 1245, kPathLabelHeightTwips },
    { 4160, 3720, 1185, kPathLabelHeightTwips },
    { 2280, 2040, 510, kSignLabelHeightTwips },
    { 2880, 2040, 675, kSignLabelHeightTwips },
    { 960, 2040, 675, kSignLabelHeightTwips },
    { 240, 1920, 675, kSignLabelHeightTwips },
    { 1800, 2640, 345, kSignLabelHeightTwips },
    { 2400, 3000, 510, kSignLabelHeightTwips },
    { 1080, 3120, 495, kSignLabelHeightTwips },
    { 2160, 4320, 735, kSignLabelHeightTwips },
    { 1440, 5040, 1065, kSignLabelHeightTwips },
    { 960, 4320, 945, kSignLabelHeightTwips },
    { 2040, 5280, 870, kSignLabelHeightTwips },
    { 2160, 6120, 615, kSignLabelHeightTwips },
} };

const QColor kHighlight(236, 28, 210);
const QColor kUnmarked(64, 64, 64);
const QColor kSignText(255, 255, 255);
const QColor kFrameBackground(0, 0, 64);

// How far a colour channel of the SVG drawn back may be from the PNG's.
constexpr int kChannelTolerance = 8;

Reading readingOf(const SignMarks& sign)
{
    const std::optional<Reading> reading = ComputeReading(BirthDetails { "ANNA", 10, sign.month, 1980 });
    if (!reading)
        qFatal("no reading for %s", sign.month);
    return *reading;
}

// A point of a circle's fill clear of its label's two lines of text, which
// start at its top: on the upright through its middle, six pixels above its
// bottom.
QPointF inCircleTwips(int index)
{
    return QPointF(
        kCircleCorners[std::size_t(index)].x() + kCircleWidthTwips / 2.0, kCircleCorners[std::size_t(index)].y() + 525);
}

QPointF onLineTwips(const SignMarks& sign) { return sign.line.from + (sign.line.to - sign.line.from) * sign.along; }

QColor pixelAt(const QImage& image, QPointF twips, int scale)
{
    const QPoint device(int(twips.x() / 15 * scale), int(twips.y() / 15 * scale));
    return image.pixelColor(device);
}

int whitePixelsIn(const QImage& image, const Box& box, int scale)
{
    int count = 0;
    for (int y = box.top * scale / 15; y < (box.top + box.height) * scale / 15; ++y)
        for (int x = box.left * scale / 15; x < (box.left + box.width) * scale / 15; ++x)
            count += image.pixelColor(x, y) == kSignText ? 1 : 0;
    return count;
}

QImage decodedPng(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The SVG's shapes and texts as drawn: a shape's fill and stroke are its own
// attributes or else those of the groups around it.
struct SvgFigure {
    QString element;
    QString fill;
    QString stroke;
    QXmlStreamAttributes attributes;
    QString text;
};

struct SvgContent {
    QString title;
    QString description;
    QList<SvgFigure> figures;
    QString error;
};

SvgContent readSvg(const QByteArray& bytes)
{
    SvgContent content;
    QXmlStreamReader reader(bytes);
    QList<std::pair<QString, QString>> paint { { QStringLiteral("black"), QStringLiteral("none") } };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            paint.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString fill = attributes.hasAttribute(QLatin1String("fill"))
            ? attributes.value(QLatin1String("fill")).toString()
            : paint.last().first;
        const QString stroke = attributes.hasAttribute(QLatin1String("stroke"))
            ? attributes.value(QLatin1String("stroke")).toString()
            : paint.last().second;
        const QString name = reader.name().toString();
        if (name == QLatin1String("title") || name == QLatin1String("desc") || name == QLatin1String("text")) {
            const QString text = reader.readElementText();
            if (name == QLatin1String("title"))
                content.title = text;
            else if (name == QLatin1String("desc"))
                content.description = text;
            else
                content.figures.append({ name, fill, stroke, attributes, text });
            continue; // readElementText consumed the end element
        }
        paint.append({ fill, stroke });
        if (name != QLatin1String("g") && name != QLatin1String("svg") && name != QLatin1String("defs"))
            content.figures.append({ name, fill, stroke, attributes, QString() });
    }
    if (reader.hasError())
        content.error = reader.errorString();
    return content;
}

qreal number(const SvgFigure& figure, const char* attribute)
{
    return figure.attributes.value(QLatin1String(attribute)).toDouble();
}

} // namespace

class tst_TreePictureFiles : public QObject {
    Q_OBJECT

private slots:
    void pngMarksTheReadingAlone_data();
    void pngMarksTheReadingAlone();
    void pngHasTheScalesSize_data();
    void pngHasTheScalesSize();
    void svgCarriesTitleDescriptionAndMarks_data();
    void svgCarriesTitleDescriptionAndMarks();
    void svgDrawsWhatThePngShows_data();
    void svgDrawsWhatThePngShows();
};

void tst_TreePictureFiles::pngMarksTheReadingAlone_data()
{
    QTest::addColumn<int>("signIndex");
    QTest::addColumn<int>("scale");
    for (const int scale : { 1, 2 })
        for (std::size_t index = 0; index < kSigns.size(); ++index)
            QTest::addRow("%s, scale %d", kSigns[index].sign, scale) << int(index) << scale;
}

void tst_TreePictureFiles::pngMarksTheReadingAlone()
{
    QFETCH(int, signIndex);
    QFETCH(int, scale);
    const SignMarks& sign = kSigns[std::size_t(signIndex)];
    const Reading reading = readingOf(sign);
    const QImage image = decodedPng(treePng(readingPicture(reading.highlight), scale));
    QVERIFY(!image.isNull());

    for (int circle = 0; circle < int(kCircleCorners.size()); ++circle) {
        const bool marked = circle == sign.circleOne || circle == sign.circleTwo;
        QCOMPARE(pixelAt(image, inCircleTwips(circle), scale), marked ? kHighlight : kUnmarked);
    }
    // Every zodiac path's line: only the reading's in the highlight colour.
    for (const SignMarks& other : kSigns)
        QCOMPARE(pixelAt(image, onLineTwips(other), scale), &other == &sign ? kHighlight : kUnmarked);
    // Only the reading's sign label shows: white text in its box, none in the others'.
    for (const SignMarks& other : kSigns) {
        const int white = whitePixelsIn(image, other.label, scale);
        if (&other == &sign)
            QVERIFY2(white >= 10 * scale * scale, qPrintable(QString::number(white)));
        else
            QVERIFY2(white == 0, qPrintable(QStringLiteral("%1 white in %2").arg(white).arg(other.sign)));
    }
}

void tst_TreePictureFiles::pngHasTheScalesSize_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size");
    // The diagram's frame is 5680 x 7455 twips, 378.7 x 497 pixels: a whole
    // pixel more for the part one.
    QTest::newRow("1") << 1 << QSize(379, 497);
    QTest::newRow("2") << 2 << QSize(758, 994);
    QTest::newRow("8") << 8 << QSize(3032, 3976);
}

void tst_TreePictureFiles::pngHasTheScalesSize()
{
    QFETCH(int, scale);
    QFETCH(QSize, size);
    const QImage image = decodedPng(treePng(readingPicture(readingOf(kSigns[0]).highlight), scale));
    QCOMPARE(image.size(), size);
    // 96 dots per inch times the scale, so a viewer shows it at the window's size.
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 96 * scale);
}

void tst_TreePictureFiles::svgCarriesTitleDescriptionAndMarks_data()
{
    QTest::addColumn<int>("signIndex");
    for (std::size_t index = 0; index < kSigns.size(); ++index)
        QTest::addRow("%s", kSigns[index].sign) << int(index);
}

// QSvgGenerator writes each shape inside a <g> carrying the pen and brush
// (fill="#ec1cd2" for a marked circle, stroke="#ec1cd2" for a marked line),
// with a line as a <polyline fill="none">; a text carries its own fill. So
// the marks are counted as the shapes whose fill or stroke, their own or
// their groups', is the highlight colour.
void tst_TreePictureFiles::svgCarriesTitleDescriptionAndMarks()
{
    QFETCH(int, signIndex);
    const SignMarks& sign = kSigns[std::size_t(signIndex)];
    const Reading reading = readingOf(sign);
    const QString title = QStringLiteral("Orvalith reading \u2013 ANNA <&>");
    const SvgContent svg = readSvg(treeSvg(readingPicture(reading.highlight), title, treePictureDescription(reading)));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.title, title);
    QCOMPARE(svg.description,
        QStringLiteral("The Tree of Life marked for %1: the %2, between %3 and %4.")
            .arg(QLatin1String(sign.sign), QLatin1String(sign.pathName), QLatin1String(sign.sphereOne),
                QLatin1String(sign.sphereTwo)));

    QList<SvgFigure> marked;
    QStringList whiteTexts;
    for (const SvgFigure& figure : svg.figures) {
        if (figure.element == QLatin1String("text")) {
            QVERIFY2(figure.fill != kHighlight.name(), qPrintable(figure.text));
            if (figure.fill == kSignText.name())
                whiteTexts.append(figure.text);
        } else if (figure.fill == kHighlight.name() || figure.stroke == kHighlight.name()) {
            marked.append(figure);
        }
    }
    QCOMPARE(whiteTexts, QStringList { QLatin1String(sign.sign) });
    QCOMPARE(marked.size(), 3);

    QList<QPointF> centres;
    for (const SvgFigure& figure : std::as_const(marked))
        if (figure.element == QLatin1String("ellipse"))
            centres.append(QPointF(number(figure, "cx"), number(figure, "cy")));
    QCOMPARE(centres.size(), 2);
    for (const int circle : { sign.circleOne, sign.circleTwo }) {
        const QPointF centre
            = (QPointF(kCircleCorners[std::size_t(circle)]) + QPointF(kCircleWidthTwips, kCircleHeightTwips) / 2) / 15;
        QVERIFY2(centres.contains(centre), qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    const auto line = std::find_if(marked.cbegin(), marked.cend(),
        [](const SvgFigure& figure) { return figure.element == QLatin1String("polyline"); });
    QVERIFY(line != marked.cend());
    QCOMPARE(line->stroke, kHighlight.name());
    QCOMPARE(line->attributes.value(QLatin1String("points")).toString().simplified(),
        QStringLiteral("%1,%2 %3,%4")
            .arg(sign.line.from.x() / 15)
            .arg(sign.line.from.y() / 15)
            .arg(sign.line.to.x() / 15)
            .arg(sign.line.to.y() / 15));
}

void tst_TreePictureFiles::svgDrawsWhatThePngShows_data() { svgCarriesTitleDescriptionAndMarks_data(); }

// The SVG drawn by Qt SVG's renderer and the PNG at scale 1 differ only where
// antialiasing blends an edge: at the marked points they are the same, and
// away from the texts every pixel is within a few steps in each colour
// channel.
void tst_TreePictureFiles::svgDrawsWhatThePngShows()
{
    QFETCH(int, signIndex);
    const SignMarks& sign = kSigns[std::size_t(signIndex)];
    const TreeAppearance shown = readingPicture(readingOf(sign).highlight);
    const QImage png = decodedPng(treePng(shown, 1));
    QSvgRenderer renderer(treeSvg(shown, QStringLiteral("t"), QStringLiteral("d")));
    QVERIFY(renderer.isValid());
    QImage drawn(png.size(), QImage::Format_RGB32);
    // The SVG is as wide as the frame, 378 2/3 pixels; the PNG fills its
    // last column with the frame's background.
    drawn.fill(kFrameBackground);
    {
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    }

    for (const int circle : { sign.circleOne, sign.circleTwo })
        QCOMPARE(pixelAt(drawn, inCircleTwips(circle), 1), pixelAt(png, inCircleTwips(circle), 1));
    QCOMPARE(pixelAt(drawn, onLineTwips(sign), 1), kHighlight);
    QCOMPARE(whitePixelsIn(drawn, sign.label, 1) > 0, true);

    // The texts are left out: Qt SVG sets an SVG's text by its pixel size
    // and places its glyphs apart from the painter's own layout, so their
    // edges fall a little differently; the white sign name is checked above.
    QRegion text;
    for (const Box& box : kTextBoxes)
        text += QRect(box.left / 15 - 2, box.top / 15 - 2, box.width / 15 + 4, box.height / 15 + 4);
    int far = 0;
    int worst = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            if (text.contains(QPoint(x, y)))
                continue;
            const QColor a = png.pixelColor(x, y);
            const QColor b = drawn.pixelColor(x, y);
            const int difference = std::max(
                { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
            worst = std::max(worst, difference);
            far += difference > kChannelTolerance ? 1 : 0;
        }
    }
    QVERIFY2(worst <= kChannelTolerance, qPrintable(QStringLiteral("%1 off by up to %2").arg(far).arg(worst)));
}

QTEST_MAIN(tst_TreePictureFiles)
#include "tst_treepicturefiles.moc"
