/*
 * Stacks widgets in a column and paints a rounded, shadowed card behind them; layout and painting
 * both take the shadow's room from boxShadowExtent.
 */
#include "reading/box-container.h"

#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QPainter>
#include <QVBoxLayout>

BoxContainer::BoxContainer(const QList<QWidget *> &column, ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    m_column = new QVBoxLayout(this);
    // Room for the shadow outside the box, then the box's own padding.
    const QMargins shadow = boxShadowExtent(m_theme->palette().boxShadowCard);
    m_column->setContentsMargins(shadow + QMargins(0, 10, 0, 10));
    m_column->setSpacing(0);
    // Null entries are skipped, so a caller may leave gaps in the list.
    for (QWidget *w : column) {
        if (w)
            m_column->addWidget(w);
    }
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void BoxContainer::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &palette = m_theme->palette();
    const QMargins shadow = boxShadowExtent(palette.boxShadowCard);
    // Painting is clipped to the widget, so the shadow must fit inside it: with 8 on each side, a
    // 300 wide widget holds a 284 wide card.
    const QRectF box = QRectF(rect().marginsRemoved(shadow));
    paintBoxShadows(p, box, kRadius, palette.boxShadowCard);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.backgroundCard);
    p.drawRoundedRect(box, kRadius, kRadius);
}
