#pragma once

// The site's pictures, made up: every address under the uploads folder answers with a
// picture generated from the address alone, so the same address always gives the
// same bytes.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// How one picture address answers instead of its generated picture.
struct PictureAnswer {
    int status = 200;
    QString retryAfter;   // sent as Retry-After (with a 429 or 503, say)
    QString redirect;     // sent as Location with status 302
    std::optional<QString> body; // sent instead of the picture
    qsizetype truncate = -1;     // the body is cut after this many bytes (the length sent is the whole)
    int dripMs = 0;              // the body goes out 1 KB at a time with this pause between
    int delayMs = 0;             // answer this much later
    bool endless = false;        // a chunked 200 whose body never ends
};

// What the pictures do besides answering with themselves.
struct PictureBehaviour {
    int missingEvery = 0;  // an address whose number is a multiple of this answers 404
    int slowEvery = 0;     // ... answers `slowMs` late
    int slowMs = 2000;
    QString huge;          // this path answers with a 50 MB picture
    QString notImage;      // this path answers 200 with a web page
    QHash<QString, PictureAnswer> answers; // path -> its answer

    // Reads the control request's object; empty with `error` set when a key is unknown.
    static std::optional<PictureBehaviour> fromJson(const QJsonObject &o, QString *error);
    // The answer for `path` other than its plain picture, if any.
    std::optional<PictureAnswer> special(const QString &path) const;
};

namespace SimPictures {
inline constexpr qsizetype kHugeBytes = 50 * 1024 * 1024;

// True for the addresses the site serves pictures at.
bool isPicturePath(const QString &path);
// A number made from the path, the same in every run.
quint64 numberOf(const QString &path);
// The generated picture of `path` and its media type. Slow for the big ones (up to
// a few hundred ms): call it off the server's thread.
QByteArray make(const QString &path, QByteArray *mediaType);
// A picture of `bytes` bytes: a small JPEG padded after its end.
QByteArray padded(qsizetype bytes);
// Bytes of a GIF picture (Qt reads GIF but does not write it).
QByteArray gif(const class QImage &image);
}
