/*
 * Adds the ids of new posts to the bookmark store in a single statement.
 */
#include "sync/added-posts.h"

#include "base/log.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QDateTime>

QCoro::Task<> AddedPosts::record(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return;
    try {
        DatabasePtr db = co_await Repo::dbBookmark();
        // The ids travel as one JSON array, so the statement has two parameters however many posts
        // arrive, and it marks them all or none.
        co_await db->execute(QStringLiteral(R"(INSERT OR IGNORE INTO "new_posts" ("post_id", "added_at"))"
                                            R"( SELECT value, ? FROM json_each(?) WHERE value NOT IN (SELECT "post_id" FROM "read_state"))"),
                             {QDateTime::currentMSecsSinceEpoch(), SqliteConnection::jsonIdArray(ids)});
    } catch (const std::exception &e) {
        VELO_DEBUG << "new posts not marked: " << QString::fromUtf8(e.what());
    }
}
