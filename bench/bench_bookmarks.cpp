// The bookmarks screen with many open folders, from the push to its first
// painted frame (offscreen), and the import of a large export text; then ten
// thousand folders (the window's longest stall while they are imported, the
// screen's first paint, a folder tap's repaint, side by side with 50 folders) and
// one folder of 100,000 post numbers (read on a worker, side by side with reading
// it on the UI thread). Prints medians.
//
//   ninja -C build bench_bookmarks && QT_QPA_PLATFORM=offscreen ./build/bench/bench_bookmarks [runs] [screen|import|large]

#include "bench-common.h"
#include "bench-window.h"

#include "bookmarks/bookmark-folder-grid.h"
#include "bookmarks/bookmark-items-view.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "widgets/tiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>

#include <sqlite3.h>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>

namespace {

// Notes when the first paint inside the pushed screen has finished.
class PaintWatch : public QObject {
public:
    QElapsedTimer *clock = nullptr;
    double firstPaintMs = -1;
    double frameDoneMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && firstPaintMs < 0) {
            for (QObject *o = watched; o; o = o->parent()) {
                if (qobject_cast<PageBookmarks *>(o)) {
                    firstPaintMs = clock->nsecsElapsed() / 1e6;
                    QTimer::singleShot(0, this, [this] { frameDoneMs = clock->nsecsElapsed() / 1e6; });
                    break;
                }
            }
        }
        return false;
    }
};

// The first `n` post numbers of the content file.
QList<qint64> postIds(const char *file, int n)
{
    QList<qint64> ids;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID FROM posts ORDER BY ID LIMIT ?", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, n);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            ids << sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ids;
}

// An export text of `folders` folders holding `perFolder` posts each.
QString exportText(int folders, int perFolder, const QList<qint64> &ids)
{
    QStringList objects;
    for (int f = 0; f < folders; ++f) {
        QStringList items;
        for (int i = 0; i < perFolder; ++i)
            items << QString::number(ids.at((f * perFolder + i) % ids.size()));
        objects << QStringLiteral(R"({"name":"ফোল্ডার %1","color_hex":"#ff00bcd4","items":[%2]})")
                       .arg(f)
                       .arg(items.join(QLatin1Char(',')));
    }
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

void clearStore()
{
    DatabasePtr db = await(Repo::dbBookmark());
    await(db->execute(QStringLiteral("DELETE FROM items")));
    await(db->execute(QStringLiteral("DELETE FROM folders")));
}

// The window's longest stall while it runs: a timer of 1 ms on the UI thread
// notes the longest gap between two of its ticks (about 1 ms while the window answers).
class StallWatch : public QObject {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, (now - m_last) / 1e6);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
};

// Runs `task` to its end with the event loop turning; returns its milliseconds.
template<typename T>
double runWatched(QCoro::Task<T> task, StallWatch &watch, double *stall)
{
    QElapsedTimer clock;
    clock.start();
    watch.start();
    bool done = false;
    auto waiter = [](QCoro::Task<T> t, bool *flag) -> QCoro::Task<> {
        co_await std::move(t);
        *flag = true;
    }(std::move(task), &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    *stall = watch.stop();
    return clock.nsecsElapsed() / 1e6;
}

// Notes when a widget (or one inside it) has painted after `armed` was set.
class RepaintWatch : public QObject {
public:
    QWidget *target = nullptr;
    bool armed = false;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (armed && event->type() == QEvent::Paint && target && watched->isWidgetType()
            && (watched == target || target->isAncestorOf(static_cast<QWidget *>(watched))))
            painted = true;
        return false;
    }
};

struct ScreenFigures {
    double firstPaint = 0; // median, push to its first finished frame
    double tapRepaint = 0; // median, a folder tapped to its cell repainted open or closed
    double pushStall = 0;  // the window's longest stall while the screen was opened and closed
    double tapStall = 0;   // ... while folders were tapped
};

// Opens /bookmarks `runs` times over the folders in store, then taps the first
// folder open and closed `runs` times, noting the longest stall of it all.
ScreenFigures measureScreen(Navigator *nav, BookmarkProvider *bookmarks, int runs)
{
    ScreenFigures out;
    StallWatch watch;
    QList<double> paints;
    watch.start();
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        PaintWatch paint;
        paint.clock = &clock;
        qApp->installEventFilter(&paint);
        clock.start();
        xRoute::bookmarks(nav);
        const double built = clock.nsecsElapsed() / 1e6;
        QElapsedTimer limit;
        limit.start();
        while (paint.frameDoneMs < 0 && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(&paint);
        if (i >= 2)
            paints << paint.frameDoneMs;
        if (i < runs + 1) {
            QElapsedTimer popClock;
            popClock.start();
            nav->pop();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (qEnvironmentVariableIsSet("VELO_BENCH_STEPS"))
                std::printf("  built %.1f ms, painted %.1f ms, closed %.1f ms\n", built, paint.frameDoneMs,
                            popClock.nsecsElapsed() / 1e6);
        }
    }
    out.pushStall = watch.stop();
    watch.start();
    auto *page = qobject_cast<PageBookmarks *>(nav->currentWidget());
    QList<double> taps;
    const qint64 id = bookmarks->folders().first().id;
    for (int i = 0; page && i < runs + 2; ++i) {
        FolderCell *cell = page->grid()->cellOf(id);
        if (!cell)
            break;
        const bool wasOpen = cell->folder().isExpanded;
        RepaintWatch repaint;
        repaint.target = cell;
        qApp->installEventFilter(&repaint);
        QElapsedTimer clock;
        clock.start();
        repaint.armed = true;
        cell->card()->tap();
        QElapsedTimer limit;
        limit.start();
        bool changed = false;
        while (limit.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            FolderCell *now = page->grid()->cellOf(id);
            if (!changed && now && now->folder().isExpanded != wasOpen) {
                // Shown in its new state: from here on, the first paint of it counts.
                changed = true;
                repaint.target = now;
                repaint.painted = false;
                now->update();
            } else if (changed && repaint.painted) {
                break;
            }
        }
        qApp->removeEventFilter(&repaint);
        if (i >= 2)
            taps << clock.nsecsElapsed() / 1e6;
        // A reader taps again later than the store's write takes: wait for it.
        await(Folder::getAll(false, {id}));
    }
    out.tapStall = watch.stop();
    out.firstPaint = median(paints);
    out.tapRepaint = median(taps);
    nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return out;
}

// Ten thousand folders against fifty, and one folder of 100,000 post numbers.
void measureLarge(int runs, const QList<qint64> &ids)
{
    BookmarkProvider *bookmarks = BookmarkProvider::of();
    BenchWindow window;
    Navigator *nav = window.navigator();
    StallWatch watch;
    std::printf("\nlarge imports, offscreen, window 1280x900, %d runs\n", runs);

    QList<ScreenFigures> screens;
    for (const int count : {50, 10'000}) {
        clearStore();
        await(bookmarks->load());
        const QString text = exportText(count, 1, ids);
        double stall = 0;
        const double ms = runWatched(Folder::importFolders(text), watch, &stall);
        double loadStall = 0;
        runWatched(bookmarks->load(), watch, &loadStall);
        std::printf("%6d folders: import %.0f ms, the window's longest stall %.1f ms (then %.1f ms loading them)\n", count,
                    ms, stall, loadStall);
        screens << measureScreen(nav, bookmarks, runs);
        const ScreenFigures &f = screens.last();
        std::printf("%6d folders: first paint %.1f ms (goal < 150), folder tap to repaint %.1f ms (goal < 50); "
                    "the window's longest stall %.1f ms opening and closing the screen, %.1f ms tapping (goal < 100)\n",
                    count, f.firstPaint, f.tapRepaint, f.pushStall, f.tapStall);
    }
    std::printf("10,000 / 50 folders: first paint %.2fx, tap %.2fx\n", screens.at(1).firstPaint / screens.at(0).firstPaint,
                screens.at(1).tapRepaint / screens.at(0).tapRepaint);

    // One folder of 100,000 post numbers, a third of them the content's own.
    clearStore();
    QStringList numbers;
    numbers.reserve(Folder::kMaxImportPostIds);
    for (int i = 0; i < Folder::kMaxImportPostIds; ++i)
        numbers << QString::number(i % 3 == 0 ? ids.at(i % ids.size()) : 5'000'000 + i);
    const QString big = QStringLiteral(R"([{"name":"বড়","color_hex":"#ff00bcd4","items":[)") + numbers.join(QLatin1Char(','))
        + QStringLiteral("]}]");
    QList<double> onUi;
    QList<double> imports;
    QList<double> stalls;
    for (int i = 0; i < std::max(1, std::min(runs, 5)); ++i) {
        QElapsedTimer clock;
        clock.start();
        const FolderImport read = Folder::_readImportText(big);
        onUi << clock.nsecsElapsed() / 1e6;
        if (read.postIds.value(0).isEmpty())
            std::fprintf(stderr, "the big folder did not read\n");
        clearStore();
        double stall = 0;
        imports << runWatched(Folder::importFolders(big), watch, &stall);
        stalls << stall;
    }
    std::printf("one folder of 100,000 post numbers (%lld characters): import %.0f ms with the window's longest stall "
                "%.1f ms; reading it on the UI thread would stall it %.0f ms (%.0fx)\n",
                static_cast<long long>(big.size()), median(imports), median(stalls), median(onUi),
                median(onUi) / std::max(0.1, median(stalls)));
    clearStore();
    await(bookmarks->load());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();

    const BenchWorld world;
    BookmarkProvider *bookmarks = BookmarkProvider::of();
    const QList<qint64> ids = postIds(VELO_ASSET_DB, 2000);

    if (only == "large") {
        measureLarge(runs, ids);
        return 0;
    }
    if (only != "import") {
    // 50 folders of 40 posts, all open.
    clearStore();
    if (!await(Folder::importFolders(exportText(50, 40, ids)))) {
        std::fprintf(stderr, "could not import the folders\n");
        return 1;
    }
    for (const Folder &folder : await(Folder::getAll()))
        await(folder.toggleExpand());
    await(bookmarks->load());
    int items = 0;
    for (const Folder &folder : bookmarks->folders())
        items += int(folder.items.size());

    BenchWindow window;
    Navigator *nav = window.navigator();

    QList<double> built;
    QList<double> painted;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        PaintWatch watch;
        watch.clock = &clock;
        qApp->installEventFilter(&watch);
        clock.start();
        xRoute::bookmarks(nav);
        const double pushed = clock.nsecsElapsed() / 1e6;
        QElapsedTimer limit;
        limit.start();
        while (watch.frameDoneMs < 0 && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(&watch);
        if (i >= 2) { // the first two warm the font and text caches
            built << pushed;
            painted << watch.frameDoneMs;
        }
        nav->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::printf("push of /bookmarks to its first finished frame, offscreen, window 1280x900, %d runs\n", runs);
    std::printf("%lld folders, %d posts, all open: built %.2f ms, painted %.2f ms (median; goal < 100 ms)\n",
                static_cast<long long>(bookmarks->folders().size()), items, median(built), median(painted));

    }
    if (only == "screen")
        return 0;

    // The import of a 1,000-folder export text into an empty store.
    const int importRuns = qMax(1, qMin(runs, 5));
    const int perFolder = 5;
    const QString text = exportText(1000, perFolder, ids);
    QList<double> imports;
    for (int i = 0; i < importRuns; ++i) {
        clearStore();
        QElapsedTimer clock;
        clock.start();
        const bool ok = await(Folder::importFolders(text), 120000);
        imports << clock.nsecsElapsed() / 1e6;
        if (!ok)
            std::fprintf(stderr, "import failed\n");
    }
    std::printf("import of 1000 folders x %d posts (%lld characters): %.0f ms (median of %d; goal < 2000 ms)\n",
                perFolder, static_cast<long long>(text.size()), median(imports), importRuns);
    if (only != "import")
        measureLarge(runs, ids);
    return 0;
}
