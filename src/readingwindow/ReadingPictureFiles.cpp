#include "ReadingPictureFiles.h"

#include "ReportPrinting.h"
#include "TreePicture.h"
#include "TreePictureFiles.h"

#include <QFileInfo>
#include <QMimeData>

QString pictureFileFilter() { return QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"); }

PictureFileFormat pictureFormatFor(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 ? PictureFileFormat::Svg
                                                                                            : PictureFileFormat::Png;
}

QByteArray readingPictureFile(const Reading& reading, PictureFileFormat format)
{
    if (format == PictureFileFormat::Svg)
        return readingTreeSvg(reading);
    return treePng(readingPicture(reading.highlight), kSavedPictureScale);
}

QString proposedPicturePath(const QString& personName, const QString& documentsFolder, const QString& homeFolder)
{
    QString path = proposedPdfPath(personName, documentsFolder, homeFolder);
    path.chop(QStringLiteral(".pdf").size());
    return path + QStringLiteral(".png");
}

QMimeData* readingPictureMimeData(const Reading& reading)
{
    auto* data = new QMimeData;
    // One device pixel to a logical one: a clipboard image carries no density,
    // so every program pastes it at the size the window shows it. Programs that
    // take the SVG get it sharp at any size.
    data->setImageData(treeImage(readingPicture(reading.highlight), 1));
    data->setData(QStringLiteral("image/svg+xml"), readingTreeSvg(reading));
    return data;
}
