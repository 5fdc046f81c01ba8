#include "sync/sync-writes.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "catalogue/lookups.h"
#include "site/site-config.h"
#include "storage/connections.h"
#include "sync/added-posts.h"

#include <sqlite3.h>

namespace {

int g_serialUpdates = 0;

// Fetched posts written per job: each job is one transaction, so a big answer costs a
// few commits instead of three per post, and screen queries still get in between jobs.
constexpr qsizetype kPostsPerJob = 100;

struct InFlight {
    explicit InFlight(int &counter) : n(counter) { ++n; }
    ~InFlight() { --n; }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;
    int &n;
};

struct RowWrite {
    QString table;
    QString id;
    bool inserted = false;
    qint64 changed = 0;
};

// Count, then update or insert: callers run it inside one job and transaction, so two
// writers of the same identifier can never both decide to insert.
RowWrite writeRow(SqliteConnection &c, const QString &table, const QString &idColumn, const QVariantMap &row)
{
    const QVariant id = row.value(idColumn);
    // A missing identifier would let SQLite pick a fresh ID and create a stray row.
    if (!id.isValid() || id.isNull())
        throw SqliteError(QStringLiteral("row of %1 has no %2").arg(table, idColumn));
    const QString where = SqliteConnection::quoteIdentifier(idColumn) + QStringLiteral(" = ?");
    const Rows count = c.query(
        QStringLiteral("SELECT COUNT(*) AS c FROM ") + SqliteConnection::quoteIdentifier(table) + QStringLiteral(" WHERE ") + where,
        {id});
    RowWrite write{table, id.toString(), false, 0};
    if (count.value(0).value(QStringLiteral("c")).toLongLong() != 0) {
        write.changed = c.update(table, row, where, {id});
    } else {
        c.insert(table, row);
        write.inserted = true;
        write.changed = 1;
    }
    return write;
}

void printWrite(const RowWrite &w)
{
    if (w.inserted)
        Log::print(QStringLiteral("inserted ") + w.id + QStringLiteral(" in ") + w.table + QStringLiteral(" table"));
    else if (w.changed == 1)
        Log::print(QStringLiteral("Updated ") + w.id + QStringLiteral(" of ") + w.table + QStringLiteral(" table"));
}

struct ChunkOutcome {
    QList<RowWrite> writes;
    qsizetype written = 0;
    qsizetype skipped = 0;
    QString firstError;
};

// Posts inserted (not updated) are new to the reader until opened.
QCoro::Task<> recordAdded(QList<RowWrite> writes)
{
    QList<qint64> added;
    for (const RowWrite &w : std::as_const(writes)) {
        if (w.inserted && w.table == QLatin1String("posts"))
            added << w.id.toLongLong();
    }
    co_await AddedPosts::record(added);
}

bool sameInteger(const QVariant &value, qint64 expected)
{
    return value.metaType().id() == QMetaType::LongLong && value.toLongLong() == expected;
}

} // namespace

QCoro::Task<bool> Methods::isPostUpdateToDate(qint64 id, QString stamp)
{
    const std::optional<Post> post = co_await getSingleByID(id);
    co_return post && post->postModified == stamp;
}

QCoro::Task<QHash<qint64, QString>> Methods::postStamps()
{
    DatabasePtr db = co_await Repo::dbMain();
    co_return co_await db->run([](SqliteConnection &c) {
        // Read straight from the statement: thousands of two-column rows do not need a map each.
        QHash<qint64, QString> stamps;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(c.handle(), "SELECT ID, post_modified FROM posts", -1, &stmt, nullptr) != SQLITE_OK)
            throw SqliteError(QString::fromUtf8(sqlite3_errmsg(c.handle())));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            stamps.insert(sqlite3_column_int64(stmt, 0), QString::fromUtf8(text, sqlite3_column_bytes(stmt, 1)));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw SqliteError(QString::fromUtf8(sqlite3_errmsg(c.handle())));
        return stamps;
    });
}

namespace {

// The IDs go in as one bound JSON array (SqliteConnection::jsonIdArray): one insert
// per ID into a temporary table costs more than the whole rest of a check with
// nothing new.
// The posts to delete are found through the smallest index rather than by reading every row.
const QString kDeleteMissing = QStringLiteral(
    "DELETE FROM posts WHERE ID IN (SELECT ID FROM posts WHERE ID NOT IN (SELECT value FROM json_each(?)))");

} // namespace

QCoro::Task<qint64> Methods::deleteNonExistingIds(QList<qint64> ids)
{
    DatabasePtr db = co_await Repo::dbMain();
    // An empty list would wipe every post; the site never has none.
    if (ids.isEmpty())
        co_return 0;
    const QString list = SqliteConnection::jsonIdArray(ids);
    const qint64 deleted = co_await db->run(
        [list](SqliteConnection &c) { return c.transaction([&] { return c.execute(kDeleteMissing, {list}); }); });
    updatePostSerials(); // runs on by itself
    co_return deleted;
}

QCoro::Task<MissingPosts> Methods::deleteMissingPosts(QList<qint64> ids)
{
    DatabasePtr db = co_await Repo::dbMain();
    if (ids.isEmpty())
        co_return MissingPosts{};
    const QString list = SqliteConnection::jsonIdArray(ids);
    const MissingPosts done = co_await db->run([list](SqliteConnection &c) {
        return c.transaction([&] {
            MissingPosts m;
            m.local = c.query(QStringLiteral("SELECT COUNT(*) AS c FROM posts")).value(0).value(QStringLiteral("c")).toLongLong();
            m.missing = c.query(QStringLiteral("SELECT COUNT(*) AS c FROM posts WHERE ID NOT IN (SELECT value FROM json_each(?))"), {list})
                            .value(0)
                            .value(QStringLiteral("c"))
                            .toLongLong();
            m.held = m.missing * 100 > m.local * kMaxDeletedPercent;
            if (m.missing > 0 && !m.held)
                m.deleted = c.execute(kDeleteMissing, {list});
            return m;
        });
    });
    updatePostSerials(); // runs on by itself
    co_return done;
}

QStringList Methods::renumberedKinds()
{
    QStringList kinds;
    if (const SiteConfig *config = Site::configs())
        kinds = config->SHOW_POST_SERIALS;
    kinds << QStringLiteral("poster") << QStringLiteral("gallery");
    return kinds;
}

QCoro::Task<> Methods::updatePostSerials()
{
    InFlight guard(g_serialUpdates);
    try {
        DatabasePtr db = co_await Repo::dbMain();
        for (const QString &kind : renumberedKinds()) {
            const bool numberedTitle = kind == QLatin1String("gallery") || kind == QLatin1String("poster");
            // One transaction per kind: a reader never sees two posts of a kind sharing a serial.
            co_await db->run([kind, numberedTitle](SqliteConnection &c) {
                c.transaction([&] {
                    const Rows rows = c.query(
                        QStringLiteral("SELECT ID, post_serial, post_title, post_name FROM posts WHERE post_type = ? ORDER BY post_date ASC"),
                        {kind});
                    qint64 serial = 0;
                    for (const Row &row : rows) {
                        ++serial;
                        const QVariant id = row.value(QStringLiteral("ID"));
                        const bool serialOk = sameInteger(row.value(QStringLiteral("post_serial")), serial);
                        // Rows already right are left alone, so a check with nothing new writes nothing.
                        if (numberedTitle) {
                            const QString title = t_num(serial);
                            const QString name = QString::number(serial);
                            if (serialOk && row.value(QStringLiteral("post_title")).toString() == title
                                && row.value(QStringLiteral("post_name")).toString() == name)
                                continue;
                            c.execute(QStringLiteral("UPDATE posts SET post_serial = ?, post_title = ?, post_name = ? WHERE ID = ?"),
                                      {serial, title, name, id});
                        } else if (!serialOk) {
                            c.execute(QStringLiteral("UPDATE posts SET post_serial = ? WHERE ID = ?"), {serial, id});
                        }
                    }
                });
            });
        }
    } catch (const std::exception &e) {
        VELO_DEBUG << "updatePostSerials stopped: " << QString::fromUtf8(e.what());
    }
}

QCoro::Task<> Methods::insertOrUpdate(QString table, QString idColumn, QVariantMap row)
{
    DatabasePtr db = co_await Repo::dbMain();
    const RowWrite write = co_await db->run([table, idColumn, row](SqliteConnection &c) {
        return c.transaction([&] { return writeRow(c, table, idColumn, row); });
    });
    printWrite(write);
}

QCoro::Task<FetchWrite> Methods::writeFetchedPosts(QList<FetchedPost> items, std::function<void(qsizetype, qsizetype)> progress,
                                                   std::function<bool()> stop)
{
    DatabasePtr db = co_await Repo::dbMain();
    FetchWrite total;
    for (qsizetype start = 0; start < items.size(); start += kPostsPerJob) {
        if (stop && stop())
            break;
        const QList<FetchedPost> chunk = items.mid(start, kPostsPerJob);
        const ChunkOutcome outcome = co_await db->run([chunk](SqliteConnection &c) {
            return c.transaction([&] {
                ChunkOutcome out;
                for (const FetchedPost &item : chunk) {
                    // A post without its writer could not be shown, so the three rows of
                    // one post are kept or dropped together.
                    c.executeScript(QStringLiteral("SAVEPOINT fetched_post"));
                    try {
                        QList<RowWrite> writes;
                        writes << writeRow(c, QStringLiteral("posts"), QStringLiteral("ID"), item.post);
                        writes << writeRow(c, QStringLiteral("users"), QStringLiteral("ID"), item.author);
                        if (item.postMeta)
                            writes << writeRow(c, QStringLiteral("postmeta"), QStringLiteral("post_ID"), *item.postMeta);
                        c.executeScript(QStringLiteral("RELEASE fetched_post"));
                        out.writes << writes;
                        ++out.written;
                    } catch (const std::exception &e) {
                        c.executeScript(QStringLiteral("ROLLBACK TO fetched_post"));
                        c.executeScript(QStringLiteral("RELEASE fetched_post"));
                        if (out.skipped++ == 0)
                            out.firstError = QString::fromUtf8(e.what());
                    }
                }
                return out;
            });
        });
        for (const RowWrite &w : outcome.writes)
            printWrite(w);
        co_await recordAdded(outcome.writes);
        total.written += outcome.written;
        total.skipped += outcome.skipped;
        if (total.firstError.isEmpty())
            total.firstError = outcome.firstError;
        if (progress)
            progress(total.written, total.skipped);
    }
    co_return total;
}

int Methods::_serialUpdatesInFlight()
{
    return g_serialUpdates;
}
