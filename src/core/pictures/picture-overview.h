#pragma once

// The counts the offline-pictures screen shows: per kind, for the bookmarked posts,
// and in all.

#include "pictures/picture-plan.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct PictureKindStats {
    QString kind;        // a post type, or the bookmarks' key
    int posts = 0;       // posts with pictures
    int pictures = 0;    // their pictures
    int kept = 0;
    qint64 keptBytes = 0;
};

struct PictureOverview {
    QList<PictureKindStats> kinds; // the kinds with pictures, in drawer order
    PictureKindStats bookmarks;
    int keptCount = 0;       // every kept picture
    qint64 keptBytes = 0;
    qint64 freeBytes = 0;    // left on the disk of the pictures folder
    qint64 cap = 0;          // the reader's limit
    qint64 effectiveCap = 0; // the limit in force (never past the free space less 1 GB)
};

namespace PicturePlanning {
// Counts `posts` against `kept` (every kept picture, address -> bytes); the kinds in
// `order` first, then the others by name.
PictureOverview overview(const QList<PostPictures> &posts, const QSet<qint64> &bookmarked,
                         const QHash<QString, qint64> &kept, const QStringList &order, const QString &bookmarksKey);
} // namespace PicturePlanning
