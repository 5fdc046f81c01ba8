#pragma once

// PdfWriter: a paint device whose pages become a PDF with text a reader can
// select, search and copy, Bengali included.

#include "print/pdf-text.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QPaintDevice>
#include <QString>

#include <functional>
#include <memory>

class PdfEngine;

// Pages painted with QPainter become a PDF document. Text is drawn with the
// fonts it was shaped with (each cut down to the glyphs used and embedded),
// and each word carries its characters in reading order: a viewer copies,
// finds and selects the words as written. The glyphs map to characters too,
// so that a viewer reading glyph by glyph gets the same letters. Qt's own PDF writer names only
// the glyphs, so a conjunct (one glyph for several letters) and a vowel sign
// drawn before its consonant come out wrong or not at all.
//
// Device units are 1/96 inch, as on a screen: a page laid out for the screen
// prints at the size it has there. Lines, shapes and pictures are drawn as
// they are painted; gradients and patterns come out as their colour.
class PdfWriter : public QPaintDevice {
public:
    static constexpr int kDpi = 96;

    explicit PdfWriter(const QPageSize &pageSize = QPageSize(QPageSize::A4));
    ~PdfWriter() override;

    void setTitle(const QString &title);
    void setAuthor(const QString &author);
    // Ends the current page and starts the next (the first page exists from
    // the start); an active painter carries on on the new page.
    void newPage();
    int pageCount() const;

    // Where the text of a piece drawn at `origin` (logical coordinates, the
    // start of its baseline) was laid out, when the caller knows better than
    // shaping the piece again would (a justified line stretches its spaces);
    // none: the writer shapes it itself. While a source is set, text waits
    // (the layout drawing it may not be asked about its glyphs meanwhile);
    // it is written, over what was drawn with it, when the source is unset.
    // The source gives the piece's words (PdfText::words of its line).
    using GlyphSource = std::function<QList<PdfWord>(const QPointF &origin, const QString &text)>;
    void setGlyphSource(GlyphSource source);

    // The whole document as it stands.
    QByteArray toPdf() const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfEngine> m_engine;
    QString m_title;
    QString m_author;
};
