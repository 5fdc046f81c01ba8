#include "print/pdf-text.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLine>

#include <numeric>

namespace {

QList<PdfGlyph> glyphsOf(const QList<QGlyphRun> &runs, const QPointF &offset)
{
    QList<PdfGlyph> out;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            out.append({font, indexes.at(i), positions.at(i) + offset});
    }
    return out;
}

// A glyph told apart from the others of its word: its number and place.
quint64 keyOf(const PdfGlyph &glyph)
{
    return quint64(glyph.index) << 40 ^ quint64(quint32(qRound(glyph.at.x() * 64))) << 8
        ^ quint64(quint32(qRound(glyph.at.y() * 64)));
}

// Characters that are drawn one glyph each, left to right, in any font.
bool simple(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0300 || c.unicode() < 0x20)
            return false;
    }
    return true;
}

int find(QList<int> &parent, int at)
{
    while (parent[at] != at)
        at = parent[at] = parent[parent[at]];
    return at;
}

// The clusters of the word [from, from + length): letters (whole
// graphemes) that share a glyph go together, as a conjunct drawn as one
// glyph or a vowel sign drawn before its consonant do.
QList<PdfWord::Cluster> clustersOf(const QTextLine &line, const QString &text, int from, int length,
                                   const QPointF &offset)
{
    const QList<PdfGlyph> glyphs = glyphsOf(line.glyphRuns(from, length), offset);
    const QString word = text.mid(from, length);
    if (simple(word) && glyphs.size() == word.size()) {
        QList<PdfWord::Cluster> out;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            out.append({word.mid(i, 1), {glyphs.at(i)}});
        return out;
    }
    QList<std::pair<int, int>> graphemes; // start, end in `text`
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype at = 0; at < word.size();) {
        finder.setPosition(at);
        qsizetype next = finder.toNextBoundary();
        if (next <= at)
            next = word.size();
        graphemes.append({from + int(at), from + int(next)});
        at = next;
    }
    QList<int> parent(graphemes.size());
    std::iota(parent.begin(), parent.end(), 0);
    QHash<quint64, int> owner; // glyph -> grapheme
    for (int g = 0; g < graphemes.size(); ++g) {
        const auto [start, end] = graphemes.at(g);
        for (const PdfGlyph &glyph : glyphsOf(line.glyphRuns(start, end - start), offset)) {
            const auto it = owner.constFind(keyOf(glyph));
            if (it == owner.cend())
                owner.insert(keyOf(glyph), g);
            else
                parent[find(parent, g)] = find(parent, *it);
        }
    }
    // One cluster per group of graphemes, in reading order; each glyph goes
    // to its group (one no grapheme claims, to the group before it).
    QList<PdfWord::Cluster> out;
    QHash<int, int> clusterOfRoot;
    QList<int> clusterOfGrapheme(graphemes.size());
    for (int g = 0; g < graphemes.size(); ++g) {
        const int root = find(parent, g);
        auto it = clusterOfRoot.find(root);
        if (it == clusterOfRoot.end()) {
            it = clusterOfRoot.insert(root, int(out.size()));
            out.append(PdfWord::Cluster());
        }
        clusterOfGrapheme[g] = *it;
        out[*it].text += text.mid(graphemes.at(g).first, graphemes.at(g).second - graphemes.at(g).first);
    }
    int last = 0;
    for (const PdfGlyph &glyph : glyphs) {
        const auto it = owner.constFind(keyOf(glyph));
        if (it != owner.cend())
            last = clusterOfGrapheme.at(*it);
        if (!out.isEmpty())
            out[last].glyphs.append(glyph);
    }
    return out;
}

} // namespace

QString PdfText::readable(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(QChar(0x200B));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return text;
}

QList<PdfWord> PdfText::words(const QTextLine &line, const QString &text, int from, int length,
                              const QPointF &offset)
{
    QList<PdfWord> out;
    from = qBound(0, from, int(text.size()));
    const int end = qBound(from, from + length, int(text.size()));
    if (from >= end)
        return out;
    const QString piece = text.mid(from, end - from);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece);
    for (qsizetype at = 0; at < piece.size();) {
        // A word runs to the next change between space and not space, so
        // punctuation stays with its word as a reader selects it.
        const bool space = piece.at(at).isSpace();
        qsizetype next = at + 1;
        while (next < piece.size() && next - at <= kLongestWord && piece.at(next).isSpace() == space)
            ++next;
        // An endless word is written in pieces, each ending on a whole letter.
        if (next - at > kLongestWord) {
            graphemes.setPosition(at + kLongestWord);
            qsizetype cut = graphemes.isAtBoundary() ? at + kLongestWord : graphemes.toPreviousBoundary();
            if (cut <= at)
                cut = graphemes.toNextBoundary();
            if (cut > at && cut < next)
                next = cut;
        }
        PdfWord word;
        word.text = piece.mid(at, next - at);
        word.clusters = clustersOf(line, text, from + int(at), int(next - at), offset);
        out.append(word);
        at = next;
    }
    return out;
}
