#pragma once

// Reading back the posts the bookmark store names by ID.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

namespace BookmarkPosts {
// The posts of these IDs that the content database still has, by ID, in one
// query. A post whose writer is gone is left out like a deleted one.
QCoro::Task<QHash<qint64, Post>> byId(QList<qint64> ids);
// How many of these posts each kind has, in one query; deleted posts are not counted.
QCoro::Task<QHash<QString, int>> kindCounts(QList<qint64> ids);
}
