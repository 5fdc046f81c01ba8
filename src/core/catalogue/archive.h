#pragma once

// One page of a listing (Archive) and the kinds of listing (ArchivePage).

#include "catalogue/author.h"
#include "catalogue/post.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// What kind of listing a page belongs to.
enum class ArchivePage { post, poster, gallery, history, pearl, series, episode, parenting, poem, drive, author, search };

// Post type -> listing kind, for the kinds the home screen lists ("episode" is
// listed only through its series, so it is not here).
const QHash<QString, ArchivePage> &ArchivePages();
// Post type -> the Bengali case ending appended to the kind's name in the count line.
const QHash<QString, QString> &ArchiveCountBivokti();

// Posts shown on one page of a listing.
constexpr int kArchivePageSize = 9;

// One page of a listing with its totals and page buttons. A plain value: built
// once per request, `pages` computed by the constructor.
struct Archive {
    // Absent for a post type that names no listing kind (for example "episode"
    // asked for through the kind listing).
    std::optional<ArchivePage> archivePage = ArchivePage::post;
    QList<Post> posts;
    int currentPage = 1; // 0 for a shuffle page
    int currentPagePostsCount = 0;
    int maxPage = 0;
    int totalPosts = 0;
    std::optional<QString> postType;
    std::optional<Author> author;
    // Page buttons: n > 0 a page, 0 the shuffle button, -1 a gap ("...").
    QList<int> pages;

    Archive() = default;
    Archive(std::optional<ArchivePage> archivePage, QList<Post> posts, int currentPage, int currentPagePostsCount,
            int maxPage, int totalPosts, std::optional<QString> postType = std::nullopt,
            std::optional<Author> author = std::nullopt);

    void setPages();
    // "মুলপাতায় সর্বমোট কনটেন্টঃ ১২৩টি" and the like.
    QString contentCountStr() const;

    // The empty placeholder shown before the first page arrives.
    static const Archive &dummy();

    bool operator==(const Archive &) const = default;
};
Q_DECLARE_METATYPE(Archive)
