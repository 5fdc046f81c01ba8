// The catalogue's queries on the full content file, each beside the floor: the
// same SQL statements stepped straight through the SQLite C API in this process
// (prepared once, every column of every row read). Prints medians and ratios.
//
//   ninja -C build bench_catalogue && ./build/bench/bench_catalogue [--asset PATH] [name part]
#include "bench-options.h"
#include "test-env.h"

#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "catalogue/shuffle.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <time.h>

namespace {

constexpr int kRuns = 200;
constexpr int kSlowRuns = 40; // for the queries that scan the whole table

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs the task on the event loop, as a screen would, and returns its duration in ms.
template<typename T>
QCoro::Task<> finish(QCoro::Task<T> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// CPU time of the whole process (every thread), in ms: on a busy machine the
// wall time of a round trip to the worker mostly measures waiting for a core.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Sample {
    double wall;
    double cpu;
};

template<typename T>
Sample timed(const std::function<QCoro::Task<T>()> &start)
{
    bool done = false;
    QElapsedTimer t;
    const double cpu = cpuMs();
    t.start();
    finish(start(), &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {t.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

Sample timedFloor(const std::function<void()> &work)
{
    QElapsedTimer t;
    const double cpu = cpuMs();
    t.start();
    work();
    return {t.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

// Medians of the wall and the CPU times.
struct Samples {
    QList<double> wall, cpu;
    Samples &operator<<(const Sample &s)
    {
        wall << s.wall;
        cpu << s.cpu;
        return *this;
    }
};

// Straight SQLite: prepared statements stepped with every column read.
class Direct {
public:
    explicit Direct(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    ~Direct()
    {
        for (sqlite3_stmt *s : std::as_const(m_statements))
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    sqlite3_stmt *statement(const QString &sql)
    {
        sqlite3_stmt *&s = m_statements[sql];
        if (!s && sqlite3_prepare_v3(m_db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        return s;
    }

    // Steps every row, reading every column; returns the values of column `keep` (or nothing).
    QList<QByteArray> run(const QString &sql, const QVariantList &args, int keep = -1)
    {
        sqlite3_stmt *s = statement(sql);
        for (int i = 0; i < args.size(); ++i) {
            if (args.at(i).metaType().id() == QMetaType::QString) {
                const QByteArray text = args.at(i).toString().toUtf8();
                sqlite3_bind_text(s, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(s, i + 1, args.at(i).toLongLong());
            }
        }
        QList<QByteArray> kept;
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const unsigned char *text = sqlite3_column_text(s, c);
                if (c == keep)
                    kept << QByteArray(reinterpret_cast<const char *>(text), sqlite3_column_bytes(s, c));
            }
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return kept;
    }

    // A page's rows, then the writer of each ("post_author" is column 6 of posts).
    void pageWithWriters(const QString &sql, const QVariantList &args)
    {
        for (const QByteArray &author : run(sql, args, 6))
            run(QStringLiteral(R"(SELECT * FROM "users" WHERE "ID" = ? LIMIT 1)"), {author.toLongLong()});
    }

private:
    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
};

struct Figure {
    const char *name;
    Samples ours;
    std::optional<Samples> floor;
};

void print(const QList<Figure> &rows)
{
    std::printf("\n%-36s %9s %9s %6s   %9s %9s %6s\n", "operation", "median ms", "floor ms", "ratio", "cpu ms",
                "floor cpu", "ratio");
    for (const Figure &r : rows) {
        const double wall = median(r.ours.wall), cpu = median(r.ours.cpu);
        // printf pads by bytes: pad the Bengali names by characters instead.
        const QString name = QString::fromUtf8(r.name);
        const QByteArray padded = (name + QString(std::max<qsizetype>(0, 36 - name.size()), QLatin1Char(' '))).toUtf8();
        if (r.floor) {
            const double floorWall = median(r.floor->wall), floorCpu = median(r.floor->cpu);
            std::printf("%s %9.3f %9.3f %6.2f   %9.3f %9.3f %6.2f\n", padded.constData(), wall, floorWall,
                        wall / floorWall, cpu, floorCpu, cpu / floorCpu);
        } else {
            std::printf("%s %9.3f %9s %6s   %9.3f %9s %6s\n", padded.constData(), wall, "-", "-", cpu, "-", "-");
        }
    }
}

// Lets the not-awaited deletion of a consumed shuffle group finish, so the next
// run does not queue behind its journal sync.
void settleBookmarks()
{
    DatabasePtr db = await(Repo::dbBookmark());
    const auto nothing = [](SqliteConnection &) {};
    await(db->run(nothing));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    TestEnv env(options.asset);
    await(Repo::dbMain());
    await(Repo::dbBookmark());
    Direct main(env.databasesDir() + QStringLiteral("/velo.db"));
    Direct bookmarks(env.databasesDir() + QStringLiteral("/bookmark.db"));

    const QString kind = QStringLiteral("post");
    const qint64 kindTotal =
        main.run(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type = ?"), {kind}, 0).value(0).toLongLong();
    const int kindPages = int(kindTotal + 8) / 9;
    const qint64 writerId =
        main.run(QStringLiteral("SELECT post_author FROM posts GROUP BY post_author ORDER BY COUNT(*) DESC LIMIT 1"), {}, 0)
            .value(0)
            .toLongLong();
    const Author writer = await(Methods::getAuthor(writerId));
    const qint64 writerTotal =
        main.run(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_author = ?"), {writerId}, 0).value(0).toLongLong();
    const int writerPages = int(writerTotal + 8) / 9;
    QList<qint64> ids;
    QList<QPair<int, QString>> serialsAndNames;
    for (const QByteArray &id : main.run(QStringLiteral("SELECT ID FROM posts ORDER BY ID"), {}, 0))
        ids << id.toLongLong();
    const QList<QByteArray> serials = main.run(QStringLiteral("SELECT post_serial, post_name FROM posts WHERE post_type = ?"), {kind}, 0);
    const QList<QByteArray> names = main.run(QStringLiteral("SELECT post_serial, post_name FROM posts WHERE post_type = ?"), {kind}, 1);
    for (qsizetype i = 0; i < serials.size(); ++i)
        serialsAndNames << qMakePair(serials.at(i).toInt(), QString::fromUtf8(names.at(i)));

    std::printf("content: %lld posts of kind \"%s\" (%d pages), writer %lld with %lld posts, %lld posts in all\n",
                static_cast<long long>(kindTotal), qPrintable(kind), kindPages, static_cast<long long>(writerId),
                static_cast<long long>(writerTotal), static_cast<long long>(ids.size()));

    QList<Figure> rows;
    // An optional argument picks the operations whose name contains it; the growth
    // table takes the ones it reports.
    const QString only = options.rest.value(0);
    const QList<QPair<QString, QString>> growthRows{
        {QStringLiteral("kind page"), QStringLiteral("archive")},
        {QStringLiteral("next post"), QStringLiteral("next")},
        {QStringLiteral("getSingleByID"), QStringLiteral("single")},
        {QStringLiteral("search page \"নদী\""), QStringLiteral("search_bn")},
        {QStringLiteral("search page \"নদীর\""), QStringLiteral("search_bn2")},
        {QStringLiteral("search page \"golpo\""), QStringLiteral("search_latin")},
        {QStringLiteral("search count \"নদী\""), QStringLiteral("search_bn_count")},
        {QStringLiteral("search count \"নদীর\""), QStringLiteral("search_bn2_count")},
        {QStringLiteral("search count \"golpo\""), QStringLiteral("search_latin_count")},
        {QStringLiteral("search \"নদী\""), QStringLiteral("search_bn_whole")},
        {QStringLiteral("search \"নদীর\""), QStringLiteral("search_bn2_whole")},
        {QStringLiteral("search \"golpo\""), QStringLiteral("search_latin_whole")},
        {QStringLiteral("lists of"), QStringLiteral("lists")}};
    const auto growthKey = [&](const char *name) {
        for (const auto &[prefix, key] : growthRows) {
            if (QString::fromUtf8(name).startsWith(prefix))
                return key;
        }
        return QString();
    };
    const auto wanted = [&](const char *name) {
        if (options.growth)
            return !growthKey(name).isEmpty();
        return only.isEmpty() || QString::fromUtf8(name).contains(only);
    };

    // The price of one round trip to the connection's worker, for reading the ratios.
    if (wanted("empty job")) {
        DatabasePtr db = await(Repo::dbMain());
        const auto nothing = [](SqliteConnection &) { return 0; };
        Samples ours;
        for (int i = 0; i < kRuns; ++i)
            ours << timed<int>([&] { return db->run(nothing); });
        rows << Figure{"empty job (one worker round trip)", ours, std::nullopt};
    }

    // Newest-first pages of a kind and of a writer, page numbers in turn.
    const auto newestFirst = [&](const char *name, int pages, const QString &column, const QVariant &key,
                                 const std::function<QCoro::Task<Archive>(int)> &page) {
        if (!wanted(name))
            return;
        Samples ours, floor;
        for (int i = 0; i < kRuns; ++i) {
            const int number = 1 + i % pages;
            ours << timed<Archive>([&] { return page(number); });
            floor << timedFloor([&] {
                main.run(QStringLiteral(R"(SELECT COUNT(*) AS c FROM "posts" WHERE %1 = ?)").arg(column), {key});
                main.pageWithWriters(
                    QStringLiteral("SELECT * FROM posts WHERE %1 = ? ORDER BY post_date DESC LIMIT ? OFFSET ?").arg(column),
                    {key, 9, (number - 1) * 9});
            });
        }
        rows << Figure{name, ours, floor};
    };
    newestFirst("kind page, newest first", kindPages, QStringLiteral("post_type"), kind,
                [&](int number) { return Methods::getArchive(number, kind); });

    // Shuffle pages: the stored groups of one permutation, consumed one per run.
    if (wanted("shuffle page")) {
        await(Methods::getArchive(0, kind)); // quick group; stores the permutation
        settleBookmarks();
        Samples ours, floor;
        const QString pageSql = QStringLiteral(
            "SELECT * FROM posts WHERE post_type = ? AND post_serial IN (?,?,?,?,?,?,?,?,?) ORDER BY CASE post_serial "
            "WHEN ? THEN 0 WHEN ? THEN 1 WHEN ? THEN 2 WHEN ? THEN 3 WHEN ? THEN 4 WHEN ? THEN 5 WHEN ? THEN 6 "
            "WHEN ? THEN 7 WHEN ? THEN 8 END LIMIT ?");
        const int runs = std::min<int>(kRuns, int(kindTotal / 9) - 1);
        for (int i = 0; i < runs; ++i) {
            floor << timedFloor([&] {
                main.run(QStringLiteral(R"(SELECT COUNT(*) AS c FROM "posts" WHERE post_type = ?)"), {kind});
                const QByteArray random = bookmarks
                                              .run(QStringLiteral("SELECT * FROM randoms WHERE post_type = ? ORDER BY id LIMIT 1"),
                                                   {kind}, 2)
                                              .value(0);
                xRandom group;
                group.random = QString::fromUtf8(random);
                QVariantList args{kind};
                for (int s : group.serials())
                    args << s;
                for (int s : group.serials())
                    args << s;
                args << 9;
                main.pageWithWriters(pageSql, args);
            });
            ours << timed<Archive>([&] { return Methods::getArchive(0, kind); });
            settleBookmarks();
        }
        rows << Figure{"shuffle page", ours, floor};
    }

    newestFirst("writer page", writerPages, QStringLiteral("post_author"), writerId,
                [&](int number) { return Methods::getArchive(number, writer); });

    // Next post of one post after another, back to back and after a pause (as
    // when a reader asks for it: the worker has gone to sleep and is woken).
    const auto nextPosts = [&](const char *name, int runs, int pauseMs) {
        if (!wanted(name))
            return;
        Samples ours, floor;
        for (int i = 0; i < runs; ++i) {
            const int serial = serialsAndNames.at(i * 7 % serialsAndNames.size()).first;
            const QString postName = serialsAndNames.at(i * 7 % serialsAndNames.size()).second;
            QThread::msleep(pauseMs);
            ours << timed<std::optional<Post>>([&] { return Methods::nextPost(serial, kind, postName); });
            QThread::msleep(pauseMs);
            floor << timedFloor([&] {
                main.pageWithWriters(QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND post_serial = ? LIMIT 1"),
                                     {kind, serial + 1});
            });
        }
        rows << Figure{name, ours, floor};
    };
    nextPosts("next post", kRuns, 0);
    nextPosts("after a pause: next post", kRuns / 4, 5);

    // One post by number.
    if (wanted("getSingleByID")) {
        Samples ours, floor;
        for (int i = 0; i < kRuns; ++i) {
            const qint64 id = ids.at(i * 31 % ids.size());
            ours << timed<std::optional<Post>>([&] { return Methods::getSingleByID(id); });
            floor << timedFloor([&] {
                main.pageWithWriters(QStringLiteral("SELECT * FROM posts WHERE ID = ? LIMIT 1"), {id});
            });
        }
        rows << Figure{"getSingleByID", ours, floor};
    }

    // Search, the lists of the largest kind and the writer list (no floor: their
    // statements are this code's own, the goal is absolute).
    const auto slow = [&](const char *name, const std::function<Sample()> &once) {
        if (!wanted(name))
            return;
        Samples ours;
        for (int i = 0; i < (options.growth ? kSlowRuns / 2 : kSlowRuns); ++i)
            ours << once();
        rows << Figure{name, ours, std::nullopt};
    };
    // Each term three ways: the page's cards alone (what the search screen shows
    // first), the count that follows them, and both in one answer.
    const QList<QPair<QString, QString>> terms{{QStringLiteral("নদী"), QStringLiteral("Bengali")},
                                               {QStringLiteral("নদীর"), QStringLiteral("Bengali, 2 trigrams")},
                                               {QStringLiteral("golpo"), QStringLiteral("ASCII")},
                                               {QStringLiteral("zzq"), QStringLiteral("no match")}};
    QList<QByteArray> searchNames; // the rows keep pointers to their names
    for (const auto &termAndWhat : terms) {
        const QString term = termAndWhat.first;
        const QString what = termAndWhat.second;
        const QByteArray quoted = (QLatin1Char('"') + term + QStringLiteral("\" (") + what).toUtf8();
        searchNames << "search page " + quoted + "), page 1 cards";
        slow(searchNames.last().constData(),
             [term] { return timed<SearchPage>([term] { return Methods::searchPage(term, 1); }); });
        searchNames << "search count " + quoted + ")";
        slow(searchNames.last().constData(), [term] { return timed<int>([term] { return Methods::searchCount(term); }); });
        searchNames << "search " + quoted + "), page 1 with its count";
        slow(searchNames.last().constData(),
             [term] { return timed<SearchData>([term] { return Methods::search(term, 1); }); });
    }
    slow("lists of \"post\", no filter", [&] {
        return timed<Content>([&] { return Methods::getContentForLists(kind, QString()); });
    });
    slow("writer list, no filter", [] { return timed<QList<Author>>([] { return Methods::getAuthors(QString()); }); });

    print(rows);
    if (options.growth) {
        for (const Figure &r : rows) {
            const QString key = growthKey(r.name);
            growthFigure(qPrintable(key + QStringLiteral("_ms")), median(r.ours.wall));
            if (r.floor)
                growthFigure(qPrintable(key + QStringLiteral("_raw_ms")), median(r.floor->wall));
        }
    }
    std::printf("\ngoals: the first five at most 1.5x their floor; search under 50 ms\n");
    return 0;
}
