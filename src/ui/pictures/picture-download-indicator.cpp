/*
 * Turns the keeper's progress into a ring, its texts and its visibility. Each change the keeper
 * signals runs follow(), which stores the fraction and the alert flag and asks for a repaint;
 * paintEvent() then draws from those two fields and the theme, without asking the keeper.
 */
#include "pictures/picture-download-indicator.h"

#include "base/bengali-digits.h"
#include "pictures/picture-keeper.h"
#include "shell/router.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"

#include <QPainter>

PictureDownloadIndicator::PictureDownloadIndicator(ThemeProvider *theme, PictureKeeper *keeper, QWidget *parent)
    : xTapArea(theme, parent)
    , m_keeper(keeper)
{
    setObjectName(QStringLiteral("pictureDownloadIndicator"));
    setRadius(20);
    setFixedSize(sizeHint());
    setOnTap([this] { xRoute::pushNamed(this, QStringLiteral("/offline-pictures")); });
    if (m_keeper)
        connect(m_keeper, &PictureKeeper::changed, this, &PictureDownloadIndicator::follow);
    // The signal tells only of later changes, so the present state is read once here.
    follow();
}

void PictureDownloadIndicator::follow()
{
    // Null when no keeper was given or once it has been destroyed.
    if (!m_keeper) {
        hide();
        return;
    }
    const PictureKeeper::Progress p = m_keeper->progress();
    const bool shown = p.active() || p.state == PictureKeeper::State::Stopped;
    // The cast keeps the division from truncating: 3 of 12 gives 0.25, not 0.
    m_fraction = p.total > 0 ? double(p.done) / p.total : 0;
    m_alert = p.state == PictureKeeper::State::Stopped;
    // The keeper's message says why, never "stopped" again.
    const QString name = m_alert ? tr("অফলাইন ছবি নামানো থেমেছে: %1").arg(p.message)
        : p.state == PictureKeeper::State::Waiting && !p.message.isEmpty()
        ? tr("অফলাইন ছবি: %1").arg(p.message)
        : tr("অফলাইন ছবি: %1টির মধ্যে %2টি রাখা").arg(t_num(p.total), t_num(p.done));
    setAccessibleName(name);
    setToolTip(name);
    setVisible(shown);
    update();
}

void PictureDownloadIndicator::paintEvent(QPaintEvent *event)
{
    xTapArea::paintEvent(event);
    if (!theme())
        return;
    const ColorPalette &palette = theme()->palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(10, 10, -10, -10);
    QColor track = palette.text;
    track.setAlphaF(0.2);
    p.setPen(QPen(track, 3));
    p.drawEllipse(ring);
    p.setPen(QPen(m_alert ? QColor(0xD3, 0x2F, 0x2F) : palette.accent, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: 90 * 16
    // starts at the top and the minus runs clockwise, so 0.25 spans -1440. An alert closes the
    // ring whatever the fraction.
    p.drawArc(ring, 90 * 16, -int(std::lround(360 * 16 * (m_alert ? 1.0 : m_fraction))));
    // An arrow down in the middle.
    p.setPen(QPen(palette.text, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = ring.center();
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 4));
    p.drawLine(c + QPointF(-3.5, 1), c + QPointF(0, 4.5));
    p.drawLine(c + QPointF(3.5, 1), c + QPointF(0, 4.5));
}
