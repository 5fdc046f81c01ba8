/*
 * Turns mouse and keyboard input into taps and long taps, and paints a rounded box with hover,
 * splash and focus feedback. Input handlers only change the shared state (hover, press, keyboard
 * focus, splash) and ask for a repaint; paintTapArea() turns that state into layers. A press
 * starts the splash and, if a long tap is wanted, a timer; the release taps unless the timer fired
 * first or the press was cancelled. Handlers may destroy the widget, so they run last, with
 * nothing of the widget touched afterwards.
 */
#include "widgets/tap-area.h"

#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVariantAnimation>

namespace {
constexpr int kSplashMs = 250;
}

xTapArea::xTapArea(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(kLongTapMs);
    connect(&m_longTimer, &QTimer::timeout, this, [this] {
        if (m_pressed && m_onLongTap) {
            // Set before the handler runs, so the release that follows does not count as a tap
            // too, and because the widget may be gone once the handler returns.
            m_longFired = true;
            fireLongTap();
        }
    });
    m_splashAnim = new QVariantAnimation(this);
    m_splashAnim->setStartValue(0.0);
    m_splashAnim->setEndValue(1.0);
    m_splashAnim->setDuration(kSplashMs);
    connect(m_splashAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_splash = v.toReal();
        update();
    });
    connect(m_splashAnim, &QVariantAnimation::finished, this, [this] {
        // The animation ends at 1, which would still pass the test for a running splash when
        // painting; 0 turns that layer off.
        m_splash = 0;
        update();
    });
    // Palette roles are looked up while painting, so a repaint is enough to take on a new theme.
    if (m_theme)
        connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

xTapArea::~xTapArea() = default;

void xTapArea::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    updateCursor();
}

void xTapArea::setOnLongTap(std::function<void()> onLongTap)
{
    m_onLongTap = std::move(onLongTap);
    updateCursor();
}

void xTapArea::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void xTapArea::setMargin(const QMargins &margin)
{
    m_margin = margin;
    update();
}

namespace {
// An empty optional becomes the unset state, which colourOf() turns back into no colour.
template <typename T> std::variant<std::monostate, QColor, PaletteRole> colourFrom(const std::optional<T> &value)
{
    if (value)
        return *value;
    return std::monostate{};
}
} // namespace

// A fixed colour is returned as it is; a role is a pointer to a palette member, read from the
// current theme at each call. Unset, or a role without a theme, gives nothing and leaves the
// fallback to the caller.
std::optional<QColor> xTapArea::colourOf(const Colour &colour) const
{
    if (const auto *fixed = std::get_if<QColor>(&colour))
        return *fixed;
    if (const auto *role = std::get_if<PaletteRole>(&colour); role && m_theme)
        return m_theme->palette().*(*role);
    return std::nullopt;
}

void xTapArea::setBackground(std::optional<QColor> color)
{
    m_background = colourFrom(color);
    update();
}

void xTapArea::setBackground(PaletteRole role)
{
    m_background = role;
    update();
}

void xTapArea::setBorderColor(std::optional<QColor> color)
{
    m_border = colourFrom(color);
    update();
}

void xTapArea::setBorderColor(PaletteRole role)
{
    m_border = role;
    update();
}

// A colour left empty falls back to the palette when painted: hoverCard for the hover, link for
// the splash.
void xTapArea::setFeedbackColors(std::optional<QColor> hover, std::optional<QColor> splash)
{
    m_hoverColor = colourFrom(hover);
    m_splashColor = colourFrom(splash);
    update();
}

void xTapArea::setFeedbackColors(PaletteRole hover, PaletteRole splash)
{
    m_hoverColor = hover;
    m_splashColor = splash;
    update();
}

// Must follow each change of the handlers, as it asks interactive() again. The focus policy also
// decides whether arrow keys can land here, since moveFocusByArrow() skips areas without tab
// focus.
void xTapArea::updateCursor()
{
    if (interactive()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

// The margin is cut off both for painting and for hit tests, so a press on the margin is not a
// press on the box.
QRectF xTapArea::boxRect() const
{
    return QRectF(rect().marginsRemoved(m_margin));
}

// Layers go from bottom to top: background, hover, splash, border, focus ring. Subclasses can call
// this with their own painter and draw their content over it.
void xTapArea::paintTapArea(QPainter &p)
{
    const QRectF box = boxRect();
    if (box.isEmpty() || !m_theme)
        return;
    const ColorPalette &palette = m_theme->palette();
    p.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<QColor> background = colourOf(m_background))
        fillRoundedRect(p, box, m_radius, *background);
    if (interactive() && (m_hover || m_pressed || m_keyboardFocus))
        fillRoundedRect(p, box, m_radius, colourOf(m_hoverColor).value_or(palette.hoverCard));
    if (m_splash > 0) {
        QPainterPath shape;
        shape.addRoundedRect(box, m_radius, m_radius);
        p.save();
        p.setClipPath(shape);
        // Distance from the press to the farthest corner, so the full circle covers the box
        // wherever it was pressed. In a box 100 by 40 pressed at (20, 10) that is hypot(80, 30),
        // about 85; the circle grows from about 21 to 85.
        const qreal reach = std::hypot(qMax(m_splashCenter.x() - box.left(), box.right() - m_splashCenter.x()),
                                       qMax(m_splashCenter.y() - box.top(), box.bottom() - m_splashCenter.y()));
        const qreal r = reach * (0.25 + 0.75 * m_splash);
        QColor splash = colourOf(m_splashColor).value_or(palette.link);
        // Replaces whatever alpha the splash colour had: 0.28 at the start, 0.21 halfway, 0 at the
        // end.
        splash.setAlphaF(0.28 * (1.0 - m_splash * m_splash));
        p.setPen(Qt::NoPen);
        p.setBrush(splash);
        p.drawEllipse(m_splashCenter, r, r);
        p.restore();
    }
    if (const std::optional<QColor> border = colourOf(m_border)) {
        p.setPen(QPen(*border, 1));
        p.setBrush(Qt::NoBrush);
        // Half a pixel inwards puts the 1 wide line wholly inside the box.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }
    if (interactive() && m_keyboardFocus)
        paintFocusRing(p, box, m_radius, palette);
}


void xTapArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTapArea(p);
}

void xTapArea::mousePressEvent(QMouseEvent *event)
{
    if (!interactive() || event->button() != Qt::LeftButton || !boxRect().contains(event->position())) {
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longFired = false;
    m_splashCenter = event->position();
    // Starting an animation that already runs does nothing, so a quick second press needs the stop
    // to splash again.
    m_splashAnim->stop();
    m_splashAnim->start();
    // Without a long tap handler the timer is not started, so holding does not emit longTapped()
    // either and the release stays a plain tap.
    if (m_onLongTap)
        m_longTimer.start();
    update();
}

void xTapArea::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && !boxRect().contains(event->position())) {
        // Leaving the box cancels the press for good: coming back with the button still down does
        // not restore it.
        m_pressed = false;
        m_longTimer.stop();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void xTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Kept before the flag is cleared, as the state must be reset even when the release turns out
    // not to be a tap.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    m_longTimer.stop();
    update();
    if (event->button() != Qt::LeftButton || !wasPressed) {
        event->ignore();
        return;
    }
    if (!m_longFired && boxRect().contains(event->position()))
        fireTap();
}

void xTapArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (interactive() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        m_splashCenter = boxRect().center();
        m_splashAnim->stop();
        m_splashAnim->start();
        // Last, since the handler may destroy this widget.
        fireTap();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && moveFocusByArrow(key))
        return;
    QWidget::keyPressEvent(event);
}

// Returns false for a key that is no arrow and when nothing lies that way, so that the key goes on
// to the default handling.
bool xTapArea::moveFocusByArrow(int key)
{
    QPoint step;
    switch (key) {
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    case Qt::Key_Up: step = QPoint(0, -1); break;
    case Qt::Key_Down: step = QPoint(0, 1); break;
    default: return false;
    }
    // Cards of a grid and tiles of a list: the nearest control that way inside
    // the same scrolled page (else the same window).
    QScrollArea *scroller = nullptr;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if ((scroller = qobject_cast<QScrollArea *>(w)))
            break;
    }
    QWidget *scope = scroller && scroller->widget() ? scroller->widget() : window();
    // Both centres are measured in the scope's coordinates, which makes areas under different
    // parents comparable.
    const QPoint from = mapTo(scope, rect().center());
    xTapArea *best = nullptr;
    qint64 bestScore = 0;
    const auto candidates = scope->findChildren<xTapArea *>();
    for (xTapArea *other : candidates) {
        if (other == this || !other->isVisible() || !other->isEnabled() || !(other->focusPolicy() & Qt::TabFocus))
            continue;
        const QPoint to = other->mapTo(scope, other->rect().center());
        // Splits the way to the other centre into the part along the arrow and the part sideways;
        // anything level with this one or behind it is dropped.
        const int along = (to - from).x() * step.x() + (to - from).y() * step.y();
        const int across = std::abs((to - from).x() * step.y()) + std::abs((to - from).y() * step.x());
        if (along <= 0)
            continue;
        // Straight ahead beats diagonal.
        const qint64 score = qint64(along) + 2 * qint64(across);
        // For the down arrow, one 100 below and 30 aside scores 160 and loses to one 140 straight
        // below. On equal scores the one found first stays.
        if (!best || score < bestScore) {
            best = other;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    // The tab reason makes focusInEvent() show the focus ring.
    best->setFocus(Qt::TabFocusReason);
    if (scroller)
        scroller->ensureWidgetVisible(best, 0, 40);
    return true;
}

void xTapArea::fireTap()
{
    // The action may close the screen holding this widget.
    QPointer<xTapArea> self(this);
    Q_EMIT tapped();
    if (!self || !m_onTap)
        return;
    // The copy keeps the function alive while it runs, even if it sets another handler or destroys
    // this widget.
    const auto action = m_onTap;
    action();
}

// As with a tap, the signal goes first, and the handler is skipped if a receiver destroyed the
// widget.
void xTapArea::fireLongTap()
{
    QPointer<xTapArea> self(this);
    Q_EMIT longTapped();
    if (!self || !m_onLongTap)
        return;
    const auto action = m_onLongTap;
    action();
}

void xTapArea::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void xTapArea::leaveEvent(QEvent *event)
{
    m_hover = false;
    // Leaving also cancels a press, so neither the timer nor a later release fires.
    m_pressed = false;
    m_longTimer.stop();
    update();
    QWidget::leaveEvent(event);
}

void xTapArea::focusInEvent(QFocusEvent *event)
{
    // Only focus reached with the keyboard is shown; a window handing focus to
    // its first control must not look like a hover.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void xTapArea::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    update();
    QWidget::focusOutEvent(event);
}
