#pragma once

// The pictures of a post on paper: measured when the document is made, decoded one at
// a time off the window's thread just before the page they are on is painted, at the
// size they are printed, and let go once that page is done.

#include <QList>
#include <QObject>
#include <QRectF>
#include <QUrl>

#include <functional>

class QImage;
class QTextDocument;

class PrintPictures : public QObject {
    Q_OBJECT
public:
    // The pictures of `doc` (made on first use, owned by it).
    static PrintPictures &of(QTextDocument &doc);

    // The markup placing the picture of `url` if one is at hand (empty otherwise): as
    // wide as it is or as the text, no taller than most of a page, decoded at most
    // `decodeWidth` device pixels wide.
    QString place(const QString &url, double textWidth, int decodeWidth);
    // Before a page showing `view` (document coordinates) is painted: its pictures are
    // decoded, one at a time, while the window's events go on; those above it go.
    void preparePage(const QRectF &view);
    // After the last page: nothing held.
    void release();

    // The most bytes of decoded pictures held at once during the last document's
    // painting (for tests and benchmarks).
    static qint64 peakBytes();

private:
    explicit PrintPictures(QTextDocument *doc);
    struct Picture {
        QUrl name;
        std::function<QImage()> make;
        bool held = false;
        bool done = false;
    };
    void hold(Picture &picture, const QImage &image);
    void drop(Picture &picture);
    QRectF placeOf(const QUrl &name) const;

    QTextDocument *m_doc;
    QList<Picture> m_pictures;
    qint64 m_heldBytes = 0;
};
