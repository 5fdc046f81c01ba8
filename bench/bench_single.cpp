// How long the reading screen takes from the push of a post to its first
// painted frame and to its whole body (offscreen), for long bodies and hostile
// ones, and how long a scroll step of a long post takes to paint. Prints
// medians and the longest event-loop stall.
//
//   ninja -C build bench_single && QT_QPA_PLATFORM=offscreen ./build/bench/bench_single [runs] [only]
//
// `only` limits the run to the posts ("posts"), the scroll steps ("scroll") or
// the hostile bodies whose name holds it (e.g. "<ar>").

#include "bench-common.h"
#include "bench-window.h"

#include "catalogue/lookups.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/router.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Notes when the first paint of the pushed screen has finished.
class PaintWatch : public QObject {
public:
    QElapsedTimer *clock = nullptr;
    double pushedMs = -1;
    double firstPaintMs = -1;
    double frameDoneMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && firstPaintMs < 0 && qobject_cast<PageSingle *>(watched)) {
            firstPaintMs = clock->nsecsElapsed() / 1e6;
            // The rest of this repaint pass runs before the queued call.
            QTimer::singleShot(0, this, [this] { frameDoneMs = clock->nsecsElapsed() / 1e6; });
        }
        return false;
    }
};

struct Figures {
    QList<double> built;
    QList<double> painted;
    QList<double> whole;
    QList<double> stall; // the longest the event loop did not turn
};

// Notes the longest gap between turns of the event loop.
class StallWatch : public QObject {
public:
    explicit StallWatch()
    {
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            longest = std::max(longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double longest = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
};

Figures measure(Navigator *nav, const Post &post, int runs)
{
    Figures out;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        PaintWatch watch;
        watch.clock = &clock;
        qApp->installEventFilter(&watch);
        StallWatch stalls;
        clock.start();
        xRoute::single(nav, post);
        watch.pushedMs = clock.nsecsElapsed() / 1e6;
        QElapsedTimer limit;
        limit.start();
        while (watch.frameDoneMs < 0 && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(&watch);
        // Then the rest of the body, a piece per turn of the event loop.
        auto *column = nav->currentWidget()->findChild<PostContentColumn *>();
        while (column && !column->isComplete() && limit.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(); // its last layout and paint
        const double wholeMs = clock.nsecsElapsed() / 1e6;
        if (i >= 2) { // the first two warm the font and text caches
            out.built << watch.pushedMs;
            out.painted << watch.frameDoneMs;
            out.whole << wholeMs;
            out.stall << stalls.longest;
        }
        nav->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return out;
}

// Scrolls the whole body of `post` down a wheel step at a time, each step
// painted synchronously (the whole viewport, the worst case): the frame time
// a reader scrolling the post sees. Returns the paint times in ms.
QList<double> scrollSteps(Navigator *nav, const Post &post)
{
    xRoute::single(nav, post);
    QElapsedTimer limit;
    limit.start();
    PageSingle *page = nullptr;
    PostContentColumn *column = nullptr;
    while (limit.elapsed() < 20000) {
        page = qobject_cast<PageSingle *>(nav->currentWidget());
        column = page ? page->findChild<PostContentColumn *>() : nullptr;
        if (column && column->isComplete() && page->isPlaceRestored())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    QList<double> times;
    if (!page)
        return times;
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    QWidget *viewport = page->scrollArea()->viewport();
    const int step = bar->singleStep() * QApplication::wheelScrollLines();
    bar->setValue(0);
    QCoreApplication::processEvents();
    while (bar->value() < bar->maximum()) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(bar->value() + step);
        viewport->repaint();
        times << clock.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
    }
    nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 25;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto wanted = [&only](const QString &part) { return only.isEmpty() || part.contains(only); };

    const BenchWorld world;
    BenchWindow window;
    Navigator *nav = window.navigator();

    const auto bodyBytes = [](const Post &p) { return p.postContent.toUtf8().size(); };
    std::printf("load average %.2f\n", [] {
        double load[1] = {0};
        return getloadavg(load, 1) == 1 ? load[0] : 0.0;
    }());
    const qint64 longest = longestBodyId(VELO_ASSET_DB);
    if (wanted(QStringLiteral("scroll"))) {
        const std::optional<Post> post = await(Methods::getSingleByID(longest));
        if (post) {
            const QList<double> steps = scrollSteps(nav, *post);
            std::printf("scroll of post %lld, a wheel step at a time, whole viewport painted: %lld steps, "
                        "median %.2f ms, worst %.2f ms (a 60 Hz frame is 16.7 ms)\n\n",
                        static_cast<long long>(longest), static_cast<long long>(steps.size()), median(steps),
                        steps.isEmpty() ? 0.0 : *std::max_element(steps.begin(), steps.end()));
        }
    }
    if (wanted(QStringLiteral("posts")))
        std::printf("push of /single to its first finished frame, offscreen, %d runs each, window 1280x900\n", runs);
    QList<qint64> ids{5805, 804, 4485};
    if (!ids.contains(longest))
        ids << longest;
    if (!wanted(QStringLiteral("posts")))
        ids.clear();
    else
        std::printf("%-8s %-10s %10s %14s %14s %14s %14s\n", "post", "type", "body KB", "built (ms)",
                    "painted (ms)", "whole (ms)", "longest stall");
    for (const qint64 id : ids) {
        const std::optional<Post> post = [id] {
            auto task = Methods::getSingleByID(id);
            return await(std::move(task));
        }();
        if (!post)
            continue;
        const Figures f = measure(nav, *post, runs);
        std::printf("%-8lld %-10s %10.1f %14.2f %14.2f %14.2f %14.2f%s\n", static_cast<long long>(id),
                    qPrintable(post->postType), bodyBytes(*post) / 1024.0, median(f.built), median(f.painted),
                    median(f.whole), median(f.stall),
                    id == longest ? "   <- longest body of the asset" : "");
    }

    // Hostile bodies: how long the body splitter takes, and the open of the post.
    const QList<std::pair<const char *, QString>> hostile = {
        {"'<ar>x' * 10000", QStringLiteral("<ar>x").repeated(10000)},
        {"'<p>text</p>' + '<ar>x' * 20000", QStringLiteral("<p>text</p>") + QStringLiteral("<ar>x").repeated(20000)},
        {"'<b>' * 20000 + 'x<sep/>' * 2000", QStringLiteral("<b>").repeated(20000) + QStringLiteral("x<sep/>").repeated(2000)},
        {"100,000 letters, no space", QStringLiteral("<p>") + QString(100000, QLatin1Char('a')) + QStringLiteral("</p>")},
        {"1,000,000 letters, no space", QStringLiteral("<p>") + QString(1000000, QLatin1Char('a')) + QStringLiteral("</p>")},
        {"table of 3,000 rows",
         QStringLiteral("<table border=1>")
             + QStringLiteral("<tr><td>সারি</td><td>এক দুই তিন</td><td>1234</td></tr>").repeated(3000)
             + QStringLiteral("</table>")},
    };
    const int hostileRuns = std::max(1, runs / 5);
    std::printf("\nhostile bodies, %d runs each\n%-34s %9s %11s %11s %12s %11s %14s\n", hostileRuns, "body", "KB",
                "split (ms)", "built (ms)", "painted (ms)", "whole (ms)", "longest stall");
    Post base = *[] {
        auto task = Methods::getSingleByID(5805);
        return await(std::move(task));
    }();
    for (const auto &[name, body] : hostile) {
        if (!only.isEmpty() && !QString::fromUtf8(name).contains(only))
            continue;
        QList<double> split;
        for (int i = 0; i < hostileRuns; ++i) {
            QElapsedTimer clock;
            clock.start();
            const auto segments = splitPostContent(body);
            split << clock.nsecsElapsed() / 1e6;
        }
        Post post = base;
        post.postContent = body;
        const Figures f = measure(nav, post, hostileRuns);
        std::printf("%-34s %9.1f %11.2f %11.2f %12.2f %11.2f %14.2f\n", name, body.toUtf8().size() / 1024.0,
                    median(split), median(f.built), median(f.painted), median(f.whole), median(f.stall));
        std::fflush(stdout);
    }
    std::printf("(built: the push returned with the screen in place; painted: its first frame finished;\n"
                " whole: every piece of the body in place, laid out and painted; longest stall: the longest\n"
                " time the event loop did not turn between the push and the whole body)\n");
    return 0;
}
