/*
 * Keeps reading time as seconds per local day and kind, and turns it into figures for a run of
 * days. Finished posts are not counted here as they happen: they are taken from read_state, whose
 * finished_at holds the first finish, so reading a post again adds none. Days are matched by the
 * integer key from keyOf, which writing and reading must share. Seconds are summed first and
 * rounded to minutes last.
 */
#include "bookmarks/reading-stats.h"

#include "bookmarks/posts-by-id.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QDateTime>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>

namespace {

// 5 March 2024 becomes 20240305. Keys sort like dates, which the BETWEEN in lastDays relies on,
// but they are not consecutive across months.
int keyOf(QDate day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

qint64 startOfDayMs(QDate day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

} // namespace

int ReadingStats::dayKey(qint64 msSinceEpoch)
{
    return keyOf(QDateTime::fromMSecsSinceEpoch(msSinceEpoch).date());
}

QCoro::Task<> ReadingStats::addTime(QString postType, qint64 seconds, qint64 at)
{
    // A stretch of 5000 seconds counts as 1800, and a negative one becomes 0 and is dropped. What
    // remains goes whole to the day of `at`, even if the reading crossed midnight.
    seconds = qBound(qint64(0), seconds, kMaxStretchSeconds);
    if (seconds == 0 || postType.isEmpty())
        co_return;
    if (at <= 0)
        at = QDateTime::currentMSecsSinceEpoch();
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral(R"(INSERT INTO "read_days" ("day", "post_type", "seconds") VALUES (?, ?, ?))"
                                        R"( ON CONFLICT ("day", "post_type") DO UPDATE SET "seconds" = "seconds" + excluded."seconds")"),
                         {dayKey(at), postType, seconds});
}

QCoro::Task<ReadingFigures> ReadingStats::lastDays(int days, QDate today)
{
    ReadingFigures figures;
    days = qBound(1, days, 366);
    // Today is one of the days, hence the minus one: 30 days up to 30 March start on 1 March.
    const QDate first = today.addDays(-(days - 1));
    // Maps a day key to its slot in figures.days. The slots are filled beforehand so that days
    // without reading appear with zeros.
    QHash<int, int> index;
    for (int i = 0; i < days; ++i) {
        figures.days.append({first.addDays(i), 0, 0});
        index.insert(keyOf(first.addDays(i)), i);
    }
    DatabasePtr db = co_await Repo::dbBookmark();
    const int from = keyOf(first), to = keyOf(today);
    // The end is the start of tomorrow and is excluded in the query, which covers today fully even
    // when a clock change makes it longer or shorter than 24 hours.
    const qint64 fromMs = startOfDayMs(first), toMs = startOfDayMs(today.addDays(1));
    struct Read {
        QHash<int, qint64> secondsByDay;
        QHash<QString, qint64> secondsByKind;
        QList<std::pair<qint64, qint64>> finished; // post, when
    };
    const Read read = co_await db->run([from, to, fromMs, toMs](SqliteConnection &c) {
        Read r;
        c.forEachRow(QStringLiteral(R"(SELECT "day", "post_type", "seconds" FROM "read_days" WHERE "day" BETWEEN ? AND ?)"), {from, to},
                     [&](sqlite3_stmt *st) {
                         const qint64 seconds = qMax<qint64>(0, sqlite3_column_int64(st, 2));
                         // A day has one row per kind, so they are added up here. Three kinds of
                         // 20 seconds make one minute, where rounding each alone would give 0.
                         r.secondsByDay[sqlite3_column_int(st, 0)] += seconds;
                         r.secondsByKind[SqliteConnection::columnText(st, 1)] += seconds;
                     });
        c.forEachRow(
            QStringLiteral(
                R"(SELECT "post_id", "finished_at" FROM "read_state" WHERE "finished" = 1 AND "finished_at" >= ? AND "finished_at" < ?)"),
            {fromMs, toMs}, [&](sqlite3_stmt *st) {
                r.finished.append({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
            });
        return r;
    });
    for (auto it = read.secondsByDay.cbegin(); it != read.secondsByDay.cend(); ++it) {
        if (const auto at = index.constFind(it.key()); at != index.cend())
            figures.days[*at].minutes = int((it.value() + 30) / 60);
    }
    QHash<QString, ReadingKind> kinds;
    for (auto it = read.secondsByKind.cbegin(); it != read.secondsByKind.cend(); ++it)
        kinds[it.key()] = {it.key(), int((it.value() + 30) / 60), 0};
    QList<qint64> ids;
    for (const auto &[post, when] : read.finished) {
        if (const auto at = index.constFind(dayKey(when)); at != index.cend())
            ++figures.days[*at].finished;
        ids << post;
    }
    if (!ids.isEmpty()) {
        // The kind of each finished post, from the content database; one deleted since counts under no kind.
        const QHash<QString, int> finishedByKind = co_await BookmarkPosts::kindCounts(ids);
        for (auto it = finishedByKind.cbegin(); it != finishedByKind.cend(); ++it) {
            // Creates the entry for a kind that has finished posts but no recorded time, which is
            // why postType is set again.
            ReadingKind &kind = kinds[it.key()];
            kind.postType = it.key();
            kind.finished = it.value();
        }
    }
    figures.kinds = kinds.values();
    // The hash gives the kinds in no fixed order; the name breaks ties so that equal minutes list
    // the same way each time.
    std::sort(figures.kinds.begin(), figures.kinds.end(), [](const ReadingKind &a, const ReadingKind &b) {
        return a.minutes != b.minutes ? a.minutes > b.minutes : a.postType < b.postType;
    });
    co_return figures;
}
