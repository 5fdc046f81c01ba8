#pragma once

// PdfText: the text of a laid-out line cut into words, each word into the
// clusters of letters and the glyphs that draw them.

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QTextLine;

// One glyph as laid out: its font, its number in the font, where its origin is.
struct PdfGlyph {
    QRawFont font;
    quint32 index = 0;
    QPointF at;
};

// A word as the PDF writes it: its characters (what a viewer copies and
// finds), and its glyphs grouped by the letters each group draws, left to
// right. A space between words is a word of its own.
struct PdfWord {
    struct Cluster {
        QString text;
        QList<PdfGlyph> glyphs;
    };
    QString text;
    QList<Cluster> clusters;
    bool isSpace() const { return text.trimmed().isEmpty(); }
};

namespace PdfText {

// Words longer than this many characters are cut into pieces of it: the
// work per piece stays bounded on a line of one endless word.
inline constexpr int kLongestWord = 64;

// The text as a reader copies it: without object marks or the zero-width
// spaces put into endless words as places to break them, with paragraph
// and line separators as spaces.
QString readable(QString text);

// The words of the characters [from, from + length) of `text` (the text of
// the layout `line` belongs to), their glyphs moved by `offset`.
QList<PdfWord> words(const QTextLine &line, const QString &text, int from, int length, const QPointF &offset);
}
