#pragma once

#include "Reading.h"

#include <QByteArray>
#include <QString>

class QMimeData;

// The reading window's picture as it leaves the window, by the clipboard or
// as a file: the reading's Tree without the hint and the ring
// (readingPicture), drawn by the same paintTree as the window.

enum class PictureFileFormat { Png, Svg };

// A saved PNG has two device pixels to a logical one: sharp on a high-density
// screen and in print, and still small (about 60 kB).
inline constexpr int kSavedPictureScale = 2;

// The file types Save Picture As offers, PNG first.
QString pictureFileFilter();

// The format a chosen file name asks for: SVG for ".svg" in any case, PNG for
// everything else, a name without an extension included.
PictureFileFormat pictureFormatFor(const QString& path);

// The bytes of the reading's picture in a format; empty if it could not be
// made. The SVG is titled after the reading ("Orvalith reading – NAME") and
// describes the marks in words.
QByteArray readingPictureFile(const Reading& reading, PictureFileFormat format);

// The file proposed for the picture: named after the reading as its PDF is,
// "Orvalith reading – NAME.png", in the same folder.
QString proposedPicturePath(const QString& personName, const QString& documentsFolder, const QString& homeFolder);

// What Copy Picture puts on the clipboard: the picture as an image at one
// device pixel to a logical one, and as SVG ("image/svg+xml"). The caller
// owns it.
QMimeData* readingPictureMimeData(const Reading& reading);
