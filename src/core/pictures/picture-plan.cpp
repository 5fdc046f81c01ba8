/*
 * Turns lists of posts, kept sizes and recorded failures into the next downloads and the byte
 * limit they run under. The list from wanted() goes to plan(), which sorts its addresses into
 * kept, waiting or queued; retryPause() sets the length of a wait and dueAt() reads its end back
 * against the current time. Nothing is held between calls, so a result is only as current as its
 * arguments.
 */
#include "pictures/picture-plan.h"

#include <algorithm>
#include <cmath>

namespace PicturePlanning {

QList<PictureNeed> wanted(const QList<PostPictures> &posts, const QStringList &kinds, const QSet<qint64> &bookmarked)
{
    QList<PictureNeed> out;
    // Shared by both passes: an address used by several posts is taken once, under the kind of the
    // first post that brought it.
    QSet<QString> seen;
    const auto take = [&](const PostPictures &p) {
        for (const QString &address : p.addresses) {
            if (!seen.contains(address)) {
                seen.insert(address);
                out.append({address, p.kind, 0});
            }
        }
    };
    if (!bookmarked.isEmpty()) {
        for (const PostPictures &p : posts) {
            if (bookmarked.contains(p.postId))
                take(p);
        }
    }
    for (const QString &kind : kinds) {
        for (const PostPictures &p : posts) {
            if (p.kind == kind)
                take(p);
        }
    }
    return out;
}

qint64 dueAt(qint64 retryAt, qint64 now)
{
    return retryAt > now + kLongestRetryMs ? now : retryAt;
}

qint64 retryPause(int attempts, qint64 base)
{
    // The exponent stops at 8. With a base of 60,000 ms the fifth failure waits 256 times that,
    // 15,360,000 ms; the sixth would wait 61,440,000 and is cut to 21,600,000.
    return std::min<qint64>(kLongestRetryMs, base * qint64(std::pow(4.0, std::clamp(attempts - 1, 0, 8))));
}

PicturePlan plan(const QList<PictureNeed> &needs, const QHash<QString, qint64> &kept,
                 const QHash<QString, PictureFailure> &failures, const QSet<QString> &busy, qint64 now)
{
    PicturePlan out;
    out.total = int(needs.size());
    for (const PictureNeed &need : needs) {
        out.wanted.insert(need.address);
        if (const auto k = kept.constFind(need.address); k != kept.cend()) {
            out.kept.insert(need.address, k.value());
            out.bytesDone += k.value();
            continue;
        }
        if (const auto f = failures.constFind(need.address); f != failures.cend()) {
            const qint64 due = dueAt(f->retryAt, now);
            if (due > now) {
                out.failedUntil.insert(need.address, due);
                out.nextDue = out.nextDue == 0 ? due : std::min(out.nextDue, due);
                continue;
            }
        }
        if (!busy.contains(need.address))
            out.queue.push_back(need);
    }
    return out;
}

qint64 effectiveCap(qint64 cap, qint64 keptBytes, qint64 freeBytes)
{
    // Free space already excludes the kept pictures, so their bytes are added back. With a 5 GB
    // cap, 2 GB kept and 3 GB free, the limit is 4 GB.
    return std::max<qint64>(0, std::min(cap, keptBytes + freeBytes - kDiskReserve));
}

bool diskLimits(qint64 cap, qint64 keptBytes, qint64 freeBytes)
{
    return keptBytes + freeBytes - kDiskReserve < cap;
}

QSet<QString> onlyFor(const QString &kind, const QString &bookmarksKey, const QList<PostPictures> &posts,
                      const QSet<qint64> &bookmarked, const QStringList &kinds, bool bookmarks)
{
    QSet<QString> mine;
    QSet<QString> others;
    const bool isBookmarks = kind == bookmarksKey;
    for (const PostPictures &p : posts) {
        const bool inMine = isBookmarks ? bookmarked.contains(p.postId) : p.kind == kind;
        // The bookmarks count as another choice only when they are switched on and are not
        // themselves the ones asked about.
        const bool inOthers = (kinds.contains(p.kind) && p.kind != kind)
            || (!isBookmarks && bookmarks && bookmarked.contains(p.postId));
        for (const QString &address : p.addresses) {
            if (inMine)
                mine.insert(address);
            if (inOthers)
                others.insert(address);
        }
    }
    return mine.subtract(others);
}

} // namespace PicturePlanning
