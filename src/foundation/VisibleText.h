#pragma once

#include <QString>
#include <QStringView>

// Text that came from outside the program (a reading file, a file name, the
// command line) put into a message: every control character, and the line
// and paragraph separators, becomes a visible escape such as \x1b or \u2028,
// so that a message stays the one line it was written as and no terminal
// acts on a byte of the file. Everything else is kept as it is.
QString withVisibleControlCharacters(QStringView text);
