// Read marks and the continue-reading shelf on a big library: 10,000 posts
// read (places and read state), the content file given (--asset; the 60,000-post
// file is built by `ninja -C build velo_content_large`). Side by side in one run:
// home to its first painted card without a shelf (nothing unfinished) and to
// the first frame with both a card and the shelf painted, a page of nine cards
// without and with its marks, a series of 300 episodes with its marks, the
// shelf, and the new-post counts of the drawer. Medians.
//
//   ninja -C build bench_shelf && QT_QPA_PLATFORM=offscreen ./build/bench/bench_shelf [--asset PATH] [runs]

#include "bench-common.h"
#include "bench-options.h"
#include "bench-window.h"

#include "bookmarks/new-posts.h"
#include "bookmarks/read-state.h"
#include "browse/component-archive.h"
#include "browse/page-home.h"
#include "catalogue/queries.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kPlaces = 10000;
constexpr int kEpisodes = 300;

double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

template <typename F> QList<double> timed(int runs, F body)
{
    QList<double> out;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        body();
        if (i >= 2) // the first two warm the caches
            out << ms(clock);
    }
    return out;
}

// 300 episodes of one series, and 10,000 posts read: places and read state
// stamped over a year, a fifth of them finished, 200 new posts.
void fill()
{
    DatabasePtr content = await(Repo::dbMain());
    await(content->execute(
        QStringLiteral("INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, post_author, post_serial,"
                       " post_estimated, post_content) SELECT 90000000 + ID, post_date, post_modified, post_title, 'bench-episode-' || ID,"
                       " 'episode', post_author, 0, post_estimated, post_content FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT ?"),
        {kEpisodes}));
    await(content->execute(QStringLiteral("INSERT INTO postmeta (post_ID, meta_stringyfied) SELECT ID, 'series_slug=bench-series'"
                                          " FROM posts WHERE ID > 90000000")));
    DatabasePtr bookmarks = await(Repo::dbBookmark());
    const Rows posts = await(content->rawQuery(QStringLiteral("SELECT ID FROM posts ORDER BY random() LIMIT ?"), {kPlaces}));
    QList<qint64> read;
    for (const Row &row : posts)
        read << row.value(QStringLiteral("ID")).toLongLong();
    QList<qint64> fresh;
    for (const Row &row : await(content->rawQuery(QStringLiteral("SELECT ID FROM posts ORDER BY ID DESC LIMIT 200"))))
        fresh << row.value(QStringLiteral("ID")).toLongLong();
    await(bookmarks->run([read, fresh](SqliteConnection &c) {
        c.transaction([&] {
            const qint64 yearAgo = 1700000000000;
            for (int i = 0; i < read.size(); ++i) {
                const qint64 at = yearAgo + qint64(i) * 3'000'000;
                const bool finished = i % 5 == 0;
                c.execute(QStringLiteral(R"(INSERT OR REPLACE INTO "reading_places" VALUES (?, ?, 0, ?, ?, ?))"),
                          {read.at(i), i % 40, finished ? 1.0 : 0.4, finished ? 1 : 0, at});
                c.execute(QStringLiteral(
                              R"(INSERT OR REPLACE INTO "read_state" ("post_id", "progress", "finished", "first_read_at", "last_read_at", "finished_at"))"
                              R"( VALUES (?, ?, ?, ?, ?, ?))"),
                          {read.at(i), finished ? 1.0 : 0.4, finished ? 1 : 0, at, at, finished ? QVariant(at) : QVariant()});
            }
            for (qint64 id : fresh)
                c.execute(QStringLiteral(R"(INSERT OR IGNORE INTO "new_posts" VALUES (?, 1))"), {id});
        });
    }));
}

// Which of a home's parts have been painted.
class PaintWatch : public QObject {
public:
    bool card = false;
    bool shelf = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            card = card || qobject_cast<CardArchive *>(watched);
            shelf = shelf || watched->objectName() == QLatin1String("shelfItem");
        }
        return QObject::eventFilter(watched, event);
    }
};

// A fresh home at the root, to its first painted card (and shelf, `withShelf`).
double homeToPaint(Navigator *nav, PaintWatch &watch, bool withShelf)
{
    // Nothing unfinished for the home without a shelf; the places as they were for the one with it.
    DatabasePtr bookmarks = await(Repo::dbBookmark());
    await(bookmarks->execute(QStringLiteral(R"(UPDATE "reading_places" SET "finished" = CASE WHEN ? OR "progress" >= 1 THEN 1 ELSE 0 END)"),
                             {withShelf ? 0 : 1}));
    QCoreApplication::processEvents();
    watch.card = watch.shelf = false;
    QElapsedTimer clock;
    clock.start();
    nav->setRoot(new MyHomePage(ThemeProvider::of()), QStringLiteral("/"));
    spin([&] { return watch.card && (!withShelf || watch.shelf); });
    const double took = ms(clock);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return took;
}

void row(const char *what, const QList<double> &figures, const char *goal)
{
    std::printf("%-44s %12.3f   %s\n", what, median(figures), goal);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    const int runs = options.rest.isEmpty() ? 25 : qMax(1, options.rest.first().toInt());
    const BenchWorld world(options.asset);
    UserPref::prefs().setValue(QStringLiteral("is_shuffle_first"), false); // the same page every run
    fill();
    const QString kind = QStringLiteral("post");
    const qint64 total = await(Repo::queryRowCount(await(Repo::dbMain()), QStringLiteral("posts"))).value_or(0);
    const qint64 places = await(Repo::queryRowCount(await(Repo::dbBookmark()), QStringLiteral("reading_places"))).value_or(0);
    std::printf("read marks and the shelf: %lld posts, %lld read, %d runs each\n", static_cast<long long>(total),
                static_cast<long long>(places), runs);
    std::printf("%-44s %12s   %s\n", "", "median (ms)", "goal");

    {
        BenchWindow window;
        PaintWatch watch;
        app.installEventFilter(&watch);
        QList<double> without, with;
        for (int i = 0; i < runs + 2; ++i) { // side by side, the first two warm the caches
            const double a = homeToPaint(window.navigator(), watch, false);
            const double b = homeToPaint(window.navigator(), watch, true);
            if (i >= 2) {
                without << a;
                with << b;
            }
        }
        app.removeEventFilter(&watch);
        row("home to first painted card, no shelf", without, "");
        row("home to first frame with cards and shelf", with, "");
        std::printf("%-44s %12.3f   <= 1.1x\n", "  ratio", median(with) / median(without));
    }

    int page = 1;
    const QList<double> bare = timed(runs, [&] { await(Methods::getArchive(page++ % 50 + 1, kind)); });
    page = 1;
    int marked = 0;
    const QList<double> withMarks = timed(runs, [&] {
        const Archive archive = await(Methods::getArchive(page++ % 50 + 1, kind));
        QList<qint64> ids;
        for (const Post &p : archive.posts)
            ids << p.ID;
        marked += int(await(ReadState::marksFor(ids)).size());
    });
    QList<double> added;
    for (int i = 0; i < bare.size(); ++i)
        added << withMarks.at(i) - bare.at(i);
    row("page of 9 cards", bare, "");
    row("page of 9 cards with their marks", withMarks, "");
    std::printf("%-44s %12.3f   < 2 ms (median of the differences %.3f)\n", "  marks added", median(withMarks) - median(bare), median(added));

    int episodes = 0;
    const QList<double> series = timed(runs, [&] {
        const Archive archive = await(Methods::getEpisodes(QStringLiteral("bench-series")));
        QList<qint64> ids;
        for (const Post &p : archive.posts)
            ids << p.ID;
        const QHash<qint64, PostMark> marks = await(ReadState::marksFor(ids));
        ReadState::resumeIndex(ids, marks);
        episodes = int(ids.size());
    });
    char what[64];
    std::snprintf(what, sizeof what, "series of %d episodes with marks", episodes);
    row(what, series, "< 50 ms");
    row("the shelf (6 posts)", timed(runs, [] { await(ReadState::shelf()); }), "");
    row("new posts per kind (drawer)", timed(runs, [] { await(NewPosts::countsByKind()); }), "");
    return marked >= 0 ? 0 : 1;
}
