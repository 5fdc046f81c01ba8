// What the reader has read, without screens: marks of posts, the shelf, new
// posts from a sync, reading figures, and bookmark files of older versions.
// Real SQLite files in a temporary folder; the content file is a small fixture.

#include "await.h"
#include "content-fixture.h"

#include "bookmarks/folders.h"
#include "bookmarks/new-posts.h"
#include "bookmarks/read-state.h"
#include "bookmarks/reading-place.h"
#include "bookmarks/reading-stats.h"
#include "settings/environment.h"
#include "settings/user-pref.h"
#include "storage/connections.h"
#include "storage/provisioning.h"
#include "sync/sync-writes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

constexpr qint64 kDay = 24 * 3600 * 1000LL;

// Posts 1..40 of kind "post", 41..60 "poem", 61..76 episodes.
void writeContent(const QString &path)
{
    ContentFixture f(path);
    f.addKind(QStringLiteral("post"), 40, 1);
    f.addKind(QStringLiteral("poem"), 20, 41);
    f.addKind(QStringLiteral("episode"), 16, 61);
}

void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QVERIFY(sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    QVERIFY2(rc == SQLITE_OK, sqlite3_errmsg(db));
    sqlite3_close(db);
}

QVariantMap postRow(qint64 id, const QString &modified)
{
    return {{QStringLiteral("ID"), id},
            {QStringLiteral("post_date"), QStringLiteral("2031-01-01 00:00:00")},
            {QStringLiteral("post_modified"), modified},
            {QStringLiteral("post_title"), QStringLiteral("নতুন %1").arg(id)},
            {QStringLiteral("post_name"), QStringLiteral("new-%1").arg(id)},
            {QStringLiteral("post_type"), QStringLiteral("poem")},
            {QStringLiteral("post_author"), 1},
            {QStringLiteral("post_serial"), 1},
            {QStringLiteral("post_estimated"), 4},
            {QStringLiteral("post_content"), QStringLiteral("<p>x</p>")}};
}

FetchedPost fetched(qint64 id, const QString &modified = QStringLiteral("2031-01-01 00:00:00"))
{
    return {postRow(id, modified),
            {{QStringLiteral("ID"), 1},
             {QStringLiteral("display_name"), QStringLiteral("লেখক")},
             {QStringLiteral("user_nicename"), QStringLiteral("lekhok")}},
            std::nullopt};
}

} // namespace

class TstCoreReadState : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString databases() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases"); }
    QString bookmarkPath() const { return databases() + QStringLiteral("/bookmark.db"); }
    QString contentPath() const { return databases() + QStringLiteral("/velo.db"); }

    // A fresh world: data and config folders in a temporary folder, the fixture as the shipped file.
    void freshWorld()
    {
        Repo::resetForTests();
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(m_dir->path() + QStringLiteral("/home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + QStringLiteral("/config")));
        const QString assets = m_dir->path() + QStringLiteral("/assets");
        QDir().mkpath(assets);
        writeContent(assets + QLatin1Char('/') + FileUtil::ASSET_DB_NAME());
        Environment environment;
        environment.assetDir = assets;
        Environment::install(std::move(environment));
        UserPref::resetForTests();
        await(Repo::dbMain()); // the content file in place before a test edits it directly
    }

    // Applies one step of a row's story to post `id`.
    void apply(const QString &step, qint64 id)
    {
        const QStringList parts = step.split(QLatin1Char(':'));
        const QString verb = parts.first();
        if (verb == QLatin1String("read")) // read:progress
            await(ReadingPlace::save({.postId = id, .block = 2, .progress = parts.value(1).toDouble()}));
        else if (verb == QLatin1String("finish"))
            await(ReadingPlace::save({.postId = id, .block = 9, .progress = 1, .finished = true}));
        else if (verb == QLatin1String("ahead")) // read while the clock ran three days ahead
            await(ReadingPlace::save({.postId = id, .progress = 0.2, .readAt = QDateTime::currentMSecsSinceEpoch() + 3 * kDay}));
        else if (verb == QLatin1String("synced")) { // the sync inserts it anew (deleted first)
            exec(contentPath(), QStringLiteral("DELETE FROM posts WHERE ID = %1").arg(id));
            QCOMPARE(await(Methods::writeFetchedPosts({fetched(id)})).written, 1);
        } else if (verb == QLatin1String("edited")) { // the sync updates it
            QCOMPARE(await(Methods::writeFetchedPosts({fetched(id, QStringLiteral("2032-02-02 00:00:00"))})).written, 1);
        } else
            QFAIL(qPrintable(step));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("velorin"));
        QCoreApplication::setApplicationName(QStringLiteral("velorin"));
    }

    void init() { freshWorld(); }
    void cleanup() { Repo::resetForTests(); }

    // A post's story, told in steps, ends in the mark a card shows.
    void marks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("isNew");
        const int unread = int(ReadMark::unread), started = int(ReadMark::started), finished = int(ReadMark::finished);
        QTest::newRow("never opened") << QStringList{} << unread << 0.0 << false;
        QTest::newRow("opened") << QStringList{"read:0"} << started << 0.0 << false;
        QTest::newRow("halfway") << QStringList{"read:0.2", "read:0.5"} << started << 0.5 << false;
        QTest::newRow("finished") << QStringList{"read:0.5", "finish"} << finished << 1.0 << false;
        QTest::newRow("finished, then opened again") << QStringList{"finish", "read:0.3"} << finished << 1.0 << false;
        QTest::newRow("a place beyond the end") << QStringList{"read:7.5"} << started << 1.0 << false;
        QTest::newRow("added by a sync") << QStringList{"synced"} << unread << 0.0 << true;
        QTest::newRow("added, then opened") << QStringList{"synced", "read:0.1"} << started << 0.1 << false;
        QTest::newRow("read before, added again") << QStringList{"read:0.4", "synced"} << started << 0.4 << false;
        QTest::newRow("edited by a sync") << QStringList{"edited"} << unread << 0.0 << false;
        QTest::newRow("read while the clock ran ahead") << QStringList{"ahead"} << started << 0.2 << false;
    }

    void marks()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(double, progress);
        QFETCH(bool, isNew);
        const qint64 id = 5, other = 6;
        await(ReadingPlace::save({.postId = other, .progress = 0.9})); // a neighbour's mark stays its own
        for (const QString &step : std::as_const(steps))
            apply(step, id);
        const QHash<qint64, PostMark> marks = await(ReadState::marksFor({id, other, 7}));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(!marks.contains(7));
        QCOMPARE(marks.value(other).state, ReadMark::started);
        const PostMark mark = marks.value(id);
        QCOMPARE(int(mark.state), state);
        QCOMPARE(mark.progress, progress);
        QCOMPARE(mark.isNew, isNew);
        QCOMPARE(marks.contains(id), state != int(ReadMark::unread) || isNew);
        // Never later than now, whatever the clock did.
        QVERIFY(mark.lastReadAt <= after);
        QCOMPARE(mark.lastReadAt > 0, state != int(ReadMark::unread));
    }

    // A page's or a series' marks come in one query, past the limit on bound values.
    void marksOfMany()
    {
        QList<qint64> ids;
        for (qint64 id = 1; id <= 1500; ++id)
            ids << id;
        await(ReadingPlace::save({.postId = 1, .progress = 0.3}));
        await(ReadingPlace::save({.postId = 76, .finished = true}));
        const QHash<qint64, PostMark> marks = await(ReadState::marksFor(ids));
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.value(76).state, ReadMark::finished);
    }

    // Newest unfinished first; finished, deleted and taken-off posts are not on it.
    void shelf()
    {
        for (qint64 id = 1; id <= 9; ++id)
            await(ReadingPlace::save({.postId = id, .block = int(id), .progress = 0.25, .readAt = 1000 + id}));
        await(ReadingPlace::save({.postId = 8, .progress = 1, .finished = true, .readAt = 2000})); // finished
        exec(contentPath(), QStringLiteral("DELETE FROM posts WHERE ID = 7")); // deleted by a sync
        await(ReadState::takeOffShelf(6));
        QList<qint64> shown;
        for (const ShelfEntry &e : await(ReadState::shelf(4)))
            shown << e.post.ID;
        QCOMPARE(shown, (QList<qint64>{9, 5, 4, 3}));
        const ShelfEntry first = await(ReadState::shelf(1)).value(0);
        QCOMPARE(first.place.block, 9);
        QCOMPARE(first.minutesLeft, 3); // 3 minutes, a quarter read
        // The deleted post's place is kept for when it comes back.
        QVERIFY(await(ReadingPlace::get(7)).has_value());

        // Read again, a post taken off comes back, on top.
        await(ReadingPlace::save({.postId = 6, .progress = 0.5}));
        QCOMPARE(await(ReadState::shelf(1)).value(0).post.ID, qint64(6));

        // Clearing the recent list empties the shelf and keeps the marks.
        await(ReadingPlace::clearRecent());
        QVERIFY(await(ReadState::shelf()).isEmpty());
        QVERIFY(await(ReadingPlace::recent()).isEmpty());
        QCOMPARE(await(ReadState::marksFor({8})).value(8).state, ReadMark::finished);
    }

    // A stamp from a clock that ran ahead does not keep the post on top.
    void clockSetBack()
    {
        await(ReadingPlace::save({.postId = 1, .progress = 0.2, .readAt = QDateTime::currentMSecsSinceEpoch() + 3 * kDay}));
        await(ReadingPlace::save({.postId = 2, .progress = 0.2}));
        const QList<ShelfEntry> shelf = await(ReadState::shelf());
        QCOMPARE(shelf.size(), 2);
        QCOMPARE(shelf.at(0).post.ID, qint64(2));
        QVERIFY(shelf.at(1).place.readAt < shelf.at(0).place.readAt);
        QCOMPARE(await(ReadingPlace::recent()).value(0).second.ID, qint64(2));
    }

    void minutesLeft_data()
    {
        QTest::addColumn<int>("estimated");
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("left");
        QTest::newRow("not started") << 7 << 0.0 << 7;
        QTest::newRow("halfway rounds up") << 7 << 0.5 << 4;
        QTest::newRow("nearly done is a minute") << 7 << 0.99 << 1;
        QTest::newRow("at the end still a minute") << 7 << 1.0 << 1;
        QTest::newRow("no reading time") << 0 << 0.0 << 1;
        QTest::newRow("beyond the end") << 10 << 3.0 << 1;
        QTest::newRow("before the start") << 10 << -2.0 << 10;
        QTest::newRow("not a number") << 10 << qQNaN() << 10;
    }

    void minutesLeft()
    {
        QFETCH(int, estimated);
        QFETCH(double, progress);
        QFETCH(int, left);
        Post post;
        post.postEstimated = estimated;
        QCOMPARE(ReadState::minutesLeft(post, progress), left);
    }

    // "Where I stopped": the first episode not finished, once any was opened.
    void resumeIndex_data()
    {
        QTest::addColumn<QString>("marks"); // one letter per episode: u unread, s started, f finished
        QTest::addColumn<int>("index");
        QTest::newRow("nothing read") << "uuuu" << -1;
        QTest::newRow("first started") << "suuu" << 0;
        QTest::newRow("two finished") << "ffuu" << 2;
        QTest::newRow("finished, started") << "ffsu" << 2;
        QTest::newRow("skipped the first") << "ufuu" << 0;
        QTest::newRow("all finished") << "ffff" << -1;
        QTest::newRow("no episodes") << "" << -1;
    }

    void resumeIndex()
    {
        QFETCH(QString, marks);
        QFETCH(int, index);
        QList<qint64> ids;
        QHash<qint64, PostMark> byId;
        for (int i = 0; i < marks.size(); ++i) {
            ids << 100 + i;
            if (marks.at(i) != QLatin1Char('u'))
                byId.insert(100 + i, {marks.at(i) == QLatin1Char('f') ? ReadMark::finished : ReadMark::started});
        }
        QCOMPARE(ReadState::resumeIndex(ids, byId), index);
    }

    // New means new to this reader: added by the sync, not edited, not read before;
    // counted per kind until opened, and not once the sync deletes it.
    void newPosts()
    {
        await(ReadingPlace::save({.postId = 44, .progress = 0.5}));
        exec(contentPath(), QStringLiteral("DELETE FROM posts WHERE ID IN (44, 45)"));
        const FetchWrite w = await(Methods::writeFetchedPosts({fetched(500), fetched(501), fetched(44), fetched(45), fetched(41)}));
        QCOMPARE(w.written, 5);
        QCOMPARE(await(NewPosts::countsByKind()), (QHash<QString, int>{{QStringLiteral("poem"), 3}})); // 500, 501, 45
        QList<qint64> listed;
        for (const Post &p : await(NewPosts::list()))
            listed << p.ID;
        QCOMPARE(listed, (QList<qint64>{501, 500, 45}));

        await(ReadingPlace::save({.postId = 500}));
        exec(contentPath(), QStringLiteral("DELETE FROM posts WHERE ID = 45"));
        QCOMPARE(await(NewPosts::countsByKind()), (QHash<QString, int>{{QStringLiteral("poem"), 1}}));
        await(NewPosts::dismissAll());
        QVERIFY(await(NewPosts::countsByKind()).isEmpty());
    }

    // A sync that cannot mark its posts still writes them.
    void newPostsWithoutBookmarkStore()
    {
        QVERIFY(QDir().mkpath(bookmarkPath())); // a folder where the file should be
        const FetchWrite w = await(Methods::writeFetchedPosts({fetched(600)}));
        QCOMPARE(w.written, 1);
        QCOMPARE(directColumn(contentPath(), QStringLiteral("SELECT COUNT(*) FROM posts WHERE ID = 600")).value(0).toLongLong(), 1);
    }

    // Minutes per day and kind over the last days, finished posts on the day they were finished.
    void figures()
    {
        const QDate today(2026, 6, 30);
        const qint64 noon = QDateTime(today, QTime(12, 0)).toMSecsSinceEpoch();
        await(ReadingStats::addTime(QStringLiteral("post"), 120, noon));
        await(ReadingStats::addTime(QStringLiteral("post"), 90, noon));
        await(ReadingStats::addTime(QStringLiteral("poem"), 5 * 3600, noon - kDay)); // left open: half an hour
        await(ReadingStats::addTime(QStringLiteral("poem"), 600, noon - 40 * kDay)); // before the period
        await(ReadingStats::addTime(QStringLiteral("poem"), 600, noon + 2 * kDay)); // a clock ahead: not shown
        await(ReadingStats::addTime(QStringLiteral("poem"), -50, noon)); // nothing
        await(ReadingPlace::save({.postId = 3, .progress = 1, .finished = true, .readAt = noon}));
        await(ReadingPlace::save({.postId = 42, .progress = 1, .finished = true, .readAt = noon - 29 * kDay}));
        await(ReadingPlace::save({.postId = 42, .progress = 1, .finished = true, .readAt = noon})); // counted once

        const ReadingFigures f = await(ReadingStats::lastDays(30, today));
        QCOMPARE(f.days.size(), 30);
        QCOMPARE(f.days.first().day, today.addDays(-29));
        QCOMPARE(f.days.last(), (ReadingDay{today, 4, 1})); // 3.5 minutes round to 4
        QCOMPARE(f.days.at(28), (ReadingDay{today.addDays(-1), 30, 0}));
        QCOMPARE(f.days.first(), (ReadingDay{today.addDays(-29), 0, 1}));
        QCOMPARE(f.kinds, (QList<ReadingKind>{{QStringLiteral("poem"), 30, 1}, {QStringLiteral("post"), 4, 1}}));
    }

    // A bookmark file of the previous version: its places become marks once, its
    // folders export as before.
    void previousVersionFile_data()
    {
        QTest::addColumn<bool>("withPlaces");
        QTest::newRow("with reading places") << true;
        QTest::newRow("from before reading places") << false;
    }

    void previousVersionFile()
    {
        QFETCH(bool, withPlaces);
        QVERIFY(QDir().mkpath(databases()));
        QString script = QStringLiteral(
            R"(CREATE TABLE "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, "random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT));)"
            R"(CREATE TABLE "folders" ("id" INTEGER NOT NULL UNIQUE, "name" TEXT, "color_hex" TEXT, "is_expanded" INTEGER, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT));)"
            R"(CREATE TABLE "items" ("id" INTEGER NOT NULL UNIQUE, "folder_id" INTEGER NOT NULL, "post_title" TEXT, "author_name" TEXT, "post_id" INTEGER NOT NULL, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT));)"
            R"(INSERT INTO "folders" ("name", "color_hex", "is_expanded", "created_at") VALUES ('শেকড়', '#fff44336', 1, 1600000000000);)"
            R"(INSERT INTO "items" ("folder_id", "post_title", "author_name", "post_id", "created_at") VALUES (1, 'T', 'A', 3, 1600000000001);)");
        if (withPlaces)
            script += QStringLiteral(
                R"(CREATE TABLE "reading_places" ("post_id" INTEGER NOT NULL UNIQUE, "block" INTEGER NOT NULL, "offset" INTEGER NOT NULL, "progress" REAL, "finished" INTEGER, "read_at" INTEGER, PRIMARY KEY("post_id"));)"
                R"(INSERT INTO "reading_places" VALUES (3, 3, 10, 0.5, 0, 1600000000002);)"
                R"(INSERT INTO "reading_places" VALUES (4, 9, 0, 1, 1, 1600000000003);)"
                R"(INSERT INTO "reading_places" VALUES (5, 1, 0, 'damaged', NULL, NULL);)");
        exec(bookmarkPath(), script);

        const QHash<qint64, PostMark> marks = await(ReadState::marksFor({3, 4, 5}));
        QCOMPARE(marks.value(3).state, withPlaces ? ReadMark::started : ReadMark::unread);
        QCOMPARE(marks.value(3).progress, withPlaces ? 0.5 : 0.0);
        QCOMPARE(marks.value(4).state, withPlaces ? ReadMark::finished : ReadMark::unread);
        QCOMPARE(marks.value(5).progress, 0.0);
        QCOMPARE(await(ReadState::shelf()).size(), withPlaces ? 2 : 0);
        QCOMPARE(await(Folder::getFoldersToExportJson(await(Folder::getAll(true)))),
                 QStringLiteral("[{\"name\":\"শেকড়\",\"color_hex\":\"#fff44336\",\"items\":[3]}]"));

        // Taken over once: a later opening does not bring back what was changed since.
        exec(bookmarkPath(), QStringLiteral(R"(DELETE FROM "read_state")"));
        Repo::resetForTests();
        QVERIFY(await(ReadState::marksFor({3, 4})).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstCoreReadState)
#include "tst_core_read_state.moc"
