#pragma once

// Posts a sync brought that the reader has not opened yet.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

namespace NewPosts {
// How many new posts each kind has (kinds without any are absent). Posts the
// sync has deleted since are not counted.
QCoro::Task<QHash<QString, int>> countsByKind();
// The new posts across kinds, newest first, at most `limit`.
QCoro::Task<QList<Post>> list(int limit = 90);
// Forgets every "new" mark (the reader has seen the list).
QCoro::Task<> dismissAll();
}
