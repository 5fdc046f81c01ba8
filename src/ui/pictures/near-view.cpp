#include "pictures/near-view.h"

#include <QAbstractScrollArea>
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

void NearView::watch(const QObject *who, QWidget *anchor, std::function<void(bool)> tell)
{
    const auto it = std::find_if(m_watched.begin(), m_watched.end(), [who](const Watched &w) { return w.who == who; });
    if (it == m_watched.end())
        m_watched.push_back({who, anchor, std::move(tell)});
    m_sweep.start();
}

void NearView::forget(const QObject *who)
{
    std::erase_if(m_watched, [who](const Watched &w) { return w.who == who; });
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
    // A copy: one told may ask for its picture, which never changes this list, and
    // one deleted meanwhile has already taken itself out.
    const std::vector<Watched> watched = m_watched;
    for (const Watched &w : watched) {
        if (!w.anchor || !viewport->isAncestorOf(w.anchor))
            continue;
        const QRect at(w.anchor->mapTo(viewport, QPoint(0, 0)), w.anchor->size());
        // A box not laid out yet has no place to judge by.
        if (at.isEmpty())
            continue;
        if (at.intersects(nearRect))
            w.tell(true);
        else if (!at.intersects(farRect))
            w.tell(false);
    }
}
