// The bookmarks screen with many open folders, from the push to its first
// painted frame (offscreen), and the import of a large export text. Prints medians.
//
//   ninja -C build bench_bookmarks && QT_QPA_PLATFORM=offscreen ./build/bench/bench_bookmarks [runs] [screen|import]

#include "bench-common.h"
#include "bench-window.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "page/page-bookmark.h"
#include "shell/router.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sqlite3.h>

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
    for (const Folder &folder : await(Folder::getAll()))
        await(folder.remove());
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
    return 0;
}
