#pragma once

// Methods: the writes of a content sync (stamps, deletions, serials, fetched posts).

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

// One post of the site's fetch answer, its writer and its meta row, as column->value maps.
struct FetchedPost {
    QVariantMap post;
    QVariantMap author;
    std::optional<QVariantMap> postMeta;
};

// What writeFetchedPosts did.
struct FetchWrite {
    qsizetype written = 0;
    qsizetype skipped = 0; // posts that could not be written (nothing of them was)
    QString firstError;    // why the first skipped one failed
};

// What deleteMissingPosts found and did.
struct MissingPosts {
    qint64 local = 0; // local posts before
    qint64 missing = 0; // local posts the list lacks
    qint64 deleted = 0; // 0 when held back
    bool held = false; // more than Methods::kMaxDeletedPercent were missing: nothing deleted
};

// The writes of the content sync (the rest of Methods is in catalogue/).
namespace Methods {
// True when the local post exists and its post_modified is exactly `stamp`.
QCoro::Task<bool> isPostUpdateToDate(qint64 id, QString stamp);
// Every local (ID, post_modified) pair, read in one job: the sync compares the whole
// change list against this instead of looking each entry up.
QCoro::Task<QHash<qint64, QString>> postStamps();

// Deletes the posts whose ID is not in `ids` (users and postmeta are kept), then starts
// the renumbering without waiting for it. Returns how many posts were deleted.
QCoro::Task<qint64> deleteNonExistingIds(QList<qint64> ids);

// The largest share of the local posts one check may delete, in percent. A site
// drops a few posts at a time; a list that lacks more is cut off or wrong, and
// keeping a post the site has dropped loses nothing, while deleting on a bad list
// loses the library.
inline constexpr int kMaxDeletedPercent = 5;
// deleteNonExistingIds, unless more than kMaxDeletedPercent of the local posts
// would go: then nothing is deleted. Counted and deleted in one transaction. Starts
// the renumbering either way.
QCoro::Task<MissingPosts> deleteMissingPosts(QList<qint64> ids);
// Numbers each renumbered kind 1, 2, 3 ... by post_date, one transaction per kind.
// Never throws: a failure stops it and is logged.
QCoro::Task<> updatePostSerials();
// SHOW_POST_SERIALS of the active site, then "poster" and "gallery".
QStringList renumberedKinds();

// Writes one row keyed by `idColumn`: updated when a row with that identifier exists,
// inserted otherwise, as one unit. Every key must be a column of `table` (else nothing
// is written and SqliteError is thrown); every value is bound.
QCoro::Task<> insertOrUpdate(QString table, QString idColumn, QVariantMap row);
// Writes fetched posts in order; each post with its writer and meta row is written
// whole or not at all. A post that cannot be written (a column its table lacks, no
// identifier) is skipped and counted, and the ones after it are still written: a
// skipped post keeps its old stamp, so the next check asks for it again. `progress`
// hears after each job how many were written and skipped so far; once `stop` says
// so, no further job starts. Throws SqliteError only when a job fails as a whole
// (its posts are then not written).
QCoro::Task<FetchWrite> writeFetchedPosts(QList<FetchedPost> items, std::function<void(qsizetype written, qsizetype skipped)> progress = {},
                                          std::function<bool()> stop = {});

// Test and benchmark hook: renumberings started and not yet finished.
int _serialUpdatesInFlight();
}
