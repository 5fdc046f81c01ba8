/*
 * Paints an arc that circles over an optional ring, driven by an endlessly looping animation from
 * 0 to 1. Each new value only asks for a repaint, and painting derives the arc from the
 * animation's current value. Showing the widget starts the loop and hiding it stops it, so a
 * hidden spinner causes no repaints.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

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
    // Half the stroke keeps the line inside the widget and 2 more leave a gap: a stroke of 4
    // insets by 4, for a ring 28 across.
    const qreal inset = m_stroke / 2.0 + 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_track) {
        p.setPen(QPen(*m_track, m_stroke));
        p.drawEllipse(ring);
    }
    // The arc turns and breathes: its length swings between a short and a long sweep.
    const qreal t = m_anim->currentValue().toReal();
    // In degrees: 25 at t = 0, 147.5 at a quarter, 270 at the half and back to 25 at the end, so
    // the length does not jump when the loop restarts.
    const qreal span = 25 + 245 * (0.5 - 0.5 * qCos(2 * M_PI * t));
    const qreal start = 90 - 540 * t;
    QPen pen(m_arc, m_stroke);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawArc(ring, qRound(start * 16), qRound(-span * 16));
}
