/*
 * Stores where the reader stopped in each post in the bookmark database and joins those places
 * with the content database for the recently read list. Both get and recent pass their rows
 * through fromRow, so damaged rows are dropped and out-of-range values clamped in one spot. A save
 * writes and trims in one transaction, then signals through ReadingPlaceEvents so that listeners
 * can read again. Places and posts come from two databases, so recent matches them in memory by
 * post number.
 */
#include "bookmarks/reading-place.h"

#include "catalogue/lookups.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

namespace {

std::optional<ReadingPlace> fromRow(const Row &row)
{
    // A failed conversion yields 0, which is also a valid block and offset, so only these flags
    // tell a damaged row from a place at the top.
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
    // NaN cannot be ordered, so qBound alone would not bring it into range; non-finite values
    // count as nothing read, and 1.7 becomes 1.0.
    place.progress = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
    place.finished = row.value(QStringLiteral("finished")).toLongLong() == 1;
    place.readAt = row.value(QStringLiteral("read_at")).toLongLong();
    return place;
}

} // namespace

QCoro::Task<std::optional<ReadingPlace>> ReadingPlace::get(qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const Rows rows = co_await db->rawQuery(
        QStringLiteral(R"(SELECT * FROM "reading_places" WHERE "post_id" = ? LIMIT 1)"), QVariantList{postId});
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return fromRow(rows.first());
}

QCoro::Task<> ReadingPlace::save(ReadingPlace place)
{
    // fromRow rejects rows without a positive post number, so such a place could never be read
    // back.
    if (place.postId <= 0)
        co_return;
    if (place.readAt <= 0)
        place.readAt = QDateTime::currentMSecsSinceEpoch();
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job = db->run([place](SqliteConnection &c) {
        // One transaction, so the new row and the trimming take effect together.
        c.transaction([&] {
            c.execute(QStringLiteral(R"(INSERT OR REPLACE INTO "reading_places")"
                                     R"( ("post_id", "block", "offset", "progress", "finished", "read_at"))"
                                     R"( VALUES (?, ?, ?, ?, ?, ?))"),
                      {place.postId, qBound(0, place.block, kMaxBlock), qBound(0, place.offset, kMaxOffset),
                       qBound(0.0, place.progress, 1.0), place.finished ? 1 : 0, place.readAt});
            // Uses the same order as recent, with post_id breaking ties in read_at, so which rows
            // survive the cut is well defined.
            c.execute(QStringLiteral(R"(DELETE FROM "reading_places" WHERE "post_id" NOT IN)"
                                     R"( (SELECT "post_id" FROM "reading_places" ORDER BY "read_at" DESC, "post_id" DESC LIMIT ?))"),
                      {kKept});
        });
    });
    co_await std::move(job);
    // Emitted only after the job has completed: a listener that reads again finds the new row, and
    // a job that throws sends no signal.
    Q_EMIT ReadingPlaceEvents::instance()->saved(place.postId);
}

ReadingPlaceEvents *ReadingPlaceEvents::instance()
{
    static ReadingPlaceEvents events;
    return &events;
}

QCoro::Task<QList<std::pair<ReadingPlace, Post>>> ReadingPlace::recent(int limit)
{
    DatabasePtr bookmarks = co_await Repo::dbBookmark();
    const Rows rows = co_await bookmarks->rawQuery(
        QStringLiteral(R"(SELECT * FROM "reading_places" ORDER BY "read_at" DESC, "post_id" DESC)"));
    QList<ReadingPlace> places;
    QVariantList ids;
    for (const Row &row : rows) {
        if (const std::optional<ReadingPlace> place = fromRow(row)) {
            places << *place;
            ids << place->postId;
        }
    }
    QList<std::pair<ReadingPlace, Post>> out;
    // Without places the query below would have an empty IN list and nothing to look up.
    if (places.isEmpty())
        co_return out;
    DatabasePtr content = co_await Repo::dbMain();
    auto reading = content->run([ids](SqliteConnection &c) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), ids.size());
        const Rows found = c.query(
            QStringLiteral("SELECT * FROM posts WHERE ID IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), ids);
        QHash<qint64, Post> byId;
        for (const Row &row : found) {
            try {
                // Posts are read one row at a time so that an SqliteError costs only that post,
                // not the whole list.
                const Post post = Methods::_readPostsOn(c, Rows{row}).first();
                byId.insert(post.ID, post);
            } catch (const SqliteError &) {
                // A post whose writer is gone is left out like a deleted one.
            }
        }
        return byId;
    });
    const QHash<qint64, Post> posts = co_await std::move(reading);
    // The IN query promises no order, so walking places restores newest first. The limit counts
    // posts found: with limit 2 and the newest post gone, the second and third are returned.
    for (const ReadingPlace &place : std::as_const(places)) {
        const auto it = posts.constFind(place.postId);
        if (it != posts.cend() && out.size() < limit)
            out.append({place, *it});
    }
    co_return out;
}
