#pragma once

#include <QIcon>

// The program's icon: a small Tree of Life, its ten spheres joined by the
// twenty-two paths, on the dark blue of the About window. Drawn in code at
// every size a window title, task bar or About window asks for, so there is
// no image file to ship. Needs a QGuiApplication.
QIcon programIcon();
