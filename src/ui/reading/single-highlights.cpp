// The reading screen's keys for highlights, and the jump to one from the
// notes screen.

#include "reading/page-single.h"

#include "base/notifier.h"
#include "highlights/highlight-provider.h"
#include "reading/highlight-layer.h"
#include "reading/post-content.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

void PageSingle::addHighlightKeys()
{
    const auto addKey = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), [this] {
        if (m_highlightLayer && !m_highlightLayer->highlightSelection())
            Notify::toast(QCoreApplication::translate("SingleHighlights", "আগে লেখার কিছু অংশ বেছে নিন"));
    });
    // The keyboard's way to the bar of a selection or a highlight.
    for (const QKeySequence &keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        addKey(keys, [this] {
            if (m_highlightLayer)
                m_highlightLayer->openBar();
        });
}

void PageSingle::showHighlightOnOpen(qint64 id)
{
    if (id <= 0)
        return;
    m_revealHighlight = id;
    if (m_content && m_content->isComplete())
        QTimer::singleShot(0, this, &PageSingle::revealHighlight);
    // Drawn only once placed in this version of the post: tried again then.
    if (m_highlightLayer)
        connect(m_highlightLayer, &HighlightLayer::drawn, this, [this] {
            if (m_revealHighlight && m_content && m_content->isComplete())
                QTimer::singleShot(0, this, &PageSingle::revealHighlight);
        });
}

void PageSingle::revealHighlight()
{
    const qint64 id = m_revealHighlight;
    if (!id || !m_highlightLayer || !m_body)
        return;
    // Measured where the next frame paints it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_body->layout()->activate();
    const QRect rect = m_highlightLayer->rectOf(id, m_body);
    if (rect.isEmpty())
        return; // not drawn (yet): a detached one stays at the top
    m_revealHighlight = 0;
    const auto show = [this, id] {
        if (!m_highlightLayer || !m_body)
            return;
        const QRect r = m_highlightLayer->rectOf(id, m_body);
        if (r.isEmpty())
            return;
        m_scrolling = true;
        m_scroll->ensureVisible(r.center().x(), r.center().y(), 0, m_scroll->viewport()->height() / 3);
        m_scrolling = false;
    };
    show();
    m_highlightLayer->flash(id);
    holdFor(show);
}
