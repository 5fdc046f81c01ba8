/*
 * Draws and runs the basic controls: tap areas, rows, cards, icons, buttons, a spinner and a
 * tinted feather. In a tap area, mouse, key and focus events change a few state fields and ask for
 * a repaint, and the paint code reads those fields together with the palette. Clicks and keyboard
 * taps meet in fireTap(), which allows for the action deleting the control. Rounded fills and
 * shadows go through shared painter helpers, and a card or disc has to be painted after its
 * shadow. Theme changes arrive through the provider's `changed` signal.
 */
#include "widgets/widgets.h"

#include "constants/x-icons.h"
#include "helper/fonts-ui.h"
#include "provider/theme-provider.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRegion>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <QtMath>

namespace {
// Lets a control be built without a theme of its own: it then uses the shared one.
ThemeProvider *orShared(ThemeProvider *theme)
{
    return theme ? theme : ThemeProvider::of();
}

QColor withAlpha(QColor c, qreal factor)
{
    // Scales the alpha the colour already has rather than replacing it: a colour at 0.5 with a
    // factor of 0.16 ends at 0.08.
    c.setAlphaF(c.alphaF() * factor);
    return c;
}

constexpr int kSplashMs = 250;

// The largest plain rectangle inside a rounded one, less a pixel for the
// smoothed edge.
QRectF innerRect(const QRectF &rounded, qreal radius)
{
    // Halfway round a corner the arc lies radius * (1 - 1/√2) in from both sides, so a rectangle
    // inset by that much just touches it. For a radius of 5 that is 1.46, or 2.46 with the extra
    // pixel.
    const qreal inset = radius * (1 - M_SQRT1_2) + 1;
    return rounded.adjusted(inset, inset, -inset, -inset);
}

bool onWholePixels(const QPainter &painter, const QRectF &rect)
{
    // A pure shift can still keep edges on whole pixels; scaling or rotation is turned down at
    // once. A rectangle at x = 4 under a shift of 0.5 fails the comparison below, because rounding
    // moves it.
    const QTransform &t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    const QRectF device = rect.translated(t.dx(), t.dy());
    return device == QRectF(device.toRect());
}
} // namespace

// `covered` is an area the caller promises to paint over afterwards. It saves work but is only a
// hint: the single-path branch ignores it and fills the whole shape.
void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, const QRectF &covered)
{
    const int corner = qCeil(radius);
    if (rect.isEmpty() || !color.isValid())
        return;
    // A large smoothed shape is filled span by span, and the toolkit hands a
    // shape of many lines to its worker threads, which costs more than the fill
    // of a card. Whole-pixel straight edges need no smoothing: they are filled
    // as plain rectangles, and only the four corners are smoothed shapes.
    if (corner <= 0 || 2 * corner > qMin(rect.width(), rect.height()) || !onWholePixels(painter, rect)) {
        // Also taken when the corner squares would overlap: a radius of 5 needs 10 pixels, so a
        // box 8 high is drawn as one shape.
        QPainterPath shape;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, color);
        return;
    }
    const QRect r = rect.toRect();
    QRegion straight(r);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. For a box from 0 with
    // width 20 and a corner of 5, the right-hand squares cover pixels 15 to 19.
    for (const QRect &square : {QRect(r.left(), r.top(), corner, corner),
                                QRect(r.right() - corner + 1, r.top(), corner, corner),
                                QRect(r.left(), r.bottom() - corner + 1, corner, corner),
                                QRect(r.right() - corner + 1, r.bottom() - corner + 1, corner, corner)})
        straight -= square;
    // Rounded inwards, so that a pixel only partly covered is still filled. Edges at 6.46 and
    // 101.54 leave out pixels 7 to 100.
    if (covered.isValid())
        straight -= QRegion(QRect(qCeil(covered.left()), qCeil(covered.top()),
                                  qFloor(covered.right()) - qCeil(covered.left()),
                                  qFloor(covered.bottom()) - qCeil(covered.top())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The rectangles of a region do not overlap, which matters for translucent colours: no pixel
    // is blended twice.
    for (const QRect &part : straight)
        painter.fillRect(part, color);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each corner: from the square's outer side to where the arc starts, the
    // arc, the other outer side, round the square's inner corner.
    const QRectF box = QRectF(r);
    // Taken from the QRectF, whose right and bottom are the true outer edges, one past the last
    // pixel of the QRect.
    const qreal L = box.left(), T = box.top(), R = box.right(), B = box.bottom(), k = corner, d = 2 * radius;
    // One corner piece: the path starts at `from`, follows the arc to `to` and comes back by way
    // of `inner`. Angles are in degrees, counter-clockwise from three o'clock, and each arc sweeps
    // 90.
    struct Corner {
        QPointF from, to, inner;
        QRectF arc;
        qreal startAngle;
    };
    const Corner pieces[] = {
        {{L + k, T}, {L, T + k}, {L + k, T + k}, {L, T, d, d}, 90},
        {{R, T + k}, {R - k, T}, {R - k, T + k}, {R - d, T, d, d}, 0},
        {{L, B - k}, {L + k, B}, {L + k, B - k}, {L, B - d, d, d}, 180},
        {{R - k, B}, {R, B - k}, {R - k, B - k}, {R - d, B - d, d, d}, 270},
    };
    for (const Corner &c : pieces) {
        QPainterPath path(c.from);
        // arcTo() first draws a line to the start of the arc. With a radius of 4.5 the corner
        // square is 5 wide, and that line and the next one fill the half pixel on either side.
        path.arcTo(c.arc, c.startAngle, 90);
        path.lineTo(c.to);
        path.lineTo(c.inner);
        path.closeSubpath();
        painter.fillPath(path, color);
    }
    painter.restore();
}

// Leaves the middle of the box bare, so the caller must paint an opaque box of the same radius on
// top afterwards.
void paintBoxShadows(QPainter &painter, const QRectF &box, qreal radius, const QList<BoxShadow> &shadows)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The box is painted over its shadows, opaque: what lies inside it is left
    // out, so a tall card blends a thin band instead of its whole area twice.
    const QRectF covered = innerRect(box, radius);
    for (const BoxShadow &s : shadows) {
        const QRectF base = box.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius,
                                                              s.spreadRadius);
        // Two layers stand in for the blur: the spread box at half strength and
        // the box grown by the blur radius at half strength, so the edge fades.
        const QColor half = withAlpha(s.color, 0.5);
        const qreal b = s.blurRadius;
        // Where both layers overlap they add up to almost the full strength: a shadow alpha of
        // 0.16 becomes 0.08 twice, which blends to 1 - 0.92 * 0.92, about 0.154. The outer band
        // has only the 0.08.
        fillRoundedRect(painter, base.adjusted(-b, -b, b, b), radius + s.spreadRadius + b, half, covered);
        fillRoundedRect(painter, base, radius + s.spreadRadius, half, covered);
    }
    painter.restore();
}

// The room a widget must leave on each side so that its shadows are not cut off. An offset moves
// reach from one side to the other: blur 1.5 with offset (0, 1) gives 2 left and right, 1 above
// and 3 below. An empty list gives zero margins.
QMargins boxShadowExtent(const QList<BoxShadow> &shadows)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const BoxShadow &s : shadows) {
        const qreal reach = s.spreadRadius + s.blurRadius;
        left = qMax(left, qCeil(reach - s.offset.x()));
        right = qMax(right, qCeil(reach + s.offset.x()));
        top = qMax(top, qCeil(reach - s.offset.y()));
        bottom = qMax(bottom, qCeil(reach + s.offset.y()));
    }
    return QMargins(left, top, right, bottom);
}

// ---------------------------------------------------------------- xTapArea

xTapArea::xTapArea(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(orShared(theme))
{
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(kLongTapMs);
    connect(&m_longTimer, &QTimer::timeout, this, [this] {
        if (m_pressed && m_onLongTap) {
            // Set before the action runs, so that the release ending this press does not count as
            // a tap as well.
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
    // The animation ends on 1, and paintTapArea() draws a splash for any value above 0, so the
    // value is put back here. A plain stop() does not emit `finished`, which suits the restarts
    // below.
    connect(m_splashAnim, &QVariantAnimation::finished, this, [this] {
        m_splash = 0;
        update();
    });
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

void xTapArea::setBackground(std::optional<QColor> color)
{
    m_background = color;
    update();
}

void xTapArea::setBorderColor(std::optional<QColor> color)
{
    m_border = color;
    update();
}

void xTapArea::setFeedbackColors(std::optional<QColor> hover, std::optional<QColor> splash)
{
    m_hoverColor = hover;
    m_splashColor = splash;
    update();
}

// Both action setters call this, so cursor and focus follow from whether there is anything to tap.
// Without an action the control drops out of the Tab order and also out of the arrow-key search,
// which looks for the same focus policy. With one it takes focus from the keyboard but not from a
// click.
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

// Painting and hit testing both use this box, so the visible shape and the area that reacts stay
// the same.
QRectF xTapArea::boxRect() const
{
    return QRectF(rect().marginsRemoved(m_margin));
}

// Paints from the bottom up: background, highlight, splash, border, focus ring. The painter comes
// back with smoothing on and, after a border, with that pen and no brush, so a subclass drawing
// more must set its own.
void xTapArea::paintTapArea(QPainter &p)
{
    const QRectF box = boxRect();
    if (box.isEmpty() || !m_theme)
        return;
    const ColorPalette &palette = m_theme->palette();
    p.setRenderHint(QPainter::Antialiasing);
    if (m_background)
        fillRoundedRect(p, box, m_radius, *m_background);
    if (interactive() && (m_hover || m_pressed || m_keyboardFocus))
        fillRoundedRect(p, box, m_radius, m_hoverColor.value_or(palette.hoverCard));
    if (m_splash > 0) {
        QPainterPath shape;
        shape.addRoundedRect(box, m_radius, m_radius);
        p.save();
        p.setClipPath(shape);
        // The distance to the furthest corner, so the full circle covers the whole box. In a box
        // of 100 by 40 pressed 20 from the left and 10 from the top, it is the hypotenuse of 80
        // and 30, about 85.4.
        const qreal reach = std::hypot(qMax(m_splashCenter.x() - box.left(), box.right() - m_splashCenter.x()),
                                       qMax(m_splashCenter.y() - box.top(), box.bottom() - m_splashCenter.y()));
        // Grows from a quarter of the reach to all of it, in that example from 21.4 to 85.4.
        const qreal r = reach * (0.25 + 0.75 * m_splash);
        QColor splash = m_splashColor.value_or(palette.link);
        // Fades slowly at first and then faster: 0.28 at the start, 0.21 halfway, 0 at the end.
        splash.setAlphaF(0.28 * (1.0 - m_splash * m_splash));
        p.setPen(Qt::NoPen);
        p.setBrush(splash);
        p.drawEllipse(m_splashCenter, r, r);
        p.restore();
    }
    if (m_border) {
        p.setPen(QPen(*m_border, 1));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its line, so half a pixel inwards keeps the 1-wide border inside the
        // box.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }
    if (interactive() && m_keyboardFocus)
        paintFocusRing(p, box, m_radius, palette);
}

void paintFocusRing(QPainter &p, const QRectF &box, qreal radius, const ColorPalette &palette)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette.accent, 2));
    p.setBrush(Qt::NoBrush);
    // One pixel in for the 2-wide pen, with the radius reduced by the same amount so that the ring
    // runs parallel to the box's corners. A radius below 1 becomes a square corner.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), qMax<qreal>(0, radius - 1), qMax<qreal>(0, radius - 1));
    p.restore();
}

void xTapArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTapArea(p);
}

void xTapArea::mousePressEvent(QMouseEvent *event)
{
    if (!interactive() || event->button() != Qt::LeftButton || !boxRect().contains(event->position())) {
        // An ignored press goes on to the parent, so a control without an action, or its
        // transparent margin, lets what lies around it react.
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longFired = false;
    m_splashCenter = event->position();
    // start() does nothing while the animation is running, so it is stopped first and a quick
    // second press splashes from the beginning.
    m_splashAnim->stop();
    m_splashAnim->start();
    if (m_onLongTap)
        m_longTimer.start();
    update();
}

void xTapArea::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && !boxRect().contains(event->position())) {
        // Leaving the box gives the press up for good: coming back with the button still down does
        // not restore it, and the release then does nothing.
        m_pressed = false;
        m_longTimer.stop();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void xTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // The state is read and cleared before the tap fires, because the action may delete this
    // widget and no member may be touched after it.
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
        // Also the last step here, for the same reason as with the mouse.
        fireTap();
        return;
    }
    // When no control lies that way, the key falls through to QWidget, which leaves it to the
    // parents.
    if (event->modifiers() == Qt::NoModifier && moveFocusByArrow(key))
        return;
    QWidget::keyPressEvent(event);
}

// Returns true only if the focus has moved. Other keys, and a direction with nothing in it, give
// false so that the caller passes the event on.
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
    // Going up from the parent finds the innermost scroll area, so nested pages keep the focus in
    // their own part.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if ((scroller = qobject_cast<QScrollArea *>(w)))
            break;
    }
    QWidget *scope = scroller && scroller->widget() ? scroller->widget() : window();
    // Centres are compared in the coordinates of the common scope, since the controls may sit in
    // different parents.
    const QPoint from = mapTo(scope, rect().center());
    xTapArea *best = nullptr;
    qint64 bestScore = 0;
    const auto candidates = scope->findChildren<xTapArea *>();
    for (xTapArea *other : candidates) {
        // A control scrolled out of view still counts as visible in Qt, so it remains a candidate
        // and is scrolled into view below.
        if (other == this || !other->isVisible() || !other->isEnabled() || !(other->focusPolicy() & Qt::TabFocus))
            continue;
        const QPoint to = other->mapTo(scope, other->rect().center());
        // `along` is the distance in the direction of the key, `across` the distance sideways. For
        // the right arrow, a control 120 right and 30 down scores 120 + 2 * 30 = 180 and loses to
        // one 150 straight to the right. Anything level or behind is skipped.
        const int along = (to - from).x() * step.x() + (to - from).y() * step.y();
        const int across = std::abs((to - from).x() * step.y()) + std::abs((to - from).y() * step.x());
        if (along <= 0)
            continue;
        // Straight ahead beats diagonal.
        const qint64 score = qint64(along) + 2 * qint64(across);
        // On equal scores the control found first stays.
        if (!best || score < bestScore) {
            best = other;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    // The Tab reason is what makes focusInEvent() mark the focus as a keyboard one; with another
    // reason the ring would not show.
    best->setFocus(Qt::TabFocusReason);
    if (scroller)
        scroller->ensureWidgetVisible(best, 0, 40);
    return true;
}

void xTapArea::fireTap()
{
    // The action may close the screen holding this widget.
    QPointer<xTapArea> self(this);
    // A slot may already delete this widget, so the guard is checked before m_onTap is read.
    Q_EMIT tapped();
    if (!self || !m_onTap)
        return;
    // Run from a copy: the action may destroy this widget, or set a new action, while it is still
    // running.
    const auto action = m_onTap;
    action();
}

void xTapArea::fireLongTap()
{
    // Guarded as in fireTap(): the slots or the action may take the widget away.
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
    // An unfinished press goes too, so the hold timer cannot fire once the pointer has left.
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

// ---------------------------------------------------------------- xTile

xTile::xTile(ThemeProvider *theme, QWidget *title, const TileOptions &options, QWidget *parent)
    : xTapArea(theme, parent)
{
    setRadius(options.borderRadius);
    setOnTap(options.onTap);
    setOnLongTap(options.onLongTap);
    auto *row = new QHBoxLayout(this);
    // A given padding replaces the default on all four sides, not just the ones that differ.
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
    // The text takes the width left over by the leading and trailing widgets, which keep their own
    // size.
    row->addLayout(column, 1);
    if (options.trailing)
        row->addWidget(options.trailing, 0, Qt::AlignVCenter);
    // Only a lower limit: taller content still makes the row grow.
    setMinimumHeight(options.subtitle ? 64 : 48);
}

// ---------------------------------------------------------------- xCardTile

namespace {
// Used for the layout and for the painted card alike, so the two stay aligned; it must not fall
// below the reach of cardShadow(), 2.5 pixels at the bottom.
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
    , m_theme(orShared(theme))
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
    // Passes on the theme resolved above, so that card and row follow the same one.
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
    const QRectF card = QRectF(rect()).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    // The shadow leaves out the middle of the card, so the card has to come after it and in an
    // opaque colour.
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
    auto *layout = new QVBoxLayout(this);
    // Margin and padding are summed because the layout knows nothing of the base's margin.
    layout->setContentsMargins(options.margin + options.padding);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
}

// ---------------------------------------------------------------- xIcon

xIcon::xIcon(ThemeProvider *theme, char32_t codePoint, int size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_theme(orShared(theme))
    , m_codePoint(codePoint)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(size, size);
    // Presses go through to the button around the icon, which would otherwise miss those in its
    // middle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void xIcon::setColor(std::optional<QColor> color)
{
    m_color = color;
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
    // A glyph the icon font lacks is not borrowed from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    p.setFont(f);
    p.setPen(m_color.value_or(m_theme ? m_theme->palette().text : QColor(Qt::black)));
    if (!qFuzzyIsNull(m_angle)) {
        // Turns about the centre: the last translation applies to the glyph first, bringing the
        // widget's centre to the origin, then comes the rotation, then the way back.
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
    // 8 pixels of margin on each side: an icon of 24 makes a button of 40, and half of that as
    // radius makes it a circle.
    const int side = iconSize + 16;
    setFixedSize(side, side);
    setRadius(side / 2.0);
    setOnTap(std::move(onTap));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    ThemeProvider *t = xTapArea::theme();
    m_icon = new xIcon(t, codePoint, iconSize, color ? color : std::optional<QColor>(t->palette().accent), this);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    if (!color) {
        // The default accent is handed to the icon as a fixed colour, so it has to be set again
        // when the theme changes. A colour given by the caller stays. With the icon as context,
        // the connection ends with it.
        connect(t, &ThemeProvider::changed, m_icon, [icon = m_icon, t] { icon->setColor(t->palette().accent); });
    }
}

// ---------------------------------------------------------------- xFloatingButton

xFloatingButton::xFloatingButton(ThemeProvider *theme, char32_t codePoint, std::function<void()> onTap,
                                 int diameter, int iconSize, QWidget *parent)
    : xTapArea(theme, parent)
    , m_diameter(diameter)
{
    // The widget is larger than the disc to hold the shadow. With a shadow extent of 2, 1, 2, 3
    // (left, top, right, bottom) the room is 3, 2, 3, 4, so a disc of 56 gives a widget of 62 by
    // 62. The margin set below confines taps to the disc's square. The size is worked out once,
    // from the palette at this moment.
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

// Replaces the base's painting altogether, so its background, border and splash do not appear on
// this button.
void xFloatingButton::paintEvent(QPaintEvent *)
{
    ThemeProvider *t = theme();
    if (!t)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &palette = t->palette();
    const QRectF disc = boxRect();
    paintBoxShadows(p, disc, m_diameter / 2.0, palette.boxShadowCard);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accent);
    p.drawEllipse(disc);
    // The hover colour is blended over the disc so the icon stays readable.
    if (isHovered() || isPressed() || hasKeyboardFocus()) {
        // Pressed wins over hover and focus, and is the stronger of the two.
        p.setBrush(withAlpha(palette.hoverCard, isPressed() ? 0.45 : 0.3));
        p.drawEllipse(disc);
    }
    if (hasKeyboardFocus())
        paintFocusRing(p, disc.adjusted(-3, -3, 3, 3), m_diameter / 2.0 + 3, palette);
}

// ---------------------------------------------------------------- xSpinner

xSpinner::xSpinner(QColor arc, std::optional<QColor> track, qreal strokeWidth, QWidget *parent)
    : QWidget(parent)
    , m_arc(arc)
    , m_track(track)
    , m_stroke(strokeWidth)
{
    setFixedSize(36, 36);
    m_anim = new QVariantAnimation(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(1333);
    // -1 repeats without end; only hideEvent() stops it.
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void xSpinner::setColors(QColor arc, std::optional<QColor> track)
{
    m_arc = arc;
    m_track = track;
    update();
}

bool xSpinner::isSpinning() const
{
    return m_anim->state() == QAbstractAnimation::Running;
}

void xSpinner::showEvent(QShowEvent *event)
{
    // The animation runs only while the spinner is shown, so a hidden one asks for no repaints.
    m_anim->start();
    QWidget::showEvent(event);
}

void xSpinner::hideEvent(QHideEvent *event)
{
    m_anim->stop();
    QWidget::hideEvent(event);
}

void xSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the stroke lies outside the ring's line, so the inset keeps it within the widget: a
    // stroke of 4 gives an inset of 4 and a ring of 28.
    const qreal inset = m_stroke / 2.0 + 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_track) {
        p.setPen(QPen(*m_track, m_stroke));
        p.drawEllipse(ring);
    }
    // The arc turns and breathes: its length swings between a short and a long sweep.
    const qreal t = m_anim->currentValue().toReal();
    // The cosine moves the length smoothly from 25 degrees at t = 0 to 270 at t = 0.5 and back to
    // 25 at t = 1.
    const qreal span = 25 + 245 * (0.5 - 0.5 * qCos(2 * M_PI * t));
    const qreal start = 90 - 540 * t;
    QPen pen(m_arc, m_stroke);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // drawArc() counts in sixteenths of a degree, and a negative span runs clockwise: 25 degrees
    // become -400.
    p.drawArc(ring, qRound(start * 16), qRound(-span * 16));
}

// ---------------------------------------------------------------- xFeather

xFeather::xFeather(QColor color, int size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(size, size);
}

void xFeather::setColor(QColor color)
{
    m_color = color;
    update();
}

void xFeather::paintEvent(QPaintEvent *)
{
    // Every card shows the same feather: it is drawn and tinted once per size,
    // pixel ratio and colour, not parsed again for each card on each paint.
    const qreal dpr = devicePixelRatioF();
    // Holds everything the picture depends on, so a new colour or a move to a screen with another
    // pixel ratio leads to a new entry rather than a stale one.
    const QString key = QStringLiteral("feather:%1:%2:%3").arg(m_size).arg(dpr).arg(m_color.rgba(), 0, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // Drawn in device pixels to stay sharp: a size of 24 at a ratio of 1.5 makes an image of
        // 36 by 36.
        const QSize pixels = (QSizeF(m_size, m_size) * dpr).toSize();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is moved into the pixmap.
            QPainter draw(&image);
            QSvgRenderer(QStringLiteral(":/images/feather.svg")).render(&draw, QRectF(QPointF(0, 0), pixels));
            // SourceIn keeps the transparency of what is drawn and replaces its colour, so the
            // fill tints only the feather.
            draw.setCompositionMode(QPainter::CompositionMode_SourceIn);
            draw.fillRect(image.rect(), m_color);
        }
        pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle is in the pixmap's own pixels, so the whole picture is mapped onto the
    // widget whatever the ratio.
    p.drawPixmap(QRectF(rect()), pixmap, QRectF(pixmap.rect()));
}
