// The add-to-folder panel of the reading screen: loading first on every
// opening, never another post's ticks, toggling, the demo-folder offer, and
// how the panel is dismissed.

#include "test-env.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/folders.h"
#include "catalogue/lookups.h"
#include "reading/page-single.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
constexpr qint64 kPostA = 182; // in the first demo folder
constexpr qint64 kPostB = 4154; // in the third

QStringList labelTexts(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}
} // namespace

class TestAddBookmark : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        m_theme = ThemeProvider::of();
        m_bookmarks = BookmarkProvider::of();
        QVERIFY(waitUntil([this] { return m_theme->isLoaded(); }));
    }

    void cleanupTestCase() { m_env.reset(); }

    void init()
    {
        for (const Folder &folder : await(Folder::getAll()))
            await(folder.remove());
        await(m_bookmarks->load());
        m_app = std::make_unique<VeloApp>();
        m_app->resize(800, 900);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        m_app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
        m_postA = *await(Methods::getSingleByID(kPostA));
        m_postB = *await(Methods::getSingleByID(kPostB));
        xRoute::single(m_app->navigator(), m_postA);
        QTRY_COMPARE(m_app->navigator()->depth(), 2);
        m_page = qobject_cast<PageSingle *>(m_app->navigator()->currentWidget());
        QVERIFY(m_page);
    }

    void cleanup() { m_app.reset(); }

    // The bookmark tile opens the panel; every opening shows the indicator first,
    // and the panel never shows the ticks of the post it was opened for before,
    // even when another load notifies in between.
    void loadingFirstNeverStaleTicks()
    {
        Folder folder;
        folder.name = QStringLiteral("কবিতা");
        folder.color = 0xFF4CAF50;
        folder.id = await(folder.insert());
        await(folder.toggleItem(kPostA));

        QTest::mouseClick(m_page->findChild<xCardTile *>(QStringLiteral("bookmarkTile"))->tile(), Qt::LeftButton);
        QPointer<AddBookmarkPanel> panel = m_app->findChild<AddBookmarkPanel *>();
        QVERIFY(panel);
        QCOMPARE(panel->content()->objectName(), QStringLiteral("addBookmarkLoading"));
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("ticked")));
        QVERIFY(labelTexts(panel).contains(m_postA.postTitle));
        panel->close();
        QTRY_VERIFY(!panel);

        // Post B: whatever notifies, A's tick never shows.
        bool sawStale = false;
        auto watch = connect(m_bookmarks, &BookmarkProvider::changed, this, [&] {
            if (auto *p = m_app->findChild<AddBookmarkPanel *>(); p && p->findChild<QWidget *>(QStringLiteral("ticked")))
                sawStale = true;
        });
        panel = PageSingle::_bookmark(m_page, m_theme, m_bookmarks, m_postB);
        QCOMPARE(panel->content()->objectName(), QStringLiteral("addBookmarkLoading"));
        QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("ticked")));
        m_bookmarks->load(); // may well answer first, and notifies
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("unticked")));
        QVERIFY(!sawStale);
        disconnect(watch);
    }

    // A tap files the post, a second tap takes it out again; the box follows the
    // store and is painted in the folder's colour.
    void toggleTwice()
    {
        Folder folder;
        folder.name = QStringLiteral("প্রিয়");
        folder.color = 0xFFF44336;
        folder.id = await(folder.insert());
        await(m_bookmarks->load());

        AddBookmarkPanel *panel = PageSingle::_bookmark(m_page, m_theme, m_bookmarks, m_postA);
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
        const QString row = QStringLiteral("folder-%1").arg(folder.id);
        for (const bool filed : {true, false}) {
            auto *tile = panel->findChild<xTile *>(row);
            QVERIFY(tile);
            QTest::mouseClick(tile, Qt::LeftButton);
            const QString state = filed ? QStringLiteral("ticked") : QStringLiteral("unticked");
            QTRY_VERIFY(panel->findChild<xTile *>(row) && panel->findChild<xTile *>(row)->findChild<QWidget *>(state));
            QCOMPARE(await(Folder::postIdContainsInFolder(folder.id, kPostA)), filed);
            QTRY_COMPARE(m_bookmarks->folders().size(), 1);
            // The reading screen's bookmark button says it (to a screen reader too).
            QTRY_COMPARE(m_page->isFiled(), filed);
            QWidget *button = m_page->findChild<xCardTile *>(QStringLiteral("bookmarkTile"))->tile();
            QAccessibleInterface *said = QAccessible::queryAccessibleInterface(button);
            QVERIFY(said);
            QCOMPARE(said->text(QAccessible::Name).contains(QStringLiteral("রাখা আছে")), filed);
            if (filed) {
                QWidget *box = panel->findChild<xTile *>(row)->findChild<QWidget *>(state);
                box->resize(24, 24);
                QCOMPARE(box->grab().toImage().pixelColor(6, 6), QColor(0xF4, 0x43, 0x36));
            }
        }
    }

    // Far down a list longer than the panel, a tap updates its row in place:
    // the same rows and list, at the same scroll position, through both of the
    // notices a tap causes.
    void tapKeepsPlace()
    {
        qint64 oldest = -1;
        for (int i = 0; i < 30; ++i) {
            Folder folder;
            folder.name = QStringLiteral("ফোল্ডার %1").arg(i);
            folder.color = 0xFF2196F3;
            folder.id = await(folder.insert());
            if (oldest < 0)
                oldest = folder.id;
        }
        await(m_bookmarks->load());
        AddBookmarkPanel *panel = PageSingle::_bookmark(m_page, m_theme, m_bookmarks, m_postA);
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
        const QPointer<ComponentAddBookmark> list = panel->findChild<ComponentAddBookmark *>();
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        QTest::qWait(2 * BottomPanel::kRiseMs); // risen to its full height
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();
        const QPointer<xTile> tile = panel->findChild<xTile *>(QStringLiteral("folder-%1").arg(oldest));
        QVERIFY(tile);

        int notices = 0;
        auto watch = connect(m_bookmarks, &BookmarkProvider::changed, this, [&notices] { ++notices; });
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_COMPARE(notices, 2);
        disconnect(watch);
        QVERIFY(tile);
        QVERIFY(tile->findChild<QWidget *>(QStringLiteral("ticked")));
        QCOMPARE(panel->findChildren<QWidget *>(QStringLiteral("ticked")).size(), 1);
        QCOMPARE(panel->content(), list.data());
        QCOMPARE(bar->value(), scrolled);
        QVERIFY(await(Folder::postIdContainsInFolder(oldest, kPostA)));
    }

    // With no folder, the offer; inserting gives the three demo folders, newest
    // first, ticked where the post is one of their posts.
    void demoFolderOffer()
    {
        AddBookmarkPanel *panel = PageSingle::_bookmark(m_page, m_theme, m_bookmarks, m_postB);
        QTRY_VERIFY(panel->findChild<QWidget *>(QStringLiteral("demoFolderOffer")));
        const QStringList texts = labelTexts(panel);
        QVERIFY(texts.contains(QStringLiteral("কোন ফোল্ডার এড করা হয় নি!")));
        QVERIFY(texts.contains(QStringLiteral("Insert Demo Folders")));

        QTest::mouseClick(panel->findChild<xCardTile *>(QStringLiteral("insertDemoFolders"))->tile(), Qt::LeftButton);
        QVERIFY(m_app->findChild<QWidget *>(QStringLiteral("demoFolderLoading")));
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
        QTRY_VERIFY(!m_app->findChild<QWidget *>(QStringLiteral("demoFolderLoading")));
        const QList<Folder> folders = await(Folder::getAll());
        QCOMPARE(folders.size(), 3);
        QStringList shown;
        QStringList ticked;
        for (const Folder &f : folders) {
            auto *tile = panel->findChild<xTile *>(QStringLiteral("folder-%1").arg(f.id));
            QVERIFY(tile);
            shown << f.name;
            if (tile->findChild<QWidget *>(QStringLiteral("ticked")))
                ticked << f.name;
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("প্রিয় লেখাসমুহ"), QStringLiteral("ভালোবাসা বিভ্রাট"),
                                     QStringLiteral("শেকড়")}));
        QCOMPARE(ticked, QStringList{QStringLiteral("প্রিয় লেখাসমুহ")});
        QTRY_COMPARE(m_bookmarks->folders().size(), 3);
    }

    // Esc or a click above the panel lowers it; the reading screen stays.
    void dismiss_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("click outside") << false;
    }

    void dismiss()
    {
        QFETCH(bool, byEscape);
        QPointer<AddBookmarkPanel> panel = PageSingle::_bookmark(m_page, m_theme, m_bookmarks, m_postA);
        // Risen (whatever it shows by then: dismissing does not wait for the folders).
        QVERIFY(waitUntil([&] { return panel && panel->sheet()->geometry().bottom() < panel->height(); }));
        if (byEscape)
            QTest::keyClick(panel->focusWidget() ? panel->focusWidget() : panel.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 5));
        QTRY_VERIFY(!panel);
        QCOMPARE(m_app->navigator()->depth(), 2);
        QCOMPARE(m_app->navigator()->currentWidget(), m_page.data());
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    ThemeProvider *m_theme = nullptr;
    BookmarkProvider *m_bookmarks = nullptr;
    QPointer<PageSingle> m_page;
    Post m_postA;
    Post m_postB;
};

QTEST_MAIN(TestAddBookmark)
#include "tst_add_bookmark.moc"
