#pragma once

// Repo: the one shared connection to each database, opened once.

#include "storage/database.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

enum class DatabaseKey { main, bookmark };

// The two shared connections of the run, and small query helpers.
namespace Repo {
// The content database; provisions it first (copy or upgrade). Throws SqliteError
// when it cannot be opened, so the caller's query fails; the next call retries.
QCoro::Task<DatabasePtr> dbMain();
// The bookmark database with its tables in place. Throws like dbMain().
QCoro::Task<DatabasePtr> dbBookmark();
// True once the bookmark file was found damaged in this run: dbBookmark()
// then always throws, and nothing writes to the file.
bool isBookmarkDamaged();
// Where the damaged bookmark file is (native separators); empty unless damaged.
QString damagedBookmarkPath();
// Null when the opening failed (the error is printed).
QCoro::Task<DatabasePtr> getDBFromPath(QString path, DatabaseKey dbKey = DatabaseKey::main);
QCoro::Task<> _onOpenBookmark(DatabasePtr db);

// Counts rows of a fixed table under `condition` ("WHERE ..." with ? placeholders, or empty).
QCoro::Task<std::optional<qint64>> queryRowCount(DatabasePtr db, QString table, QString condition = {},
                                                 QVariantList args = {});
// The first row whose column equals the bound value, or nothing.
QCoro::Task<std::optional<Row>> querySingle(DatabasePtr db, QString table, QString column, QVariant value);

// The exact bookmark-store DDL, in creation order.
QStringList bookmarkSchema();
// The bookmark store's indexes (created after the tables).
QStringList bookmarkIndexes();

// After the content file was swapped for an upgraded one: the next dbMain()
// opens the file now in place.
void _forgetMainConnection(const QString &path);

// Test-only: forget both cached connections.
void resetForTests();
}

namespace RepoLinux {
QCoro::Task<DatabasePtr> getDatabase(QString path);
}

namespace RepoWindows {
// Requires the file to exist, except for the bookmark store, which is created.
QCoro::Task<DatabasePtr> getDatabase(QString path, DatabaseKey dbKey);
}
