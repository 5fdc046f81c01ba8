// Faults a reader met on the bookmark screens, one row each: a right click
// that went straight to a deletion with "হ্যাঁ" focused, an add panel that
// could not make a folder, folders jumping columns after a create or an
// import, and folder marks too pale to see.

#include "test-env.h"
#include "tst_bookmark_screens.h"
#include "tst_bookmark_util.h"

#include "bookmarks/bookmark-items-view.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "catalogue/lookups.h"
#include "highlights/highlight-colors.h"
#include "highlights/highlight.h"
#include "shell/dialog-confirm.h"
#include "shell/router.h"
#include "theme/palettes.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace BookmarkTest;

namespace {
// Cells are found by object name, so id 7 looks up "folder-7". The result is null until the page
// has built that cell, which lets callers poll with it.
QWidget *cellOf(QWidget *page, qint64 id)
{
    return page->findChild<QWidget *>(QStringLiteral("folder-%1").arg(id));
}

// Where each folder's cell sits, by folder.
QHash<qint64, int> columnsOf(QWidget *page, const QList<qint64> &ids)
{
    // Folders without a cell are left out, so a result smaller than ids means the page is not
    // fully drawn yet; columnsKept waits on that size. x() is relative to the cell's parent, which
    // is enough to tell columns apart.
    QHash<qint64, int> out;
    for (const qint64 id : ids) {
        if (QWidget *cell = cellOf(page, id))
            out.insert(id, cell->x());
    }
    return out;
}
} // namespace

// Drives the bookmark screens through one shared ScreenFixture, started once and opened and closed
// around each data row. The scenario methods are private but not slots, so Qt Test doesn't run
// them by themselves; readerFaults picks one by the row's tag.
class TestBookmarkFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.start()); }
    void cleanupTestCase() { m_world.stop(); }
    // The width matters to columnsKept, which fails outright if the window has room for a single
    // column.
    void init() { QVERIFY(m_world.open({1400, 900})); }
    void cleanup() { m_world.close(); }

    void readerFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("right click: a menu, then the safe answer focused") << "menu";
        QTest::newRow("add panel without folders makes one") << "new folder";
        QTest::newRow("columns kept after a create") << "create";
        QTest::newRow("columns kept after an import") << "import";
        QTest::newRow("yellow tick box stands out from white") << "tick";
    }

    void readerFaults()
    {
        // The helpers' QVERIFY and QCOMPARE return from the helper alone, so nothing may follow
        // the call here that relies on its success. "create" and "import" both end in the last
        // branch, as columnsKept(false) and columnsKept(true).
        QFETCH(QString, fault);
        if (fault == QLatin1String("menu"))
            rightClickMenu();
        else if (fault == QLatin1String("new folder"))
            newFolderFromPanel();
        else if (fault == QLatin1String("tick"))
            yellowTick();
        else
            columnsKept(fault == QLatin1String("import"));
    }

    // Every folder colour, as a mark on every palette's card and hover colour,
    // stands out at least 3:1; so does a highlight where its text stays readable
    // on it (the high-contrast dark palette's yellow was 1.34:1).
    void marksStandOut_data()
    {
        QTest::addColumn<QString>("palette");
        for (const QString &name : xColor::PALETTE_NAMES())
            QTest::newRow(qPrintable(name)) << name;
    }
    void marksStandOut()
    {
        QFETCH(QString, palette);
        const ColorPalette &p = xColor::paletteOf(palette);
        for (const QRgb rgb : xColor::FOLDER_COLORS()) {
            const QColor mark = xColor::markOn(QColor::fromRgba(rgb), p);
            QVERIFY2(xColor::contrastRatio(mark, p.backgroundCard) >= 3.0, qPrintable(QString::number(rgb, 16)));
            QVERIFY2(xColor::contrastRatio(mark, p.hoverCard) >= 3.0, qPrintable(QString::number(rgb, 16)));
            // The ink drawn on a mark, such as a tick, has to stand out from the mark as well.
            QVERIFY(xColor::contrastRatio(xColor::inkOn(mark), mark) >= 3.0);
        }
        // A highlight: wherever some strength of its tint stands out 3:1 from
        // the page with the text still readable on it, it is drawn so.
        for (const QString &key : Highlight::COLORS()) {
            // Tries the tint at 0, 1, 2 up to 100 percent opacity over the card and stops at the
            // first strength that meets both limits. At 0 the result is the card itself, a
            // contrast of 1:1, so a hit needs some visible tint.
            bool reachable = false;
            for (int percent = 0; percent <= 100 && !reachable; ++percent) {
                QColor tint = HighlightColors::swatch(key);
                tint.setAlphaF(float(percent / 100.0));
                const QColor over = xColor::over(tint, p.backgroundCard);
                reachable = xColor::contrastRatio(over, p.backgroundCard) >= 3.0 && xColor::contrastRatio(over, p.text) >= 4.5;
            }
            // Readable text is demanded unconditionally, while standing out from the card is
            // demanded only if the search found a strength that allows both.
            const QColor seen = HighlightColors::seen(key, p);
            QVERIFY2(xColor::contrastRatio(seen, p.text) >= 4.5, qPrintable(key));
            if (reachable)
                QVERIFY2(xColor::contrastRatio(seen, p.backgroundCard) >= 3.0,
                         qPrintable(QStringLiteral("%1: %2:1").arg(key).arg(xColor::contrastRatio(seen, p.backgroundCard))));
        }
        // Checked outside the loop because there the 3:1 demand is skipped when no strength is
        // found reachable; here it must hold regardless.
        if (palette == QLatin1String("HIGH CONTRAST DARK"))
            QVERIFY(xColor::contrastRatio(HighlightColors::seen(QStringLiteral("yellow"), p), p.backgroundCard) >= 3.0);
    }

private:
    PageBookmarks *openBookmarks()
    {
        // The load is awaited before the screen opens, so the provider already has the folders the
        // caller stored. The cast gives null if another screen is on top, hence the callers'
        // QVERIFY.
        await(m_world.bookmarks->load());
        xRoute::bookmarks(m_world.app->navigator());
        return qobject_cast<PageBookmarks *>(m_world.app->navigator()->currentWidget());
    }

    void rightClickMenu()
    {
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), true, {182, 231});
        PageBookmarks *page = openBookmarks();
        QVERIFY(page);
        FolderItemsView *items = nullptr;
        // The macro repeats the assignment until it yields a view. The cell is tested first
        // because it may not exist yet.
        QTRY_VERIFY((items = cellOf(page, id) ? cellOf(page, id)->findChild<FolderItemsView *>() : nullptr));
        const QPoint at = items->rowRect(1).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, items->mapToGlobal(at));
        // sendEvent returns after the handler has run, so the check below sees its effect. A menu
        // run with a blocking exec() would hold the test here.
        QApplication::sendEvent(items, &click);
        // No question yet: a menu with both choices.
        QVERIFY(!m_world.app->findChild<DialogConfirm *>());
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = items->findChild<QMenu *>(QStringLiteral("folderItemMenu"))));
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("openItem")));
        QAction *remove = menu->findChild<QAction *>(QStringLiteral("removeItem"));
        QVERIFY(remove);
        remove->trigger();
        // trigger() doesn't close the popup, and an open popup would take the keyboard from the
        // dialog.
        menu->close();
        // A QPointer turns null if the answered dialog is deleted, so the wait below accepts both
        // a deleted and a hidden one.
        QPointer<DialogConfirm> dialog;
        QTRY_VERIFY((dialog = m_world.app->findChild<DialogConfirm *>()));
        // In the window, with "না" focused: Enter keeps the post.
        QCOMPARE(dialog->window(), m_world.app.get());
        // Return goes to whichever widget has the focus, so the focus must have settled on this
        // button before the key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->noButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // Read back from storage: both 182 and 231 are still in the folder.
        QCOMPARE(await(Folder::getAll(true)).first().items.size(), qsizetype(2));
    }

    void newFolderFromPanel()
    {
        // No folder is stored first, which is what makes the panel show the name box. The later
        // count of one also relies on that.
        const std::optional<Post> post = await(Methods::getSingleByID(182));
        QVERIFY(post);
        AddBookmarkPanel *panel = AddBookmarkPanel::open(m_world.app->navigator(), m_world.theme, m_world.bookmarks, *post);
        QVERIFY(panel);
        InputBox1 *name = nullptr;
        QTRY_VERIFY((name = panel->findChild<InputBox1 *>(QStringLiteral("newFolderName"))));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(name->controller()));
        QVERIFY(panel->findChild<xCardTile *>(QStringLiteral("newFolder")));
        name->controller()->insert(QStringLiteral("পছন্দের লেখা")); // typed (keyClicks takes ASCII only)
        QTest::keyClick(name->controller(), Qt::Key_Return);
        // The provider's count shows that the creation has finished; only then is the storage
        // read, where the new folder must already hold the panel's post.
        QTRY_COMPARE(m_world.bookmarks->folders().size(), qsizetype(1));
        const QList<Folder> folders = await(Folder::getAll(true));
        QCOMPARE(folders.first().name, QStringLiteral("পছন্দের লেখা"));
        QCOMPARE(folders.first().items.size(), qsizetype(1));
        QCOMPARE(folders.first().items.first().postId, qint64(182));
        // The panel shows the folders now, the new one ticked.
        QTRY_VERIFY(panel->findChild<ComponentAddBookmark *>());
    }

    void columnsKept(bool byImport)
    {
        QList<qint64> ids;
        // Folders 0, 2 and 4 get two posts and 1, 3 and 5 none, so the cells differ in content.
        for (int i = 0; i < 6; ++i)
            ids << storeFolder(QStringLiteral("ফোল্ডার %1").arg(i), i % 2 == 0, i % 2 == 0 ? IdList{182, 231} : IdList{});
        PageBookmarks *page = openBookmarks();
        QVERIFY(page);
        QTRY_COMPARE(columnsOf(page, ids).size(), ids.size());
        const QHash<qint64, int> before = columnsOf(page, ids);
        // With one column every x would be equal and the final comparison would pass whatever
        // moved.
        QVERIFY2(QSet<int>(before.cbegin(), before.cend()).size() > 1, "the window shows one column only");
        if (byImport)
            QVERIFY(await(Folder::importFolders(QStringLiteral(R"([{"name":"নতুন","color_hex":"#fff44336","items":[182,231,285]}])"))));
        else
            storeFolder(QStringLiteral("নতুন"), true, {182, 231, 285});
        const qsizetype count = ids.size() + 1;
        // Reloads the provider behind the open page, which must then redraw with seven folders
        // instead of six.
        await(m_world.bookmarks->load());
        QTRY_COMPARE(m_world.bookmarks->folders().size(), count);
        QTRY_VERIFY(cellOf(page, m_world.bookmarks->folders().first().id));
        // Compares the six old folders; the new one isn't in ids. A cell that went missing would
        // fail too, as its entry would be absent.
        QCOMPARE(columnsOf(page, ids), before);
    }

    void yellowTick()
    {
        const QRgb yellow = 0xFFFFEB3B;
        QVERIFY(xColor::FOLDER_COLORS().contains(yellow));
        Folder folder;
        folder.name = QStringLiteral("হলুদ");
        folder.color = yellow;
        // The id from insert() is kept because toggleItem works on the stored folder. Toggling 182
        // in an empty folder adds it, so the panel for that post shows a tick.
        folder.id = await(folder.insert());
        await(folder.toggleItem(182));
        await(m_world.theme->changeTheme(QStringLiteral("LIGHT")));
        const std::optional<Post> post = await(Methods::getSingleByID(182));
        AddBookmarkPanel *panel = AddBookmarkPanel::open(m_world.app->navigator(), m_world.theme, m_world.bookmarks, *post);
        QWidget *tick = nullptr;
        QTRY_VERIFY((tick = panel->findChild<QWidget *>(QStringLiteral("ticked"))));
        QTRY_VERIFY(tick->isVisible());
        const QImage shot = tick->grab().toImage();
        // The box's fill, beside the tick, against the panel's card.
        const QColor fill = shot.pixelColor(shot.width() / 2 - 6, shot.height() / 2 - 6);
        const QColor card = m_world.theme->palette().backgroundCard;
        QVERIFY2(xColor::contrastRatio(fill, card) >= 3.0,
                 qPrintable(QStringLiteral("%1 on %2: %3:1").arg(fill.name(), card.name()).arg(xColor::contrastRatio(fill, card), 0, 'f', 2)));
    }

    ScreenFixture m_world;
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestBookmarkFaults)
#include "tst_bookmark_faults.moc"
