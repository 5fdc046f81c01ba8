#include "pictures/network-image.h"

#include "pictures/near-view.h"

#include <QEvent>
#include <QPixmapCache>

// How a picture of a long page holds its decoded picture only while near the view.

namespace {
int g_held = 0; // pictures held decoded by widgets
}

void NetworkImage::decodeNearViewOf(QWidget *anchor)
{
    if (!anchor || m_anchor == anchor)
        return;
    m_anchor = anchor;
    anchor->installEventFilter(this);
    if (anchor->isVisible())
        QMetaObject::invokeMethod(this, [this] {
            if (m_anchor && m_anchor->isVisible() && !m_nearView)
                eventFilter(m_anchor, nullptr);
        }, Qt::QueuedConnection);
}

bool NetworkImage::eventFilter(QObject *watched, QEvent *event)
{
    // Once the box is shown it has a scroll area to be near, or none (then it is shown
    // whole, as a picture on its own is).
    if (watched == m_anchor && (!event || event->type() == QEvent::Show) && !m_nearView) {
        m_nearView = NearView::of(m_anchor);
        if (m_nearView)
            m_nearView->watch(this, m_anchor, [this](bool near) { nearView(near); });
        else
            nearView(true);
    }
    return event ? QWidget::eventFilter(watched, event) : false;
}

void NetworkImage::nearView(bool near)
{
    m_near = near;
    if (!near) {
        if (!m_pixmap.isNull()) {
            hold({});
            update();
        }
        return;
    }
    if (m_state == State::Loading && !m_requested) {
        request();
    } else if (m_state == State::Loaded && m_pixmap.isNull()) {
        if (QPixmap cached; QPixmapCache::find(m_key, &cached)) {
            hold(cached);
            update();
        } else {
            request();
        }
    }
}

int NetworkImage::decodedHeld()
{
    return g_held;
}

void NetworkImage::hold(const QPixmap &pixmap)
{
    g_held += int(!pixmap.isNull()) - int(!m_pixmap.isNull());
    m_pixmap = pixmap;
    if (!m_natural.isValid() && !pixmap.isNull())
        m_natural = pixmap.deviceIndependentSize().toSize();
}
