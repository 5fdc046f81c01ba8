/*
 * Joins two databases by hand: IDs marked new come from the bookmark store, then travel as one
 * JSON array into a query on the content database. An ID with no post there simply matches
 * nothing, so leftover marks do no harm. Dismissing empties the bookmark table and leaves the
 * posts alone.
 */
#include "bookmarks/new-posts.h"

#include "bookmarks/posts-by-id.h"
#include "catalogue/lookups.h"
#include "storage/connections.h"
#include "storage/database.h"

namespace {

QCoro::Task<QList<qint64>> newIds()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const Rows rows = co_await db->rawQuery(QStringLiteral(R"(SELECT "post_id" FROM "new_posts")"));
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const Row &row : rows)
        ids << row.value(QStringLiteral("post_id")).toLongLong();
    co_return ids;
}

} // namespace

QCoro::Task<QHash<QString, int>> NewPosts::countsByKind()
{
    co_return co_await BookmarkPosts::kindCounts(co_await newIds());
}

QCoro::Task<QList<Post>> NewPosts::list(int limit)
{
    const QList<qint64> ids = co_await newIds();
    // SQLite reads a negative LIMIT as no limit, so a limit of -1 would return the whole list
    // without this check.
    if (ids.isEmpty() || limit <= 0)
        co_return QList<Post>{};
    DatabasePtr content = co_await Repo::dbMain();
    const QString list = SqliteConnection::jsonIdArray(ids);
    co_return co_await content->run([list, limit](SqliteConnection &c) {
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts WHERE ID IN (SELECT value FROM json_each(?))"
                                                 " ORDER BY post_date DESC, ID DESC LIMIT ?"),
                                  {list, limit});
        QList<Post> posts;
        for (const Row &row : rows) {
            try {
                // Posts are built one row at a time so that a failure costs one post, not the
                // list. LIMIT has already been applied by then, so the result can be shorter than
                // `limit`.
                posts << Methods::_readPostsOn(c, Rows{row});
            } catch (const SqliteError &) {
                // A post whose writer is gone cannot be shown.
            }
        }
        return posts;
    });
}

QCoro::Task<> NewPosts::dismissAll()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral(R"(DELETE FROM "new_posts")"));
}
