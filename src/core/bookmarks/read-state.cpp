/*
 * Derives what the screens show about reading from three bookmark tables: read_state and new_posts
 * give the marks, reading_places gives the shelf. The shelf takes its posts from the content
 * database through BookmarkPosts::byId, so a stored place can outlast its post. Taking a post off
 * the shelf sets a flag in read_state, which the next ReadingPlace::save clears again. The two
 * plain functions at the end touch no database.
 */
#include "bookmarks/read-state.h"

#include "bookmarks/posts-by-id.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

QCoro::Task<QHash<qint64, PostMark>> ReadState::marksFor(QList<qint64> ids)
{
    QHash<qint64, PostMark> marks;
    if (ids.isEmpty())
        co_return marks;
    DatabasePtr db = co_await Repo::dbBookmark();
    const QString list = SqliteConnection::jsonIdArray(ids);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    co_return co_await db->run([list, now](SqliteConnection &c) {
        QHash<qint64, PostMark> out;
        // Starting from the ID list with two LEFT JOINs finds a post that is in either table; the
        // WHERE then drops those in neither. Columns 1 and 5 tell whether the row exists, since
        // the other columns are NULL both for a missing row and for an unset value.
        c.forEachRow(QStringLiteral(
                         R"(SELECT j.value, s."post_id" IS NOT NULL, s."progress", s."finished", s."last_read_at", n."post_id" IS NOT NULL)"
                         R"( FROM json_each(?) j LEFT JOIN "read_state" s ON s."post_id" = j.value)"
                         R"( LEFT JOIN "new_posts" n ON n."post_id" = j.value)"
                         R"( WHERE s."post_id" IS NOT NULL OR n."post_id" IS NOT NULL)"),
                     {list}, [&](sqlite3_stmt *st) {
                         PostMark mark;
                         const bool read = sqlite3_column_int(st, 1) != 0;
                         const double progress = sqlite3_column_double(st, 2);
                         mark.progress = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
                         if (read)
                             mark.state = sqlite3_column_int64(st, 3) == 1 ? ReadMark::finished : ReadMark::started;
                         else
                             mark.progress = 0;
                         // The stored progress is that of the latest reading, so a finished post
                         // reopened and left at 0.2 still shows as 1.
                         if (mark.state == ReadMark::finished)
                             mark.progress = 1;
                         // A stamp from a clock that ran ahead reads as now, never as later.
                         mark.lastReadAt = read ? qBound(qint64(0), sqlite3_column_int64(st, 4), now) : 0;
                         // A read_state row outweighs a new_posts row for the same post.
                         mark.isNew = !read && sqlite3_column_int(st, 5) != 0;
                         out.insert(sqlite3_column_int64(st, 0), mark);
                     });
        return out;
    });
}

QCoro::Task<QList<ShelfEntry>> ReadState::shelf(int limit)
{
    QList<ShelfEntry> out;
    if (limit <= 0)
        co_return out;
    DatabasePtr db = co_await Repo::dbBookmark();
    // Deleted posts are skipped, so a few more are read than shown; rarely a second batch.
    const int batch = limit + 8;
    for (int offset = 0;; offset += batch) {
        // The finished flag tested here is the place's, not the lasting one in read_state, so a
        // finished post that is being read again returns to the shelf. The post_id tie-break fixes
        // the order of equal stamps, which OFFSET needs to continue where the last batch ended.
        const Rows rows = co_await db->rawQuery(
            QStringLiteral(R"(SELECT p.* FROM "reading_places" p LEFT JOIN "read_state" s ON s."post_id" = p."post_id")"
                           R"( WHERE COALESCE(p."finished", 0) != 1 AND COALESCE(s."off_shelf", 0) = 0)"
                           R"( ORDER BY p."read_at" DESC, p."post_id" DESC LIMIT ? OFFSET ?)"),
            {batch, offset});
        QList<ReadingPlace> places;
        QList<qint64> ids;
        for (const Row &row : rows) {
            if (const std::optional<ReadingPlace> place = ReadingPlace::fromRow(row)) {
                places << *place;
                ids << place->postId;
            }
        }
        const QHash<qint64, Post> posts = co_await BookmarkPosts::byId(ids);
        // Walks the places rather than the hash, which has lost the newest-first order.
        for (const ReadingPlace &place : std::as_const(places)) {
            const auto it = posts.constFind(place.postId);
            if (it == posts.cend())
                continue; // kept for when the post comes back, but nothing to open now
            out.append({place, *it, minutesLeft(*it, place.progress)});
            if (out.size() >= limit)
                co_return out;
        }
        // A short batch means the table is exhausted. The test uses the raw row count because
        // damaged rows are missing from `places` and would end the search too early.
        if (rows.size() < batch)
            co_return out;
    }
}

QCoro::Task<> ReadState::takeOffShelf(qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral(R"(INSERT INTO "read_state" ("post_id", "off_shelf") VALUES (?, 1))"
                                        R"( ON CONFLICT ("post_id") DO UPDATE SET "off_shelf" = 1)"),
                         {postId});
    // Sent after the write has been awaited, so a listener that reads the shelf again finds the
    // flag set.
    Q_EMIT ReadingPlaceEvents::instance()->saved(postId);
}

int ReadState::minutesLeft(const Post &post, double progress)
{
    const int total = qMax(1, post.postEstimated);
    const double left = std::isfinite(progress) ? 1.0 - qBound(0.0, progress, 1.0) : 1.0;
    // The small subtraction keeps floating-point noise from adding a minute: 10 minutes at 0.7
    // gives 3.0000000000000004, which would round up to 4 instead of 3.
    return qMax(1, int(std::ceil(total * left - 1e-9)));
}

int ReadState::resumeIndex(const QList<qint64> &episodes, const QHash<qint64, PostMark> &marks)
{
    bool anyRead = false;
    int firstUnfinished = -1;
    for (int i = 0; i < episodes.size(); ++i) {
        // A post absent from `marks` yields a default mark, which is unread. For finished, unread,
        // started the result is 1; when all are finished, firstUnfinished is still -1 and is
        // returned as it is.
        const PostMark mark = marks.value(episodes.at(i));
        anyRead = anyRead || mark.state != ReadMark::unread;
        if (firstUnfinished < 0 && mark.state != ReadMark::finished)
            firstUnfinished = i;
    }
    return anyRead ? firstUnfinished : -1;
}
