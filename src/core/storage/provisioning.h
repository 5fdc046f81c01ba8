#pragma once

// FileUtil: where the database files live, and copying or upgrading the shipped one.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

// Where the database files live, and the copy or upgrade of the shipped content file.
namespace FileUtil {
inline QString DB_NAME() { return QStringLiteral("velo.db"); }
inline QString ASSET_DB_NAME() { return QStringLiteral("velo_v3.db"); }
inline constexpr int ASSET_DB_VERSION = 3;

QString dirAppSupport();
QCoro::Task<QString> getADirInAppSupportDir(QString name);
// The databases directory, created when missing.
QCoro::Task<QString> dirDatabases();
// Never fails: an error is printed and the caller goes on.
QCoro::Task<> createDirIfNotExists(QString path);
QStringList dirContents(const QString &dir);

// Settles the file in use: copies the asset on first start, starts an upgrade
// (in the background) when the stored version differs. Throws when the asset
// cannot be read or the folder cannot be written.
QCoro::Task<> copyDatabases();
QCoro::Task<QString> _copyDatabase(QString assetName, QString targetName);
void _updateDatabaseVersion();
QCoro::Task<QString> getCurrentDBPath();
QCoro::Task<QString> getBookmarkDBPath();

// Whether the database file opens and passes SQLite's quick check (and, when
// named, has that table). Blocking: call it off the event loop.
bool isUsableDatabase(const QString &path, const QString &requiredTable = {});
// What identifies one state of a database file: size, modification and
// status-change times, and SQLite's change counter from its header (bumped by
// every write transaction). Empty when the file cannot be read. A content file
// whose stamp matches the one stored after its last passed check is not
// checked again: the full check reads the whole file and costs more than
// everything else of a start put together.
QString databaseStamp(const QString &path);
// Renames a file (and any journal of it) to "<name>.damaged-<date>"; the new
// path, or empty when the rename failed.
QString moveAside(const QString &path);

// The shipped asset "assets/<name>": looked up beside the executable, then in
// the install prefix's share folder.
QString assetPath(const QString &name);
void setAssetDirForTests(const QString &dir);

// Called with the content file's path after an upgrade replaced the file in
// place (the connection layer forgets its connection to the old file).
void setContentReplacedListener(std::function<void(const QString &path)> listener);

// Test and benchmark hook: completes when the upgrade started by the last
// copyDatabases() (if any) has finished, swap included.
QCoro::Task<> waitForUpgrade();
}
