// The table of contents on the full content file (or another, --asset), kind
// "post" (2,000+ titles in the shipped file):
// from the push of "/lists" to the first painted frame of its titles, and from
// a filter keystroke to the repaint. Prints medians, the share the query takes,
// and each figure against the 100 ms goal.
//
//   ninja -C build bench_lists && QT_QPA_PLATFORM=offscreen ./build/bench/bench_lists [--asset PATH] [runs]

#include "bench-common.h"
#include "bench-options.h"
#include "bench-window.h"

#include "browse/page-lists.h"
#include "catalogue/queries.h"
#include "shell/router.h"
#include "widgets/content-grid.h"
#include "widgets/input-box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr double kGoalMs = 100.0;

double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// Spins until `done` holds; false after 20 s.
template<typename F>
bool spin(F done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

double queryMs(const QString &filter)
{
    QElapsedTimer clock;
    clock.start();
    await(Methods::getContentForLists(QStringLiteral("post"), filter));
    return ms(clock);
}

// Types `text` into the box key by key (any script, unlike QTest's ASCII keys).
void type(QLineEdit *edit, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &release);
    }
}

void row(const char *what, int titles, const QList<double> &figures, const QList<double> &query)
{
    const double m = median(figures);
    std::printf("%-34s %7d %12.2f %12.2f %10.2f\n", what, titles, m, median(query), m / kGoalMs);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    const int runs = options.rest.isEmpty() ? 15 : qMax(1, options.rest.first().toInt());

    const BenchWorld world(options.asset);
    BenchWindow window;
    Navigator *nav = window.navigator();
    queryMs(QString()); // opens the database

    std::printf("the lists screen, kind \"post\" of the full content file, offscreen, window 1280x900, %d runs\n",
                runs);
    std::printf("%-34s %7s %12s %12s %10s\n", "", "titles", "median (ms)", "query (ms)", "vs goal");

    // The push, to the first frame with the titles painted.
    QList<double> opened;
    QList<double> openQuery;
    int titles = 0;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        xRoute::pushNamed(nav, QStringLiteral("/lists"));
        auto *page = qobject_cast<PageLists *>(nav->currentWidget());
        if (!page)
            return 1;
        ContentGridView *grid = page->grid();
        bool painted = false;
        QObject::connect(grid, &ContentGridView::painted, grid, [&] { painted = painted || !page->isLoading(); });
        if (!spin([&] { return painted; }))
            return 1;
        const double total = ms(clock);
        titles = page->model()->rowCount();
        spin([grid] { return grid->isComplete(); }); // the rest of the layout, before the query alone is timed
        if (i >= 2) { // the first two warm the caches
            opened << total;
            openQuery << queryMs(QString());
        }
        nav->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    row("push /lists -> first paint", titles, opened, openQuery);
    if (options.growth) {
        growthFigure("lists_paint_ms", median(opened));
        return 0;
    }

    // A filter keystroke: from the end of the typing pause (the load starts)
    // to the repaint, and the whole way including the pause.
    xRoute::pushNamed(nav, QStringLiteral("/lists"));
    auto *page = qobject_cast<PageLists *>(nav->currentWidget());
    spin([page] { return !page->isLoading(); });
    QLineEdit *edit = page->filterBox()->controller();
    edit->setFocus();
    ContentGridView *grid = page->grid();
    // Typed one key at a time, then taken back, so each run filters again.
    const QList<QString> words{QStringLiteral("জীবন"), QStringLiteral("আলো"), QStringLiteral("q")};
    for (const QString &word : words) {
        QList<double> afterPause;
        QList<double> fromKey;
        QList<double> query;
        int shown = 0;
        for (int i = 0; i < runs + 1; ++i) {
            edit->clear();
            spin([page] { return !page->typingTimer()->isActive() && !page->isLoading(); });
            type(edit, word.chopped(1));
            spin([page] { return !page->typingTimer()->isActive() && !page->isLoading(); });
            QCoreApplication::processEvents();

            QElapsedTimer clock;
            double pauseEnd = -1;
            bool painted = false;
            const auto onPause
                = QObject::connect(page->typingTimer(), &QTimer::timeout, page, [&] { pauseEnd = ms(clock); });
            const auto onPaint = QObject::connect(grid, &ContentGridView::painted, grid, [&] {
                painted = painted || (pauseEnd >= 0 && !page->isLoading());
            });
            clock.start();
            type(edit, word.right(1));
            const bool ok = spin([&] { return painted; });
            const double total = ms(clock);
            QObject::disconnect(onPause);
            QObject::disconnect(onPaint);
            if (!ok)
                return 1;
            shown = page->model()->rowCount();
            spin([grid] { return grid->isComplete(); });
            if (i >= 1) {
                afterPause << total - pauseEnd;
                fromKey << total;
                query << queryMs(word);
            }
        }
        const QByteArray label = QStringLiteral("filter \"%1\": pause end -> paint").arg(word).toUtf8();
        row(label.constData(), shown, afterPause, query);
        const QByteArray whole = QStringLiteral("filter \"%1\": key -> paint").arg(word).toUtf8();
        row(whole.constData(), shown, fromKey, query);
    }
    std::printf("(query: the titles' query alone, median; vs goal: the median over the %.0f ms goal.\n"
                " key -> paint includes the 200 ms typing pause the screen waits for before it filters)\n",
                kGoalMs);
    return 0;
}
