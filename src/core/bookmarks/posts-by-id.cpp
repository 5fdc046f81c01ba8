/*
 * Looks up bookmark IDs in the content database, binding the whole list as a single JSON
 * parameter, so the SQL stays the same for any number of IDs. An empty list returns before a
 * database is asked for. Results are hashes without order; a caller that needs one walks its own
 * ID list and looks posts up here.
 */
#include "bookmarks/posts-by-id.h"

#include "catalogue/lookups.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <sqlite3.h>

QCoro::Task<QHash<qint64, Post>> BookmarkPosts::byId(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return QHash<qint64, Post>{};
    DatabasePtr content = co_await Repo::dbMain();
    const QString list = SqliteConnection::jsonIdArray(ids);
    co_return co_await content->run([list](SqliteConnection &c) {
        QHash<qint64, Post> found;
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts WHERE ID IN (SELECT value FROM json_each(?))"), {list});
        for (const Row &row : rows) {
            try {
                const Post post = Methods::_readPostsOn(c, Rows{row}).first();
                found.insert(post.ID, post);
            } catch (const SqliteError &) {
            }
        }
        return found;
    });
}

QCoro::Task<QHash<QString, int>> BookmarkPosts::kindCounts(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return QHash<QString, int>{};
    DatabasePtr content = co_await Repo::dbMain();
    const QString list = SqliteConnection::jsonIdArray(ids);
    // Counts table rows without building posts, so a post whose writer is gone is counted here
    // although byId leaves it out. An ID given twice counts once, since IN only tests membership.
    co_return co_await content->run([list](SqliteConnection &c) {
        QHash<QString, int> out;
        c.forEachRow(
            QStringLiteral("SELECT post_type, COUNT(*) FROM posts WHERE ID IN (SELECT value FROM json_each(?)) GROUP BY post_type"), {list},
            [&](sqlite3_stmt *st) { out.insert(SqliteConnection::columnText(st, 0), sqlite3_column_int(st, 1)); });
        return out;
    });
}
