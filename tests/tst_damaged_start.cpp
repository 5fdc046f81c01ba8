// A start on a damaged home folder: a preferences file of random bytes or NULs,
// a folder row without a colour. The window reaches the home screen and the
// bookmarks screen shows every folder; the damaged preferences are kept beside a
// clean file.

#include "test-env.h"

#include "bookmarks/bookmark-folder-grid.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "browse/page-home.h"
#include "catalogue/lookups.h"
#include "routes.h"
#include "settings/const.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "sync/boot.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/icon-buttons.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

class TstDamagedStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void start_data();
    void start();
    void cleanup();
};

void TstDamagedStart::start_data()
{
    QTest::addColumn<QByteArray>("preferences"); // empty: none written
    QTest::addColumn<bool>("colourless"); // a folder row with a NULL colour

    QByteArray noise;
    QRandomGenerator random(30);
    for (int i = 0; i < 4096; ++i)
        noise.append(char(random.bounded(256)));
    QTest::newRow("random bytes in the preferences") << noise << false;
    QTest::newRow("NULs in the preferences") << QByteArray(4096, '\0') << false;
    QTest::newRow("a key with NULs") << QByteArray("[General]\ntheme=DARK") + QByteArray(3, '\0') + QByteArray("\nfont_size=1") << false;
    QTest::newRow("a folder without a colour") << QByteArray() << true;
    QTest::newRow("both") << QByteArray(512, '\0') << true;
}

void TstDamagedStart::start()
{
    QFETCH(QByteArray, preferences);
    QFETCH(bool, colourless);
    TestEnv env;
    Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/")); // the boot's check goes nowhere
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString file = dir + QStringLiteral("/preferences.ini");
    if (!preferences.isEmpty()) {
        QVERIFY(QDir().mkpath(dir));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(preferences);
    }
    qint64 bare = -1;
    if (colourless) {
        Folder folder;
        folder.name = QStringLiteral("রঙহীন");
        folder.isExpanded = true;
        folder.items << FolderItem{-1, -1, QStringLiteral("t"), QStringLiteral("a"), 182};
        bare = await(Folder::_storeFolders({folder})).value(0);
        Folder other;
        other.name = QStringLiteral("লাল");
        other.color = 0xFFF44336;
        await(Folder::_storeFolders({other}));
        DatabasePtr db = await(Repo::dbBookmark());
        await(db->execute(QStringLiteral("UPDATE folders SET color_hex = NULL WHERE id = ?"), {bare}));
    }

    // As main() starts: the root, then the boot task, nothing awaited.
    AppRoutes::install();
    VeloApp root;
    RecordingNotifier notes; // after the root, which installs itself
    Util::appBoot(&root);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));

    ThemeProvider *theme = ThemeProvider::of();
    QVERIFY(waitUntil([theme] { return theme->isLoaded(); }));
    auto *home = qobject_cast<MyHomePage *>(root.navigator()->currentWidget());
    QVERIFY(home);
    QVERIFY(waitUntil([home] { return !home->isLoading() && !home->archive().posts.isEmpty(); }, 20000));

    if (!preferences.isEmpty()) {
        // The damaged file is kept beside a clean one, which takes writes again.
        const QStringList kept = QDir(dir).entryList({QStringLiteral("preferences.ini.damaged-*")});
        QCOMPARE(kept.size(), 1);
        QFile keptFile(QDir(dir).filePath(kept.first()));
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), preferences);
        await(theme->changeTheme(QStringLiteral("DARK")));
        QCOMPARE(UserPref::prefs().status(), QSettings::NoError);
        UserPref::resetForTests();
        QCOMPARE(UserPref::theme(), QStringLiteral("DARK"));
        QCOMPARE(UserPref::launchCount(), 1);
    }

    xRoute::bookmarks(root.navigator());
    auto *page = qobject_cast<PageBookmarks *>(root.navigator()->currentWidget());
    QVERIFY(page);
    BookmarkProvider *bookmarks = BookmarkProvider::of();
    QVERIFY(waitUntil([bookmarks] { return !bookmarks->isLoading(); }));
    if (colourless) {
        QCOMPARE(bookmarks->folders().size(), 2);
        FolderCell *cell = page->grid()->cellOf(bare);
        QVERIFY(cell);
        QVERIFY(cell->itemsView()); // open, with its post
        QCOMPARE(notes.toasts.filter(QStringLiteral("রং পড়া গেল না")).size(), 1);
        // Told once: a later load says nothing more.
        await(bookmarks->load());
        QCOMPARE(notes.toasts.filter(QStringLiteral("রং পড়া গেল না")).size(), 1);
    }
}

void TstDamagedStart::cleanup()
{
    // The next row starts with fresh shared states, as a new run would.
    delete ThemeProvider::of();
    delete BookmarkProvider::of();
    Const::setApiBaseForTests(QString());
}

QTEST_MAIN(TstDamagedStart)
#include "tst_damaged_start.moc"
