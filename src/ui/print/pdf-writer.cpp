/*
 * Turns what a QPainter draws on a PdfWriter into PDF page content and joins the pages, fonts,
 * pictures and outlines into one file. Drawing calls reach PdfEngine, which maps geometry to
 * device units, appends operators to the open page and collects resources under numbers that hold
 * for the whole document. Text becomes words with their glyphs, either at once or, while a glyph
 * source is set, when that source is cleared. toPdf then numbers the objects and writes them out
 * with their offsets. Clear the glyph source before starting a page or calling toPdf, since
 * waiting text is written only then.
 */
#include "print/pdf-writer.h"

#include "print/pdf-fonts.h"
#include "print/pdf-syntax.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QTextLayout>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

using PdfSyntax::colour;
using PdfSyntax::matrix;
using PdfSyntax::num;
using PdfSyntax::path;
using PdfSyntax::stream;
using PdfSyntax::unicodeHex;

namespace {

// Pictures are kept at no more than this many pixels per inch of the page.
constexpr double kImageDpi = 220;

// Fills, strokes and text are written in one plain colour, so a gradient is drawn in the colour of
// its first stop; one without stops falls back to the brush's colour.
QColor solidOf(const QBrush &brush)
{
    if (const QGradient *g = brush.gradient(); g && !g->stops().isEmpty())
        return g->stops().first().second;
    return brush.color();
}

} // namespace

// Pixels as the image objects take them: rows from the top without padding, three bytes a pixel in
// rgb and one in alpha, so 10 by 4 pixels give 120 and 40 bytes.
struct PdfImage {
    QByteArray rgb;
    QByteArray alpha; // empty when opaque
    int width = 0;
    int height = 0;
};

// Holds two kinds of state: what the painter last set (transform, pen, brush, opacity) and what
// the open page already says (fill, stroke, alpha, line style). The second saves repeating
// operators and must be forgotten whenever a Q brings back an older graphics state.
class PdfEngine : public QPaintEngine {
public:
    explicit PdfEngine(const QPageSize &pageSize)
        : QPaintEngine(AllFeatures)
        , m_pagePoints(pageSize.sizePoints())
    {
        startPage();
    }

    // Leaves the open page as it is, so painters that follow one another go on drawing on the same
    // page. Each painter has its own clip, so that is read again.
    bool begin(QPaintDevice *device) override
    {
        m_device = device;
        m_clipDirty = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Takes over just the parts flagged as changed. The clip is merely marked here and read from
    // the painter at the next drawing, so several clip changes in a row cost one rewrite.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            m_clipDirty = true;
    }

    // Geometry is mapped before it is written, because the matrix at the head of the page covers
    // only device units to points, not the painter's transform.
    void drawPath(const QPainterPath &p) override { writePath(m_transform.map(p), true, true); }

    void drawRects(const QRectF *rects, int count) override
    {
        QPainterPath p;
        for (int i = 0; i < count; ++i)
            p.addRect(rects[i]);
        drawPath(p);
    }

    // The lines share one path, each with its own start, and are stroked by a single operator.
    // They enclose nothing, hence no fill.
    void drawLines(const QLineF *lines, int count) override
    {
        QPainterPath p;
        for (int i = 0; i < count; ++i) {
            p.moveTo(lines[i].p1());
            p.lineTo(lines[i].p2());
        }
        writePath(m_transform.map(p), false, true);
    }

    // A polyline stays open and unfilled; the other modes get the line back to the start, so the
    // outline is stroked all round. The fill rule set here survives the mapping and picks the
    // operator in writePath.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        QPainterPath p(points[0]);
        for (int i = 1; i < count; ++i)
            p.lineTo(points[i]);
        if (mode != PolylineMode)
            p.closeSubpath();
        p.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        writePath(m_transform.map(p), mode != PolylineMode, true);
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || r.isEmpty())
            return;
        // Comes before any output, so a source rectangle that misses the image leaves the page
        // untouched.
        const int index = imageFor(image, sr, r);
        if (index < 0)
            return;
        applyClip();
        applyAlpha(1.0, 1.0);
        // PDF draws an image in a unit square with y up, so the height is negated and the origin
        // put at the bottom left. For a rectangle at (10, 20) of 100 by 50, (0, 0) goes to (10,
        // 70) and (1, 1) to (110, 20), and then through the painter's transform.
        const QTransform place = QTransform(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()) * m_transform;
        // The matrix is changed inside q and Q, while clip and alpha were written before them, so
        // what the engine remembers as written still holds afterwards.
        m_page += "q " + matrix(place) + " cm /Im" + QByteArray::number(index) + " Do Q\n";
    }

    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        const QString text = ti.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen)
            return;
        // Copies the transform, ink and opacity too: by the time a waiting piece is written, the
        // painter may have moved on to others.
        TextPiece piece{p, text, ti.font(), bool(ti.renderFlags() & QTextItem::RightToLeft), m_transform,
                        solidOf(m_pen.brush()), m_opacity};
        // The layout that is drawing may not be asked where its glyphs are
        // until it is done: the piece waits.
        if (m_glyphSource) {
            m_pending << piece;
            return;
        }
        writeText(piece, shape(piece));
    }

    // Set a source before a layout draws and an empty one once it is done: that second call asks
    // the old source for the glyphs of each waiting piece. Replacing one source directly by
    // another writes nothing and leaves the pieces to the later source.
    void setGlyphSource(PdfWriter::GlyphSource source)
    {
        const PdfWriter::GlyphSource done = std::exchange(m_glyphSource, std::move(source));
        if (m_glyphSource || !done)
            return;
        // The list is emptied as it is taken, so no piece is written twice. Where the source has
        // no words for a piece, the text is laid out afresh.
        for (const TextPiece &piece : std::exchange(m_pending, {})) {
            QList<PdfWord> words = done(piece.origin, piece.text);
            writeText(piece, words.isEmpty() ? shape(piece) : words);
        }
    }

    void newPage()
    {
        endPage();
        startPage();
    }

    // The open page counts as well; it joins m_pages when the next one begins.
    int pageCount() const { return int(m_pages.size()) + 1; }

    QSizeF pagePoints() const { return m_pagePoints; }

    QByteArray toPdf(const QString &title, const QString &author) const;

private:
    void startPage()
    {
        m_page.clear();
        // Device units (1/96 inch, y down) to PDF points (y up); the inner
        // state is the one a change of clip replaces.
        const double scale = 72.0 / PdfWriter::kDpi;
        // At 0.75 points to the unit on a page 792 points high, device y 0 lands at 792 and y 1056
        // at 0.
        m_page += "q " + num(scale) + " 0 0 " + num(-scale) + " 0 " + num(m_pagePoints.height()) + " cm\nq\n";
        forgetEmitted();
        m_clipDirty = true;
    }

    // Closes both the inner state and the outer one that startPage opened. The two must stay in
    // balance with it, as must the copy of this ending in toPdf.
    void endPage()
    {
        m_page += "Q\nQ\n";
        m_pages << m_page;
    }

    // Makes the next drawing write its colour, alpha and line style again, as a new page or a
    // restored state no longer has them.
    void forgetEmitted()
    {
        m_fill.reset();
        m_stroke.reset();
        m_alpha.reset();
        m_lineStyle.clear();
    }

    // A PDF clip can only be narrowed, never widened, so a new one needs a return to the state
    // before the old. Q drops the inner state, q opens a fresh one, and the clip is set in that.
    void applyClip()
    {
        if (!m_clipDirty)
            return;
        m_clipDirty = false;
        QPainterPath clip;
        bool clipped = false;
        if (const QPainter *painter = this->painter(); painter && painter->hasClipping()) {
            // The painter gives its clip in its current logical coordinates, while the page takes
            // device units.
            clip = painter->transform().map(painter->clipPath());
            clipped = true;
        }
        // No clip now and none on the page: the inner state can stay, along with the colours set
        // in it.
        if (!clipped && !m_clipped)
            return;
        m_page += "Q\nq\n";
        forgetEmitted();
        m_clipped = clipped;
        if (clipped) {
            // An empty clip has to hide everything, so a rectangle without area gives W a path to
            // work on.
            if (clip.isEmpty())
                clip.addRect(QRectF(0, 0, 0, 0));
            m_page += path(clip) + (clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
        }
    }

    // PDF sets alpha through named states, so each pair of fill and stroke alpha gets one,
    // numbered when first used. Rounding to 255 steps keeps them few: a fill of 0.5 with a stroke
    // of 1 gives 128 and 255, key 33023.
    void applyAlpha(qreal fill, qreal stroke)
    {
        const int ca = qRound(qBound(0.0, fill * m_opacity, 1.0) * 255);
        const int CA = qRound(qBound(0.0, stroke * m_opacity, 1.0) * 255);
        const int key = ca << 8 | CA;
        if (m_alpha && *m_alpha == key)
            return;
        m_alpha = key;
        if (!m_alphaStates.contains(key))
            m_alphaStates.insert(key, int(m_alphaStates.size()));
        m_page += "/GS" + QByteArray::number(m_alphaStates.value(key)) + " gs\n";
    }

    // Sets the fill (rg) or stroke (RG) colour unless it is set already.
    void setColour(std::optional<QByteArray> &current, const QColor &c, const char *op)
    {
        // The operator is part of the remembered line, and the comparison is made on the rounded
        // text, so colours equal to three decimals count as the same.
        const QByteArray line = colour(c) + ' ' + op + '\n';
        if (current && *current == line)
            return;
        current = line;
        m_page += line;
    }

    void setFill(const QColor &c) { setColour(m_fill, c, "rg"); }
    void setStroke(const QColor &c) { setColour(m_stroke, c, "RG"); }

    // Expects a path already in device units. The transform is still needed here, for the width of
    // the pen.
    void writePath(const QPainterPath &devicePath, bool fill, bool stroke)
    {
        fill = fill && m_brush.style() != Qt::NoBrush && m_brush.style() != Qt::TexturePattern;
        stroke = stroke && m_pen.style() != Qt::NoPen;
        if ((!fill && !stroke) || devicePath.isEmpty())
            return;
        // Has to come before alpha, colour and line style: a change of clip restores an older
        // state and would undo them.
        applyClip();
        const QColor fillColour = solidOf(m_brush);
        const QColor strokeColour = solidOf(m_pen.brush());
        // A part that is not drawn counts as opaque, so its colour does not call for another alpha
        // state.
        applyAlpha(fill ? fillColour.alphaF() : 1.0, stroke ? strokeColour.alphaF() : 1.0);
        if (fill)
            setFill(fillColour);
        if (stroke) {
            setStroke(strokeColour);
            // The path is mapped but the pen is not, so its width is scaled by the root of the
            // area factor: at twice the size the determinant is 4 and a pen of 1.5 becomes 3. A
            // cosmetic pen keeps its width, at least one unit.
            const double scale = std::sqrt(std::abs(m_transform.determinant()));
            const double width = m_pen.isCosmetic() ? qMax(1.0, m_pen.widthF()) : m_pen.widthF() * scale;
            QByteArray style = num(qMax(0.01, width)) + " w ";
            style += QByteArray::number(m_pen.capStyle() == Qt::RoundCap ? 1 : m_pen.capStyle() == Qt::SquareCap ? 2 : 0)
                + " J ";
            style += QByteArray::number(m_pen.joinStyle() == Qt::RoundJoin ? 1 : m_pen.joinStyle() == Qt::BevelJoin ? 2 : 0)
                + " j ";
            QByteArray dash = "[";
            if (m_pen.style() != Qt::SolidLine) {
                // Qt counts dashes in pen widths and PDF in units of length: a pattern of 4 2 at
                // width 3 is written as 12 6. Pens thinner than one unit count as one here.
                for (const qreal d : m_pen.dashPattern())
                    dash += num(d * qMax(1.0, width)) + ' ';
            }
            style += dash + "] 0 d\n";
            // Width, cap, join and dash are compared and written as one, so a change in any of
            // them writes all four.
            if (style != m_lineStyle) {
                m_lineStyle = style;
                m_page += style;
            }
        }
        m_page += path(devicePath);
        const bool evenOdd = devicePath.fillRule() == Qt::OddEvenFill;
        if (fill && stroke)
            m_page += evenOdd ? "B*\n" : "B\n";
        else if (fill)
            m_page += evenOdd ? "f*\n" : "f\n";
        else
            m_page += "S\n";
    }

    // A piece of text as drawn: where, what, how, and the state it was drawn in.
    struct TextPiece {
        QPointF origin;
        QString text;
        QFont font;
        bool rightToLeft = false;
        QTransform transform;
        QColor ink;
        qreal opacity = 1;
    };

    // Writes words whose glyphs are already placed, in the state the piece was drawn in, and gives
    // the engine its own transform and opacity back at the end.
    void writeText(const TextPiece &piece, const QList<PdfWord> &words)
    {
        if (words.isEmpty())
            return;
        const QTransform transform = std::exchange(m_transform, piece.transform);
        const qreal opacity = std::exchange(m_opacity, piece.opacity);
        applyClip();
        // Glyphs are filled, not stroked, so the pen's colour goes to the fill and its alpha to
        // the fill alpha.
        applyAlpha(piece.ink.alphaF(), 1.0);
        setFill(piece.ink);
        // One entry per word, in the same order; the loop relies on the shared index.
        const QList<PdfFontSet::Shown> shown = m_fonts.show(words, m_transform);
        for (qsizetype i = 0; i < words.size(); ++i) {
            // The characters stand for the word's glyphs when text is copied,
            // found or selected: word by word.
            const QString text = PdfText::readable(words.at(i).text);
            // Spaces, and words with nothing left to copy, such as a lone object mark, go without
            // a span, but their glyphs are still written.
            const bool marked = !words.at(i).isSpace() && !text.isEmpty();
            if (marked)
                m_page += "/Span << /ActualText " + unicodeHex(text) + " >> BDC\n";
            if (!shown.at(i).text.isEmpty())
                m_page += "BT\n" + shown.at(i).text + "ET\n";
            m_page += shown.at(i).forms;
            if (marked)
                m_page += "EMC\n";
        }
        m_transform = transform;
        m_opacity = opacity;
    }

    // Lays the piece out again as one unbroken line to learn its glyphs and their places. Gives no
    // words when no line can be made, and writeText then writes nothing.
    QList<PdfWord> shape(const TextPiece &piece) const
    {
        QTextLayout layout(piece.text, piece.font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        if (piece.rightToLeft)
            option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return {};
        }
        line.setLineWidth(1e6);
        layout.endLayout();
        // The painter's origin is on the baseline, whereas the layout measures from the top of the
        // line. With the origin at y 100 and an ascent of 12 on a line at 0, the offset is 88, and
        // a glyph on the baseline at 12 comes out at 100.
        return PdfText::words(line, piece.text, 0, int(piece.text.size()),
                              QPointF(piece.origin.x() - line.x(), piece.origin.y() - line.y() - line.ascent()));
    }

    // Gives the number of the picture cut from the source rectangle, adding it if that image and
    // rectangle are new, or -1 when nothing of the rectangle lies within the image. A null
    // rectangle means the whole image.
    int imageFor(const QImage &image, const QRectF &sr, const QRectF &target)
    {
        const QRect source = sr.isNull() ? image.rect() : sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty())
            return -1;
        const QString key = QString::number(image.cacheKey()) + QLatin1Char('|') + QString::number(source.x())
            + QLatin1Char(',') + QString::number(source.y()) + QLatin1Char(',') + QString::number(source.width())
            + QLatin1Char(',') + QString::number(source.height());
        if (const auto it = m_imageKeys.constFind(key); it != m_imageKeys.cend())
            return *it;
        QImage picture = source == image.rect() ? image : image.copy(source);
        // No more pixels than the page can show.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // A target 96 units wide, one inch at scale 1, allows 220 pixels. Rounding up and the
        // floor of 1 keep very thin pictures from vanishing.
        const QSize most(qMax(1, qCeil(target.width() * scale * kImageDpi / PdfWriter::kDpi)),
                         qMax(1, qCeil(target.height() * scale * kImageDpi / PdfWriter::kDpi)));
        if (picture.width() > most.width() || picture.height() > most.height())
            picture = picture.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const bool alpha = picture.hasAlphaChannel();
        // This format keeps colour apart from alpha, not multiplied by it, which is how a PDF
        // image with a soft mask is read.
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        PdfImage out;
        out.width = rgba.width();
        out.height = rgba.height();
        out.rgb.reserve(out.width * out.height * 3);
        if (alpha)
            out.alpha.reserve(out.width * out.height);
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar *line = rgba.constScanLine(y);
            for (int x = 0; x < rgba.width(); ++x) {
                out.rgb.append(reinterpret_cast<const char *>(line + 4 * x), 3);
                if (alpha)
                    out.alpha.append(char(line[4 * x + 3]));
            }
        }
        // The place in the list is the number in the picture's /Im name, in drawImage and toPdf
        // alike, so pictures are only ever appended.
        const int index = int(m_images.size());
        m_images << out;
        m_imageKeys.insert(key, index);
        return index;
    }

    QPaintDevice *m_device = nullptr;
    QSizeF m_pagePoints;
    QList<QByteArray> m_pages;
    QByteArray m_page;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    qreal m_opacity = 1;
    // The painter's clip may differ from the one on the page; applyClip settles it.
    bool m_clipDirty = true;
    // Whether the page's inner state holds a clip that must be dropped before drawing without one.
    bool m_clipped = false;
    std::optional<QByteArray> m_fill;
    std::optional<QByteArray> m_stroke;
    std::optional<int> m_alpha;
    QByteArray m_lineStyle;
    QMap<int, int> m_alphaStates; // ca << 8 | CA -> number
    PdfFontSet m_fonts;
    QList<PdfImage> m_images;
    QHash<QString, int> m_imageKeys;
    PdfWriter::GlyphSource m_glyphSource;
    // Text drawn while a glyph source is set, in drawing order; setGlyphSource writes it out.
    QList<TextPiece> m_pending;
};

// Builds the file from copies and changes nothing in the engine, so drawing can go on afterwards
// and a later call gives the longer document.
QByteArray PdfEngine::toPdf(const QString &title, const QString &author) const
{
    QList<QByteArray> pages = m_pages;
    // The open page has not been through endPage, so its two states are closed here, on the copy.
    pages << m_page + "Q\nQ\n";

    // Objects are numbered in the order they are added; 1 and 2 are the
    // catalogue and the page tree, filled in once the pages are known.
    QList<QByteArray> objects{QByteArray(), QByteArray()};
    const auto add = [&objects](const QByteArray &body) {
        // Object n sits at index n - 1, so the size after adding is the new object's number.
        objects << body;
        return int(objects.size());
    };
    const auto ref = [](int object) -> QByteArray { return QByteArray::number(object) + " 0 R"; };

    QByteArray fonts;
    for (const std::shared_ptr<PdfFont> &font : m_fonts.fonts())
        fonts += font->write(add);

    QByteArray images;
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        const PdfImage &image = m_images.at(i);
        const QByteArray size = "/Width " + QByteArray::number(image.width) + " /Height "
            + QByteArray::number(image.height) + " /BitsPerComponent 8";
        // The mask is added ahead of its picture, whose dictionary needs the mask's number.
        QByteArray mask;
        if (!image.alpha.isEmpty())
            mask = " /SMask "
                + ref(add(stream("/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", image.alpha)));
        const int object = add(stream("/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceRGB" + mask,
                                      image.rgb));
        images += "/Im" + QByteArray::number(i) + ' ' + ref(object) + ' ';
    }
    const QList<QPainterPath> &forms = m_fonts.forms();
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const QRectF box = forms.at(i).boundingRect();
        // The content is the bare outline and a fill with no colour of its own: a form takes over
        // the colour in force where it is drawn, so one outline serves text of any ink.
        const int object = add(stream("/Type /XObject /Subtype /Form /BBox [" + num(box.left()) + ' ' + num(box.top())
                                          + ' ' + num(box.right()) + ' ' + num(box.bottom()) + ']',
                                      path(forms.at(i)) + "f\n"));
        images += "/G" + QByteArray::number(i) + ' ' + ref(object) + ' ';
    }

    QByteArray states;
    for (auto it = m_alphaStates.cbegin(); it != m_alphaStates.cend(); ++it) {
        // Undoes the packing of applyAlpha: 128 in the upper part becomes 128 / 255, written as
        // 0.502.
        const double ca = (it.key() >> 8) / 255.0;
        const double CA = (it.key() & 0xFF) / 255.0;
        states += "/GS" + QByteArray::number(it.value()) + " << /Type /ExtGState /ca " + num(ca) + " /CA " + num(CA)
            + " >> ";
    }
    // All pages point to this one dictionary, which works because fonts, pictures, outlines and
    // alpha states are numbered across the document and not per page.
    const int resources = add("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fonts + ">> /XObject << "
                              + images + ">> /ExtGState << " + states + ">> >>");

    QByteArray kids;
    const QByteArray media = "[0 0 " + num(m_pagePoints.width()) + ' ' + num(m_pagePoints.height()) + ']';
    for (const QByteArray &content : std::as_const(pages)) {
        const int contents = add(stream(QByteArray(), content));
        const int page = add("<< /Type /Page /Parent 2 0 R /MediaBox " + media + " /Resources " + ref(resources)
                             + " /Contents " + ref(contents) + " >>");
        kids += ref(page) + ' ';
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // Has to be added before the objects are written below, since offsets and counts are taken
    // from the finished list. The time is in UTC, hence the Z.
    const int info = add("<< /Title " + unicodeHex(title) + " /Author " + unicodeHex(author)
                         + " /Creator " + unicodeHex(QStringLiteral("ভেলোরিন")) + " /CreationDate (D:" + now // not shown
                         + "Z) >>");

    // The bytes above 127 in the second line mark the file as binary for programs that would
    // otherwise treat it as text.
    QByteArray out = "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number. The header is
        // 15 bytes long, which makes the first offset 15.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry has to be exactly 20 bytes, because readers find them by multiplying: ten digits,
    // five digits, the letter, the blanks and the line end. Offset 15 gives 0000000015 00000 n,
    // and the blank before the line break belongs to it.
    for (const qsizetype offset : std::as_const(offsets))
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // Derived from everything written so far, the time included, and padded to 32 hex digits,
    // which is 16 bytes.
    const QByteArray id = QByteArray::number(qHash(out), 16).rightJustified(32, '0');
    // /Size is one more than the number of objects, as it counts the free entry 0 at the head of
    // the table.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info "
        + QByteArray::number(info) + " 0 R /ID [<" + id + "> <" + id + ">] >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

PdfWriter::PdfWriter(const QPageSize &pageSize)
    : m_engine(std::make_unique<PdfEngine>(pageSize))
{
}

// Defined here, where PdfEngine is a complete type, as the owning pointer needs in order to delete
// it.
PdfWriter::~PdfWriter() = default;

// Read only when toPdf runs, so it may be set before or after drawing.
void PdfWriter::setTitle(const QString &title)
{
    m_title = title;
}

void PdfWriter::setAuthor(const QString &author)
{
    m_author = author;
}

void PdfWriter::newPage()
{
    m_engine->newPage();
}

int PdfWriter::pageCount() const
{
    return m_engine->pageCount();
}

void PdfWriter::setGlyphSource(GlyphSource source)
{
    m_engine->setGlyphSource(std::move(source));
}

QByteArray PdfWriter::toPdf() const
{
    return m_engine->toPdf(m_title, m_author);
}

// Every painter gets the same engine, so pages and resources live as long as the writer and not as
// long as one painter.
QPaintEngine *PdfWriter::paintEngine() const
{
    return m_engine.get();
}

// Sizes come from the page's points: 612 points are 816 device units, or 216 millimetres. Logical
// and physical resolution are the same, so fonts sized in points match the page's scale.
int PdfWriter::metric(PaintDeviceMetric metric) const
{
    const QSizeF points = m_engine->pagePoints();
    switch (metric) {
    case PdmWidth:
        return qRound(points.width() * kDpi / 72.0);
    case PdmHeight:
        return qRound(points.height() * kDpi / 72.0);
    case PdmWidthMM:
        return qRound(points.width() * 25.4 / 72.0);
    case PdmHeightMM:
        return qRound(points.height() * 25.4 / 72.0);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}
