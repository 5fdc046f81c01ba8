#pragma once

// What a post body's rich text needs beyond its style sheet: heading sizes,
// quoted paragraphs and the reader's line spacing, the same on screen and on paper.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QFont;
class QPainter;
class QTextDocument;
struct PageStyle;

namespace BodyFormat {
// Fixes a document just parsed from a body's HTML: heading sizes stay those of
// the style sheet (Qt would scale them again), quoted paragraphs are indented
// for their bar, and every paragraph but a heading takes the page's line
// spacing, measured on `base`, the body's font.
// In `verse` (a poem) the lines of a stanza stand close: a stanza reads as one
// block, the separators between stanzas keep them apart.
void fixUp(QTextDocument *doc, const PageStyle &page, const QFont &base, bool verse = false);
// The space between two lines of a stanza, as a fraction of the body's font size.
inline constexpr double kVerseGap = 0.2;
// How much wider than its own the font a list marker is measured by is (percent).
inline constexpr int kMarkerStretch = 200;
// Paints the bar left of each quoted paragraph (Qt's renderer draws no block
// borders), with the document's origin at `origin`; only blocks that reach
// into `visible` (document coordinates; empty: all).
void paintQuoteBars(QPainter &painter, const QTextDocument *doc, QPointF origin, const QColor &color,
                    const QRectF &visible = {});
}
