/*
 * Builds list rows and padded boxes as layouts on top of the tap area, which supplies the feedback
 * and the taps. The constructors hand the options to the base's setters and then place the given
 * widgets, which the layouts reparent to the new control. The card row is a plain widget that
 * paints shadow and card itself and lays a row without a background over them, so the row's
 * feedback shows on the card colour.
 */
#include "widgets/tiles.h"

#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QBoxLayout>
#include <QPainter>

xTile::xTile(ThemeProvider *theme, QWidget *title, const TileOptions &options, QWidget *parent)
    : xTapArea(theme, parent)
{
    setRadius(options.borderRadius);
    setOnTap(options.onTap);
    setOnLongTap(options.onLongTap);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(options.contentPadding.value_or(QMargins(16, 8, 16, 8)));
    row->setSpacing(16);
    if (options.leading)
        row->addWidget(options.leading, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 0);
    if (title)
        column->addWidget(title);
    if (options.subtitle)
        column->addWidget(options.subtitle);
    // Stretch 1 gives the text column the spare width, which keeps the trailing widget at the far
    // edge.
    row->addLayout(column, 1);
    if (options.trailing)
        row->addWidget(options.trailing, 0, Qt::AlignVCenter);
    setMinimumHeight(options.subtitle ? 64 : 48);
}

// ---------------------------------------------------------------- xCardTile

namespace {
// Room for the shadow around the card: its furthest reach is downwards, 1.5 blur plus 1 offset, so
// 2.5 pixels of the 4.
constexpr int kCardMargin = 4;
constexpr qreal kCardRadius = 5;

QList<BoxShadow> cardShadow(const ColorPalette &palette)
{
    // A low card: a faint shadow in the palette's card shadow colour.
    return {BoxShadow{withAlpha(palette.shadow2, 0.16), QPointF(0, 1), 1.5, 0},
            BoxShadow{withAlpha(palette.shadow2, 0.08), QPointF(0, 0), 1, 0}};
}
}

xCardTile::xCardTile(ThemeProvider *theme, const CardTileOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_color(options.color)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, kCardMargin);
    TileOptions tile;
    tile.leading = options.leading;
    tile.subtitle = options.subtitle;
    tile.trailing = options.trailing;
    tile.borderRadius = kCardRadius;
    tile.onTap = options.onTap;
    tile.onLongTap = options.onLongTap;
    m_tile = new xTile(m_theme, options.title, tile, this);
    layout->addWidget(m_tile);
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void xCardTile::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &palette = m_theme->palette();
    // The same inset as the layout's margins, so the card lies exactly under the tile and its
    // rounded feedback.
    const QRectF card = QRectF(rect()).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    paintBoxShadows(p, card, kCardRadius, cardShadow(palette));
    p.setPen(Qt::NoPen);
    p.setBrush(m_color.value_or(palette.backgroundCard));
    p.drawRoundedRect(card, kCardRadius, kCardRadius);
}

// ---------------------------------------------------------------- xInk

xInk::xInk(ThemeProvider *theme, QWidget *content, std::function<void()> onTap, const InkOptions &options,
           QWidget *parent)
    : xTapArea(theme, parent)
    , m_content(content)
{
    setOnTap(std::move(onTap));
    setOnLongTap(options.onLongTap);
    setRadius(options.radius);
    setMargin(options.margin);
    setBackground(options.background);
    setBorderColor(options.border);
    // Applied after the fixed colour so that a role, when given, has the last word.
    if (options.backgroundRole)
        setBackground(*options.backgroundRole);
    if (options.borderRole)
        setBorderColor(*options.borderRole);
    auto *layout = new QVBoxLayout(this);
    // The layout counts from the widget's edge, so both distances add up: a margin of 4 with the
    // default padding puts the content 14 in from the sides and 9 from top and bottom.
    layout->setContentsMargins(options.margin + options.padding);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
}
