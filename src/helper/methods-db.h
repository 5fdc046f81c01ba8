#pragma once

#include "model/author.h"
#include "model/post.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// Content queries and writes. The namespace is split over several files by concern:
// this one holds the upgrade of the content file and the single-post lookups.
namespace Methods {
// Carries rows the new file lacks from the old content file into the new one.
QCoro::Task<> upgradeDatabase(QString oldPath, QString newPath);

// The writer with that ID; throws when there is none (its posts cannot be built).
QCoro::Task<Author> getAuthor(qint64 id);
// The post with that ID, or nothing.
QCoro::Task<std::optional<Post>> getSingleByID(qint64 id);
// The post of that kind with that slug, or nothing.
QCoro::Task<std::optional<Post>> getSingle(QString postType, QString slug);
}
