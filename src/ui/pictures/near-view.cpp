#include "pictures/near-view.h"

#include "pictures/network-image.h"

#include <QAbstractScrollArea>
#include <QPixmapCache>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

NearView *NearView::of(QWidget *anchor)
{
    for (QWidget *w = anchor ? anchor->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        if (!area || !area->viewport()->isAncestorOf(anchor))
            continue;
        if (auto *existing = area->findChild<NearView *>(QString(), Qt::FindDirectChildrenOnly))
            return existing;
        return new NearView(area);
    }
    return nullptr;
}

NearView::NearView(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
{
    // One sweep after a burst of scrolling and layout, once the pieces are in place.
    m_sweep.setSingleShot(true);
    m_sweep.setInterval(0);
    connect(&m_sweep, &QTimer::timeout, this, &NearView::sweep);
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, &m_sweep, qOverload<>(&QTimer::start));
        connect(bar, &QScrollBar::rangeChanged, &m_sweep, qOverload<>(&QTimer::start));
    }
    area->viewport()->installEventFilter(this);
}

void NearView::watch(NetworkImage *image, QWidget *anchor)
{
    const auto it = std::find_if(m_watched.begin(), m_watched.end(), [image](const Watched &w) { return w.image == image; });
    if (it == m_watched.end())
        m_watched.push_back({image, anchor});
    m_sweep.start();
}

void NearView::forget(NetworkImage *image)
{
    std::erase_if(m_watched, [image](const Watched &w) { return w.image == image; });
}

bool NearView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        m_sweep.start();
    return QObject::eventFilter(watched, event);
}

void NearView::sweep()
{
    QWidget *viewport = m_area->viewport();
    const QRect view = viewport->rect();
    const int h = std::max(view.height(), 1);
    const QRect nearRect = view.adjusted(0, -kNearViews * h, 0, kNearViews * h);
    const QRect farRect = view.adjusted(0, -kFarViews * h, 0, kFarViews * h);
    // A copy: an image told may ask for its picture, which never changes this list,
    // but a widget deleted meanwhile has already taken itself out.
    const std::vector<Watched> watched = m_watched;
    for (const Watched &w : watched) {
        if (!w.anchor || !viewport->isAncestorOf(w.anchor))
            continue;
        const QRect at(w.anchor->mapTo(viewport, QPoint(0, 0)), w.anchor->size());
        // A box not laid out yet has no place to judge by.
        if (at.isEmpty())
            continue;
        if (at.intersects(nearRect))
            w.image->nearView(true);
        else if (!at.intersects(farRect))
            w.image->nearView(false);
    }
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
            m_nearView->watch(this, m_anchor);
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
