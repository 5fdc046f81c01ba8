#include "post/body-format.h"

#include "theme/page-style.h"

#include <QAbstractTextDocumentLayout>
#include <QTextList>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {
// A quoted paragraph: margin 5, the 1-wide bar, then 10 of padding.
constexpr qreal kQuoteMargin = 5;
constexpr qreal kQuoteBar = 1;
constexpr qreal kQuotePadding = 10;
constexpr qreal kQuoteIndent = kQuoteMargin + kQuoteBar + kQuotePadding;

int quoteLevel(const QTextBlock &block)
{
    return block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel);
}
} // namespace

void BodyFormat::fixUp(QTextDocument *doc, const PageStyle &page, const QFont &base, bool verse)
{
    const qreal em = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 96.0 / 72.0;
    struct Range {
        int start;
        int length;
        QTextCharFormat format;
    };
    QList<Range> fonts;
    const double lineHeight = page.lineHeightPercent(base);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Heading sizes come from the style sheet in pixels; Qt's own heading
        // size step would otherwise be applied on top of them.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::FontSizeAdjustment)
                && (format.hasProperty(QTextFormat::FontPixelSize) || format.hasProperty(QTextFormat::FontPointSize))) {
                format.clearProperty(QTextFormat::FontSizeAdjustment);
                fonts.append({fragment.position(), fragment.length(), format});
            }
        }
        QTextBlockFormat format = block.blockFormat();
        bool changed = false;
        if (const int level = quoteLevel(block); level > 0) {
            format.setLeftMargin(level * kQuoteIndent);
            format.setRightMargin(kQuoteMargin + kQuotePadding);
            changed = true;
        }
        // The reader's spacing is for running text; headings keep their own.
        // Proportional to each line's own height, so a line of a larger font
        // (or of a picture) still gets room.
        if (lineHeight > 0 && format.headingLevel() == 0) {
            format.setLineHeight(lineHeight, QTextBlockFormat::ProportionalHeight);
            changed = true;
        }
        // Justified running text, between words only: Qt stretches the spaces
        // of a line that has any, and never the inside of a cluster (a
        // conjunct is one). What the post centres or sets right stays so.
        if (page.justify && format.headingLevel() == 0
            && !(format.alignment() & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))) {
            format.setAlignment(Qt::AlignJustify);
            changed = true;
        }
        // A stanza's lines: the paragraph gap would set every line apart.
        if (verse && format.headingLevel() == 0 && !block.textList()) {
            format.setTopMargin(0);
            format.setBottomMargin(em * kVerseGap);
            changed = true;
        }
        if (changed) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        // Qt sets a list marker one space of the block's own font before the
        // text, which in a Bengali font is a hairline: that font (used by no
        // text of the item) is widened so its space keeps the marker clear.
        if (block.textList()) {
            QTextCharFormat marker = block.charFormat();
            marker.setFontStretch(kMarkerStretch);
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(marker);
        }

    }
    for (const Range &range : fonts) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.format);
    }
    cursor.endEditBlock();
}

void BodyFormat::paintQuoteBars(QPainter &p, const QTextDocument *doc, QPointF origin, const QColor &color,
                                const QRectF &visible)
{
    const QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const qreal margin = doc->documentMargin();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const int level = quoteLevel(block);
        if (level <= 0)
            continue;
        const QRectF r = layout->blockBoundingRect(block);
        if (!visible.isEmpty() && (r.bottom() < visible.top() || r.top() > visible.bottom()))
            continue;
        for (int l = 0; l < level; ++l) {
            const qreal x = margin + l * kQuoteIndent + kQuoteMargin;
            p.fillRect(QRectF(origin.x() + x, origin.y() + r.top(), kQuoteBar, r.height()), color);
        }
    }
}
