#pragma once

// FontProgram: a font cut down to the glyphs a PDF uses, by HarfBuzz's
// subsetter, TrueType and CFF outlines alike.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>

#include <memory>
#include <optional>

struct hb_face_t;

// The parts of a font that a PDF embeds: its outlines, cut down to the
// glyphs used (each keeps its number, so the text can name glyphs as the
// shaper did), and the metrics the font's PDF dictionaries need.
class FontProgram {
public:
    // None for a font that cannot be embedded: outlines that are neither
    // TrueType nor CFF (bitmaps, variable CFF2), tables that do not read, or
    // a licence that forbids it.
    static std::optional<FontProgram> from(const QRawFont &font);

    // CFF outlines (embedded as an OpenType file), else TrueType.
    bool isCff() const { return m_cff; }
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
    // built from) at their own numbers, with the advances of `advances`
    // (glyph -> thousandths of the em) in place of the font's own; empty when
    // the subsetter fails.
    QByteArray subset(const QSet<quint32> &glyphs, const QHash<quint32, int> &advances = {}) const;

private:
    std::shared_ptr<hb_face_t> m_face;
    QByteArray m_hmtx;
    int m_longMetrics = 0;
    bool m_cff = false;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    QList<int> m_bbox{0, 0, 0, 0};
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    bool m_italic = false;
};
