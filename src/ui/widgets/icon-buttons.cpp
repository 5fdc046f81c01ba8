/*
 * Paints single glyphs from the icon font and builds two round buttons around them. Each button
 * holds one xIcon in its own layout, and the icon lets mouse events through, so clicks reach the
 * button, where xTapArea was given the callback. Theme changes either repaint with a colour looked
 * up at paint time or push a new colour into the icon, so nothing is rebuilt.
 */
#include "widgets/icon-buttons.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QBoxLayout>
#include <QPainter>

xIcon::xIcon(ThemeProvider *theme, char32_t codePoint, int size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_codePoint(codePoint)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void xIcon::setColor(std::optional<QColor> color)
{
    m_color = color;
    // paintEvent prefers a role to a fixed colour, so a role left set would hide the new colour.
    // Passing nullopt therefore returns the icon to the palette's text colour.
    m_role.reset();
    update();
}

void xIcon::setColor(PaletteRole role)
{
    m_role = role;
    update();
}

void xIcon::setAngle(qreal radians)
{
    m_angle = radians;
    update();
}

QSize xIcon::sizeHint() const
{
    return {m_size, m_size};
}

void xIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(Fonts::iconFamily());
    f.setPixelSize(m_size);
    // Without merging, a code point the icon font lacks is not drawn with a glyph from some other
    // font.
    f.setStyleStrategy(QFont::NoFontMerging);
    p.setFont(f);
    // The role is a pointer to a palette member, so it is resolved against the current theme on
    // each paint. After it come the fixed colour, the palette's text colour, and black once the
    // theme object is gone.
    if (m_role && m_theme)
        p.setPen(m_theme->palette().*(*m_role));
    else
        p.setPen(m_color.value_or(m_theme ? m_theme->palette().text : QColor(Qt::black)));
    if (!qFuzzyIsNull(m_angle)) {
        // The origin is moved to the centre, turned, and moved back, so the glyph spins in place.
        // The angle is kept in radians, while QPainter::rotate takes degrees.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(qRadiansToDegrees(m_angle));
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    p.drawText(QRectF(rect()), Qt::AlignCenter, xIcons::text(m_codePoint));
}

// ---------------------------------------------------------------- xIconButton

xIconButton::xIconButton(ThemeProvider *theme, char32_t codePoint, std::function<void()> onTap, int iconSize,
                         std::optional<QColor> color, QWidget *parent)
    : xTapArea(theme, parent)
{
    // Leaves 8 px around the icon, matching the layout margins below: a 24 px icon gives a 40 px
    // button with radius 20, a full circle.
    const int side = iconSize + 16;
    setFixedSize(side, side);
    setRadius(side / 2.0);
    setOnTap(std::move(onTap));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    ThemeProvider *t = xTapArea::theme();
    m_icon = new xIcon(t, codePoint, iconSize, color ? color : std::optional<QColor>(t->palette().accent), this);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    // Only the default accent follows the theme; a colour given by the caller stays as it is. The
    // icon is the connection's context, so the connection ends with it.
    if (!color) {
        connect(t, &ThemeProvider::changed, m_icon, [icon = m_icon, t] { icon->setColor(t->palette().accent); });
    }
}

// ---------------------------------------------------------------- xFloatingButton

xFloatingButton::xFloatingButton(ThemeProvider *theme, char32_t codePoint, std::function<void()> onTap,
                                 int diameter, int iconSize, QWidget *parent)
    : xTapArea(theme, parent)
    , m_diameter(diameter)
{
    // The widget must be larger than its disc, because painting is clipped to the widget and the
    // shadow would be cut off. With a shadow extent of 6 px on each side, a 30 px disc needs 7 px
    // of room and a 44 px widget.
    const QMargins room = boxShadowExtent(xTapArea::theme()->palette().boxShadowCard) + QMargins(1, 1, 1, 1);
    setFixedSize(diameter + room.left() + room.right(), diameter + room.top() + room.bottom());
    setMargin(room);
    setRadius(diameter / 2.0);
    setOnTap(std::move(onTap));
    ThemeProvider *t = xTapArea::theme();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(room);
    m_icon = new xIcon(t, codePoint, iconSize, t->palette().textOnAccent, this);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    connect(t, &ThemeProvider::changed, m_icon, [icon = m_icon, t] { icon->setColor(t->palette().textOnAccent); });
}

void xFloatingButton::paintEvent(QPaintEvent *)
{
    ThemeProvider *t = theme();
    if (!t)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &palette = t->palette();
    const QRectF disc = boxRect();
    // Shadows go first so that the disc covers their inner part.
    paintBoxShadows(p, disc, m_diameter / 2.0, palette.boxShadowCard);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accent);
    p.drawEllipse(disc);
    // The hover colour is blended over the disc so the icon stays readable.
    if (isHovered() || isPressed() || hasKeyboardFocus()) {
        p.setBrush(withAlpha(palette.hoverCard, isPressed() ? 0.45 : 0.3));
        p.drawEllipse(disc);
    }
    if (hasKeyboardFocus())
        paintFocusRing(p, disc.adjusted(-3, -3, 3, 3), m_diameter / 2.0 + 3, palette);
}
