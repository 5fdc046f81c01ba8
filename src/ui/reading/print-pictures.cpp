/*
 * Sizes a document's pictures while its markup is built, and holds decoded pixels only around the
 * page being painted. place() stores a name with a function that decodes, and returns markup
 * pointing at that name; preparePage() later finds where the layout put the name, runs the
 * function on the picture pool and gives the image to the document as a resource. Pages must be
 * prepared from top to bottom, because a picture above the view is dropped for good.
 */
#include "reading/print-pictures.h"

#include "pictures/network-image.h"
#include "pictures/picture-decode.h"
#include "print/pdf-writer.h"

#include <QAbstractTextDocumentLayout>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
const QString kPictureScheme = QStringLiteral("velo-print");
qint64 g_peakBytes = 0;
} // namespace

PrintPictures &PrintPictures::of(QTextDocument &doc)
{
    // The document's own children serve as the lookup: the first call makes the object as a child,
    // later calls find that one again.
    if (auto *existing = doc.findChild<PrintPictures *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PrintPictures(&doc);
}

PrintPictures::PrintPictures(QTextDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    g_peakBytes = 0;
}

qint64 PrintPictures::peakBytes()
{
    return g_peakBytes;
}

QString PrintPictures::place(const QString &url, double textWidth, int decodeWidth)
{
    QSize natural;
    NetworkImage::PictureMaker make = NetworkImage::pictureAtHand(url, decodeWidth, &natural);
    if (!make || natural.width() <= 0 || natural.height() <= 0)
        return {};
    const double most = textWidth * 1.2;
    // Never enlarged, and the tighter of the two limits wins. With text 600 wide, a picture of
    // 1200 by 3000 gets the scales 1, 0.5 and 720 / 3000 = 0.24, so it prints at 288 by 720.
    const double scale = std::min({1.0, textWidth / natural.width(), most / natural.height()});
    // The list only grows, so its size before the append is a number no other picture of this
    // document has.
    const QUrl name(kPictureScheme + QStringLiteral(":") + QString::number(m_pictures.size()));
    const QSize printed(qMax(1, qRound(natural.width() * scale)), qMax(1, qRound(natural.height() * scale)));
    // Brought to the pixels the paper keeps on the decoding thread, so the page's
    // painting has nothing to scale.
    const QSize pixels(qMax(1, printed.width() * PdfWriter::kImageDpi / PdfWriter::kDpi),
                       qMax(1, printed.height() * PdfWriter::kImageDpi / PdfWriter::kDpi));
    // The function holds copies and nothing of this object, since it runs on another thread.
    m_pictures.append({name, [make = std::move(make), pixels] {
                           QImage image = make();
                           if (image.width() > pixels.width() || image.height() > pixels.height())
                               image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                           // In the form the page's painting takes it (a pixmap's), so it has
                           // nothing to convert.
                           if (!image.isNull() && !image.hasAlphaChannel())
                               image = image.convertToFormat(QImage::Format_RGB32);
                           return image;
                       }});
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(name.toString())
        .arg(printed.width())
        .arg(printed.height());
}

QRectF PrintPictures::placeOf(const QUrl &name) const
{
    const QString wanted = name.toString();
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat() && fragment.charFormat().toImageFormat().name() == wanted)
                return layout->blockBoundingRect(block);
        }
    }
    return {};
}

void PrintPictures::preparePage(const QRectF &view)
{
    if (m_pictures.isEmpty())
        return;
    // No place() while this loop waits below: an append could move the list's items from under the
    // reference.
    for (Picture &picture : m_pictures) {
        if (picture.done)
            continue;
        const QRectF at = placeOf(picture.name);
        if (at.isNull() || at.bottom() < view.top()) {
            // Above this page (painted already) or nowhere: never painted again.
            drop(picture);
            picture.done = true;
            continue;
        }
        // A block from 900 to 1050 is decoded for a view of 0 to 1000 and still held for 1000 to
        // 2000, so it is not decoded twice.
        if (at.top() > view.bottom() || picture.held)
            continue;
        // Decoded on the pictures' own threads; the window answers meanwhile.
        QFutureWatcher<QImage> watcher;
        QEventLoop waiting;
        // Connected before the future is set, so even a quick decode cannot finish unheard.
        QObject::connect(&watcher, &QFutureWatcher<QImage>::finished, &waiting, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run(&PictureDecode::pool(), picture.make));
        if (!watcher.isFinished())
            waiting.exec(QEventLoop::ExcludeUserInputEvents);
        hold(picture, watcher.result());
    }
}

void PrintPictures::release()
{
    for (Picture &picture : m_pictures)
        drop(picture);
}

void PrintPictures::hold(Picture &picture, const QImage &image)
{
    // A failed decode leaves held false and the byte count as it was, so drop() has nothing to
    // undo.
    if (image.isNull())
        return;
    m_doc->addResource(QTextDocument::ImageResource, picture.name, image);
    picture.held = true;
    m_heldBytes += image.sizeInBytes();
    g_peakBytes = std::max(g_peakBytes, m_heldBytes);
}

void PrintPictures::drop(Picture &picture)
{
    if (!picture.held)
        return;
    // Read back before it is replaced, so exactly the bytes hold() added are taken off again.
    const QImage image = m_doc->resource(QTextDocument::ImageResource, picture.name).value<QImage>();
    m_heldBytes -= image.sizeInBytes();
    // An empty picture in its place: nothing is loaded for that name again.
    m_doc->addResource(QTextDocument::ImageResource, picture.name, QImage());
    picture.held = false;
    picture.make = {};
}
