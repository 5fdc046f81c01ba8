/*
 * Gives a test its own user folders and turns a reported programming error into a failure of the
 * running test. The error handler goes in at application startup and sends each report to the
 * innermost live ExpectProgrammingErrors, if there is one. A TestEnv first points the home and XDG
 * variables into its temporary directory, then installs a fresh Environment, and then drops
 * preferences, connections and pictures kept from before. These are process-wide settings, so two
 * worlds cannot be in use side by side.
 */
#include "test-env.h"

#include "app-pictures.h"
#include "base/log.h"
#include "routes.h"
#include "settings/environment.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "storage/connections.h"
#include "storage/provisioning.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {
ExpectProgrammingErrors *g_expecting = nullptr;

// Installed as the program starts: a programming error fails the running test.
void failOnProgrammingErrors()
{
    Log::setProgrammingErrorHandler([](const QString &what) {
        if (g_expecting) {
            g_expecting->reports << what;
            return;
        }
        // Records the failure but does not stop the code that made the report, which runs on.
        QTest::qFail(qPrintable(QStringLiteral("programming error: ") + what), __FILE__, __LINE__);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(failOnProgrammingErrors)

ExpectProgrammingErrors::ExpectProgrammingErrors() : m_outer(g_expecting)
{
    g_expecting = this;
}

ExpectProgrammingErrors::~ExpectProgrammingErrors()
{
    // Guards nest: the outer one takes reports again, so guards must end in the reverse order of
    // their making.
    g_expecting = m_outer;
}

TestEnv::TestEnv(const QString &assetFile)
{
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("velorin"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("velorin"));
    // HOME too: on the phone branch the data folder is the documents folder under it.
    qputenv("HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/cache")));
    QDir().mkpath(assetDir());
    if (!assetFile.isEmpty())
        QFile::link(assetFile, assetDir() + QLatin1Char('/') + FileUtil::ASSET_DB_NAME());
    Environment environment; // every hook of an earlier test gone
    environment.assetDir = assetDir();
    environment.indexSearchAtStart = false;
    Environment::install(std::move(environment));
    UserPref::resetForTests();
    Repo::resetForTests();
    AppPictures::reset();
    AppRoutes::install();
}

TestEnv::~TestEnv()
{
    // The body runs before m_dir is destroyed, so cached connections are dropped while their files
    // still exist.
    AppPictures::reset();
    Repo::resetForTests();
    UserPref::resetForTests();
    // The environment stays: a TestEnv replacing this one has installed its own already.
}

QString TestEnv::dataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TestEnv::databasesDir() const
{
    return dataDir() + QStringLiteral("/databases");
}

QString TestEnv::assetDir() const
{
    return m_dir.path() + QStringLiteral("/assets");
}
