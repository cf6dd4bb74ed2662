// Writes the program's icon as an SVG file for installation; the build runs
// it, so the installed icon is always the drawing the windows show.
#include "AppIcon.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: orvalith-icon-file OUTPUT.svg\n", stderr);
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(programIconSvg()) < 0 || !file.commit()) {
        std::fprintf(stderr, "orvalith-icon-file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
