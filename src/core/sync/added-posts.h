#pragma once

// Which posts a sync added, kept in the bookmark store so that "new" means new
// to this reader: an edited post is not new, nor one the reader has opened.

#include <QCoroTask>
#include <QList>

namespace AddedPosts {
// Marks the posts new unless the reader has read them before. Never throws: a
// store that cannot be written costs only the marks (logged).
QCoro::Task<> record(QList<qint64> ids);
}
