#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The program's icon: a small Tree of Life, its ten spheres joined by the
// twenty-two paths, on the program's dark blue. One drawing, kept as a table
// in AppIcon.cpp, gives both the window icon (painted at every size a title
// bar, task bar or the About window asks for) and the installed icon file
// (the same drawing written as SVG at build time).

// The window icon. Needs a QGuiApplication.
QIcon programIcon();

// The same drawing as an SVG document, for the installed icon.
QByteArray programIconSvg();

// The drawing painted into a square image `side` pixels wide, for the
// installed bitmap icons. Needs no QGuiApplication.
QImage programIconImage(int side);
