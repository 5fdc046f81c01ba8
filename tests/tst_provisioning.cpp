// Placing, upgrading and opening the content and bookmark databases.
#include "test-env.h"

#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "settings/user-pref.h"
#include "storage/connections.h"
#include "storage/provisioning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace {

// Runs SQL synchronously on a file, outside the app's connections.
QList<QStringList> sql(const QString &path, const QString &statement)
{
    // Opens its own raw SQLite handle, so a test sees what is really on disk rather than what the
    // app's connection reports. Only the first statement of the text is prepared and run. If
    // preparing fails, for example because the table is missing, the result is an empty list and
    // no error is raised.
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    QList<QStringList> rows;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            rows << row;
        }
    }
    // The statement has to be finalized before the close, because sqlite3_close refuses with
    // SQLITE_BUSY while a statement is still open. Finalizing a null statement after a failed
    // prepare does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Runs a script of statements on a file.
void exec(const QString &path, const QString &script)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    // sqlite3_exec stops at the first failing statement. A script that has begun a transaction
    // then never reaches its COMMIT, and closing the handle rolls it back. The failure is only
    // logged here, so it shows up in a test through the checks that follow.
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qWarning("sql: %s", error);
    sqlite3_free(error);
    sqlite3_close(db);
}

qint64 count(const QString &path, const QString &where)
{
    // The argument is pasted straight after FROM, so it may be a bare table name or a table name
    // with a WHERE clause. A failed query yields no rows, and the chained value(0) calls turn that
    // into 0, so an expected count of 0 can't tell a missing table from an empty one.
    return sql(path, QStringLiteral("SELECT COUNT(*) FROM ") + where).value(0).value(0).toLongLong();
}

// A stale "velo.db" as an older build left it: the current asset's rows minus a few,
// plus rows the site sent later (which the new asset lacks).
void makeStaleFile(const TestEnv &env, int extraPosts)
{
    // The directory must exist first, since QFile::copy doesn't create one. It doesn't overwrite
    // an existing target either.
    QDir().mkpath(env.databasesDir());
    const QString stale = env.databasesDir() + QStringLiteral("/velo.db");
    QFile::copy(QStringLiteral(VELO_SMALL_ASSET_DB), stale);
    // QFile::copy carries the permissions of the source over, so a read-only asset would give a
    // read-only copy and the script below could not write to it.
    QFile::setPermissions(stale, QFile::ReadOwner | QFile::WriteOwner);
    QString script = QStringLiteral("BEGIN;");
    // Each pass clones one existing row under a new ID, which fills the other columns with
    // realistic values. With extraPosts = 3 the new IDs are 900000, 900001 and 900002, and the
    // single arg() call fills in every %1 in the text.
    for (int i = 0; i < extraPosts; ++i) {
        script += QStringLiteral("INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, "
                                 "post_author, post_serial, post_estimated, post_content) SELECT %1, post_date, "
                                 "post_modified, 'carried %1', 'carried-%1', post_type, post_author, post_serial, "
                                 "post_estimated, post_content FROM posts LIMIT 1;")
                      .arg(900000 + i);
    }
    // Post 165 is in the asset too, so its changed title later tells which of the two files
    // supplied the row.
    script += QStringLiteral("UPDATE posts SET post_title = 'old title' WHERE ID = 165; COMMIT;");
    exec(stale, script);
}

} // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the test of the same name. Each test builds its own TestEnv before it touches a database.
// Results are checked from two sides: through the app's own calls, and through the raw helpers
// above, which read the file itself.
class TestProvisioning : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartCopiesTheAsset()
    {
        TestEnv env;
        RecordingNotifier notes;
        DatabasePtr db = await(Repo::dbMain());
        QVERIFY(db);
        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QVERIFY(QFileInfo::exists(inUse));
        // The stored version is what later starts compare against, and 3 matches the asset name
        // velo_v3.db.
        QCOMPARE(UserPref::dbVersion(), 3);
        QCOMPARE(count(inUse, QStringLiteral("posts")), count(QStringLiteral(VELO_SMALL_ASSET_DB), QStringLiteral("posts")));
        QVERIFY(notes.toasts.isEmpty());
        QVERIFY(!QFileInfo::exists(env.databasesDir() + QStringLiteral("/velo_v3.db")));

        // A second start finds the file current and copies nothing.
        sql(inUse, QStringLiteral("UPDATE posts SET post_title = 'kept' WHERE ID = 165"));
        // Stands in for a restart within the same process. The title 'kept' is not in the asset,
        // so a second copy would wipe it out and the comparison below would fail.
        Repo::resetForTests();
        await(Repo::dbMain());
        QCOMPARE(sql(inUse, QStringLiteral("SELECT post_title FROM posts WHERE ID = 165")).value(0).value(0),
                 QStringLiteral("kept"));
    }

    void staleFileIsUpgradedWithRowsCarriedOver_data()
    {
        // The column is a QVariant so that an invalid value can stand for a setting that was never
        // written. The versions 2 and 4 lie on either side of the current 3, and both must lead to
        // an upgrade: the test is for a different version, not just a lower one.
        QTest::addColumn<QVariant>("storedVersion");
        QTest::newRow("no stored version") << QVariant();
        QTest::newRow("older version") << QVariant(2);
        QTest::newRow("newer version") << QVariant(4);
    }

    void staleFileIsUpgradedWithRowsCarriedOver()
    {
        QFETCH(QVariant, storedVersion);
        TestEnv env;
        RecordingNotifier notes;
        makeStaleFile(env, 3);
        if (storedVersion.isValid())
            UserPref::prefs().setValue(QStringLiteral("database_version"), storedVersion);

        DatabasePtr db = await(Repo::dbMain());
        QVERIFY(db);
        // The checks below read the file directly, so the carrying over and the swap must have
        // finished first.
        await(FileUtil::waitForUpgrade());

        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QCOMPARE(UserPref::dbVersion(), 3);
        // The upgrade is prepared in velo_v3.db, which ends up in the place of velo.db, so nothing
        // may remain under the versioned name.
        QVERIFY(!QFileInfo::exists(env.databasesDir() + QStringLiteral("/velo_v3.db")));
        // Rows only the old file had are carried over with all their columns ...
        QCOMPARE(count(inUse, QStringLiteral("posts WHERE ID >= 900000 AND post_title LIKE 'carried %'")), 3);
        // ... and a post both files have keeps the new asset's row.
        QVERIFY(sql(inUse, QStringLiteral("SELECT post_title FROM posts WHERE ID = 165")).value(0).value(0)
                != QStringLiteral("old title"));
        // Just the first and last messages are compared, since the number of progress messages in
        // between depends on how many rows the asset holds.
        QCOMPARE(notes.toasts.first(), QStringLiteral("Upgrading database!"));
        QCOMPARE(notes.toasts.last(), QStringLiteral("Database upgrade completed!"));

        // Writes after the swap (a sync running on) land in the file now in place.
        DatabasePtr after = await(Repo::dbMain());
        // The connection is asked for again after the upgrade, and execute reports the number of
        // changed rows, here 1. The raw read that follows proves that the write reached the file
        // now named velo.db and not the one it replaced.
        QCOMPARE(await(after->execute(QStringLiteral("UPDATE posts SET post_title = 'after swap' WHERE ID = 165"))), 1);
        QCOMPARE(sql(inUse, QStringLiteral("SELECT post_title FROM posts WHERE ID = 165")).value(0).value(0),
                 QStringLiteral("after swap"));
    }

    void currentVersionSkipsTheUpgrade()
    {
        TestEnv env;
        RecordingNotifier notes;
        makeStaleFile(env, 1);
        // The file itself is as stale as in the upgrade test, but the stored version says 3. The
        // decision rests on that number, so no message appears and the added row 900000 stays
        // where it was.
        UserPref::prefs().setValue(QStringLiteral("database_version"), 3);
        await(Repo::dbMain());
        await(FileUtil::waitForUpgrade());
        QVERIFY(notes.toasts.isEmpty());
        QCOMPARE(count(env.databasesDir() + QStringLiteral("/velo.db"), QStringLiteral("posts WHERE ID = 900000")), 1);
    }

    void progressIsShownEveryHundredRows()
    {
        // An old file of 250 rows over the three tables, against an empty new asset.
        TestEnv env{QString()};
        // With an empty asset path the environment starts without the small asset, which leaves
        // room for the hand-made one written further down.
        RecordingNotifier notes;
        QDir().mkpath(env.databasesDir());
        const QString oldFile = env.databasesDir() + QStringLiteral("/velo.db");
        // Both files get the same cut-down tables. The new asset has no rows at all, so every row
        // found after the upgrade must have come from the old file.
        const QString schema = QStringLiteral(
            "CREATE TABLE posts (ID INTEGER PRIMARY KEY, post_title TEXT);"
            "CREATE TABLE users (ID INTEGER PRIMARY KEY, display_name TEXT);"
            "CREATE TABLE postmeta (post_ID INTEGER PRIMARY KEY, meta_stringyfied TEXT);");
        QString rows = schema + QStringLiteral("BEGIN;");
        for (int i = 1; i <= 120; ++i)
            rows += QStringLiteral("INSERT INTO posts VALUES (%1, 't');").arg(i);
        for (int i = 1; i <= 70; ++i)
            rows += QStringLiteral("INSERT INTO users VALUES (%1, 'u');").arg(i);
        for (int i = 1; i <= 60; ++i)
            rows += QStringLiteral("INSERT INTO postmeta VALUES (%1, 'm');").arg(i);
        // All inserts share one transaction, which spares SQLite a separate commit to disk for
        // each of the 250 rows.
        exec(oldFile, rows + QStringLiteral("COMMIT;"));
        const QString emptyAsset = env.assetDir() + QStringLiteral("/velo_v3.db");
        exec(emptyAsset, schema);

        await(Repo::dbMain());
        await(FileUtil::waitForUpgrade());
        // The old file holds 120 + 70 + 60 = 250 rows. Three progress messages fit a count that
        // runs on across the tables; if it began again for each table, posts would be the only one
        // to reach one hundred. The messages are compared as a whole list, so their order and
        // number both matter.
        QCOMPARE(notes.toasts,
                 QStringList({QStringLiteral("Upgrading database!"), QStringLiteral("Upgrading database!"),
                              QStringLiteral("Upgrading database!"), QStringLiteral("Database upgrade completed!")}));
        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QCOMPARE(count(inUse, QStringLiteral("posts")), 120);
        QCOMPARE(count(inUse, QStringLiteral("postmeta")), 60);
    }

    void leftoverUpgradeFileIsReused()
    {
        // An upgrade killed half-way left "velo_v3.db" with some rows already carried.
        TestEnv env;
        makeStaleFile(env, 2);
        const QString leftover = env.databasesDir() + QStringLiteral("/velo_v3.db");
        QFile::copy(QStringLiteral(VELO_SMALL_ASSET_DB), leftover);
        QFile::setPermissions(leftover, QFile::ReadOwner | QFile::WriteOwner);
        // This title is in neither the shipped asset nor the old file. Finding it after the
        // upgrade proves that the leftover was continued with and not replaced by a fresh copy.
        sql(leftover, QStringLiteral("UPDATE posts SET post_title = 'from the leftover' WHERE ID = 182"));

        await(Repo::dbMain());
        await(FileUtil::waitForUpgrade());
        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QCOMPARE(sql(inUse, QStringLiteral("SELECT post_title FROM posts WHERE ID = 182")).value(0).value(0),
                 QStringLiteral("from the leftover"));
        // The leftover began as a plain copy of the asset, so rows 900000 and 900001 can only have
        // been carried over from the old file by this second attempt.
        QCOMPARE(count(inUse, QStringLiteral("posts WHERE ID >= 900000")), 2);
    }

    void badFilesLeaveTheAppRunningWithoutData_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("missing asset") << QStringLiteral("missing asset");
    }

    void badFilesLeaveTheAppRunningWithoutData()
    {
        QFETCH(QString, situation);
        TestEnv env(situation == QLatin1String("missing asset") ? QString() : QStringLiteral(VELO_SMALL_ASSET_DB));
        if (situation == QLatin1String("garbage")) {
            QDir().mkpath(env.databasesDir());
            QFile f(env.databasesDir() + QStringLiteral("/velo.db"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
            f.close();
            UserPref::prefs().setValue(QStringLiteral("database_version"), 3);
        }
        // The failure must reach the caller as a SqliteError that can be caught, both when the
        // database is asked for directly and when a content query needs it. The second call also
        // shows that a failed opening doesn't leave later requests hanging.
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Repo::dbMain()));
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::getSingleByID(165)));
    }

    // A content file that is not a sound database is kept beside under a dated
    // name, the shipped copy takes its place, and the reader is told.
    void damagedContentFileIsSetAsideAndRestored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile asset(QStringLiteral(VELO_SMALL_ASSET_DB));
        QVERIFY(asset.open(QIODevice::ReadOnly));
        const QByteArray real = asset.readAll();
        QTest::newRow("not a database") << QByteArray(4096, 'x');
        // SQLite itself accepts a file of zero bytes as a valid empty database, so opening it
        // raises no error. This row makes sure that such a file still counts as damaged.
        QTest::newRow("zero bytes") << QByteArray();
        // The header at the start survives the cut, so the file still looks like a database from
        // its first bytes.
        QTest::newRow("cut short") << real.left(real.size() / 2);
        // The first byte of every page but the first: page kinds and page links.
        QByteArray scrambled = real;
        // The SQLite header stores the page size as two bytes at offset 16, high byte first: 0x10
        // 0x00 gives (16 << 8) | 0 = 4096. The uchar casts keep bytes above 127 from turning
        // negative where char is signed.
        const qsizetype pageSize = (uchar(real.at(16)) << 8) | uchar(real.at(17));
        // Starting at the second page leaves the header and the first page intact, so the file
        // opens normally and the damage shows only when other pages are read. Inverting a byte
        // always changes it: 0x0D becomes 0xF2.
        for (qsizetype i = pageSize; i < scrambled.size(); i += pageSize)
            scrambled[i] = char(~scrambled[i]);
        QTest::newRow("pages scrambled") << scrambled;
    }

    void damagedContentFileIsSetAsideAndRestored()
    {
        QFETCH(QByteArray, bytes);
        TestEnv env;
        RecordingNotifier notes;
        QDir().mkpath(env.databasesDir());
        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QFile f(inUse);
        // Opening for writing creates the file even when there are no bytes to write, so the "zero
        // bytes" row really tests an empty file and not a missing one.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // With the current version stored there is no reason to upgrade, so the damage alone must
        // cause the replacement.
        UserPref::prefs().setValue(QStringLiteral("database_version"), 3);

        // One ordinary query has to go through the whole repair: the check, the setting aside, the
        // new copy and the reading of the post.
        QVERIFY(await(Methods::getSingleByID(165)));
        const QStringList aside = QDir(env.databasesDir()).entryList({QStringLiteral("velo.db.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(env.databasesDir() + QLatin1Char('/') + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file set aside must match the damaged one byte for byte, as it may still hold
        // something worth recovering.
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(notes.notices.size(), 1);
        QVERIFY(notes.notices.first().contains(aside.first()));
        QCOMPARE(UserPref::dbVersion(), 3);
    }

    // A file that passed its check is not read through again at the next
    // start while it stays as it was; once it changed it is checked again, so
    // damage after a clean check is still caught before anything reads it.
    void contentFileChangedSinceItsCheckIsCheckedAgain_data()
    {
        // Chooses the kind of damage: false halves the file, true inverts bytes without changing
        // its length, so that the size alone gives nothing away.
        QTest::addColumn<bool>("keepSize");
        QTest::newRow("cut short") << false;
        QTest::newRow("pages scrambled in place") << true;
    }

    void contentFileChangedSinceItsCheckIsCheckedAgain()
    {
        QFETCH(bool, keepSize);
        TestEnv env;
        RecordingNotifier notes;
        const QString inUse = env.databasesDir() + QStringLiteral("/velo.db");
        QVERIFY(await(Methods::getSingleByID(165))); // first start: the copy
        // Two restarts on an untouched file. Neither may set anything aside or raise a notice,
        // which the check after the loop confirms.
        for (int start = 0; start < 2; ++start) {     // checked, then known as checked
            Repo::resetForTests();
            Database::forgetPath(inUse);
            QVERIFY(await(Methods::getSingleByID(165)));
        }
        QVERIFY(notes.notices.isEmpty());
        const QString stamp = FileUtil::databaseStamp(inUse);
        QVERIFY(!stamp.isEmpty());
        // Asking twice without a change must give the same stamp; otherwise an unchanged file
        // would be read through again at each start.
        QCOMPARE(FileUtil::databaseStamp(inUse), stamp);

        QFile f(inUse);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Taken before the file is rewritten, so that the old time can be put back afterwards.
        const QDateTime modified = f.fileTime(QFileDevice::FileModificationTime);
        const qsizetype pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
        if (keepSize) {
            for (qsizetype i = pageSize; i < bytes.size(); i += pageSize)
                bytes[i] = char(~bytes[i]);
        } else {
            bytes.truncate(bytes.size() / 2);
        }
        // Emptying the file first matters for the shortened case: writing half the bytes over the
        // old content would leave the old second half in place.
        QVERIFY(f.resize(0));
        QCOMPARE(f.write(bytes), bytes.size());
        // Closing flushes the written bytes. If they were still buffered when the time is set
        // below, the later write would move the modification time again.
        f.close();
        // Even with the modification time put back, the change shows.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
        f.close();
        // In the in-place case the size and the modification time are both as before, yet the
        // stamp must differ, so it can't rest on those two alone.
        QVERIFY(FileUtil::databaseStamp(inUse) != stamp);

        Repo::resetForTests();
        Database::forgetPath(inUse);
        QVERIFY(await(Methods::getSingleByID(165)));
        // Exactly one file set aside and one notice: the damage was caught at this start, and the
        // clean starts before it added nothing.
        QCOMPARE(QDir(env.databasesDir()).entryList({QStringLiteral("velo.db.damaged-*")}).size(), 1);
        QCOMPARE(notes.notices.size(), 1);
    }

    void unreadableBookmarkStoreIsNeverReplaced()
    {
        TestEnv env;
        QDir().mkpath(env.databasesDir());
        const QString path = env.databasesDir() + QStringLiteral("/bookmark.db");
        // The content file can be replaced from the shipped asset, but bookmarks exist nowhere
        // else. This store must therefore be left as it is, even when it can't be opened.
        const QByteArray garbage = QByteArray("not a database, but the user's folders might be in here").repeated(100);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(garbage);
        f.close();
        RecordingNotifier notes;
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Repo::dbBookmark()));
        // A second attempt must fail in the same way. It must not create a fresh store over the
        // file, and it must not add a second notice, which the count below checks.
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Repo::dbBookmark()));
        QVERIFY(Repo::isBookmarkDamaged());
        // Told once, with where the file is (posted: the opening may end inside the
        // making of a window, before it takes notices).
        QVERIFY(waitUntil([&] { return !notes.notices.isEmpty(); }));
        QCOMPARE(notes.notices.size(), 1);
        QVERIFY(notes.notices.first().contains(QDir::toNativeSeparators(path)));
        // Shuffle pages need the bookmark file: listings open newest first instead.
        const Archive shuffled = await(Methods::getArchive(0, QStringLiteral("post")));
        // Page 0 asks for the shuffled listing and page 1 for the ordinary one. With no bookmark
        // store to keep the shuffle in, both must begin with the same post.
        const Archive newest = await(Methods::getArchive(1, QStringLiteral("post")));
        QVERIFY(!shuffled.posts.isEmpty());
        QCOMPARE(shuffled.posts.first().ID, newest.posts.first().ID);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Neither the two failed openings nor the listings may have written a single byte to the
        // file.
        QCOMPARE(f.readAll(), garbage);
    }

    void bookmarkStoreHasTheExactSchema()
    {
        TestEnv env;
        DatabasePtr db = await(Repo::dbBookmark());
        // The name filter leaves out SQLite's own tables, such as sqlite_sequence, which
        // AUTOINCREMENT brings into being. Ordering by rowid returns the tables in the order they
        // were created, so the list can be compared position by position with the schema
        // statements.
        const Rows rows = await(db->rawQuery(
            QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY rowid")));
        QStringList names, ddl;
        for (const Row &row : rows) {
            names << row.value(QStringLiteral("name")).toString();
            ddl << row.value(QStringLiteral("sql")).toString();
        }
        QCOMPARE(names,
                 QStringList({QStringLiteral("randoms"), QStringLiteral("folders"), QStringLiteral("items"),
                              QStringLiteral("reading_places"), QStringLiteral("highlights"), QStringLiteral("read_state"),
                              QStringLiteral("new_posts"), QStringLiteral("read_days")}));
        // SQLite keeps the text of a CREATE statement without its IF NOT EXISTS, so that phrase is
        // taken out of the expected statements before comparing.
        QStringList expected = Repo::bookmarkSchema();
        for (QString &statement : expected)
            statement.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS"), QStringLiteral("CREATE TABLE"));
        QCOMPARE(ddl, expected);
        // The comparison above takes both sides from bookmarkSchema(), so a change made there
        // would pass unnoticed. This literal pins the first table to a fixed text.
        QCOMPARE(expected.value(0),
                 QStringLiteral(R"(CREATE TABLE "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, "random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT)))"));

        // A later opening keeps existing rows.
        const QVariantMap folder{{QStringLiteral("name"), QStringLiteral("শেকড়")}};
        await(db->insert(QStringLiteral("folders"), folder));
        Repo::resetForTests();
        DatabasePtr again = await(Repo::dbBookmark());
        // The fallback of -1 keeps a count that could not be read from passing as a real number.
        QCOMPARE(await(Repo::queryRowCount(again, QStringLiteral("folders"))).value_or(-1), 1);
    }

    void concurrentFirstRequestsShareOneOpening()
    {
        TestEnv env;
        // Both requests are made before either result is awaited, so the second doesn't wait for
        // the first to be finished. Comparing the raw pointers then proves that they got the very
        // same connection and not two on one file.
        auto first = Repo::dbMain();
        auto second = Repo::dbMain();
        DatabasePtr a = await(std::move(first));
        DatabasePtr b = await(std::move(second));
        QVERIFY(a);
        QCOMPARE(a.get(), b.get());
        QCOMPARE(await(Repo::dbMain()).get(), a.get());
        QCOMPARE(await(Repo::dbMain()).get(), a.get()); // served from the cache, not emptied by it
    }

    void rowCountAndSingleRow()
    {
        TestEnv env;
        DatabasePtr db = await(Repo::dbMain());
        // The expected number comes from the asset through the raw helper, so the app's count is
        // checked against an independent source.
        const qint64 all = count(QStringLiteral(VELO_SMALL_ASSET_DB), QStringLiteral("posts"));
        QCOMPARE(await(Repo::queryRowCount(db, QStringLiteral("posts"))).value_or(-1), all);
        const QVariantList args{QStringLiteral("poem")};
        QVERIFY(await(Repo::queryRowCount(db, QStringLiteral("posts"), QStringLiteral("WHERE post_type = ?"), args))
                    .value_or(0)
                > 0);
        // No match is an empty result and not an exception, which lets callers tell a missing row
        // from a database failure.
        QVERIFY(!await(Repo::querySingle(db, QStringLiteral("users"), QStringLiteral("ID"), -5)));
        // A quote in a value is only a value.
        QVERIFY(!await(Repo::querySingle(db, QStringLiteral("posts"), QStringLiteral("post_name"),
                                         QStringLiteral("x' OR '1'='1"))));
    }

    void postsAndAuthorsFromRows()
    {
        TestEnv env;
        const std::optional<Post> post = await(Methods::getSingleByID(165));
        QVERIFY(post);
        QCOMPARE(post->ID, 165);
        // A post read on its own brings its author's display name with it, but no post count.
        QVERIFY(!post->author.displayName.isEmpty());
        QVERIFY(!post->author.postCount);
        // An unknown ID gives an empty optional, in the same way as a row lookup without a match.
        QVERIFY(!await(Methods::getSingleByID(99999999)));
        // The other way to find a post is by its type and name together, as used for fixed pages.
        const std::optional<Post> links = await(Methods::getSingle(QStringLiteral("page"), QStringLiteral("links")));
        QVERIFY(links);
        QCOMPARE(links->postType, QStringLiteral("page"));
    }
};

// The guiless main creates a QCoreApplication, so the tests have an event loop but need no
// display. The moc file is included below because a Q_OBJECT class defined in a source file needs
// its generated code in the same translation unit.
QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning.moc"
