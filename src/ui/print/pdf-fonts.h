#pragma once

// PdfFont: a font the pages use, its glyphs and the characters each stands for.

#include "print/font-program.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTransform;
struct PdfGlyph;
struct PdfWord;

// One font file embedded once (cut down to the glyphs drawn), under one or
// more font resources that differ only in their map from glyphs to
// characters: a glyph stands for different letters in different words (a
// vowel sign drawn before its consonant may carry the consonant's letter, so
// that reading the glyphs in order gives the letters in their order), and
// each resource maps a glyph one way.
class PdfFont {
public:
    PdfFont(int index, const QRawFont &raw);

    // False when the font has no program to embed (its glyphs go as outlines).
    bool embeds() const { return m_program.has_value(); }
    bool isCff() const { return m_program && m_program->isCff(); }
    // The resource under which `glyph` stands for `text`; -1 when the font
    // has no such glyph.
    int variantFor(quint32 glyph, const QString &text);
    // A glyph's own advance in thousandths of the em.
    int advance(quint32 glyph) const { return m_program ? m_program->advance(glyph) : 0; }
    // Records that the glyph written after `glyph` on its line begins `step`
    // after it (thousandths of the em): the embedded font may widen it.
    void laidOut(quint32 glyph, int step);
    // The name a page uses for a resource.
    QByteArray resource(int variant) const;

    // Adds the font's objects through `add` (which returns an object's
    // number); the resource entries of a page's font dictionary.
    QByteArray write(const std::function<int(const QByteArray &)> &add) const;

private:
    int m_index = 0;
    QString m_name;
    std::optional<FontProgram> m_program;
    QSet<quint32> m_used;
    QHash<quint32, int> m_wider; // glyph -> the advance the embedded font gives it
    QList<QHash<quint32, QString>> m_variants; // glyph -> characters, per resource
    QHash<QString, int> m_variantOf; // glyph and characters -> resource
};

// The fonts of a document, one per font file, in the order first used.
class PdfFontSet {
public:
    PdfFont &fontFor(const QRawFont &raw);
    const QList<std::shared_ptr<PdfFont>> &fonts() const { return m_fonts; }

    // The words' glyphs as text operators (placed through `transform`, from
    // device to page space), word by word; glyphs that cannot be text are
    // drawn as their outlines, each outline a form (`forms()`, named G and
    // its number) drawn wherever the glyph is.
    struct Shown {
        QByteArray text;
        QByteArray forms;
    };
    QList<Shown> show(const QList<PdfWord> &words, const QTransform &transform);
    // The outlines drawn, at a size of 1000 pixels, in the order numbered.
    const QList<QPainterPath> &forms() const { return m_forms; }

private:
    void drawOutline(Shown &shown, const PdfGlyph &glyph, const QTransform &transform);

    QList<std::shared_ptr<PdfFont>> m_fonts;
    QHash<QString, int> m_byKey;   // family, style and tables -> font
    QHash<QRawFont, int> m_byFace; // a face at a size -> font
    QList<QPainterPath> m_forms;
    QHash<QString, int> m_formOf; // font and glyph -> form
};
