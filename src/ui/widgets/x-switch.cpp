/*
 * Paints and animates an on/off switch on top of a checkable QAbstractButton. The checked state is
 * the value, while m_position, from 0 (off) to 1 (on), is what gets drawn: it sets both the
 * thumb's place and the colour blend. A toggle starts a slide that moves m_position and repaints
 * at each step, whereas setValue jumps there without a signal. Hover and focus handlers only keep
 * flags for the painting.
 */
#include "widgets/x-switch.h"

#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kWidth = 46;
constexpr int kHeight = 28;
constexpr qreal kTrackHeight = 14;
constexpr qreal kThumb = 20;
constexpr int kSlideMs = 120;

// Blends each channel linearly, alpha included: t = 0 gives a and t = 1 gives b.
QColor mixed(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
} // namespace

xSwitch::xSwitch(ThemeProvider *theme, bool on, QWidget *parent)
    : QAbstractButton(parent)
    , m_theme(theme)
    , m_position(on ? 1.0 : 0.0)
{
    setCheckable(true);
    // Set before toggled is connected below, so a switch created on doesn't slide into place.
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool value) {
        // Starts from the drawn position, not from the opposite end, so a toggle in mid-slide
        // turns back without a jump.
        m_slide->stop();
        m_slide->setStartValue(m_position);
        m_slide->setEndValue(value ? 1.0 : 0.0);
        m_slide->start();
    });
    if (m_theme)
        connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

QSize xSwitch::sizeHint() const
{
    return {kWidth, kHeight};
}

void xSwitch::setValue(bool on)
{
    // With signals blocked the toggled handler doesn't run, so the position is set by hand here.
    // The slide is stopped first, or its next step would overwrite that position.
    const QSignalBlocker quiet(this);
    setChecked(on);
    m_slide->stop();
    m_position = on ? 1.0 : 0.0;
    update();
}

bool xSwitch::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void xSwitch::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    const ColorPalette &palette = m_theme->palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const qreal t = m_position;
    // At the 46 by 28 size hint the track runs from x = 8 to 38 and from y = 7 to 21.
    const QRectF track(kThumb / 2 - 2, (height() - kTrackHeight) / 2, width() - kThumb + 4, kTrackHeight);
    QColor onTrack = palette.accent;
    onTrack.setAlphaF(0.5);
    p.setBrush(mixed(palette.border, onTrack, t));
    p.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);

    // The thumb's centre keeps its radius plus 1 from either side: at width 46 it travels from 11
    // to 35, and t = 0.5 puts it at 23.
    const qreal left = 1 + kThumb / 2;
    const qreal right = width() - 1 - kThumb / 2;
    const QPointF centre(left + (right - left) * t, height() / 2.0);
    // A halo shows hover and keyboard focus.
    if (m_hover || m_keyboardFocus || isDown()) {
        QColor halo = t > 0.5 ? palette.accent : palette.text;
        halo.setAlphaF(m_keyboardFocus ? 0.28 : 0.14);
        p.setBrush(halo);
        p.drawEllipse(centre, kThumb / 2 + 4, kThumb / 2 + 4);
    }
    if (m_keyboardFocus)
        paintFocusRing(p, QRectF(rect()), height() / 2.0, palette);
    // The off thumb is a light grey in every theme, as switches usually are.
    const QColor offThumb = mixed(QColor(0xFA, 0xFA, 0xFA), palette.text, 0.08);
    QColor shadow = palette.shadow2;
    shadow.setAlphaF(0.25);
    p.setBrush(shadow);
    // Drawn 1 lower and before the thumb, which covers all but its bottom rim.
    p.drawEllipse(centre + QPointF(0, 1), kThumb / 2, kThumb / 2);
    p.setBrush(mixed(offThumb, palette.accent, t));
    p.drawEllipse(centre, kThumb / 2, kThumb / 2);
}

void xSwitch::keyPressEvent(QKeyEvent *event)
{
    // Handled here so that Enter toggles too; click() goes through the normal toggle and thus the
    // slide. Other keys, Space among them, are left to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void xSwitch::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void xSwitch::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void xSwitch::focusInEvent(QFocusEvent *event)
{
    // Only focus gained by Tab or Shift+Tab counts, so a mouse click doesn't bring up the ring.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void xSwitch::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    update();
    QAbstractButton::focusOutEvent(event);
}
