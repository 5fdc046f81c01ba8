#include "storage/connections.h"

#include "base/log.h"
#include "base/notifier.h"
#include "settings/os-specific.h"
#include "storage/provisioning.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <sqlite3.h>

#include <iostream>

namespace {

constexpr int _versionBookmark = 1;

// One cached connection and, while it is being opened, the pending opening that
// later callers share instead of provisioning a second time.
struct Slot {
    DatabasePtr db;
    std::optional<QFuture<DatabasePtr>> pending;
    // Bumped when the slot is emptied: an opening that was under way then must
    // not put its (now stale) connection back.
    quint64 generation = 0;

    void forget()
    {
        db.reset();
        pending.reset();
        ++generation;
    }
};
Slot g_main;
Slot g_bookmark;

using PathGetter = QCoro::Task<QString> (*)();

QCoro::Task<> attemptOpening(Slot *slot, PathGetter pathGetter, DatabaseKey key,
                             std::shared_ptr<QPromise<DatabasePtr>> promise)
{
    const quint64 generation = slot->generation;
    DatabasePtr db;
    try {
        const QString path = co_await pathGetter();
        // Dropped while the path was being found: the file may no longer be the
        // one to open, and opening would create it empty.
        if (generation == slot->generation)
            db = co_await Repo::getDBFromPath(path, key);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Error opening database: ") + QString::fromUtf8(e.what()));
    }
    if (generation == slot->generation) {
        slot->db = db; // stays empty after a failure, so the next request tries again
        slot->pending.reset();
    }
    promise->addResult(db);
    promise->finish();
}

QCoro::Task<DatabasePtr> sharedOpening(Slot *slot, PathGetter pathGetter, DatabaseKey key)
{
    // A copy: QCoro's return_value moves from a non-const lvalue, which would empty the cache.
    if (slot->db)
        co_return DatabasePtr(slot->db);
    QFuture<DatabasePtr> opening;
    if (slot->pending) {
        opening = *slot->pending;
    } else {
        auto promise = std::make_shared<QPromise<DatabasePtr>>();
        promise->start();
        opening = promise->future();
        slot->pending = opening;
        attemptOpening(slot, pathGetter, key, promise);
    }
    DatabasePtr db = co_await opening;
    if (!db)
        throw SqliteError(QStringLiteral("database not available"));
    co_return db;
}

bool g_bookmarkDamaged = false;
QString g_bookmarkDamagedPath;

// The bookmark file, unless it is damaged. A damaged one is never replaced nor
// written to (the folders in it may still be rescued by hand): the reader is
// told once where it is, and folders and shuffle stay off for the run.
QCoro::Task<QString> usableBookmarkPath()
{
    const QString path = co_await FileUtil::getBookmarkDBPath();
    if (!g_bookmarkDamaged && QFileInfo(path).size() > 0) {
        QFuture<bool> checking = QtConcurrent::run([path] { return FileUtil::isUsableDatabase(path); });
        if (!co_await checking) {
            g_bookmarkDamaged = true;
            g_bookmarkDamagedPath = QDir::toNativeSeparators(path);
            Log::print(QStringLiteral("Damaged bookmark database: ") + path);
            // Posted: the check may end at once, inside the making of the window
            // whose first screen asked, before the window takes notices.
            const QString message = QCoreApplication::translate("Repo",
                                                                "বুকমার্কের ডেটাবেস নষ্ট, তাই ফোল্ডার ও এলোমেলো "
                                                                "ক্রম বন্ধ। ফাইলটি যেমন ছিল তেমনই আছে এখানে: %1")
                                        .arg(g_bookmarkDamagedPath);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [message] { Notify::notice(message); }, Qt::QueuedConnection);
        }
    }
    if (g_bookmarkDamaged)
        throw SqliteError(QStringLiteral("the bookmark database is damaged: ") + path);
    co_return path;
}

} // namespace

bool Repo::isBookmarkDamaged()
{
    return g_bookmarkDamaged;
}

QString Repo::damagedBookmarkPath()
{
    return g_bookmarkDamaged ? g_bookmarkDamagedPath : QString();
}

QCoro::Task<DatabasePtr> Repo::dbMain()
{
    static const bool listening = [] {
        FileUtil::setContentReplacedListener(&Repo::_forgetMainConnection);
        return true;
    }();
    Q_UNUSED(listening);
    co_return co_await sharedOpening(&g_main, &FileUtil::getCurrentDBPath, DatabaseKey::main);
}

QCoro::Task<DatabasePtr> Repo::dbBookmark()
{
    co_return co_await sharedOpening(&g_bookmark, &usableBookmarkPath, DatabaseKey::bookmark);
}

void Repo::_forgetMainConnection(const QString &path)
{
    // Holders of the old connection finish with it; the next request opens
    // the file now in place.
    g_main.forget();
    Database::forgetPath(path);
}

void Repo::resetForTests()
{
    g_main.forget();
    g_bookmark.forget();
    g_bookmarkDamaged = false;
    g_bookmarkDamagedPath.clear();
}

QStringList Repo::bookmarkSchema()
{
    return {
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, "random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT)))"),
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "folders" ("id" INTEGER NOT NULL UNIQUE, "name" TEXT, "color_hex" TEXT, "is_expanded" INTEGER, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT)))"),
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "items" ("id" INTEGER NOT NULL UNIQUE, "folder_id" INTEGER NOT NULL, "post_title" TEXT, "author_name" TEXT, "post_id" INTEGER NOT NULL, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT)))"),
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "reading_places" ("post_id" INTEGER NOT NULL UNIQUE, "block" INTEGER NOT NULL, "offset" INTEGER NOT NULL, "progress" REAL, "finished" INTEGER, "read_at" INTEGER, PRIMARY KEY("post_id")))"),
        // Highlights and notes: positions in a post's plain text, the text itself
        // and a little around it (to find it again after the post changes).
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "highlights" ("id" INTEGER NOT NULL UNIQUE, "post_id" INTEGER NOT NULL, "start" INTEGER NOT NULL, "end" INTEGER NOT NULL, "quote" TEXT NOT NULL, "prefix" TEXT NOT NULL DEFAULT '', "suffix" TEXT NOT NULL DEFAULT '', "color" TEXT NOT NULL, "note" TEXT NOT NULL DEFAULT '', "post_title" TEXT, "author_name" TEXT, "post_modified" TEXT, "detached" INTEGER NOT NULL DEFAULT 0, "created_at" INTEGER NOT NULL, "changed_at" INTEGER NOT NULL, PRIMARY KEY("id" AUTOINCREMENT)))"),
        // How far each post was ever read. Unlike the places (only the newest
        // hundred are kept) a post once read stays read.
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "read_state" ("post_id" INTEGER NOT NULL UNIQUE, "progress" REAL NOT NULL DEFAULT 0, "finished" INTEGER NOT NULL DEFAULT 0, "first_read_at" INTEGER, "last_read_at" INTEGER, "finished_at" INTEGER, "off_shelf" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY("post_id")))"),
        // Posts a sync brought that the reader has not opened yet.
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "new_posts" ("post_id" INTEGER NOT NULL UNIQUE, "added_at" INTEGER NOT NULL, PRIMARY KEY("post_id")))"),
        // Time spent reading, per local day (yyyymmdd) and kind.
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "read_days" ("day" INTEGER NOT NULL, "post_type" TEXT NOT NULL, "seconds" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY("day", "post_type")))"),
    };
}

QStringList Repo::bookmarkIndexes()
{
    return {
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "reading_places_read_at" ON "reading_places" ("read_at"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "read_state_finished_at" ON "read_state" ("finished_at"))"),
    };
}

QCoro::Task<> Repo::_onOpenBookmark(DatabasePtr db)
{
    VELO_DEBUG << "_onOpenBookmark, _versionBookmark: " << _versionBookmark;
    // One transaction: a file of the previous version gets its read state from
    // the places it holds once, when that table first appears, and never half.
    co_await db->run([](SqliteConnection &c) {
        c.transaction([&] {
            const bool hadReadState = !c.query(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'read_state'"))
                                           .isEmpty();
            for (const QString &ddl : bookmarkSchema())
                c.execute(ddl);
            for (const QString &ddl : bookmarkIndexes())
                c.execute(ddl);
            if (!hadReadState)
                c.execute(QStringLiteral(
                    R"(INSERT OR IGNORE INTO "read_state" ("post_id", "progress", "finished", "first_read_at", "last_read_at", "finished_at"))"
                    R"( SELECT "post_id", MIN(MAX(COALESCE("progress", 0), 0), 1), "finished" = 1, "read_at", "read_at",)"
                    R"( CASE WHEN "finished" = 1 THEN "read_at" END FROM "reading_places" WHERE "post_id" > 0)"));
        });
    });
}

QCoro::Task<DatabasePtr> Repo::getDBFromPath(QString path, DatabaseKey dbKey)
{
    try {
        DatabasePtr db = OS::isWindows() ? co_await RepoWindows::getDatabase(path, dbKey)
                                         : co_await RepoLinux::getDatabase(path);
        if (db && dbKey == DatabaseKey::bookmark)
            co_await _onOpenBookmark(db);
        // The content file is read far more than written, and a search reads the
        // bodies of thousands of posts: mapped, they are read in place instead of
        // through a system call and a copy per page. (The file is replaced by a
        // rename, never truncated in place, so the mapping stays valid.)
        if (db && dbKey == DatabaseKey::main) {
            try {
                co_await db->execute(QStringLiteral("PRAGMA mmap_size = 1073741824"));
            } catch (const SqliteError &) {
                // Only slower without it; whatever is wrong with the file shows at its first query.
            }
        }
        co_return db;
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Error opening database: ") + QString::fromUtf8(e.what()));
    }
    co_return DatabasePtr{};
}

QCoro::Task<std::optional<qint64>> Repo::queryRowCount(DatabasePtr db, QString table, QString condition,
                                                       QVariantList args)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS c FROM ") + SqliteConnection::quoteIdentifier(table);
    if (!condition.isEmpty())
        sql += QLatin1Char(' ') + condition;
    const Rows rows = co_await db->rawQuery(sql, args);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first().value(QStringLiteral("c")).toLongLong();
}

QCoro::Task<std::optional<Row>> Repo::querySingle(DatabasePtr db, QString table, QString column, QVariant value)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1")
                            .arg(SqliteConnection::quoteIdentifier(table), SqliteConnection::quoteIdentifier(column));
    const QVariantList args{value};
    const Rows rows = co_await db->rawQuery(sql, args);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<DatabasePtr> RepoLinux::getDatabase(QString path)
{
    co_return co_await Database::open(path);
}

namespace {

// The program links SQLite itself; this only checks that the library answers,
// the way a build that loads it at run time would fail early.
void setDlls()
{
    const QString where = QDir::cleanPath(QDir::currentPath() + QStringLiteral("/sqlite3.dll"));
    sqlite3 *probe = nullptr;
    if (sqlite3_open(":memory:", &probe) != SQLITE_OK) {
        sqlite3_close(probe);
        std::cerr << "Failed to load sqlite3.dll at " << where.toStdString() << std::endl;
        throw SqliteError(QStringLiteral("Failed to load sqlite3.dll at ") + where);
    }
    sqlite3_close(probe);
    Log::print(QStringLiteral("loading ") + where);
}

} // namespace

QCoro::Task<DatabasePtr> RepoWindows::getDatabase(QString path, DatabaseKey dbKey)
{
    setDlls();
    // The bookmark store is created on its first opening like on the other platforms.
    if (!QFileInfo::exists(path) && dbKey != DatabaseKey::bookmark) {
        Notify::toast(QCoreApplication::translate("Repo", "Database `") + path + QCoreApplication::translate("Repo", "` doesn't exists"));
        co_return DatabasePtr{};
    }
    try {
        co_return co_await Database::open(path);
    } catch (const std::exception &e) {
        Log::print(QString::fromUtf8(e.what()));
    }
    co_return DatabasePtr{};
}
