// Finding writing on the full content, offscreen:
//  1. the search screen while a four-letter Bengali term is typed a letter at a
//     time, 80 ms apart: from the last key to the result cards painted (this
//     includes the 200 ms the screen waits after the last change), from the
//     moment that wait ends (the query starts) to the cards painted, and to the
//     count line painted; side by side with the screen given page and count
//     in one answer;
//  2. the writer list from its push to its cards painted.
// Prints medians and the ratio to each goal.
//
//   ninja -C build bench_finding && QT_QPA_PLATFORM=offscreen ./build/bench/bench_finding [--asset PATH] [runs]

#include "bench-common.h"
#include "bench-options.h"
#include "bench-window.h"

#include "browse/component-archive.h"
#include "browse/page-author-list.h"
#include "browse/page-search.h"
#include "catalogue/queries.h"
#include "shell/router.h"
#include "widgets/input-box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <time.h>

namespace {

// CPU time of the whole process (every thread), in ms: on a shared, loaded
// machine the wall clock also counts time spent waiting for a core.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Lets the event loop run for `ms` without spinning (a busy wait would take a
// core from the work being measured).
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notes when the first paint of a widget of class W (of the given object name)
// has finished, once armed.
template<typename W>
class PaintWatch : public QObject {
public:
    PaintWatch(QElapsedTimer *clock, QString name) : m_clock(clock), m_name(std::move(name)) {}
    bool armed = false;
    double doneMs = -1;
    double doneCpuMs = -1;

    // Runs the event loop until the watched paint has finished (or 10 s).
    void waitDone()
    {
        if (doneMs >= 0)
            return;
        QTimer::singleShot(10000, &m_loop, &QEventLoop::quit);
        m_loop.exec();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (armed && doneMs < 0 && event->type() == QEvent::Paint && qobject_cast<W *>(watched)
            && watched->objectName() == m_name) {
            armed = false;
            // The rest of this repaint pass runs before the queued call.
            QTimer::singleShot(0, this, [this] {
                doneMs = m_clock->nsecsElapsed() / 1e6;
                doneCpuMs = cpuMs();
                m_loop.quit();
            });
        }
        return false;
    }

private:
    QElapsedTimer *m_clock;
    QString m_name;
    QEventLoop m_loop;
};

// Notes when an answer has come.
template<typename T>
QCoro::Task<T> timed(QCoro::Task<T> query, double *endMs, const QElapsedTimer *clock)
{
    T value = co_await std::move(query);
    *endMs = clock->nsecsElapsed() / 1e6;
    co_return value;
}

struct TermFigures {
    QList<double> cpuFromLastKey;
    QList<double> fromLastKey;
    QList<double> fromQuery;
    QList<double> queryOnly;
    QList<double> countFromQuery; // the count line painted
    int total = 0;
};

// `twoSteps`: the screen as built, cards first and the count after; otherwise
// the screen given the whole answer at once, as it was before.
TermFigures measureTyping(Navigator *nav, const QString &term, int runs, bool twoSteps)
{
    TermFigures out;
    QElapsedTimer clock;
    double queryStartMs = -1;
    double queryEndMs = -1;
    double countEndMs = -1;
    PageSearch *page = nullptr;
    if (twoSteps) {
        page = new PageSearch(
            nullptr,
            [&](QString t, int p) {
                queryStartMs = clock.nsecsElapsed() / 1e6;
                return timed(Methods::searchPage(std::move(t), p), &queryEndMs, &clock);
            },
            [&](QString t) { return timed(Methods::searchCount(std::move(t)), &countEndMs, &clock); });
    } else {
        page = new PageSearch(nullptr, [&](QString t, int p) {
            queryStartMs = clock.nsecsElapsed() / 1e6;
            return timed(Methods::search(std::move(t), p), &queryEndMs, &clock);
        });
    }
    nav->setRoot(page, QStringLiteral("/search"));
    spin(300);
    PaintWatch<CardArchive> watch(&clock, QStringLiteral("cardArchive"));
    PaintWatch<QWidget> countWatch(&clock, QStringLiteral("searchHeading"));
    qApp->installEventFilter(&watch);
    qApp->installEventFilter(&countWatch);
    QLineEdit *edit = page->input()->controller();
    const QList<uint> letters = term.toUcs4();
    for (int i = 0; i < runs + 2; ++i) {
        edit->clear();
        spin(400); // the clearing has run
        clock.start();
        queryStartMs = queryEndMs = countEndMs = -1;
        watch.doneMs = countWatch.doneMs = -1;
        double lastKeyMs = 0;
        double lastKeyCpuMs = 0;
        for (qsizetype k = 0; k < letters.size(); ++k) {
            if (k > 0)
                spin(80);
            if (k == letters.size() - 1)
                watch.armed = countWatch.armed = true;
            edit->insert(QString::fromUcs4(reinterpret_cast<const char32_t *>(&letters.at(k)), 1));
            lastKeyMs = clock.nsecsElapsed() / 1e6;
            lastKeyCpuMs = cpuMs();
        }
        watch.waitDone();
        countWatch.waitDone();
        if (i >= 2 && watch.doneMs > 0) { // the first two warm the caches
            out.fromLastKey << watch.doneMs - lastKeyMs;
            out.cpuFromLastKey << watch.doneCpuMs - lastKeyCpuMs;
            out.fromQuery << watch.doneMs - queryStartMs;
            out.queryOnly << queryEndMs - queryStartMs;
            out.countFromQuery << countWatch.doneMs - queryStartMs;
        }
    }
    qApp->removeEventFilter(&watch);
    qApp->removeEventFilter(&countWatch);
    out.total = page->searchData().archive.totalPosts;
    return out;
}

struct Pair {
    QList<double> wall;
    QList<double> cpu;
};

Pair measureWriterList(Navigator *nav, int runs)
{
    Pair out;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        PaintWatch<QWidget> watch(&clock, QStringLiteral("authorCard"));
        watch.armed = true;
        qApp->installEventFilter(&watch);
        clock.start();
        const double startCpu = cpuMs();
        xRoute::pushNamed(nav, QStringLiteral("/author"));
        watch.waitDone();
        qApp->removeEventFilter(&watch);
        if (i >= 2 && watch.doneMs > 0) {
            out.wall << watch.doneMs;
            out.cpu << watch.doneCpuMs - startCpu;
        }
        nav->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return out;
}

void goalLine(const char *what, double median, double goal)
{
    if (goal > 0)
        std::printf("%-48s %9.2f ms   goal < %4.0f ms   ratio %.2f\n", what, median, goal, median / goal);
    else
        std::printf("%-48s %9.2f ms\n", what, median);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    const int runs = options.rest.isEmpty() ? 15 : options.rest.first().toInt();

    const BenchWorld world(options.asset);
    BenchWindow window;
    Navigator *nav = window.navigator();

    std::printf("search typed a letter every 80 ms, offscreen, window 1280x900, %d runs each, %s\n", runs,
                qPrintable(QFileInfo(options.asset).fileName()));
    std::printf("%-8s %8s %-10s %14s %17s %11s %17s %16s\n", "term", "matches", "answer", "last key (ms)",
                "query start (ms)", "query (ms)", "count line (ms)", "last key CPU (ms)");
    QList<double> allFromKey;
    QList<double> allFromQuery;
    QList<double> allCpu;
    QList<double> allCount;
    QList<double> wholeFromQuery;
    for (const QString &term : {QStringLiteral("নদীর"), QStringLiteral("মানুষ").left(4), QStringLiteral("আলোর")}) {
        for (const bool twoSteps : {false, true}) {
            const TermFigures f = measureTyping(nav, term, runs, twoSteps);
            std::printf("%-8s %8d %-10s %14.2f %17.2f %11.2f %17.2f %16.2f\n", qPrintable(term), f.total,
                        twoSteps ? "two steps" : "one step", median(f.fromLastKey), median(f.fromQuery),
                        median(f.queryOnly), median(f.countFromQuery), median(f.cpuFromLastKey));
            if (!twoSteps) {
                wholeFromQuery << f.fromQuery;
                continue;
            }
            allFromKey << f.fromLastKey;
            allFromQuery << f.fromQuery;
            allCpu << f.cpuFromLastKey;
            allCount << f.countFromQuery;
        }
    }
    std::printf("(answer: one step, the page waits for its count (as before); two steps, the cards first;\n"
                " last key: from the last letter to the cards painted, including the 200 ms typing wait;\n"
                " query start: from the end of that wait to the cards painted; query: the page's query alone;\n"
                " count line: from the end of the wait to the count line painted;\n"
                " CPU: process CPU time, all threads, over the same span as last key)\n\n");

    nav->setRoot(new QWidget, QStringLiteral("/"));
    const Pair writers = measureWriterList(nav, runs);
    Pair writersQuery;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        await(Methods::getAuthors(QString()));
        writersQuery.wall << t.nsecsElapsed() / 1e6;
        writersQuery.cpu << cpuMs() - cpu;
    }
    goalLine("search: end of the typing wait -> cards painted", median(allFromQuery), 100);
    goalLine("  the same, one step (cards wait for the count)", median(wholeFromQuery), 100);
    goalLine("search: end of the typing wait -> count line painted", median(allCount), 0);
    goalLine("search: last key -> cards painted, CPU", median(allCpu), 100);
    goalLine("search: last key -> cards painted (200 ms wait in)", median(allFromKey), 0);
    goalLine("writer list: push -> cards painted", median(writers.wall), 50);
    goalLine("writer list: push -> cards painted, CPU", median(writers.cpu), 50);
    goalLine("writer list: the query alone", median(writersQuery.wall), 0);
    goalLine("writer list: the query alone, CPU", median(writersQuery.cpu), 0);
    return 0;
}
