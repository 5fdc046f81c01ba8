#include "pictures/picture-decode.h"

#include "pictures/picture-store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThreadPool>

#include <algorithm>

namespace {
// Decodes at once: a few, on threads of their own, so that the shared pool the
// painting uses is never taken by them.
constexpr int kDecodeThreads = 2;
// Pictures whose head claims more than this many pixels are not decoded: more
// than a large screen could show at twice its density.
constexpr qint64 kMinPixelLimit = 40LL * 1000 * 1000;

} // namespace

namespace PictureDecode {

QThreadPool &pool()
{
    static QThreadPool *threads = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(kDecodeThreads);
        qAddPostRoutine([] { PictureDecode::pool().waitForDone(); });
        return p;
    }();
    return *threads;
}

qint64 pixelLimit()
{
    qint64 screen = 0;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QSizeF size = QSizeF(s->size()) * s->devicePixelRatio() * 2.0;
        screen = std::max(screen, qint64(size.width() * size.height()));
    }
    return std::max(screen, kMinPixelLimit);
}

// Decodes at `width` device pixels wide at most (never above the picture's own).
// An SVG that names anything outside itself and a picture claiming more pixels
// than any screen could show are refused before they are read.
Decoded decode(QIODevice *device, int width, qint64 limit)
{
    Decoded out;
    const QByteArray head = device->peek(1024);
    if (PictureStore::looksLikeSvg(head) || head.startsWith("\x1f\x8b")) {
        const qint64 at = device->pos();
        if (head.startsWith("\x1f\x8b") || !PictureStore::isSelfContainedSvg(device->read(4 * 1024 * 1024)))
            return out;
        device->seek(at);
    }
    QImageReader reader(device);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (natural.isValid() && qint64(natural.width()) * natural.height() > limit)
        return out;
    if (natural.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        natural.transpose();
    if (natural.isValid() && natural.width() > width && width > 0) {
        // A half, a quarter or an eighth of the picture, the smallest still as wide
        // as asked: JPEG decodes straight to those sizes, with no scaling after.
        int d = 1;
        while (d < 8 && natural.width() / (d * 2) >= width)
            d *= 2;
        const int w = std::max(width, natural.width() / d);
        QSize scaled(w, std::max(1, int(qint64(natural.height()) * w / natural.width())));
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaled.transpose();
        reader.setScaledSize(scaled);
    }
    out.image = reader.read();
    out.natural = natural.isValid() ? natural : out.image.size();
    return out;
}

Decoded decodeFile(const QString &path, int width, qint64 limit)
{
    QFile file;
    if (!PictureStore::openKept(path, &file)) {
        Decoded out;
        out.missing = true;
        return out;
    }
    return decode(&file, width, limit);
}

Decoded decodeBytes(QByteArray bytes, int width, qint64 limit)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, width, limit);
}

} // namespace PictureDecode
