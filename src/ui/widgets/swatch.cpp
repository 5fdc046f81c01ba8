/*
 * Paints a colour disc or a word on top of the tap area's own background and feedback, with a ring
 * when chosen. Being chosen is set from outside through setChosen(): a tap does not change it
 * here.
 */
#include "widgets/swatch.h"

#include "theme/theme-provider.h"

#include <QPainter>

xSwatch::xSwatch(ThemeProvider *theme, std::optional<QColor> color, const QString &word, QWidget *parent)
    : xTapArea(theme, parent)
    , m_color(color)
    , m_word(word)
{
    // A word gets twice the width, 64 by 32, while a disc stays square.
    setFixedSize(m_color ? kSize : 2 * kSize, kSize);
    setRadius(kSize / 2.0);
}

void xSwatch::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void xSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTapArea(p);
    if (!theme())
        return;
    const ColorPalette &pal = theme()->palette();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(7, 7, -7, -7);
    const qreal round = inner.height() / 2;
    if (m_color) {
        p.setPen(QPen(pal.border, 1));
        p.setBrush(*m_color);
        p.drawEllipse(inner);
    } else {
        p.setFont(theme()->fontOfSize(14));
        p.setPen(pal.text);
        p.drawText(rect(), Qt::AlignCenter, m_word);
    }
    if (m_chosen) {
        p.setPen(QPen(pal.text, 2));
        p.setBrush(Qt::NoBrush);
        // The ring lies 3 outside the inner shape, and its radius grows by the same 3 to stay
        // parallel. A disc 18 across gets a circle 24 across; a word gets a pill 56 by 24.
        p.drawRoundedRect(inner.adjusted(-3, -3, 3, 3), round + 3, round + 3);
    }
}
