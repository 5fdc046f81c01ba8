/*
 * Reads and writes the highlights of the bookmark database. The coroutines await that database,
 * then give it a single statement or a function to run on its connection. Updates name the columns
 * they touch, so placing a highlight again and changing its mark do not overwrite each other. A
 * merge reads the table once, decides from that copy whether the import fits, then writes in one
 * transaction and keeps the copy in step.
 */
#include "highlights/highlight-store.h"

#include "storage/connections.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace {

const QString kAll = QStringLiteral(R"(SELECT * FROM "highlights" ORDER BY "created_at" DESC, "id" DESC)");

// A row that fromRow() rejects is left out of the list but stays in the table.
QList<Highlight> readAll(SqliteConnection &c)
{
    QList<Highlight> out;
    for (const Row &row : c.query(kAll)) {
        if (const std::optional<Highlight> h = Highlight::fromRow(row))
            out << *h;
    }
    return out;
}

// Only the named columns of the row: what another write changes meanwhile stays.
void writeColumns(SqliteConnection &c, const Highlight &h, const QStringList &columns)
{
    const QVariantMap all = h.toRow();
    QVariantMap values;
    for (const QString &column : columns)
        values.insert(column, all.value(column));
    c.update(Highlight::table, values, QStringLiteral(R"("id" = ?)"), {h.id});
}

// The times are not among these columns, so a highlight that merely moved does not count as later
// changed in a merge.
const QStringList &placeColumns()
{
    static const QStringList columns{QStringLiteral("start"),         QStringLiteral("end"),        QStringLiteral("quote"),
                                     QStringLiteral("prefix"),        QStringLiteral("suffix"),     QStringLiteral("detached"),
                                     QStringLiteral("post_modified"), QStringLiteral("post_title"), QStringLiteral("author_name")};
    return columns;
}

const QStringList &markColumns()
{
    static const QStringList columns{QStringLiteral("color"), QStringLiteral("note"), QStringLiteral("changed_at")};
    return columns;
}

// An import may bring highlights without times: they count as made now.
Highlight withTimes(Highlight h, qint64 now)
{
    // Creation is settled first because the change time falls back to it: created 500 and changed
    // 0 give 500 twice, both 0 give now twice.
    if (h.createdAt <= 0)
        h.createdAt = now;
    if (h.changedAt <= 0)
        h.changedAt = h.createdAt;
    return h;
}

} // namespace

QCoro::Task<QList<Highlight>> HighlightStore::all()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_return co_await db->run([](SqliteConnection &c) { return readAll(c); });
}

QCoro::Task<Highlight> HighlightStore::insert(Highlight h)
{
    // Set before the row is built, so the returned highlight carries the stored times; its id
    // comes from the insert.
    h = withTimes(h, QDateTime::currentMSecsSinceEpoch());
    DatabasePtr db = co_await Repo::dbBookmark();
    h.id = co_await db->insert(Highlight::table, h.toRow());
    co_return h;
}

QCoro::Task<> HighlightStore::updatePlaces(QList<Highlight> highlights)
{
    if (highlights.isEmpty())
        co_return;
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->run([highlights](SqliteConnection &c) {
        c.transaction([&] {
            for (const Highlight &h : highlights)
                writeColumns(c, h, placeColumns());
        });
    });
}

QCoro::Task<> HighlightStore::updateMark(Highlight highlight, MarkPart part)
{
    const QStringList columns{part == MarkPart::color ? QStringLiteral("color") : QStringLiteral("note"), QStringLiteral("changed_at")};
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->run([highlight, columns](SqliteConnection &c) { writeColumns(c, highlight, columns); });
}

QCoro::Task<> HighlightStore::remove(qint64 id)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral(R"(DELETE FROM "highlights" WHERE "id" = ?)"), {id});
}

MergeOutcome HighlightStore::_mergeOn(SqliteConnection &c, const QList<Highlight> &incoming)
{
    MergeOutcome outcome;
    // What the table holds, by post: an import of thousands looks each up here.
    QHash<qint64, QList<Highlight>> held;
    qsizetype kept = 0;
    for (const Highlight &h : readAll(c)) {
        held[h.postId] << h;
        ++kept;
    }
    // Counted before anything is written: over the limit nothing is taken.
    // A spot is its post, its offsets and its quote.
    const auto spotKey = [](const Highlight &h) -> QString {
        // The colons keep the numbers apart (1 and 23 from 12 and 3). The quote is appended last,
        // not passed to arg(), so colons or percent signs in it do no harm.
        return QStringLiteral("%1:%2:%3:").arg(h.postId).arg(h.start).arg(h.end) + h.quote;
    };
    QSet<QString> spots;
    for (const auto &list : std::as_const(held))
        for (const Highlight &h : list)
            spots.insert(spotKey(h));
    qsizetype adding = 0;
    for (const Highlight &h : incoming) {
        const QString key = spotKey(h);
        // Entering the key at once counts a spot repeated within the import only once. With 99990
        // held and 15 incoming, 5 of them known, the total is 100000 and still fits; one more new
        // spot would refuse the import.
        if (!spots.contains(key)) {
            spots.insert(key);
            ++adding;
        }
    }
    if (kept + adding > kMaxKept) {
        outcome.full = true;
        return outcome;
    }
    c.transaction([&] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (Highlight h : incoming) {
            h = withTimes(h, now);
            QList<Highlight> &same = held[h.postId];
            const auto it = std::find_if(same.begin(), same.end(), [&](const Highlight &o) { return o.sameSpot(h); });
            if (it == same.end()) {
                h.id = c.insert(Highlight::table, h.toRow());
                // A later entry of this import with the same spot now meets this one and is not
                // inserted again.
                same << h;
                ++outcome.added;
            } else if (h.changedAt > it->changedAt && (h.color != it->color || h.note != it->note)) {
                // Reached only for a strictly later change with another colour or note; on equal
                // times the held mark stays. The copy is changed too, so a further entry is
                // compared with the new time.
                it->color = h.color;
                it->note = h.note;
                it->changedAt = h.changedAt;
                writeColumns(c, *it, markColumns());
                ++outcome.updated;
            } else {
                ++outcome.unchanged;
            }
        }
    });
    return outcome;
}

QCoro::Task<MergeOutcome> HighlightStore::merge(QList<Highlight> highlights)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_return co_await db->run([highlights](SqliteConnection &c) { return _mergeOn(c, highlights); });
}
