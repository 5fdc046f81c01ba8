#include "storage/provisioning.h"

#include "base/log.h"
#include "base/notifier.h"
#include "settings/environment.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "storage/content-upgrade.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace {

QFuture<void> g_upgrade;
// The provisioning under way, if any: a second caller (an opening after the
// connection was dropped, say) waits for it rather than copying over its file.
QFuture<void> g_provisioning;
// The stamp of the content file when it last passed the full check.
const QString kCheckedStampKey = QStringLiteral("content_checked_stamp");
std::function<void(const QString &)> g_onContentReplaced;

// Runs the carry-over and then swaps the new file in. The old file stays in use
// until the new one is complete: the swap is one atomic rename over it, so a kill
// at any point leaves either the old file or the complete new one.
QCoro::Task<> upgradeAndSwap(QString inUse, QString fresh, std::shared_ptr<QPromise<void>> done)
{
    try {
        co_await Methods::upgradeDatabase(inUse, fresh);
        if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(inUse).constData()) != 0)
            throw std::runtime_error("cannot move the upgraded database into place");
        FileUtil::_updateDatabaseVersion();
        // An open connection still points at the replaced file, where every
        // write now fails: its holder lets the next request open the new one.
        if (g_onContentReplaced)
            g_onContentReplaced(inUse);
    } catch (const std::exception &e) {
        VELO_DEBUG << "upgrade failed:" << e.what();
    }
    done->finish();
}

} // namespace

void FileUtil::setContentReplacedListener(std::function<void(const QString &path)> listener)
{
    g_onContentReplaced = std::move(listener);
}

bool FileUtil::isUsableDatabase(const QString &path, const QString &requiredTable)
{
    // Opened read-write like the program's own connection, so that a journal
    // left by a killed write is rolled back rather than taken for damage.
    sqlite3 *db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK
            && sqlite3_step(check) == SQLITE_ROW)
            ok = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
        if (ok && !requiredTable.isEmpty()) {
            sqlite3_stmt *table = nullptr;
            ok = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &table,
                                    nullptr) == SQLITE_OK
                && sqlite3_bind_text(table, 1, requiredTable.toUtf8().constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK
                && sqlite3_step(table) == SQLITE_ROW;
            sqlite3_finalize(table);
        }
    }
    sqlite3_close(db);
    return ok;
}

QString FileUtil::databaseStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(100);
    const QFileInfo info(path);
    // Offsets 24 and 92: the file change counter and the counter the header's
    // page count is valid for.
    return QString::number(info.size()) + QLatin1Char('/')
        + QString::number(info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()) + QLatin1Char('/')
        + QString::number(info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()) + QLatin1Char('/')
        + QString::fromLatin1(header.mid(24, 4).toHex()) + QString::fromLatin1(header.mid(92, 4).toHex());
}

QString FileUtil::moveAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return {};
    // A journal of the damaged file must never be applied to its replacement.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            std::rename(QFile::encodeName(companion).constData(), QFile::encodeName(aside + QLatin1String(suffix)).constData());
    }
    return aside;
}

QString FileUtil::dirAppSupport()
{
    if (OS::isIOS() || OS::isDesktop())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QCoro::Task<QString> FileUtil::getADirInAppSupportDir(QString name)
{
    const QString path = dirAppSupport() + QLatin1Char('/') + name;
    co_await createDirIfNotExists(path);
    co_return path;
}

QCoro::Task<QString> FileUtil::dirDatabases()
{
    co_return co_await getADirInAppSupportDir(QStringLiteral("databases"));
}

QCoro::Task<> FileUtil::createDirIfNotExists(QString path)
{
    if (QFileInfo(path).isDir())
        co_return;
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        Log::print(QStringLiteral("Error: ") + QString::fromStdString(error.message())
                   + QStringLiteral(", while creating directory: ") + path);
    co_return;
}

QStringList FileUtil::dirContents(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QString FileUtil::assetPath(const QString &name)
{
    const QString &assetDir = Environment::current().assetDir;
    if (!assetDir.isEmpty())
        return assetDir + QLatin1Char('/') + name;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString beside = appDir + QStringLiteral("/assets/") + name;
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(appDir + QStringLiteral("/../share/velorin/assets/") + name);
}

void FileUtil::setAssetDirForTests(const QString &dir)
{
    Environment::current().assetDir = dir;
}

QCoro::Task<QString> FileUtil::_copyDatabase(QString assetName, QString targetName)
{
    const QString dir = co_await dirDatabases();
    const QString target = dir + QLatin1Char('/') + targetName;
    if (QFileInfo::exists(target))
        co_return target;
    const QString source = assetPath(assetName);
    // The copy goes to a temporary name first, so a half-written file is never taken
    // for a complete one on the next start.
    // (named future: see the note in repo/database.h)
    QFuture<QString> copying = QtConcurrent::run([source, target]() -> QString {
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        QFile in(source);
        if (!in.copy(partial))
            return QStringLiteral("cannot copy asset ") + source + QStringLiteral(": ") + in.errorString();
        QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(partial);
            return QStringLiteral("cannot move ") + partial + QStringLiteral(" to ") + target;
        }
        return {};
    });
    const QString error = co_await copying;
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    VELO_DEBUG << "After Copying" << assetName << "to" << target << ", dir contents:" << dirContents(dir);
    co_return target;
}

void FileUtil::_updateDatabaseVersion()
{
    UserPref::prefs().setValue(QStringLiteral("database_version"), ASSET_DB_VERSION);
    UserPref::prefs().sync();
}

QCoro::Task<> FileUtil::copyDatabases()
{
    while (g_provisioning.isValid() && !g_provisioning.isFinished()) {
        QFuture<void> running = g_provisioning; // (named future: see the note in repo/database.h)
        co_await running;
    }
    auto provisioned = std::make_shared<QPromise<void>>();
    provisioned->start();
    g_provisioning = provisioned->future();
    // Finished however this ends: later callers must never wait forever.
    const std::shared_ptr<void> finish(nullptr, [provisioned](void *) { provisioned->finish(); });
    const QString dir = co_await dirDatabases();
    const QString inUse = dir + QLatin1Char('/') + DB_NAME();
    if (QFileInfo::exists(inUse)) {
        const QString before = databaseStamp(inUse);
        const bool checkedAsIs = !before.isEmpty() && UserPref::prefs().value(kCheckedStampKey).toString() == before;
        bool usable = checkedAsIs;
        if (!checkedAsIs) {
            // (named future: see the note in repo/database.h)
            QFuture<bool> checking = QtConcurrent::run([inUse] { return isUsableDatabase(inUse, QStringLiteral("posts")); });
            usable = co_await checking;
            // Remembered only when the check saw the file as it is now.
            if (usable && databaseStamp(inUse) == before)
                UserPref::prefs().setValue(kCheckedStampKey, before);
        }
        if (!usable) {
            // A damaged or empty content file is kept beside under another name,
            // and the shipped copy takes its place.
            const QString aside = moveAside(inUse);
            if (aside.isEmpty())
                throw std::runtime_error("cannot move the damaged content database aside");
            Log::print(QStringLiteral("Damaged content database moved to ") + aside);
            Notify::notice(QCoreApplication::translate("FileUtil",
                                                       "কনটেন্টের ডেটাবেস নষ্ট ছিল, অ্যাপের সঙ্গে আসা "
                                                       "কপি থেকে ফিরিয়ে আনা হয়েছে। নষ্ট ফাইলটি রাখা আছে %1 নামে।")
                               .arg(QFileInfo(aside).fileName()));
        }
    }
    if (!QFileInfo::exists(inUse)) {
        co_await _copyDatabase(ASSET_DB_NAME(), DB_NAME());
        _updateDatabaseVersion();
        co_return;
    }
    const int stored = UserPref::dbVersion();
    if (stored == ASSET_DB_VERSION)
        co_return;
    VELO_DEBUG << "syncedVersion: " << stored << ", ASSET_DB_VERSION: " << ASSET_DB_VERSION;
    const QString fresh = co_await _copyDatabase(ASSET_DB_NAME(), ASSET_DB_NAME());
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    g_upgrade = done->future();
    upgradeAndSwap(inUse, fresh, done); // runs in the background; the old file stays in use
}

QCoro::Task<> FileUtil::waitForUpgrade()
{
    if (g_upgrade.isValid() && !g_upgrade.isFinished())
        co_await g_upgrade;
}

QCoro::Task<QString> FileUtil::getCurrentDBPath()
{
    co_await copyDatabases();
    co_return co_await dirDatabases() + QLatin1Char('/') + DB_NAME();
}

QCoro::Task<QString> FileUtil::getBookmarkDBPath()
{
    co_return co_await dirDatabases() + QStringLiteral("/bookmark.db");
}
