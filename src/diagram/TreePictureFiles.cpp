#include "TreePictureFiles.h"

#include "DisplayStyle.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {

// Text as XML character data: markup escaped, and the characters XML cannot
// hold at all (most control characters) as U+FFFD.
QString xmlText(const QString& text)
{
    QString kept = text;
    for (QChar& character : kept) {
        const char16_t code = character.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0xFFFE || code == 0xFFFF)
            character = QChar(QChar::ReplacementCharacter);
    }
    return kept.toHtmlEscaped();
}

} // namespace

QString treePictureDescription(const Reading& reading)
{
    return QStringLiteral("The Tree of Life marked for %1: the %2, between %3 and %4.")
        .arg(QString::fromStdString(reading.sunSignName), QString::fromStdString(reading.pathName),
            QString::fromStdString(reading.sphereOne.sphereName), QString::fromStdString(reading.sphereTwo.sphereName));
}

QImage treeImage(const TreeAppearance& shown, int scale)
{
    const QSizeF size = treePictureSize();
    const QSize wholePixels(int(std::ceil(size.width())), int(std::ceil(size.height())));
    QImage image(wholePixels * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    // Over every pixel, the last part-covered column too, as the window's
    // diagram (whole pixels wide) paints it.
    paintTree(painter, shown, QSizeF(wholePixels));
    painter.end();
    return image;
}

QByteArray treePng(const TreeAppearance& shown, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImage image = treeImage(shown, scale);
    // The file's pixels are the picture's; its nominal size is 96 dots per inch
    // times the scale.
    image.setDotsPerMeterX(int(std::lround(96.0 * scale / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(96.0 * scale / 0.0254)));
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray TreePngsKept::png(const TreeAppearance& shown, int scale)
{
    for (const Kept& kept : m_kept) {
        if (kept.scale == scale && kept.appearance == shown)
            return kept.bytes;
    }
    QByteArray bytes = treePng(shown, scale);
    // A failure is not kept: the next reading tries again.
    if (!bytes.isEmpty())
        m_kept.push_back({ shown, scale, bytes });
    return bytes;
}

QByteArray treeSvg(const TreeAppearance& shown, const QString& title, const QString& description)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    const QSizeF size = treePictureSize();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setResolution(96);
    // The generator writes both texts as they are, inside the XML.
    generator.setTitle(xmlText(title));
    generator.setDescription(xmlText(description));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    paintTree(painter, shown, size);
    if (!painter.end())
        return {};
    return bytes;
}
