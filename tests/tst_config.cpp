// Preferences, site configuration, Bengali digits, dates and the boot task.
#include "test-env.h"

#include "base/app-version.h"
#include "base/bengali-digits.h"
#include "catalogue/post.h"
#include "settings/const.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "site/site-config.h"
#include "sync/boot.h"

#include <QDir>
#include <QTest>
#include <QWidget>

// Pins down stored preferences, per-platform constants, site tables, digit and date formatting,
// and the boot task. Qt Test runs each private slot as a test, and one with a matching _data slot
// once per row, with QFETCH reading the columns by name. The tests that read preferences or boot
// create a TestEnv first, then override the platform name or API base before calling the code that
// depends on it. Those overrides are static calls, so they are not tied to one object.
class TestConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preferenceDefaults()
    {
        TestEnv env;
        QCOMPARE(UserPref::launchCount(), 0);
        QCOMPARE(UserPref::dbVersion(), 1);
        QVERIFY(!UserPref::updateStr());
        // SYSTEM here and 18.0 below hold for the linux and macos names; platformDefaults expects
        // AUTO on windows and 16.0 on android.
        QCOMPARE(UserPref::theme(), QStringLiteral("SYSTEM"));
        QCOMPARE(UserPref::appFont(), QStringLiteral("NotoSans"));
        QCOMPARE(UserPref::contentFont(), QStringLiteral("NotoSans"));
        QCOMPARE(UserPref::fontSize(), 18.0);
        QVERIFY(UserPref::loadImage());
        QVERIFY(UserPref::isShuffleFirst());
    }

    void preferencesPersistAndKeepUnknownValues()
    {
        TestEnv env;
        // The three values written here differ from the defaults (SYSTEM, 18.0, true), so a getter
        // that fell back to its default would fail the test.
        UserPref::prefs().setValue(QStringLiteral("theme"), QStringLiteral("BLUE"));
        UserPref::prefs().setValue(QStringLiteral("font_size"), 18.25);
        UserPref::prefs().setValue(QStringLiteral("load_image"), false);
        // Flushes pending writes before the reset, so that the getters below have stored values to
        // find.
        UserPref::prefs().sync();
        UserPref::resetForTests();
        QCOMPARE(UserPref::theme(), QStringLiteral("BLUE")); // only the appearance state normalises it
        QCOMPARE(UserPref::fontSize(), 18.25);
        QVERIFY(!UserPref::loadImage());
    }

    void platformDefaults_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("updateUrlTail");
        // A plain literal is stored as a QString, but numbers must match the column type exactly:
        // 18 would be an int and be rejected by the double column.
        QTest::newRow("linux") << "linux" << 18.0 << "SYSTEM" << "/download";
        QTest::newRow("windows") << "windows" << 18.0 << "AUTO" << "/download";
        QTest::newRow("macos") << "macos" << 18.0 << "SYSTEM" << "/download";
        QTest::newRow("android") << "android" << 16.0 << "SYSTEM" << "";
    }

    void platformDefaults()
    {
        QFETCH(QString, platform);
        QFETCH(double, fontSize);
        QFETCH(QString, theme);
        QFETCH(QString, updateUrlTail);
        TestEnv env;
        // Must come before the checks, since the defaults and addresses below follow the platform
        // name.
        OS::setNameForTests(platform);
        QCOMPARE(Const::DEFAULT_FONT_SIZE(), fontSize);
        QCOMPARE(Const::DEFAULT_THEME(), theme);
        // Nothing is stored yet, so the preference has to give the platform default.
        QCOMPARE(UserPref::fontSize(), fontSize);
        QVERIFY(Const::urlAppUpdates().endsWith(QStringLiteral("&platform=") + platform));
        // An empty tail marks the android row, where updates and the shared text point to the
        // store instead of the site's download page.
        if (updateUrlTail.isEmpty()) {
            QCOMPARE(OS::updateUrl(), Const::storeUrl());
            QVERIFY(OS::shareText().contains(QStringLiteral("Play Store Link: ")));
        } else {
            QCOMPARE(OS::updateUrl(), Const::siteAddress() + updateUrlTail);
            QCOMPARE(OS::shareText(), QStringLiteral("ভেলোরিন এপ\n\nDownload Link: ") + Const::siteAddress()
                                          + QStringLiteral("/download"));
        }
    }

    void apiAddresses()
    {
        // Paths such as v1/app/get_posts are appended without a leading slash, so the base must
        // end with one. The site address is the reverse: "/download" brings its own slash.
        QVERIFY(Const::apiBase().endsWith(QLatin1Char('/')));
        QCOMPARE(Const::urlPostUpdates(), Const::apiBase() + QStringLiteral("v1/app/post_update_dates?site=velo"));
        QCOMPARE(Const::urlGetPosts(), Const::apiBase() + QStringLiteral("v1/app/get_posts?site=velo&ids="));
        QVERIFY(!Const::siteAddress().endsWith(QLatin1Char('/')));
    }

    void siteConfiguration()
    {
        const QList<NavItem> &items = Site::navItems();
        // The total includes the two dividers counted below.
        QCOMPARE(items.size(), 20);
        int dividers = 0;
        for (const NavItem &item : items)
            dividers += item.key == QLatin1String("divider");
        QCOMPARE(dividers, 2);
        // Positions count from 0, so adding or removing an entry earlier in the list shifts the
        // indexes checked here.
        QCOMPARE(items.at(10), (NavItem{QStringLiteral("lists"), QStringLiteral("তালিকাসমুহ"), NavItemType::page}));
        QCOMPARE(items.at(12), (NavItem{QStringLiteral("recent"), QStringLiteral("সম্প্রতি পড়া"), NavItemType::page}));
        QCOMPARE(items.at(13), (NavItem{QStringLiteral("highlights"), QStringLiteral("হাইলাইট ও নোট"), NavItemType::page}));
        QCOMPARE(items.at(19).type, NavItemType::custom);
        // A known type with an empty name differs from an unknown one: "page" gives an optional
        // holding an empty string, while "recipe" gives no value at all.
        QCOMPARE(Site::postTypeName(QStringLiteral("page")), std::optional<QString>(QString()));
        QCOMPARE(Site::postTypeName(QStringLiteral("post")), std::optional<QString>(QStringLiteral("মুলপাতা")));
        QVERIFY(!Site::postTypeName(QStringLiteral("recipe")));
        QCOMPARE(Site::configs()->SHOW_POST_SERIALS.size(), 6);
        // Build and version are literals here, so raising either one means changing this test too.
        QCOMPARE(AppVersion::build, 21);
        QCOMPARE(AppVersion::version(), QStringLiteral("1.1.9"));
    }

    // Each row holds what t_num wrote (from a number or a text) beside the expected text.
    void bengaliDigits_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << t_num(0) << QStringLiteral("০");
        QTest::newRow("year") << t_num(2021) << QStringLiteral("২০২১");
        // Only the digits change: the decimal point here, the minus sign below and the letters in
        // the last row stay as they were.
        QTest::newRow("fraction") << t_num(1.5) << QStringLiteral("১.৫");
        QTest::newRow("negative") << t_num(-3) << QStringLiteral("-৩");
        QTest::newRow("text stays") << t_num(QStringLiteral("id 42!")) << QStringLiteral("id ৪২!");
    }

    void bengaliDigits()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
    }

    void readableDates_data()
    {
        QTest::addColumn<QString>("postDate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space") << "2021-03-05 09:30:00" << "March 5, 2021";
        // One second before midnight must still read December 31; a shift to a later time zone
        // would show January 1, 2021.
        QTest::newRow("year end") << "2020-12-31 23:59:59" << "December 31, 2020";
        QTest::newRow("T form") << "2019-07-01T00:00:00" << "July 1, 2019";
        // Text that is not a date gives an empty string, not the input.
        QTest::newRow("unparsable") << "yesterday" << "";
    }

    void readableDates()
    {
        QFETCH(QString, postDate);
        QFETCH(QString, expected);
        Post post;
        post.postDate = postDate;
        QCOMPARE(post.getReadablePostDate(), expected);
    }

    void bootCountsLaunchesAndSizesTheWindow()
    {
        TestEnv env;
        // The content check the boot starts goes to a closed local port, never out.
        Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/"));
        QWidget window;
        await(Util::appBoot(&window));
        QCOMPARE(UserPref::launchCount(), 1);
        QCOMPARE(window.minimumSize(), QSize(450, 750));
        QVERIFY(window.isFullScreen());
        QVERIFY(QDir(env.databasesDir()).exists());
        // A second boot in the same process counts again, so the count follows calls to appBoot,
        // not process starts.
        await(Util::appBoot(&window));
        QCOMPARE(UserPref::launchCount(), 2);
    }

    // A count at the top of its range stays there (the sanitized run stops on a wrap).
    void launchCountAtTheTopOfItsRange_data()
    {
        // QVariant lets one column hold both ints and texts, as a settings store may return
        // either.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("after");
        QTest::newRow("largest int") << QVariant(2147483647) << 2147483647;
        // 2147483646 + 1 is exactly the largest int, so counting must still work on the last step
        // before it stops.
        QTest::newRow("one below") << QVariant(2147483646) << 2147483647;
        // Given as text because it does not fit an int; it must end at the largest int instead of
        // wrapping or restarting.
        QTest::newRow("beyond int") << QVariant(QStringLiteral("99999999999")) << 2147483647;
        // Text that is no number counts as 0, so one boot makes it 1.
        QTest::newRow("text") << QVariant(QStringLiteral("many")) << 1;
    }

    void launchCountAtTheTopOfItsRange()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, after);
        TestEnv env;
        Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/"));
        // Stored before the boot, which reads the old count and writes the new one.
        UserPref::prefs().setValue(QStringLiteral("launch_count"), stored);
        QWidget window;
        await(Util::appBoot(&window));
        QCOMPARE(UserPref::launchCount(), after);
        Const::setApiBaseForTests(QString());
    }

    void phoneBootNeverSizesTheWindow()
    {
        TestEnv env;
        Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/"));
        OS::setNameForTests(QStringLiteral("android"));
        QWidget window;
        await(Util::appBoot(&window));
        QCOMPARE(UserPref::launchCount(), 1);
        // A fresh QWidget has a minimum size of 0 by 0, so this shows the boot left it alone,
        // while the launch was still counted.
        QCOMPARE(window.minimumSize(), QSize(0, 0));
        QVERIFY(!window.isFullScreen());
        Const::setApiBaseForTests(QString());
    }
};

// Supplies main() with the application object that the QWidget tests need. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestConfig)
#include "tst_config.moc"
