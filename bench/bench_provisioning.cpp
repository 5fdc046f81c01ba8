// First-start provisioning beside a plain file copy, and the upgrade of a stale
// content file whose rows must be carried over. Prints medians of several runs.
#include "bench-options.h"
#include "test-env.h"

#include "settings/user-pref.h"
#include "storage/connections.h"
#include "storage/provisioning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Takes the list by value, so sorting leaves the caller's samples in run order. The list must not
// be empty, since at() needs a valid index.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // With 7 samples this is index 3 and with 3 samples index 1, the true middle; an even count
    // would give the upper of the two middle values.
    return values.at(values.size() / 2);
}

void exec(const QString &path, const char *script)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, script, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

qint64 countPosts(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM posts", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const qint64 n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    const QString asset = options.asset;
    const int runs = 7;

    QList<double> copyMs, provisionMs;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        QFile::copy(asset, dir.path() + QStringLiteral("/copy.db"));
        copyMs << t.nsecsElapsed() / 1e6;

        // Built before the clock restarts, so setting up the environment is not counted as
        // provisioning.
        TestEnv env(asset);
        t.restart();
        await(Repo::dbMain());
        provisionMs << t.nsecsElapsed() / 1e6;
    }

    // Growth runs need only the first-start figures and leave before the slower upgrade part.
    if (options.growth) {
        std::printf("first start: provisioning %.1f ms, plain copy %.1f ms, ratio %.2f (medians of %d)\n",
                    median(provisionMs), median(copyMs), median(provisionMs) / median(copyMs), runs);
        growthFigure("provision_ms", median(provisionMs));
        growthFigure("copy_ms", median(copyMs));
        return 0;
    }

    // A stale file whose every post and meta row is unknown to the new asset.
    QList<double> upgradeMs;
    qint64 carried = 0;
    for (int i = 0; i < 3; ++i) {
        TestEnv env(asset);
        QDir().mkpath(env.databasesDir());
        const QString stale = env.databasesDir() + QStringLiteral("/velo.db");
        QFile::copy(asset, stale);
        // QFile::copy carries over the source's permissions, so a read-only asset would give a
        // copy that the UPDATEs below could not change.
        QFile::setPermissions(stale, QFile::ReadOwner | QFile::WriteOwner);
        // Both tables shift by the same amount, so meta rows still match their posts: post 804
        // becomes 100804, and so does its post_ID.
        exec(stale, "UPDATE posts SET ID = ID + 100000; UPDATE postmeta SET post_ID = post_ID + 100000;");
        UserPref::prefs().setValue(QStringLiteral("database_version"), 2);
        QElapsedTimer t;
        t.start();
        await(Repo::dbMain());
        // The clock spans both the open and this wait, so the figure includes upgrade work that
        // outlasts dbMain().
        await(FileUtil::waitForUpgrade(), 120000);
        upgradeMs << t.nsecsElapsed() / 1e6;
        // Counted after the time is taken. If the asset holds 7000 posts and the upgraded file
        // 14000, 7000 were carried over; the last run's count is the one printed.
        carried = countPosts(stale) - countPosts(asset);
    }

    std::printf("first start: provisioning %.1f ms, plain copy %.1f ms, ratio %.2f (medians of %d)\n",
                median(provisionMs), median(copyMs), median(provisionMs) / median(copyMs), runs);
    std::printf("upgrade of a stale file, %lld posts carried over (plus their meta rows): %.0f ms (median of 3)\n",
                static_cast<long long>(carried), median(upgradeMs));
    return 0;
}
