/*
 * Stores where a post was left and reads it back, checking rows on the way in and out. A save
 * writes two records in one transaction: the place in reading_places, trimmed to the newest kKept,
 * and the lasting state in read_state, which is not trimmed. That is why a post can keep its
 * finished mark after its place is gone. Writers announce themselves through ReadingPlaceEvents
 * once the database work is done.
 */
#include "bookmarks/reading-place.h"

#include "bookmarks/posts-by-id.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

// The ID, block and offset decide whether the row counts as a place. Progress is repaired instead:
// a value that is not finite becomes 0 and others are held to 0..1.
std::optional<ReadingPlace> ReadingPlace::fromRow(const Row &row)
{
    bool okId = false, okBlock = false, okOffset = false;
    ReadingPlace place;
    place.postId = row.value(QStringLiteral("post_id")).toLongLong(&okId);
    place.block = row.value(QStringLiteral("block")).toInt(&okBlock);
    place.offset = row.value(QStringLiteral("offset")).toInt(&okOffset);
    // A damaged row reads as no place at all: the post opens at the top.
    if (!okId || !okBlock || !okOffset || place.postId <= 0 || place.block < 0 || place.offset < 0)
        return std::nullopt;
    // No body has that many blocks or characters in one: a larger value is a damaged
    // row, read as the end, and never near the top of int where arithmetic would wrap.
    place.block = qMin(place.block, ReadingPlace::kMaxBlock);
    place.offset = qMin(place.offset, ReadingPlace::kMaxOffset);
    const double progress = row.value(QStringLiteral("progress")).toDouble();
    place.progress = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
    place.finished = row.value(QStringLiteral("finished")).toLongLong() == 1;
    place.readAt = row.value(QStringLiteral("read_at")).toLongLong();
    return place;
}

QCoro::Task<std::optional<ReadingPlace>> ReadingPlace::get(qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const Rows rows = co_await db->rawQuery(
        QStringLiteral(R"(SELECT * FROM "reading_places" WHERE "post_id" = ? LIMIT 1)"), QVariantList{postId});
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return fromRow(rows.first());
}

namespace {

// Beside the place, in its transaction: how far the post was ever read (a
// finished post stays finished), back on the shelf, and no longer new.
void keepReadState(SqliteConnection &c, const ReadingPlace &place, qint64 now)
{
    // Same correction as for reading_places, needed here because this table has its own stamps.
    // With now 1000 and readAt 1000, a stamp of 5000 becomes 999.
    c.execute(QStringLiteral(R"(UPDATE "read_state" SET "last_read_at" = ? WHERE "last_read_at" > ?)"), {qMin(place.readAt, now) - 1, now});
    const int finished = place.finished ? 1 : 0;
    // Bare column names mean the stored row, excluded the incoming one. Take a post finished at
    // 500 and saved again at 900, unfinished at 0.2: finished stays 1 and finished_at stays 500,
    // while progress becomes 0.2 and last_read_at 900. first_read_at is not in the update list, so
    // it keeps the first save's time.
    c.execute(QStringLiteral(
                  R"(INSERT INTO "read_state" ("post_id", "progress", "finished", "first_read_at", "last_read_at", "finished_at", "off_shelf"))"
                  R"( VALUES (?1, ?2, ?3, ?4, ?4, CASE WHEN ?3 = 1 THEN ?4 END, 0))"
                  R"( ON CONFLICT ("post_id") DO UPDATE SET "progress" = excluded."progress",)"
                  R"( "finished" = MAX("finished", excluded."finished"), "last_read_at" = excluded."last_read_at",)"
                  R"( "finished_at" = COALESCE("finished_at", excluded."finished_at"), "off_shelf" = 0)"),
              {place.postId, qBound(0.0, place.progress, 1.0), finished, place.readAt});
    c.execute(QStringLiteral(R"(DELETE FROM "new_posts" WHERE "post_id" = ?)"), {place.postId});
}

} // namespace

QCoro::Task<> ReadingPlace::save(ReadingPlace place)
{
    if (place.postId <= 0)
        co_return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (place.readAt <= 0)
        place.readAt = now;
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job = db->run([place, now](SqliteConnection &c) {
        // One transaction keeps the place, the trimming and the read state in step.
        c.transaction([&] {
            // Stamps later than now were written while the clock ran ahead: they
            // go just before this one, so the post read now is the newest.
            c.execute(QStringLiteral(R"(UPDATE "reading_places" SET "read_at" = ? WHERE "read_at" > ?)"), {qMin(place.readAt, now) - 1, now});
            c.execute(QStringLiteral(R"(INSERT OR REPLACE INTO "reading_places")"
                                     R"( ("post_id", "block", "offset", "progress", "finished", "read_at"))"
                                     R"( VALUES (?, ?, ?, ?, ?, ?))"),
                      {place.postId, qBound(0, place.block, kMaxBlock), qBound(0, place.offset, kMaxOffset),
                       qBound(0.0, place.progress, 1.0), place.finished ? 1 : 0, place.readAt});
            // Runs after the insert so that the new place is counted among the kKept. A place
            // saved with an old readAt can therefore be the one dropped.
            c.execute(QStringLiteral(R"(DELETE FROM "reading_places" WHERE "post_id" NOT IN)"
                                     R"( (SELECT "post_id" FROM "reading_places" ORDER BY "read_at" DESC, "post_id" DESC LIMIT ?))"),
                      {kKept});
            keepReadState(c, place, now);
        });
    });
    co_await std::move(job);
    // Listeners read the store again, so the signal has to follow the awaited transaction.
    Q_EMIT ReadingPlaceEvents::instance()->saved(place.postId);
}

ReadingPlaceEvents *ReadingPlaceEvents::instance()
{
    // Created on the first call and shared from then on; callers must not delete it. As a QObject
    // it belongs to the thread that made that first call.
    static ReadingPlaceEvents events;
    return &events;
}

QCoro::Task<QList<std::pair<ReadingPlace, Post>>> ReadingPlace::recent(int limit)
{
    DatabasePtr bookmarks = co_await Repo::dbBookmark();
    // Read without a LIMIT, because deleted posts are recognised only after the lookup below and
    // would otherwise use up places in the result. Trimming in save keeps the table small.
    const Rows rows = co_await bookmarks->rawQuery(
        QStringLiteral(R"(SELECT * FROM "reading_places" ORDER BY "read_at" DESC, "post_id" DESC)"));
    QList<ReadingPlace> places;
    QList<qint64> ids;
    for (const Row &row : rows) {
        if (const std::optional<ReadingPlace> place = fromRow(row)) {
            places << *place;
            ids << place->postId;
        }
    }
    QList<std::pair<ReadingPlace, Post>> out;
    if (places.isEmpty())
        co_return out;
    const QHash<qint64, Post> posts = co_await BookmarkPosts::byId(ids);
    for (const ReadingPlace &place : std::as_const(places)) {
        const auto it = posts.constFind(place.postId);
        if (it != posts.cend() && out.size() < limit)
            out.append({place, *it});
    }
    co_return out;
}

QCoro::Task<> ReadingPlace::clearRecent()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral(R"(DELETE FROM "reading_places")"));
    // 0 stands for no particular post; save refuses such an ID and so never sends it.
    Q_EMIT ReadingPlaceEvents::instance()->saved(0);
}
