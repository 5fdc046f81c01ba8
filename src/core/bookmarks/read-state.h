#pragma once

// What the reader has read: a mark for each post (unread, started, finished,
// new), the continue-reading shelf, and where a series was left.

#include "bookmarks/reading-place.h"
#include "catalogue/post.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

enum class ReadMark { unread, started, finished };

// One post's mark as a card or a title row shows it.
struct PostMark {
    ReadMark state = ReadMark::unread;
    double progress = 0; // 0..1, for a started post
    bool isNew = false; // brought by a sync and not opened since
    qint64 lastReadAt = 0; // ms since the epoch, never later than now; 0 when unread

    bool operator==(const PostMark &) const = default;
};

// One post on the continue-reading shelf.
struct ShelfEntry {
    ReadingPlace place;
    Post post;
    int minutesLeft = 1; // of the post's reading time, at least 1

    bool operator==(const ShelfEntry &) const = default;
};

namespace ReadState {
// Posts on the shelf.
inline constexpr int kShelfSize = 6;

// The marks of these posts, read in one query whatever their number (a page of
// cards, a series of hundreds of episodes). Posts without a mark are absent.
QCoro::Task<QHash<qint64, PostMark>> marksFor(QList<qint64> ids);
// The newest unfinished posts that are still in the content database, newest
// first, at most `limit`, minus those taken off the shelf.
QCoro::Task<QList<ShelfEntry>> shelf(int limit = kShelfSize);
// Takes the post off the shelf until it is read again. Nothing else changes.
QCoro::Task<> takeOffShelf(qint64 postId);

// The reading time left of a post read to `progress` (0..1): at least a minute
// while unfinished.
int minutesLeft(const Post &post, double progress);
// The episode to go on with in a series given oldest first: the first one not
// finished. -1 when none of them was opened yet, or all are finished.
int resumeIndex(const QList<qint64> &episodes, const QHash<qint64, PostMark> &marks);
}
