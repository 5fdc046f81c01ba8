#include "helper/methods-db.h"

#include "helper/log.h"
#include "helper/notifier.h"
#include "repo/repo.h"

namespace {

struct CarriedTable {
    const char *table;
    const char *idColumn;
};

constexpr CarriedTable kCarried[] = {{"posts", "ID"}, {"users", "ID"}, {"postmeta", "post_ID"}};

} // namespace

Author Methods::_readAuthorOn(SqliteConnection &c, qint64 id)
{
    const Rows rows = c.query(QStringLiteral("SELECT * FROM users WHERE ID = ? LIMIT 1"), {id});
    if (rows.isEmpty())
        throw SqliteError(QStringLiteral("no writer with ID %1").arg(id));
    return Author::fromMap(rows.first());
}

QList<Post> Methods::_readPostsOn(SqliteConnection &c, const Rows &rows)
{
    QList<Post> posts;
    posts.reserve(rows.size());
    for (const Row &row : rows)
        posts << Post::fromMapWithAuthor(row, _readAuthorOn(c, row.value(QStringLiteral("post_author")).toLongLong()));
    return posts;
}

QCoro::Task<Author> Methods::getAuthor(qint64 id)
{
    DatabasePtr db = co_await Repo::dbMain();
    auto reading = db->run([id](SqliteConnection &c) { return _readAuthorOn(c, id); });
    co_return co_await reading;
}

namespace {

// At most one post under `condition`, read with its writer in one job.
QCoro::Task<std::optional<Post>> singlePost(QString condition, QVariantList args)
{
    DatabasePtr db = co_await Repo::dbMain();
    auto reading = db->run([condition, args](SqliteConnection &c) -> std::optional<Post> {
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts WHERE ") + condition + QStringLiteral(" LIMIT 1"), args);
        if (rows.isEmpty())
            return std::nullopt;
        return Methods::_readPostsOn(c, rows).first();
    });
    co_return co_await reading;
}

} // namespace

QCoro::Task<std::optional<Post>> Methods::getSingleByID(qint64 id)
{
    co_return co_await singlePost(QStringLiteral("ID = ?"), QVariantList{id});
}

QCoro::Task<std::optional<Post>> Methods::getSingle(QString postType, QString slug)
{
    co_return co_await singlePost(QStringLiteral("post_type = ? AND post_name = ?"), QVariantList{postType, slug});
}

QCoro::Task<> Methods::upgradeDatabase(QString oldPath, QString newPath)
{
    DatabasePtr oldDb = co_await Repo::getDBFromPath(oldPath);
    DatabasePtr newDb = co_await Repo::getDBFromPath(newPath);
    if (!oldDb || !newDb) {
        VELO_DEBUG << "OldDb (" + oldPath + ") or newDB (" + newPath + ") is null, can't upgrade";
        co_return;
    }
    Notify::toast(QStringLiteral("Upgrading database!"));
    qint64 counter = 0;
    for (const CarriedTable &carried : kCarried) {
        const QString table = QString::fromLatin1(carried.table);
        const QString idColumn = QString::fromLatin1(carried.idColumn);
        const Rows rows = co_await oldDb->rawQuery(QStringLiteral("SELECT * FROM ") + table);
        // Rows are written in batches of up to 1000, each one transaction on the new
        // file (a commit per row would make the upgrade take minutes); the progress
        // message still comes once for every 100th row visited.
        qsizetype next = 0;
        while (next < rows.size()) {
            const qsizetype room = 1000 - (counter % 1000);
            const Rows batch = rows.mid(next, std::min<qsizetype>(room, rows.size() - next));
            next += batch.size();
            auto writing = newDb->run([table, idColumn, batch](SqliteConnection &c) {
                const QString countSql = QStringLiteral("SELECT COUNT(*) AS c FROM %1 WHERE %2 = ?")
                                             .arg(SqliteConnection::quoteIdentifier(table),
                                                  SqliteConnection::quoteIdentifier(idColumn));
                return c.transaction([&] {
                    QStringList failedIds;
                    for (const Row &row : batch) {
                        const QString id = row.value(idColumn).toString();
                        const Rows count = c.query(countSql, {id});
                        if (count.value(0).value(QStringLiteral("c")).toLongLong() != 0)
                            continue;
                        if (c.insert(table, row) == 0)
                            failedIds << id;
                    }
                    return failedIds;
                });
            });
            const QStringList failed = co_await writing;
            for (const QString &id : failed)
                Log::print(QStringLiteral("failed to insert ") + id + QStringLiteral(" in ") + table + QStringLiteral(" table"));
            for (qsizetype i = 0; i < batch.size(); ++i) {
                if (++counter % 100 == 0) {
                    Notify::toast(QStringLiteral("Upgrading database!"));
                    Log::print(QStringLiteral("databaseUpgrade, completed: ") + QString::number(counter));
                }
            }
        }
    }
    Notify::toast(QStringLiteral("Database upgrade completed!"));
}
