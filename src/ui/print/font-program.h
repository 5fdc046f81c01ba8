#pragma once

// FontProgram: a TrueType font cut down to the glyphs a PDF uses.

#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QSet>

#include <optional>

// The parts of a TrueType font that a PDF embeds: its outlines, cut down to
// the glyphs used (each keeps its number, so the text can name glyphs as the
// shaper did), and the metrics the font's PDF dictionaries need.
class FontProgram {
public:
    // None for a font that cannot be embedded: outlines that are not
    // TrueType's own, tables that do not read, or a licence that forbids it.
    static std::optional<FontProgram> from(const QRawFont &font);

    int unitsPerEm() const { return m_unitsPerEm; }
    int glyphCount() const { return m_glyphCount; }
    // The font's box, ascent, descent and cap height in PDF glyph space
    // (thousandths of the em).
    QList<int> bbox() const { return m_bbox; }
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    int capHeight() const { return m_capHeight; }
    bool isItalic() const { return m_italic; }
    // A glyph's advance in thousandths of the em.
    int advance(quint32 glyph) const;

    // A font file holding the outlines of `glyphs` (and of the glyphs they are
    // built from); every other glyph is left empty.
    QByteArray subset(const QSet<quint32> &glyphs) const;

private:
    QByteArray table(const char *tag) const;
    quint32 glyphOffset(quint32 glyph) const;

    QList<std::pair<QByteArray, QByteArray>> m_tables; // tag, data
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    int m_longMetrics = 0;
    bool m_longLoca = false;
    QList<int> m_bbox{0, 0, 0, 0};
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    bool m_italic = false;
};
