// Writes the program's icon files for installation: the drawing as SVG and as
// PNG at each size asked for. The build runs it, so the installed icons are
// always the drawing the windows show.
//   orvalith-icon-files FOLDER SIZE...
//     writes FOLDER/orvalith.svg and FOLDER/SIZExSIZE/orvalith.png
#include "AppIcon.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

bool writePng(const QString& path, int side)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    return writer.write(programIconImage(side)) && file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: orvalith-icon-files FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))
        || !writeFile(folder.filePath(QStringLiteral("orvalith.svg")), programIconSvg())) {
        std::fprintf(stderr, "orvalith-icon-files: cannot write into %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int side = QByteArray(argv[i]).toInt();
        const QString sizeFolder = QStringLiteral("%1x%1").arg(side);
        if (side < 1 || !folder.mkpath(sizeFolder)
            || !writePng(folder.filePath(sizeFolder + QStringLiteral("/orvalith.png")), side)) {
            std::fprintf(stderr, "orvalith-icon-files: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
