/*
 * Counts posts, distinct pictures and kept bytes for each kind of post and for the bookmarks,
 * purely from the lists passed in. One pass over the posts fills the counters, then the kinds are
 * put in the given order, with the others after them by name.
 */
#include "pictures/picture-overview.h"

namespace PicturePlanning {

PictureOverview overview(const QList<PostPictures> &posts, const QSet<qint64> &bookmarked,
                         const QHash<QString, qint64> &kept, const QStringList &order, const QString &bookmarksKey)
{
    PictureOverview out;
    QHash<QString, PictureKindStats> byKind;
    QHash<QString, QSet<QString>> seen;
    // A picture counts once per kind but again in another kind or the bookmarks, so the per-kind
    // bytes can add up to more than keptBytes.
    const auto count = [&](PictureKindStats &stats, QSet<QString> &addresses, const PostPictures &p) {
        ++stats.posts;
        for (const QString &address : p.addresses) {
            if (addresses.contains(address))
                continue;
            addresses.insert(address);
            ++stats.pictures;
            if (const auto it = kept.constFind(address); it != kept.cend()) {
                ++stats.kept;
                stats.keptBytes += it.value();
            }
        }
    };
    QSet<QString> bookmarkAddresses;
    out.bookmarks.kind = bookmarksKey;
    for (const PostPictures &p : posts) {
        PictureKindStats &stats = byKind[p.kind];
        stats.kind = p.kind;
        count(stats, seen[p.kind], p);
        if (bookmarked.contains(p.postId))
            count(out.bookmarks, bookmarkAddresses, p);
    }
    for (const QString &kind : order) {
        // Taking the entry out leaves only the unlisted kinds for the sorted rest.
        if (byKind.contains(kind))
            out.kinds << byKind.take(kind);
    }
    QStringList rest = byKind.keys();
    rest.sort();
    for (const QString &kind : std::as_const(rest))
        out.kinds << byKind.value(kind);
    // The totals also include kept pictures no post refers to.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        ++out.keptCount;
        out.keptBytes += it.value();
    }
    return out;
}

} // namespace PicturePlanning
