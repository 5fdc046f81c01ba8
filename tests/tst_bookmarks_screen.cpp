// The bookmarks screen: the demo-folder offer, opening and closing folders,
// the numbered items, removing an item, the selection mode with its deletion,
// and the export and import sheets (paste, toasts, large texts, round trip).

#include "test-env.h"
#include "tst_bookmark_screens.h"
#include "tst_bookmark_util.h"

#include "base/hex-color.h"
#include "bookmarks/bookmark-folder-grid.h"
#include "bookmarks/bookmark-items-view.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/bookmark-transfer-sheet.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "bookmarks/page-create-folder.h"
#include "reading/page-single.h"
#include "shell/dialog-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/elided-label.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace BookmarkTest;

namespace {
// Looks the cell up by object name on each call, so a test that calls it again after a redraw gets
// the widget that is there now. It gives null when no such cell exists, which the tests use as a
// sign that a folder has been deleted or has scrolled out of view.
QWidget *cell(QWidget *page, qint64 id)
{
    return page->findChild<QWidget *>(QStringLiteral("folder-%1").arg(id));
}

// A missing cell gives null. A cell that does exist must hold a folderCard, because the result of
// that second lookup is dereferenced at once.
xTile *cardOf(QWidget *page, qint64 id)
{
    QWidget *c = cell(page, id);
    return c ? c->findChild<xCardTile *>(QStringLiteral("folderCard"))->tile() : nullptr;
}

// Null has two meanings here: the folder has no cell, or its cell shows no list of posts. The
// tests read it as "closed", so they use it on folders that hold posts and whose cell is known to
// be there.
FolderItemsView *itemsOf(QWidget *page, qint64 id)
{
    QWidget *c = cell(page, id);
    return c ? c->findChild<FolderItemsView *>() : nullptr;
}

// Takes the icon's object name, folderLeading or folderTrailing. Neither lookup is checked for
// null, so the folder must have a cell on the page when this is called.
char32_t glyph(QWidget *page, qint64 id, const QString &which)
{
    return cell(page, id)->findChild<xIcon *>(which)->codePoint();
}

// Holds the button 150 ms longer than the long-tap limit. The wait runs the event loop, so a timer
// started by the press can fire while the button is still down. The callers look for the dialog or
// editor right afterwards, without polling.
void longPress(QWidget *w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::qWait(xTapArea::kLongTapMs + 150);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// The widget must not be null, since its rectangle is read to find the centre. Cards are clicked
// through their inner tile, which is why the tests pass tile() and not the xCardTile around it.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

// Drives the real screen with mouse and keyboard, then checks three places: the widgets, the
// provider's list and the store read back through Folder. The tests compare whole folder lists, so
// they count on starting without folders. A QTRY macro polls where a result may come after the
// event that caused it; a plain QVERIFY or QCOMPARE marks what must hold at once.
class TestBookmarksScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase and cleanupTestCase once, but init and cleanup around each test
    // and each data row. A row therefore gets a newly opened world. If the check in init fails, Qt
    // Test skips the test body.
    void initTestCase() { QVERIFY(m_world.start()); }
    void cleanupTestCase() { m_world.stop(); }
    void init() { QVERIFY(m_world.open({800, 900})); }
    void cleanup() { m_world.close(); }

    // With no folder: the action row and the offer. Inserting gives three
    // folders, newest first; only "শেকড়" (the oldest, shown last) is open, its
    // posts numbered from the count down in Bengali digits, the table's first
    // post on top.
    void demoFolders()
    {
        PageBookmarks *page = open();
        QCOMPARE(page->scaffold()->title(), QStringLiteral("বুকমার্ক"));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("actionRow")));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("demoFolderOffer")));
        click(page->findChild<xCardTile *>(QStringLiteral("insertDemoFolders"))->tile());
        // The insertion is not finished when the click returns, so the provider is polled first.
        // The screen is polled separately on the next line, as it may redraw later than the
        // provider changes.
        QTRY_COMPARE(m_bookmarks->folders().size(), 3);
        QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("demoFolderOffer")));
        const QList<Folder> folders = m_bookmarks->folders();
        QCOMPARE(namesOf(folders), (QStringList{QStringLiteral("প্রিয় লেখাসমুহ"), QStringLiteral("ভালোবাসা বিভ্রাট"),
                                                QStringLiteral("শেকড়")}));
        QVERIFY(!itemsOf(page, folders.at(0).id));
        QVERIFY(!itemsOf(page, folders.at(1).id));
        FolderItemsView *items = itemsOf(page, folders.at(2).id);
        QVERIFY(items);
        QCOMPARE(items->count(), 6);
        QCOMPARE(items->item(0).postId, 182);
        // Row r shows the count minus r: with six posts, row 0 gives 6 - 0, written ৬, and row 5
        // gives 6 - 5, written ১.
        QCOMPARE(items->numberText(0), QStringLiteral("৬"));
        QCOMPARE(items->numberText(5), QStringLiteral("১"));
        QCOMPARE(glyph(page, folders.at(2).id, QStringLiteral("folderTrailing")), xIcons::arrowUp);
        QCOMPARE(glyph(page, folders.at(0).id, QStringLiteral("folderTrailing")), xIcons::arrowDown);
    }

    // A tap opens a folder (its posts newest first, numbered N..1) and closes it
    // again; an open folder without posts says so. The place in the list stays.
    void openAndClose()
    {
        // Filing 182, 231, 285 in this order makes 285 the newest, so the opened list must read
        // 285, 231, 182 and be numbered 3, 2, 1.
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), false, {182, 231, 285});
        const qint64 empty = storeFolder(QStringLiteral("খালি"), true);
        PageBookmarks *page = open();
        QVERIFY(cell(page, empty)->findChild<QWidget *>(QStringLiteral("emptyFolder")));
        QCOMPARE(cell(page, empty)->findChild<xTile *>(QStringLiteral("emptyFolder"))->findChild<QLabel *>()->text(),
                 QStringLiteral("এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!"));
        QVERIFY(!itemsOf(page, id));

        click(cardOf(page, id));
        QTRY_VERIFY(itemsOf(page, id));
        // Fetched after the wait, because no list existed before the folder was opened. Its row
        // count and numbers can then be read without further polling.
        FolderItemsView *items = itemsOf(page, id);
        QCOMPARE(items->count(), 3);
        QCOMPARE((IdList{items->item(0).postId, items->item(1).postId, items->item(2).postId}), (IdList{285, 231, 182}));
        QCOMPARE((QStringList{items->numberText(0), items->numberText(1), items->numberText(2)}),
                 (QStringList{QStringLiteral("৩"), QStringLiteral("২"), QStringLiteral("১")}));
        QCOMPARE(glyph(page, id, QStringLiteral("folderTrailing")), xIcons::arrowUp);

        // The card is looked up again instead of being kept from the first click, since opening
        // the folder may have redrawn the cells.
        click(cardOf(page, id));
        QTRY_VERIFY(!itemsOf(page, id));
        QCOMPARE(glyph(page, id, QStringLiteral("folderTrailing")), xIcons::arrowDown);
        // Reads the store and not the widgets, which proves that the closed state was saved and
        // not merely drawn.
        QVERIFY(!await(Folder::getAll(false, {id})).first().isExpanded);
    }

    // A tap on a post opens it; a long press asks, then removes only that post
    // from only that folder.
    void itemTapAndRemove()
    {
        // Both folders hold post 182. A removal that went by post alone would also take it out of
        // this one, which the last check of the test would catch.
        const qint64 other = storeFolder(QStringLiteral("অন্য"), false, {182});
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), true, {182, 231});
        PageBookmarks *page = open();
        FolderItemsView *items = itemsOf(page, id);
        QVERIFY(items);
        // The posts are rows inside one view, so a post is hit by aiming at its row rectangle.
        // With 182 and 231 filed in that order, row 0 is 231 and row 1 is 182.
        QTest::mouseClick(items, Qt::LeftButton, {}, items->rowRect(1).center());
        // The bookmarks screen sits at depth 2, so the opened post makes 3. Waiting for 2 again
        // after the pop keeps the long press from starting during the change of screens.
        QTRY_COMPARE(m_app->navigator()->depth(), 3);
        auto *single = qobject_cast<PageSingle *>(m_app->navigator()->currentWidget());
        QVERIFY(single);
        QCOMPARE(single->post().ID, 182);
        m_app->navigator()->pop();
        QTRY_COMPARE(m_app->navigator()->depth(), 2);

        items = itemsOf(page, id);
        longPress(items, items->rowRect(1).center());
        // A guarded pointer becomes null when the dialog is deleted. The wait after the Yes click
        // can then accept either outcome, a deleted dialog or one that is merely hidden.
        QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmMessage"))->text(),
                 QStringLiteral("\"কবিতা\" ফোল্ডার থেকে \"") + items->item(1).postTitle
                     + QStringLiteral("\" কনটেন্ট-টি রিমোভ করবেন?"));
        click(dialog->yesButton());
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // The view is looked up anew at each poll and tested for null first, because the redraw
        // after the removal may replace it between two polls.
        QTRY_VERIFY(itemsOf(page, id) && itemsOf(page, id)->count() == 1);
        QCOMPARE(itemsOf(page, id)->item(0).postId, 231);
        QVERIFY(await(Folder::postIdContainsInFolder(other, 182)));
    }

    // The add button opens the editor empty; a long press on a folder opens it
    // for that folder.
    void editorRoutes()
    {
        const qint64 id = storeFolder(QStringLiteral("কবিতা"));
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("addFolder")));
        // The cast gives null when some other screen is on top, so the check that follows covers
        // both that a screen opened and that it is the editor.
        auto *editor = qobject_cast<PageCreateFolder *>(m_app->navigator()->currentWidget());
        QVERIFY(editor);
        QVERIFY(!editor->editedFolder());
        m_app->navigator()->pop();
        // The pop must be complete before the next press, otherwise the long press could land
        // while the editor is still the current screen.
        QTRY_COMPARE(m_app->navigator()->depth(), 2);
        longPress(cardOf(page, id), cardOf(page, id)->rect().center());
        editor = qobject_cast<PageCreateFolder *>(m_app->navigator()->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor->editedFolder()->id, id);
        QCOMPARE(editor->nameField()->text(), QStringLiteral("কবিতা"));
    }

    // Either mode: its heading, tick boxes instead of folder icons, every arrow
    // down, no posts, taps that tick; the selection starts empty each time.
    void selectMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        // The mode word is more than a label: the body builds the heading "Export Mode" and the
        // tooltip "Exit Export Mode" from it, and expects the bare word as the confirm button's
        // tooltip.
        QTest::newRow("export") << QStringLiteral("Export") << QStringLiteral("exportBookmarks");
        QTest::newRow("delete") << QStringLiteral("Delete") << QStringLiteral("deleteFolders");
    }

    void selectMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, button);
        // Stored open and with a post on purpose. When the list is missing and the arrow points
        // down later on, the mode must be the cause, and the list has to come back once the mode
        // ends.
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), true, {182});
        PageBookmarks *page = open();
        QCOMPARE(glyph(page, id, QStringLiteral("folderLeading")), xIcons::folder);
        click(page->findChild<QWidget *>(button));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("modeHeading"))->text(), mode + QStringLiteral(" Mode"));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("actionRow")));
        QCOMPARE(glyph(page, id, QStringLiteral("folderLeading")), xIcons::checkBoxBlank);
        QCOMPARE(glyph(page, id, QStringLiteral("folderTrailing")), xIcons::arrowDown);
        QVERIFY(!itemsOf(page, id));
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("exitSelectMode"))->toolTip(),
                 QStringLiteral("Exit ") + mode + QStringLiteral(" Mode"));
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("confirmSelectMode"))->toolTip(), mode);

        click(cardOf(page, id));
        QCOMPARE(page->selectedIds(), IdList{id});
        QCOMPARE(glyph(page, id, QStringLiteral("folderLeading")), xIcons::checkBox);
        longPress(cardOf(page, id), cardOf(page, id)->rect().center()); // does nothing here
        // Had the long press opened the editor, as it does outside a selection mode, the depth
        // would be 3.
        QCOMPARE(m_app->navigator()->depth(), 2);

        click(page->findChild<QWidget *>(QStringLiteral("exitSelectMode")));
        QVERIFY(!page->isSelectMode());
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("actionRow")));
        QVERIFY(itemsOf(page, id));
        // Enters the same mode a second time. The folder was ticked when the mode was left, so a
        // selection that survived the exit would show up here.
        click(page->findChild<QWidget *>(button));
        QVERIFY(page->selectedIds().isEmpty());
        QCOMPARE(glyph(page, id, QStringLiteral("folderLeading")), xIcons::checkBoxBlank);
    }

    // The confirmation names the ticked folders in the order they were ticked;
    // confirming deletes them with their posts and ends the mode. Nothing
    // ticked: a toast, no question.
    void deleteFolders_data()
    {
        QTest::addColumn<QList<int>>("ticks"); // indexes into A, B, C
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");
        // An empty message means that no dialog is expected; the body branches on it and checks
        // the toast instead.
        QTest::newRow("none") << QList<int>{} << QString()
                              << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
        // Each name in the question is followed by a comma and a space, the last one too, so a
        // single folder reads "B", ? with the comma before the question mark.
        QTest::newRow("one") << QList<int>{1} << QStringLiteral("Deleting \"B\", ?")
                             << QStringList{QStringLiteral("C"), QStringLiteral("A")};
        QTest::newRow("C then A") << QList<int>{2, 0} << QStringLiteral("Deleting \"C\", \"A\", ?")
                                  << QStringList{QStringLiteral("B")};
        // The second tick on B takes it out again: A, B, C becomes A, C. The other two keep their
        // order, and B is the folder that is left.
        QTest::newRow("A, B, C, B off") << QList<int>{0, 1, 2, 1} << QStringLiteral("Deleting \"A\", \"C\", ?")
                                        << QStringList{QStringLiteral("B")};
    }

    void deleteFolders()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        // A braced list is evaluated from left to right, so A is stored first and C last. The
        // index in ticks therefore matches the letter, while the screen lists them newest first as
        // C, B, A.
        const IdList ids{storeFolder(QStringLiteral("A"), true, {182}), storeFolder(QStringLiteral("B"), false, {231}),
                         storeFolder(QStringLiteral("C"), true, {285})};
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("deleteFolders")));
        for (const int tick : ticks)
            click(cardOf(page, ids.at(tick)));
        click(page->findChild<QWidget *>(QStringLiteral("confirmSelectMode")));
        QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
        if (message.isEmpty()) {
            QVERIFY(!dialog);
            QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Please select at least one folder to delete!")});
            QVERIFY(page->isSelectMode());
            // Without a dialog there is nothing to confirm, so the row ends here with the mode
            // still on.
            return;
        }
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmMessage"))->text(), message);
        click(dialog->yesButton());
        QTRY_VERIFY(!page->isSelectMode());
        // The provider's list is polled until the deletion has reached it. The store is then read
        // directly, so a list that changed only in memory would fail on the next line.
        QTRY_COMPARE(namesOf(m_bookmarks->folders()), left);
        QCOMPARE(namesOf(await(Folder::getAll())), left);
        // A folder without a cell is taken as deleted. Its posts are then asked for by the old id,
        // which would turn up item rows that outlived their folder.
        for (const qint64 id : ids) {
            if (!cell(page, id)) // deleted: no post of it stays behind
                QVERIFY(await(Folder::_getItemsOf(id)).isEmpty());
        }
    }

    // Export: nothing ticked gives the toast; otherwise the sheet holds the
    // text of the ticked folders, newest first whatever the ticking order, and
    // Copy puts it on the clipboard. The mode stays on.
    void exportSheet()
    {
        // The two folders differ in colour and content, so the expected text shows both forms:
        // colours as lower-case hex with the alpha first, and an empty folder written with an
        // empty items array.
        const qint64 a = storeFolder(QStringLiteral("A"), false, {182, 231}, 0xFFF44336);
        const qint64 b = storeFolder(QStringLiteral("B"), false, {}, 0xFF00BCD4);
        storeFolder(QStringLiteral("C"));
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("exportBookmarks")));
        click(page->findChild<QWidget *>(QStringLiteral("confirmSelectMode")));
        QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Please select at least one folder to export!")});
        QVERIFY(!m_app->findChild<ImportExportSheet *>());

        // A is ticked before B, yet the text must start with B, the newer folder. The selection
        // itself keeps the ticking order, as the last line of the test checks.
        click(cardOf(page, a));
        click(cardOf(page, b));
        click(page->findChild<QWidget *>(QStringLiteral("confirmSelectMode")));
        QTRY_VERIFY(m_app->findChild<ImportExportSheet *>());
        ImportExportSheet *sheet = m_app->findChild<ImportExportSheet *>();
        // Two adjacent raw strings that join into one line of JSON without spaces. The comparison
        // is exact, so key order, spacing and letter case are all part of what is checked. The
        // posts 182 and 231 appear newest first, as 231, 182.
        const QString expected = QStringLiteral(R"([{"name":"B","color_hex":"#ff00bcd4","items":[]},)"
                                                R"({"name":"A","color_hex":"#fff44336","items":[231,182]}])");
        QCOMPARE(sheet->text(), expected);
        QCOMPARE(sheet->box()->text(), expected);
        // A disabled input makes the export text read-only. The sheet has no paste button in this
        // use, and its action button copies instead of importing.
        QVERIFY(!sheet->box()->controller()->isEnabled());
        QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Export Bookmarks"));
        QVERIFY(!sheet->findChild<QWidget *>(QStringLiteral("sheetPaste")));
        click(sheet->findChild<xCardTile *>(QStringLiteral("sheetAction"))->tile());
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(m_notes->toasts.last(), QStringLiteral("Copied!"));
        QVERIFY(page->isSelectMode());
        QCOMPARE(page->selectedIds(), (IdList{a, b}));
    }

    // Import: the paste refuses an empty clipboard and keeps any other text
    // untouched; a bad text keeps the sheet open with its toast; a good one
    // closes it and the folders appear.
    void importSheet()
    {
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("importBookmarks")));
        // Guarded, because the panel's deletion is how the test sees that a good import closed the
        // sheet. The sheet and the two buttons are plain pointers to widgets inside the panel, so
        // they must not be used after that.
        QPointer<BottomPanel> panel = m_app->findChild<BottomPanel *>(QStringLiteral("importExportPanel"));
        ImportExportSheet *sheet = panel->findChild<ImportExportSheet *>();
        QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Import Bookmarks"));
        QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("sheetDescription"))->text(),
                 QStringLiteral("Paste your saved export text, then click Import..."));
        xTile *paste = sheet->findChild<xCardTile *>(QStringLiteral("sheetPaste"))->tile();
        xTile *import = sheet->findChild<xCardTile *>(QStringLiteral("sheetAction"))->tile();

        click(import);
        // Until the first toast arrives, value(0) gives an empty string and the poll goes on;
        // last() needs a list that is not empty. The later checks can use last() because this
        // toast is already recorded.
        QTRY_COMPARE(m_notes->toasts.value(0), QStringLiteral("Paste your exported text first!"));
        // Text of nothing but blanks, tabs and newlines counts as empty. It is refused when
        // pasted, so the sheet's text stays empty as well.
        for (const QString &blank : {QString(), QStringLiteral(" \n\t ")}) {
            QGuiApplication::clipboard()->setText(blank);
            click(paste);
            QCOMPARE(m_notes->toasts.last(), QStringLiteral("Your copied data is empty!"));
            QCOMPARE(sheet->text(), QString());
        }
        // Not blank, so the paste takes it, but cut off in the middle of the JSON. The paste does
        // not judge the format; the refusal comes when Import is pressed.
        QGuiApplication::clipboard()->setText(QStringLiteral("[{"));
        click(paste);
        click(import);
        QTRY_COMPARE(m_notes->toasts.last(), QStringLiteral("Your pasted text is not in valid format!"));
        QCOMPARE(m_notes->toastDurations.last(), 3500);
        // Gives a wrongly started close time to show before the check. Tested right after the
        // toast, a panel about to close could still look open.
        QTest::qWait(50);
        QVERIFY(panel && !panel->isClosing());

        // Packs several lenient cases into one text: blanks around the JSON, a colour without # or
        // alpha, and a post listed twice.
        const QString good = QStringLiteral("  [{\"name\":\"X\",\"color_hex\":\"F44336\",\"items\":[231,182,231]}]\n");
        QGuiApplication::clipboard()->setText(good);
        click(paste);
        QCOMPARE(sheet->text(), good);
        click(import);
        QTRY_VERIFY(!panel);
        QTRY_COMPARE(namesOf(m_bookmarks->folders()), QStringList{QStringLiteral("X")});
        const Folder x = await(Folder::getAll(true)).first();
        // Six hex digits mean a fully opaque colour: F44336 is stored as 0xFFF44336.
        QCOMPARE(x.color, QRgb(0xFFF44336));
        // The repeated 231 counts once, at its first place, which leaves 231, 182. They are filed
        // in that order and listed newest first, so 182 comes out on top. Toggling the post for
        // each mention would have taken 231 out again.
        QCOMPARE(postIdsOf(x), (IdList{182, 231}));
        QVERIFY(!x.isExpanded);
        QVERIFY(cell(page, x.id));
    }

    // Exported from the screen and imported back into an empty store: the same
    // names and colours, collapsed, folders and posts in the reverse order.
    void roundTrip()
    {
        // The mix covers what could get lost on the way: open folders, which must come back
        // closed, one folder without posts, and one colour whose alpha is 0x80 and not 0xFF.
        const qint64 a = storeFolder(QStringLiteral("কবিতা"), true, {182, 231, 285}, 0xFF4CAF50);
        const qint64 b = storeFolder(QStringLiteral("খালি"), false, {}, 0x80FF0000);
        const qint64 c = storeFolder(QStringLiteral("গল্প"), true, {4154}, 0xFF3F51B5);
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("exportBookmarks")));
        for (const qint64 id : {b, c, a})
            click(cardOf(page, id));
        click(page->findChild<QWidget *>(QStringLiteral("confirmSelectMode")));
        QTRY_VERIFY(m_app->findChild<ImportExportSheet *>());
        // The sheet's action copies the text, and the clipboard carries it across the deletion
        // below to the paste later on.
        click(m_app->findChild<ImportExportSheet *>()->findChild<xCardTile *>(QStringLiteral("sheetAction"))->tile());
        // Taken with the posts and before anything is removed, as this snapshot is what the
        // imported folders are compared with.
        const QList<Folder> before = await(Folder::getAll(true));
        for (const Folder &folder : before)
            await(folder.remove());
        // The folders were removed directly in the store, so the provider has to be reloaded
        // before the screen can match it.
        await(m_bookmarks->load());
        m_app->findChild<BottomPanel *>()->close();
        QTRY_VERIFY(!m_app->findChild<BottomPanel *>());

        // The import button belongs to the action row, which a selection mode hides. The mode must
        // end before the button can be found.
        click(page->findChild<QWidget *>(QStringLiteral("exitSelectMode")));
        click(page->findChild<QWidget *>(QStringLiteral("importBookmarks")));
        ImportExportSheet *sheet = m_app->findChild<ImportExportSheet *>();
        click(sheet->findChild<xCardTile *>(QStringLiteral("sheetPaste"))->tile());
        click(sheet->findChild<xCardTile *>(QStringLiteral("sheetAction"))->tile());
        QTRY_VERIFY(!m_app->findChild<BottomPanel *>());
        QTRY_COMPARE(m_bookmarks->folders().size(), 3);

        const QList<Folder> after = await(Folder::getAll(true));
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            // The text lists the newest folder first and the import stores in text order, so that
            // one becomes the oldest. With three folders, after 0 pairs with before 2, 1 with 1,
            // and 2 with 0.
            const Folder &was = before.at(before.size() - 1 - i);
            const Folder &now = after.at(i);
            QCOMPARE(now.name, was.name);
            QCOMPARE(now.color, was.color);
            QVERIFY(!now.isExpanded);
            // The posts turn round for the same reason: 285, 231, 182 comes back as 182, 231, 285.
            // The reversal works on a separate list of ids and leaves the snapshot as it is.
            IdList reversed = postIdsOf(was);
            std::reverse(reversed.begin(), reversed.end());
            QCOMPARE(postIdsOf(now), reversed);
        }
    }

    // Where the focus is after each key: on the same folder (or post) across
    // opening, closing, ticking and any redraw; Esc and Backspace leave a
    // selection mode first and give the focus back to the mode's button.
    void focusAcrossRedraws_data()
    {
        QTest::addColumn<QString>("start"); // the state and the control focused first
        QTest::addColumn<QString>("action"); // what happens then
        QTest::addColumn<QString>("focus"); // the focused control's accessible name afterwards
        QTest::addColumn<int>("depth"); // screens on the stack afterwards
        QTest::newRow("Space opens") << "A"
                                     << "space"
                                     << "A" << 2;
        QTest::newRow("Space closes") << "A open"
                                      << "space"
                                      << "A" << 2;
        QTest::newRow("a reload") << "B"
                                  << "reload"
                                  << "B" << 2;
        QTest::newRow("a new palette") << "B"
                                       << "theme"
                                       << "B" << 2;
        // Pressing the button enters the mode, which removes the action row and the button with
        // it. The focus is expected on C, the newest folder and so the first card.
        QTest::newRow("Space on Export") << "Export Bookmarks"
                                         << "space"
                                         << "C" << 2;
        QTest::newRow("Space ticks") << "A in Export"
                                     << "space"
                                     << "A" << 2;
        QTest::newRow("Space unticks") << "A ticked in Export"
                                       << "space"
                                       << "A" << 2;
        QTest::newRow("Esc leaves export mode") << "A in Export"
                                                << "escape"
                                                << "A" << 2;
        QTest::newRow("Backspace leaves delete mode") << "A in Delete"
                                                      << "backspace"
                                                      << "A" << 2;
        // The exit button goes away with the mode, so the focus cannot stay on it and moves to the
        // button that starts this mode.
        QTest::newRow("Esc on the exit button") << "exit in Export"
                                                << "escape"
                                                << "Export Bookmarks" << 2;
        // Leaving the screen brings the stack to depth 1. The body returns before it compares the
        // focus, so the empty name is not used.
        QTest::newRow("Esc then leaves the screen") << "A"
                                                    << "escape"
                                                    << "" << 1;
        QTest::newRow("a post removed") << "A open, second post"
                                        << "remove"
                                        << "লেখাগুলো: A" << 2;
    }

    // The start text is not just a description: the body searches it for "open", " in ", "ticked",
    // "second post" and a final "Delete" to build the state. A reworded row can therefore silently
    // start from a different state.
    void focusAcrossRedraws()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, focus);
        QFETCH(int, depth);
        const qint64 a = storeFolder(QStringLiteral("A"), start.contains(QStringLiteral("open")), {182, 231, 285});
        const qint64 b = storeFolder(QStringLiteral("B"), false, {174});
        storeFolder(QStringLiteral("C"), false, {});
        PageBookmarks *page = open();
        // The application reports a focus widget only while one of its windows is active, so the
        // window is activated before any focus is set.
        m_app->activateWindow();
        if (start.contains(QStringLiteral(" in ")) || start.contains(QStringLiteral("ticked")))
            page->enterSelectMode(start.endsWith(QStringLiteral("Delete")) ? QStringLiteral("Delete") : QStringLiteral("Export"));
        if (start.contains(QStringLiteral("ticked")))
            click(cardOf(page, a));
        QWidget *first = nullptr;
        // The order of the tests matters little for the named buttons, but the last branch takes
        // whatever is left: all remaining rows begin on the card of A, in or out of a selection
        // mode.
        if (start == QLatin1String("Export Bookmarks"))
            first = page->findChild<QWidget *>(QStringLiteral("exportBookmarks"));
        else if (start.startsWith(QLatin1String("exit")))
            first = page->findChild<QWidget *>(QStringLiteral("exitSelectMode"));
        else if (start.startsWith(QLatin1String("B")))
            first = cardOf(page, b);
        else if (start.contains(QStringLiteral("second post")))
            first = itemsOf(page, a);
        else
            first = cardOf(page, a);
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        const int drawsBefore = page->drawCount();

        QPointer<PageBookmarks> guard(page);
        if (action == QLatin1String("space")) {
            const bool wasOpen = itemsOf(page, a) != nullptr;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            // Waits for the folder to change state, open to closed or the reverse. It applies only
            // when Space was pressed on A's card outside a mode; in a mode Space ticks, and on the
            // export button it starts the mode.
            if (!page->isSelectMode() && first == cardOf(page, a))
                QTRY_VERIFY((itemsOf(page, a) != nullptr) != wasOpen);
        } else if (action == QLatin1String("reload")) {
            await(m_bookmarks->load());
            QTRY_VERIFY(page->drawCount() > drawsBefore);
        } else if (action == QLatin1String("theme")) {
            // Two palette changes in a row, so the focus has to survive more than one redraw.
            await(m_world.theme->changeTheme(QStringLiteral("DARK")));
            await(m_world.theme->changeTheme(QStringLiteral("LIGHT")));
        } else if (action == QLatin1String("escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (action == QLatin1String("backspace")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else if (action == QLatin1String("remove")) {
            FolderItemsView *items = itemsOf(page, a);
            // The rows are 285, 231, 182. One step down moves from row 0 to row 1, so the Delete
            // key asks about post 231.
            QTest::keyClick(items, Qt::Key_Down);
            QCOMPARE(items->currentRow(), 1);
            QTest::keyClick(items, Qt::Key_Delete);
            QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
            QVERIFY(dialog);
            click(dialog->yesButton());
            QTRY_VERIFY(itemsOf(page, a) && itemsOf(page, a)->count() == 2);
            // Asks the window for its own focus widget, not the application. That answer holds
            // even while the window is inactive after the dialog has closed.
            QTRY_COMPARE(m_app->focusWidget(), static_cast<QWidget *>(itemsOf(page, a)));
            QCOMPARE(itemsOf(page, a)->currentRow(), 1);
            QCOMPARE(itemsOf(page, a)->item(1).postId, 182); // the post after the removed one
        }
        QTRY_COMPARE(m_app->navigator()->depth(), depth);
        // With the bookmarks screen left, page may already be deleted, so nothing below may touch
        // it.
        if (depth < 2)
            return;
        QVERIFY(guard);
        m_app->activateWindow(); // as the window manager does once a dialog has gone
        QTRY_VERIFY(QApplication::focusWidget());
        // Compares by accessible name and not by pointer, because a redraw may have put a new
        // widget in the place of the one focused at the start.
        QCOMPARE(QApplication::focusWidget()->accessibleName(), focus);
        if (action == QLatin1String("escape") || action == QLatin1String("backspace"))
            QVERIFY(!page->isSelectMode());
        // This must come before the "in Export" test, since "A ticked in Export" contains both
        // phrases. That row ends with nothing selected, while "A in Export" ends with A ticked.
        if (start.contains(QStringLiteral("ticked")))
            QVERIFY(page->selectedIds().isEmpty());
        else if (start.contains(QStringLiteral("in Export")) && action == QLatin1String("space"))
            QCOMPARE(page->selectedIds(), IdList{a});
    }

    // However quickly Export is pressed again, one sheet opens.
    void exportOpensOneSheet_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("two clicks") << false;
        QTest::newRow("Space twice") << true;
    }

    void exportOpensOneSheet()
    {
        QFETCH(bool, keyboard);
        const qint64 a = storeFolder(QStringLiteral("A"), false, {182});
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("exportBookmarks")));
        click(cardOf(page, a));
        QWidget *confirm = page->findChild<QWidget *>(QStringLiteral("confirmSelectMode"));
        // Both presses follow each other without a wait in the test, so the second comes before
        // the test has seen any sheet.
        if (keyboard) {
            confirm->setFocus();
            QTest::keyClick(confirm, Qt::Key_Space);
            QTest::keyClick(confirm, Qt::Key_Space);
        } else {
            click(confirm);
            click(confirm);
        }
        QTRY_VERIFY(m_app->findChild<ImportExportSheet *>());
        // The first sheet alone would satisfy the count at once. The pause gives a second one time
        // to appear before the sheets are counted.
        QTest::qWait(200);
        QCOMPARE(m_app->findChildren<ImportExportSheet *>().size(), 1);
        // With the sheet up, another press opens nothing either.
        page->_export();
        // The call above goes past the button, so disabling the button would not be enough to
        // pass: the export itself has to notice the sheet that is already open.
        QTest::qWait(200);
        QCOMPARE(m_app->findChildren<ImportExportSheet *>().size(), 1);
    }

    // A name of ten thousand letters without a break: the screen stays as wide as
    // the window, the card shows the name cut, whole in its tooltip and for a
    // screen reader, and the buttons stay in view.
    void longNameStaysInTheWindow()
    {
        const QString name(10'000, QChar(0x0995));
        const qint64 id = storeFolder(name, true, {182});
        PageBookmarks *page = open();
        QTRY_VERIFY(cardOf(page, id));
        // Lets pending layout events run, since the widths read below mean nothing until the page
        // has been laid out.
        QCoreApplication::processEvents();
        QScrollArea *scroll = page->scrollArea();
        // The content must not be wider than the visible area, and the scroll bar's range of 0
        // confirms that there is nothing to scroll to sideways.
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(cardOf(page, id)->accessibleName(), name);
        QVERIFY(cardOf(page, id)->toolTip().startsWith(name));
        auto *label = cell(page, id)->findChild<xElidedLabel *>(QStringLiteral("folderName"));
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        QVERIFY(label->width() < page->width());
        // Each button's rectangle is moved into page coordinates before the test, as its own
        // position is relative to its parent. QVERIFY2 prints the name of the button that falls
        // outside.
        for (const char *button : {"exportBookmarks", "importBookmarks", "deleteFolders"}) {
            QWidget *w = page->findChild<QWidget *>(QLatin1String(button));
            const QRect inPage(w->mapTo(page, QPoint(0, 0)), w->size());
            QVERIFY2(page->rect().contains(inPage), button);
        }
        QWidget *trailing = cell(page, id)->findChild<QWidget *>(QStringLiteral("folderTrailing"));
        QVERIFY(page->rect().contains(QRect(trailing->mapTo(page, QPoint(0, 0)), trailing->size())));
    }

    // Ten thousand folders: a screenful of them is made, more as the list scrolls;
    // a tap far down opens that folder and keeps the focus on it.
    void manyFolders()
    {
        QList<Folder> folders;
        for (int i = 0; i < 10'000; ++i) {
            Folder f;
            f.name = QStringLiteral("ফোল্ডার %1").arg(i);
            f.color = 0xFF00BCD4;
            folders << f;
        }
        // The folder at the very bottom gets the one post, so opening it after the long scroll has
        // something to show.
        folders.first().items << FolderItem{-1, -1, QStringLiteral("t"), QStringLiteral("a"), 182}; // the oldest
        // Hands over all the folders in one call. They are stored in list order, so number 0
        // becomes the oldest and number 9999 heads the screen.
        await(Folder::_storeFolders(folders));
        PageBookmarks *page = open();
        QTRY_VERIFY(!page->grid()->cells().isEmpty());
        QCOMPARE(page->grid()->folderCount(), 10'000);
        // The grid knows all 10,000 folders but may hold fewer than 200 cells. The actual number
        // is printed if this fails.
        QVERIFY2(page->grid()->cells().size() < 200, qPrintable(QString::number(page->grid()->cells().size())));
        QCOMPARE(page->grid()->cells().first()->folder().name, QStringLiteral("ফোল্ডার 9999"));
        // Every cell made is a whole card, and none overlaps another.
        const QList<FolderCell *> made = page->grid()->cells();
        // Tests each pair once by starting j after i. The bound above keeps this cheap: 199 cells
        // make at most 19,701 pairs.
        for (qsizetype i = 0; i < made.size(); ++i) {
            QVERIFY(made.at(i)->height() >= made.at(i)->card()->sizeHint().height());
            for (qsizetype j = i + 1; j < made.size(); ++j)
                QVERIFY(!made.at(i)->geometry().intersects(made.at(j)->geometry()));
        }
        // The grid must be tall enough for the folders without cells too, or the scroll bar could
        // not reach them. The integer division asks for more than 3,333 times the height of the
        // first cell.
        QVERIFY(page->grid()->height() > 10'000 / 3 * made.first()->height());

        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const qint64 oldest = m_bookmarks->folders().last().id;
        // The cell for the last folder is made in answer to the scrolling, so it is polled for.
        // The cells at the top must be released in turn, which the bound and the check on the
        // first folder show.
        QTRY_VERIFY(cardOf(page, oldest));
        QVERIFY(page->grid()->cells().size() < 400);
        QVERIFY(!cardOf(page, m_bookmarks->folders().first().id)); // the top ones are gone again
        cardOf(page, oldest)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cardOf(page, oldest), Qt::Key_Space);
        QTRY_VERIFY(itemsOf(page, oldest));
        QCOMPARE(itemsOf(page, oldest)->item(0).postId, 182);
        // The card is looked up again after the opening: the focus must be on the card that is
        // shown now, even if the redraw made a new one.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cardOf(page, oldest)));
    }

    // Megabytes of pasted text, or one line of 100,000 characters: the box
    // shows a bounded preview with the length, and the whole text is read. Over
    // a limit of the import nothing is stored and the toast names the limit.
    void largePaste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast"); // empty: imported
        QTest::addColumn<QString>("stored"); // the newest folder's name afterwards
        const QString folder = QStringLiteral(R"({"name":"%1","color_hex":"#ff00bcd4","items":[182]})");
        // Each folder takes 49 characters of JSON, 190 of name and a comma, 240 in all, so 5,000
        // of them give 1,200,000 characters. The names stay below the limit of 200, so the length
        // of a name is not what gets this text refused.
        QString many = QStringLiteral("[");
        for (int i = 0; i < 5000; ++i)
            many += folder.arg(QString(190, QChar(0x0995))) + QLatin1Char(',');
        many += folder.arg(QStringLiteral("শেষ")) + QStringLiteral("]");
        // Drops the closing bracket and puts two million spaces and a "!" at the end. What comes
        // before is well formed, so the fault shows only to a reader that goes through the whole
        // text.
        QTest::newRow("megabytes, then junk") << many.left(many.size() - 1) + QString(2'000'000, QLatin1Char(' ')) + QStringLiteral("!")
                                              << QStringLiteral("Your pasted text is not in valid format!") << QString();
        // 25,000 numbers of three digits and 24,999 commas make 99,999 characters on one line. As
        // they all name the same post, the imported folder ends up with just one.
        QStringList ids(25'000, QStringLiteral("182"));
        QTest::newRow("one long line of post numbers")
            << QStringLiteral(R"([{"name":"n","color_hex":"#ff00bcd4","items":[)") + ids.join(QLatin1Char(',')) + QStringLiteral("]}]")
            << QString() << QStringLiteral("n");
        QTest::newRow("one long line of name") << QStringLiteral("[") + folder.arg(QString(100'000, QLatin1Char('n'))) +
                QStringLiteral("]") << QStringLiteral("A folder name is too long: an import takes names of at most 200 characters.")
                                               << QString();
        QString tooMany = QStringLiteral("[");
        // The loop includes the limit itself, so it writes one folder more than an import takes.
        // The last comma is then overwritten with the closing bracket, which keeps the JSON valid
        // and leaves the count as the only reason to refuse.
        for (int i = 0; i <= Folder::kMaxImportFolders; ++i)
            tooMany += folder.arg(i) + QLatin1Char(',');
        tooMany.back() = QLatin1Char(']');
        QTest::newRow("10,001 folders") << tooMany << QStringLiteral("Too many folders: an import takes at most 10,000 folders at a time.")
                                        << QString();
    }

    void largePaste()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        QFETCH(QString, stored);
        PageBookmarks *page = open();
        click(page->findChild<QWidget *>(QStringLiteral("importBookmarks")));
        ImportExportSheet *sheet = m_app->findChild<ImportExportSheet *>();
        QGuiApplication::clipboard()->setText(text);
        click(sheet->findChild<xCardTile *>(QStringLiteral("sheetPaste"))->tile());
        // The sheet keeps the whole text while its box holds a shortened one. The import has to
        // work from the former.
        QCOMPARE(sheet->text(), text);
        const QString shown = sheet->box()->text();
        // The 40 extra characters leave room for the length note. For the largest text, with a
        // seven-digit length, the note takes 21.
        QVERIFY(shown.size() < ImportExportSheet::kPreviewChars + 40);
        QVERIFY(shown.startsWith(text.left(100)));
        QVERIFY(shown.endsWith(QStringLiteral(" (") + QString::number(text.size()) + QStringLiteral(" characters)")));
        click(sheet->findChild<xCardTile *>(QStringLiteral("sheetAction"))->tile());
        if (!toast.isEmpty()) {
            QTRY_COMPARE(m_notes->toasts.value(0), toast);
            // A refusal is all or nothing: not even the valid folders at the front of the text may
            // be stored, and the sheet stays open.
            QVERIFY(await(Folder::getAll()).isEmpty());
            QVERIFY(m_app->findChild<BottomPanel *>());
        } else {
            QTRY_VERIFY(!m_app->findChild<BottomPanel *>());
            const QList<Folder> folders = await(Folder::getAll(true));
            // If nothing was stored, value(0) gives a default folder, so the row fails on the name
            // instead of reading past the end of the list.
            QCOMPARE(folders.value(0).name, stored);
            QCOMPARE(postIdsOf(folders.value(0)), IdList{182});
        }
    }

private:
    // Call this after the test has stored its folders, as the load here is what brings them into
    // the provider. The new screen is read right after the route call, so it must already be the
    // current one by then.
    PageBookmarks *open()
    {
        await(m_bookmarks->load()); // as every writer does after its change
        xRoute::bookmarks(m_app->navigator());
        auto *page = qobject_cast<PageBookmarks *>(m_app->navigator()->currentWidget());
        Q_ASSERT(page);
        return page;
    }

    // Must stay above the three references below: members are initialised in the order of
    // declaration, and those bind to parts of this one.
    ScreenFixture m_world;
    // A reference to the owning pointer, not a copy of what it points to. The fixture opens anew
    // for each test, and through the reference m_app follows whatever the fixture holds at that
    // time.
    std::unique_ptr<VeloApp> &m_app = m_world.app;
    std::unique_ptr<RecordingNotifier> &m_notes = m_world.notes;
    // A reference to a pointer, for the same reason: a plain copy would keep the value from when
    // the test object was built, before init had opened anything.
    BookmarkProvider *&m_bookmarks = m_world.bookmarks;
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestBookmarksScreen)
#include "tst_bookmarks_screen.moc"
