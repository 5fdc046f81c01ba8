// A damaged folder file: every bookmark screen says why nothing can be done
// with folders, offers no action that would write to the file, and the file
// stays byte for byte as it was.

#include "test-env.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/component-demo-folders.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "bookmarks/page-create-folder.h"
#include "catalogue/lookups.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

enum class Screen { Bookmarks, AddPanel, NewFolder, FolderEditor };

// What a screen may never show while the file is damaged: the ways to create,
// rename, recolour, delete, import, file a post or insert the demo folders.
const QStringList kWriteActions{
    QStringLiteral("addFolder"),        QStringLiteral("exportBookmarks"),  QStringLiteral("importBookmarks"),
    QStringLiteral("deleteFolders"),    QStringLiteral("insertDemoFolders"), QStringLiteral("demoFolderOffer"),
    QStringLiteral("createOrUpdate"),   QStringLiteral("deleteFolder"),      QStringLiteral("folderName"),
    QStringLiteral("folderHex"),        QStringLiteral("swatches"),          QStringLiteral("addBookmark"),
    QStringLiteral("folderGrid"),       QStringLiteral("actionRow"),         QStringLiteral("addBookmarkLoading"),
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestBookmarkDamaged : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screensOfferNoWrites_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QByteArray>("bytes"); // the damaged bookmark file
        const QByteArray garbage = QByteArray("not a database, but the user's folders might be in here\n").repeated(200);
        // A real store whose pages after the first were overwritten.
        QByteArray torn = QByteArray("SQLite format 3").append('\0');
        torn.append(QByteArray(4096 - torn.size(), '\x01'));
        torn.append(QByteArray(8192, '\xAB'));
        QTest::newRow("bookmarks screen") << int(Screen::Bookmarks) << garbage;
        QTest::newRow("bookmarks screen, torn header") << int(Screen::Bookmarks) << torn;
        QTest::newRow("add-to-folder panel") << int(Screen::AddPanel) << garbage;
        QTest::newRow("new folder") << int(Screen::NewFolder) << garbage;
        QTest::newRow("folder editor") << int(Screen::FolderEditor) << torn;
    }

    void screensOfferNoWrites()
    {
        QFETCH(int, screen);
        QFETCH(QByteArray, bytes);
        TestEnv env;
        QVERIFY(QDir().mkpath(env.databasesDir()));
        const QString path = QDir(env.databasesDir()).filePath(QStringLiteral("bookmark.db"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QStringList filesBefore = QDir(env.databasesDir()).entryList(QDir::Files);

        ThemeProvider *theme = ThemeProvider::of();
        QVERIFY(waitUntil([theme] { return theme->isLoaded(); }));
        auto app = std::make_unique<VeloApp>();
        // Before the window is shown: its home reads the bookmark store at once (the shelf).
        RecordingNotifier notes;
        app->resize(800, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
        // A provider of this row's own, which finds the damage on its first load
        // while the screen is already up.
        auto *bookmarks = new BookmarkProvider(app.get());

        QPointer<QWidget> shown;
        QString message = ComponentDemoFolders::kDamagedNoChanges();
        switch (Screen(screen)) {
        case Screen::Bookmarks:
            shown = new PageBookmarks(theme, bookmarks);
            app->navigator()->setRoot(shown, QStringLiteral("/bookmarks"));
            message = ComponentDemoFolders::kDamagedFolders();
            break;
        case Screen::AddPanel: {
            app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
            const std::optional<Post> post = await(Methods::getSingleByID(182));
            QVERIFY(post);
            shown = AddBookmarkPanel::open(app->navigator(), theme, bookmarks, *post);
            break;
        }
        case Screen::NewFolder:
            shown = new PageCreateFolder(std::nullopt, theme, bookmarks);
            app->navigator()->setRoot(shown, QStringLiteral("/create-folder"));
            break;
        case Screen::FolderEditor: {
            Folder folder;
            folder.id = 1;
            folder.name = QStringLiteral("কবিতা");
            folder.color = 0xFF4CAF50;
            shown = new PageCreateFolder(folder, theme, bookmarks);
            app->navigator()->setRoot(shown, QStringLiteral("/create-folder"));
            break;
        }
        }
        QVERIFY(shown);

        // Why, and where the file is: keyboard-selectable and named for screen readers.
        // The notice comes from the bookmark state as it finds the damage, the
        // message from the screen as it draws: either may be first.
        QVERIFY(waitUntil([&] { return shown && shown->findChild<QWidget *>(QStringLiteral("damagedFolders")) && !notes.notices.isEmpty(); }));
        QVERIFY(bookmarks->isDamaged());
        QVERIFY(!bookmarks->isLoading());
        QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("damagedMessage"))->text(), message);
        auto *where = shown->findChild<QLabel *>(QStringLiteral("damagedPath"));
        QCOMPARE(where->text(), QDir::toNativeSeparators(path));
        QVERIFY(where->focusPolicy() & Qt::TabFocus);
        QVERIFY(!where->accessibleName().isEmpty());
        QCOMPARE(notes.notices.size(), 1);
        QVERIFY(notes.notices.first().contains(QDir::toNativeSeparators(path)));

        // No way to write is on show; what is on show can be reached and is named.
        QTest::qWait(50);
        QStringList offered;
        for (QWidget *w : app->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(app.get()))
                continue;
            if (kWriteActions.contains(w->objectName()) || w->objectName().startsWith(QLatin1String("folder-")))
                offered << w->objectName();
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
                && (w->inherits("xTapArea") || w->inherits("QAbstractButton")))
                QVERIFY2(!w->accessibleName().isEmpty() || !w->toolTip().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(offered, QStringList{});

        // The ways in that stay reachable from code or keys do nothing either.
        if (auto *page = qobject_cast<PageCreateFolder *>(shown.data())) {
            QCOMPARE(page->_delete(), nullptr);
            await(page->_createOrUpdate());
        }
        if (auto *page = qobject_cast<PageBookmarks *>(shown.data())) {
            QTest::keyClick(page, Qt::Key_Return);
            QVERIFY(!page->isSelectMode());
        }
        QTest::qWait(50);

        QCOMPARE(readAll(path), bytes);
        // No journal or write-ahead log beside it either.
        QCOMPARE(QDir(env.databasesDir()).entryList(QDir::Files).filter(QStringLiteral("bookmark")),
                 filesBefore.filter(QStringLiteral("bookmark")));
        app.reset();
    }
};

QTEST_MAIN(TestBookmarkDamaged)
#include "tst_bookmark_damaged.moc"
