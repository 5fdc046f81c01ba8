#pragma once

// What the offline download fetches next: pure computations on what is wanted, what
// is kept and what failed, with no store, network or clock of their own.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>

// The pictures of one post.
struct PostPictures {
    qint64 postId = 0;
    QString kind;
    QStringList addresses;
};

// One picture to keep, and for which kind.
struct PictureNeed {
    QString address;
    QString kind;
    qint64 minRoom = 0; // cut once for want of room: never started with less
};

// A picture that could not be fetched yet.
struct PictureFailure {
    int attempts = 0;
    qint64 retryAt = 0;
    QString error;
};

struct PicturePlan {
    std::deque<PictureNeed> queue;       // to fetch, in order
    QSet<QString> wanted;
    QHash<QString, qint64> kept;         // the wanted ones kept: address -> bytes
    QHash<QString, qint64> failedUntil;  // the wanted ones failed: address -> when they are due
    int total = 0;
    qint64 bytesDone = 0;
    qint64 nextDue = 0;                  // the earliest failure due, 0: none
};

namespace PicturePlanning {

inline constexpr qint64 kLongestRetryMs = 6LL * 3600 * 1000;
inline constexpr qint64 kDiskReserve = 1LL * 1024 * 1024 * 1024;

// The pictures wanted, each once: those of the bookmarked posts first, then those of
// the kinds in the order they were chosen.
QList<PictureNeed> wanted(const QList<PostPictures> &posts, const QStringList &kinds, const QSet<qint64> &bookmarked);

// The plan: kept ones counted, failed ones held until due, the rest queued (those
// under way, `busy`, neither). A due time further ahead than any pause can be
// (the clock was set back) is due now.
PicturePlan plan(const QList<PictureNeed> &needs, const QHash<QString, qint64> &kept,
                 const QHash<QString, PictureFailure> &failures, const QSet<QString> &busy, qint64 now);

// When a failure is due: never later than the longest pause after now.
qint64 dueAt(qint64 retryAt, qint64 now);
// The pause after the `attempts`-th failure: `base`, then four times longer each
// time, up to six hours.
qint64 retryPause(int attempts, qint64 base);

// The limit in force: the cap, but never past what is kept plus the free space less
// the reserve.
qint64 effectiveCap(qint64 cap, qint64 keptBytes, qint64 freeBytes);
// Whether the disk (rather than the reader's cap) sets the limit.
bool diskLimits(qint64 cap, qint64 keptBytes, qint64 freeBytes);

// The addresses of `kind` (or of the bookmarked posts when `kind` is `bookmarksKey`)
// that no other choice wants.
QSet<QString> onlyFor(const QString &kind, const QString &bookmarksKey, const QList<PostPictures> &posts,
                      const QSet<qint64> &bookmarked, const QStringList &kinds, bool bookmarks);

} // namespace PicturePlanning
