// The app-update check: the answer of the site's update endpoint decides whether
// "update_string" is stored, removed or left alone, and a bad answer ends the check.

#include "site-sim-client.h"
#include "test-env.h"

#include "settings/const.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "storage/connections.h"
#include "sync/app-update.h"
#include "sync/net.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Puts the update parser and the whole update check against a simulated site running in its own
// process. Every test starts in init with a fresh environment, a new copy of the site's database
// and this text already stored as "update_string". A test then configures the simulator's
// "updates" answer, awaits the check, and reads back the preference and the simulator's request
// log. As no answer equals this text, a preference that was kept can be told from one that was
// replaced or removed.
const QString kEarlier = QStringLiteral("earlier answer");

// An answer as the site formats it, spaces and line breaks included.
QString answer(const QString &platform, const QString &version, bool shouldUpdate)
{
    // The doubled backslash puts a JSON escape into the text, which the parser turns into a real
    // line break; the expected update info therefore has a plain one. The version is quoted and so
    // a JSON string, while %3 stands bare and becomes a boolean.
    return QStringLiteral("{\n  \"platform\": \"%1\",\n  \"latest_version\": \"%2\",\n"
                          "  \"update_info\": \"Faster search\\nNew fonts\",\n  \"should_update\": %3\n}")
        .arg(platform, version, shouldUpdate ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

class TstAppUpdate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fromStr_data();
    void fromStr();
    void answers_data();
    void answers();
    void malformedAnswerEndsTheCheck_data();
    void malformedAnswerEndsTheCheck();

private:
    // Lives as long as the test object, so the tests share the directory and init has to replace
    // the previous test's copy.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SiteSimProcess> m_sim;
};

void TstAppUpdate::init()
{
    m_env = std::make_unique<TestEnv>();
    const QString site = m_dir.filePath(QStringLiteral("site.db"));
    // QFile::copy never overwrites, so a leftover copy would make the next step fail.
    QFile::remove(site);
    QVERIFY(QFile::copy(QStringLiteral(VELO_SMALL_ASSET_DB), site));
    // The copy takes over the asset's permissions, which may be read-only.
    QFile(site).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_sim = std::make_unique<SiteSimProcess>(site);
    QVERIFY2(m_sim->port() != 0, "the site simulator did not start");
    Const::setApiBaseForTests(m_sim->base());
    // Opened before a test pretends to run elsewhere, so the platform's opener is not involved.
    QVERIFY(await(Repo::dbMain()) != nullptr);
    UserPref::prefs().setValue(QStringLiteral("update_string"), kEarlier);
}

// The API base and the platform name are process-wide overrides. Without resetting them, a row
// that runs as "windows" would leave that name to the next test.
void TstAppUpdate::cleanup()
{
    m_sim.reset();
    Const::setApiBaseForTests(QString());
    OS::setNameForTests(QString());
    m_env.reset();
}

void TstAppUpdate::fromStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("latestVersion");
    QTest::addColumn<QString>("updateInfo");
    QTest::addColumn<bool>("shouldUpdate");
    QTest::newRow("complete") << answer(QStringLiteral("linux"), QStringLiteral("22"), true) << "linux" << 22
                              << "Faster search\nNew fonts" << true;
    // Platform and update info may be missing and are then read as empty strings; the malformed
    // rows show that should_update may not.
    QTest::newRow("only the required keys") << R"({"latest_version": "30", "should_update": false})" << "" << 30 << "" << false;
    // A version string that is no whole number in int range gives 1 instead of an exception.
    // "22.5" is not cut to 22, nor is the oversized number clamped.
    QTest::newRow("version not a number") << answer(QStringLiteral("linux"), QStringLiteral("v22"), true) << "linux" << 1
                                          << "Faster search\nNew fonts" << true;
    QTest::newRow("version with a fraction") << answer(QStringLiteral("linux"), QStringLiteral("22.5"), true) << "linux" << 1
                                             << "Faster search\nNew fonts" << true;
    QTest::newRow("version too big") << answer(QStringLiteral("linux"), QStringLiteral("99999999999999999999"), true) << "linux"
                                     << 1 << "Faster search\nNew fonts" << true;
    QTest::newRow("version empty") << answer(QStringLiteral("linux"), QString(), true) << "linux" << 1
                                   << "Faster search\nNew fonts" << true;
}

void TstAppUpdate::fromStr()
{
    QFETCH(QString, text);
    QFETCH(QString, platform);
    QFETCH(int, latestVersion);
    QFETCH(QString, updateInfo);
    QFETCH(bool, shouldUpdate);
    const Update u = Update::fromStr(text);
    QCOMPARE(u.platform, platform);
    QCOMPARE(u.latestVersion, latestVersion);
    QCOMPARE(u.updateInfo, updateInfo);
    QCOMPARE(u.shouldUpdate, shouldUpdate);
}

void TstAppUpdate::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("runningOn");
    QTest::addColumn<QString>("stored"); // the expected "update_string"; empty: removed

    const QString newer = answer(QStringLiteral("linux"), QStringLiteral("22"), true);
    const QString forWindows = answer(QStringLiteral("windows"), QStringLiteral("22"), true);
    QTest::newRow("newer build") << 200 << newer << "linux" << newer;
    // Version 21 removes the stored answer and 22 replaces it, so these rows pin both sides of the
    // comparison. They depend on the app's own build number and must move along with it.
    QTest::newRow("same build") << 200 << answer(QStringLiteral("linux"), QStringLiteral("21"), true) << "linux" << QString();
    QTest::newRow("not to be told") << 200 << answer(QStringLiteral("linux"), QStringLiteral("22"), false) << "linux" << QString();
    QTest::newRow("another platform") << 200 << forWindows << "linux" << QString();
    QTest::newRow("that platform") << 200 << forWindows << "windows" << forWindows;
    // "abc" is read as version 1, which is not newer, so the old answer is removed rather than
    // kept.
    QTest::newRow("version not a number") << 200 << answer(QStringLiteral("linux"), QStringLiteral("abc"), true) << "linux"
                                          << QString();
    // The body is the one that gets stored with status 200, so only the status can explain why the
    // earlier answer stays.
    QTest::newRow("status 500 keeps it") << 500 << newer << "linux" << kEarlier;
    QTest::newRow("status 404 keeps it") << 404 << QString() << "linux" << kEarlier;
}

void TstAppUpdate::answers()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, runningOn);
    QFETCH(QString, stored);
    QJsonObject behaviour{{QStringLiteral("status"), status}};
    // A row without a body leaves the key out instead of configuring an empty one.
    if (!body.isEmpty())
        behaviour.insert(QStringLiteral("body"), body);
    QVERIFY(m_sim->configure(QStringLiteral("updates"), behaviour));
    OS::setNameForTests(runningOn);

    await(Net::checkUpdates(false));
    // On success the preference holds the body character for character, spaces included. A missing
    // preference is compared as an empty string.
    QCOMPARE(UserPref::updateStr().value_or(QString()), stored);
    // value() gives an empty string past the end of the list, so a request that was never sent
    // fails the comparison instead of asserting.
    const QStringList requests = m_sim->requests();
    QCOMPARE(requests.value(0), QStringLiteral("/v1/app/updates?app_name=velorin&platform=") + runningOn);
    // The content check follows whatever the update answer was.
    QCOMPARE(requests.value(1), QStringLiteral("/v1/app/post_update_dates?site=velo"));
}

void TstAppUpdate::malformedAnswerEndsTheCheck_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("not JSON") << "<html>maintenance</html>";
    QTest::newRow("an array") << R"([{"latest_version": "22", "should_update": true}])";
    // The type counts as well as the content: the number 22 is refused, although a string without
    // any number in it is accepted as version 1.
    QTest::newRow("version as a number") << R"({"platform": "linux", "latest_version": 22, "should_update": true})";
    QTest::newRow("should_update missing") << R"({"platform": "linux", "latest_version": "22"})";
    QTest::newRow("should_update as text") << R"({"platform": "linux", "latest_version": "22", "should_update": "true"})";
}

void TstAppUpdate::malformedAnswerEndsTheCheck()
{
    QFETCH(QString, body);
    // Parsing alone is tried first, so a failure here points at the parser and a later one at the
    // check.
    QVERIFY_THROWS_EXCEPTION(MalformedAnswer, Update::fromStr(body));
    QVERIFY(m_sim->configure(QStringLiteral("updates"), {{QStringLiteral("body"), body}}));
    // Has to exist before the check starts in order to record its toasts.
    RecordingNotifier notes;

    QVERIFY_THROWS_EXCEPTION(MalformedAnswer, await(Net::checkUpdates(true)));
    QCOMPARE(UserPref::updateStr().value_or(QString()), kEarlier);
    QCOMPARE(notes.toasts, QStringList{});
    // The content check never started.
    QCOMPARE(m_sim->requests(), QStringList{QStringLiteral("/v1/app/updates?app_name=velorin&platform=linux")});
}

QTEST_MAIN(TstAppUpdate)
#include "tst_app_update.moc"
