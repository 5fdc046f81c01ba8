#include "shell/after-paint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {
// Sees the paints of the whole application until the first one, then hands
// `run` to the event loop: a frame is painted in one go, so it runs after it.
class PaintWatch : public QObject {
public:
    PaintWatch(QObject *context, std::function<void()> run, int fallbackMs)
        : QObject(qApp)
        , m_context(context)
        , m_run(std::move(run))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            fire();
        return QObject::eventFilter(watched, event);
    }

private:
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        qApp->removeEventFilter(this);
        if (m_context)
            QTimer::singleShot(0, m_context.data(), std::move(m_run));
        deleteLater();
    }

    QPointer<QObject> m_context;
    std::function<void()> m_run;
    bool m_fired = false;
};
} // namespace

void xUI::afterNextPaint(QObject *context, std::function<void()> run, int fallbackMs)
{
    if (!context || !qApp)
        return;
    new PaintWatch(context, std::move(run), fallbackMs);
}

void xUI::settleLayouts()
{
    // A layout that changes size asks its parent's layout again; a few rounds
    // reach the top of any screen.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
