#pragma once

// How a picture's bytes become an image: on threads of their own, at about the size it
// is shown, and never for a picture that would read a file or claims too many pixels.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;
class QThreadPool;

namespace PictureDecode {

struct Decoded {
    QImage image;
    QSize natural;
    bool missing = false; // no such file
};

// The threads pictures are decoded on (never the shared pool the painting uses).
QThreadPool &pool();
// The most pixels a picture's head may claim: more than a large screen could show at
// twice its density is not decoded.
qint64 pixelLimit();

// Decodes at `width` device pixels wide at most (0: its own width). An SVG that names
// anything outside itself and a picture over `limit` pixels are refused before they
// are read.
Decoded decode(QIODevice *device, int width, qint64 limit);
// A kept file, opened only if it is a regular file, without blocking.
Decoded decodeFile(const QString &path, int width, qint64 limit);
Decoded decodeBytes(QByteArray bytes, int width, qint64 limit);

} // namespace PictureDecode
