#pragma once

// Methods: a post or writer by number or slug, and rows turned into posts.

#include "catalogue/author.h"
#include "catalogue/post.h"
#include "storage/database.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// Content queries and writes. The namespace is split over several files by concern:
// this one holds the single-post lookups; the listings are in catalogue/queries, the
// sync's writes in sync/sync-writes, the upgrade of the content file in
// storage/content-upgrade.
namespace Methods {
// The writer with that ID; throws when there is none (its posts cannot be built).
QCoro::Task<Author> getAuthor(qint64 id);
// The post with that ID, or nothing.
QCoro::Task<std::optional<Post>> getSingleByID(qint64 id);
// The post of that kind with that slug, or nothing.
QCoro::Task<std::optional<Post>> getSingle(QString postType, QString slug);

// For use inside one database job (so a post and its writer are read in one trip):
// the writer with that ID (throws when there is none), and posts built from full
// `posts` rows with their writers, in row order.
Author _readAuthorOn(SqliteConnection &c, qint64 id);
QList<Post> _readPostsOn(SqliteConnection &c, const Rows &rows);
// The same for the rows of a `SELECT *` on `posts`, read straight from the
// statement (no row maps): the fixed cost of every lookup.
QList<Post> _queryPostsOn(SqliteConnection &c, const QString &sql, const QVariantList &args);
}
