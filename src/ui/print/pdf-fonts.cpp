#include "print/pdf-fonts.h"

#include "print/pdf-syntax.h"
#include "print/pdf-text.h"

#include <QPainterPath>
#include <QTransform>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

QByteArray hex4(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

// The map a viewer reads characters from when the text is not marked with
// them, and when it is copied glyph by glyph.
QByteArray toUnicode(const QHash<quint32, QString> &glyphs)
{
    QList<quint32> order = glyphs.keys();
    std::sort(order.begin(), order.end());
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (qsizetype at = 0; at < order.size(); at += 100) {
        const qsizetype count = std::min<qsizetype>(100, order.size() - at);
        out += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = at; i < at + count; ++i)
            out += '<' + hex4(order.at(i)) + "> <" + PdfSyntax::utf16Hex(glyphs.value(order.at(i))) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The code points of `text`, each whole (a pair of surrogates is one).
QStringList codePoints(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out << text.mid(i, n);
        i += n - 1;
    }
    return out;
}

} // namespace

PdfFont::PdfFont(int index, const QRawFont &raw)
    : m_index(index)
    , m_program(FontProgram::from(raw))
{
    QString name = raw.familyName() + raw.styleName();
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    m_name = name.isEmpty() ? QStringLiteral("Font") : name;
}

int PdfFont::variantFor(quint32 glyph, const QString &text)
{
    if (!m_program || glyph >= quint32(m_program->glyphCount()))
        return -1;
    const QString key = QString::number(glyph) + QLatin1Char(':') + text;
    if (const auto it = m_variantOf.constFind(key); it != m_variantOf.cend())
        return *it;
    m_used.insert(glyph);
    int variant = 0;
    while (variant < m_variants.size() && m_variants.at(variant).contains(glyph))
        ++variant;
    if (variant == m_variants.size())
        m_variants.append(QHash<quint32, QString>());
    m_variants[variant].insert(glyph, text);
    m_variantOf.insert(key, variant);
    return variant;
}

void PdfFont::laidOut(quint32 glyph, int step)
{
    // A viewer that reads glyph by glyph takes a step from where one glyph's
    // advance ends to where the next begins of more than about a seventh of
    // the em, forward or back, for a space. A glyph laid out wider than its
    // own advance (a mark before the next letter, a consonant before the
    // second part of its vowel sign) gets the widest such step, by no more
    // than seven tenths of the em: widening it further would make a space of
    // the step back where it stands closer to the next glyph.
    const int own = advance(glyph);
    if (step <= own || step > own + 700 || step <= m_wider.value(glyph))
        return;
    m_wider.insert(glyph, step);
}

QByteArray PdfFont::resource(int variant) const
{
    return "F" + QByteArray::number(m_index) + '_' + QByteArray::number(variant);
}

QByteArray PdfFont::write(const std::function<int(const QByteArray &)> &add) const
{
    if (!m_program || m_used.isEmpty())
        return {};
    const FontProgram &program = *m_program;
    const QByteArray file = program.subset(m_used, m_wider);
    if (file.isEmpty())
        return {};
    const int fileObject = program.isCff()
        ? add(PdfSyntax::stream("/Subtype /OpenType", file))
        : add(PdfSyntax::stream("/Length1 " + QByteArray::number(file.size()), file));
    // A subset's name starts with six capitals of its own.
    QByteArray name;
    size_t h = qHash(m_name) ^ size_t(m_index);
    for (int i = 0; i < 6; ++i, h /= 26)
        name += char('A' + h % 26);
    name += '+' + m_name.toLatin1();
    const QList<int> box = program.bbox();
    const int descriptor = add("<< /Type /FontDescriptor /FontName /" + name + " /Flags "
                               + QByteArray(program.isItalic() ? "68" : "4") + " /FontBBox ["
                               + QByteArray::number(box.value(0)) + ' ' + QByteArray::number(box.value(1)) + ' '
                               + QByteArray::number(box.value(2)) + ' ' + QByteArray::number(box.value(3))
                               + "] /ItalicAngle 0 /Ascent " + QByteArray::number(program.ascent()) + " /Descent "
                               + QByteArray::number(program.descent()) + " /CapHeight "
                               + QByteArray::number(program.capHeight()) + " /StemV 80 "
                               + (program.isCff() ? "/FontFile3 " : "/FontFile2 ") + ref(fileObject) + " >>");
    // The font's own advances (a viewer that reads the marked words takes
    // the gaps between them from these), whatever the embedded font widens.
    QList<quint32> used(m_used.cbegin(), m_used.cend());
    std::sort(used.begin(), used.end());
    QByteArray widths = "[";
    for (const quint32 glyph : used)
        widths += QByteArray::number(glyph) + " [" + QByteArray::number(program.advance(glyph)) + "] ";
    widths += ']';
    const int cidFont = add("<< /Type /Font /Subtype " + QByteArray(program.isCff() ? "/CIDFontType0" : "/CIDFontType2")
                            + " /BaseFont /" + name
                            + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            + " /FontDescriptor " + ref(descriptor)
                            + (program.isCff() ? QByteArray() : QByteArray(" /CIDToGIDMap /Identity")) + " /DW 1000 /W "
                            + widths + " >>");
    QByteArray resources;
    for (qsizetype variant = 0; variant < m_variants.size(); ++variant) {
        const int map = add(PdfSyntax::stream(QByteArray(), toUnicode(m_variants.at(variant))));
        const int type0 = add("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H"
                              + " /DescendantFonts [" + ref(cidFont) + "] /ToUnicode " + ref(map) + " >>");
        resources += '/' + resource(int(variant)) + ' ' + ref(type0) + ' ';
    }
    return resources;
}

void PdfFontSet::drawOutline(Shown &shown, const PdfGlyph &glyph, const QTransform &transform)
{
    PdfFont &font = fontFor(glyph.font);
    const QString key = QString::number(qintptr(&font)) + QLatin1Char(':') + QString::number(glyph.index);
    auto it = m_formOf.constFind(key);
    if (it == m_formOf.cend()) {
        // The outline at a size of 1000 pixels, scaled where it is drawn.
        QRawFont large = glyph.font;
        large.setPixelSize(1000);
        QPainterPath outline = large.pathForGlyph(glyph.index);
        outline.setFillRule(Qt::WindingFill);
        it = m_formOf.insert(key, int(m_forms.size()));
        m_forms.append(outline);
    }
    const double scale = glyph.font.pixelSize() / 1000;
    const QTransform place = QTransform(scale, 0, 0, scale, glyph.at.x(), glyph.at.y()) * transform;
    shown.forms += "q " + PdfSyntax::matrix(place) + " cm /G" + QByteArray::number(*it) + " Do Q\n";
}

PdfFont &PdfFontSet::fontFor(const QRawFont &raw)
{
    // The same face at the same size, as the glyphs of a page mostly are.
    if (const auto known = m_byFace.constFind(raw); known != m_byFace.cend())
        return *m_fonts.at(*known);
    const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|')
        + QString::number(qHash(raw.fontTable("head"))) + QLatin1Char('|')
        + QString::number(qHash(raw.fontTable("maxp")));
    auto it = m_byKey.constFind(key);
    if (it == m_byKey.cend()) {
        it = m_byKey.insert(key, int(m_fonts.size()));
        m_fonts.append(std::make_shared<PdfFont>(int(m_fonts.size()), raw));
    }
    m_byFace.insert(raw, *it);
    return *m_fonts.at(*it);
}

// A viewer that reads glyph by glyph takes each glyph's letters in the order
// the glyphs come, and a gap between where one glyph's advance ends and the
// next begins for a space. So a cluster's letters are shared out over its
// glyphs in the order they are written (the last takes what is left): read
// so, they give the letters as written; and the steps between them widen
// the glyphs of the embedded font where the layout spaces them wider. Glyphs left without a letter and every glyph of a font that cannot
// be embedded are drawn as outlines.
QList<PdfFontSet::Shown> PdfFontSet::show(const QList<PdfWord> &words, const QTransform &transform)
{
    QList<Shown> out(words.size());
    QByteArray current;
    // The glyphs written as text, in order, with whether they are spaces.
    struct Written {
        PdfFont *font;
        const PdfGlyph *glyph;
        bool space;
    };
    QList<Written> written;
    for (qsizetype w = 0; w < words.size(); ++w) {
        Shown &shown = out[w];
        for (const PdfWord::Cluster &cluster : words.at(w).clusters) {
            struct Placed {
                const PdfGlyph *glyph;
                PdfFont *font;
                double end;
            };
            QList<Placed> placed;
            for (const PdfGlyph &glyph : cluster.glyphs) {
                PdfFont &font = fontFor(glyph.font);
                if (!font.embeds()) {
                    drawOutline(shown, glyph, transform);
                    continue;
                }
                placed.append({&glyph, &font, glyph.at.x() + font.advance(glyph.index) * glyph.font.pixelSize() / 1000});
            }
            // Marks (glyphs without advance, drawn over the letter before them)
            // go as outlines: a viewer would read the step to one, or back
            // from it, as a space. Their letters go with the glyphs beside them.
            if (std::any_of(placed.cbegin(), placed.cend(), [](const Placed &p) { return p.end > p.glyph->at.x(); })) {
                for (qsizetype i = placed.size() - 1; i >= 0; --i) {
                    if (placed.at(i).end <= placed.at(i).glyph->at.x()) {
                        const PdfGlyph &glyph = *placed.takeAt(i).glyph;
                        drawOutline(shown, glyph, transform);
                    }
                }
            }
            const bool cff = !placed.isEmpty() && placed.first().font->isCff();
            QStringList letters = codePoints(PdfText::readable(cluster.text));
            // A vowel sign drawn on both sides of its consonant: in a CFF font
            // (whose advances live in its outlines, beyond widening; see
            // laidOut), decomposed, one letter for each part.
            if (cff && placed.size() > letters.size())
                letters = codePoints(PdfText::readable(cluster.text).normalized(QString::NormalizationForm_D));
            // Outlines for the glyphs no letter is left for (in a TrueType
            // font, the second part of such a vowel sign), the narrowest
            // first, the rightmost of equals.
            QList<Placed> order = placed;
            std::stable_sort(order.begin(), order.end(), [](const Placed &a, const Placed &b) {
                return a.end - a.glyph->at.x() > b.end - b.glyph->at.x();
            });
            while (!order.isEmpty() && order.size() > letters.size()) {
                const PdfGlyph *dropped = order.takeLast().glyph;
                placed.removeIf([dropped](const Placed &p) { return p.glyph == dropped; });
                drawOutline(shown, *dropped, transform);
            }
            // In the order their advances end: the step from one to the next
            // is then rarely forward of an advance.
            std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.end < b.end; });
            for (qsizetype i = 0; i < placed.size(); ++i) {
                const PdfGlyph &glyph = *placed.at(i).glyph;
                const QString meaning = i + 1 == placed.size() ? letters.mid(i).join(QString()) : letters.at(i);
                const int variant = placed.at(i).font->variantFor(glyph.index, meaning);
                if (variant < 0) {
                    drawOutline(shown, glyph, transform);
                    continue;
                }
                const QByteArray resource =
                    placed.at(i).font->resource(variant) + ' ' + PdfSyntax::num(glyph.font.pixelSize());
                if (resource != current || shown.text.isEmpty()) {
                    shown.text += '/' + resource + " Tf\n";
                    current = resource;
                }
                const QTransform m = QTransform(1, 0, 0, -1, glyph.at.x(), glyph.at.y()) * transform;
                shown.text += PdfSyntax::matrix(m) + " Tm <" + hex4(glyph.index) + "> Tj\n";
                written.append({placed.at(i).font, &glyph, words.at(w).isSpace()});
            }
        }
    }
    // The step from each glyph to the next on its line, up to the space after
    // a word (a space stretched to justify its line is no glyph's advance).
    for (qsizetype i = 0; i + 1 < written.size(); ++i) {
        const PdfGlyph &glyph = *written.at(i).glyph;
        const PdfGlyph &next = *written.at(i + 1).glyph;
        const double size = glyph.font.pixelSize();
        if (!written.at(i).space && size > 0 && std::abs(next.at.y() - glyph.at.y()) < size / 2)
            written.at(i).font->laidOut(glyph.index, int(std::lround((next.at.x() - glyph.at.x()) * 1000 / size)));
    }
    return out;
}
