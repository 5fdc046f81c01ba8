// The folder editor: the random first swatch, the hex field and the swatch it
// highlights, creating and updating (name clashes), editing and deleting, and
// a failed store operation that leaves the screen as it was.

#include "test-env.h"
#include "tst_bookmark_screens.h"
#include "tst_bookmark_util.h"

#include "base/hex-color.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-create-folder.h"
#include "shell/dialog-confirm.h"
#include "shell/router.h"
#include "theme/icons.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace BookmarkTest;

class TestCreateFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.start()); }
    void cleanupTestCase() { m_world.stop(); }
    void init() { QVERIFY(m_world.open({700, 900})); }
    void cleanup() { m_world.close(); }

    // A new folder opens with one of the seven swatches highlighted and its
    // code, lower case with the alpha first, in the hex field.
    void newFolderStartsWithASwatch()
    {
        PageCreateFolder *page = open();
        QCOMPARE(page->title(), QStringLiteral("নতুন ফোল্ডার তৈরি"));
        QCOMPARE(page->buttonLabel(), QStringLiteral("CREATE"));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("deleteFolder")));
        QCOMPARE(page->swatches().size(), 7);
        const int chosen = page->highlightedSwatch();
        QVERIFY(chosen >= 0 && chosen < 7);
        QCOMPARE(page->color(), xColor::FOLDER_COLORS().at(chosen));
        QCOMPARE(page->hexField()->text(), HexColor::toHex(page->color()));
        QVERIFY(QRegularExpression(QStringLiteral("^#ff[0-9a-f]{6}$")).match(page->hexField()->text()).hasMatch());
        QVERIFY(hasIcon(page->findChild<QWidget *>(QStringLiteral("createOrUpdate")), xIcons::add));
    }

    // Every change of the hex field: the colour it reads as, and the swatch that
    // is highlighted (compared as full colours). Text that does not parse keeps
    // the colour; an empty field draws a new random swatch and stays empty.
    // Codes are read as CSS reads them: 3 and 6 digits opaque, 8 with the alpha
    // first; any other code is refused with the line under the field.
    void hexField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("swatch"); // -1: none; -2: any one of them
        QTest::addColumn<quint32>("color"); // 0: whichever swatch is highlighted
        QTest::addColumn<bool>("refused");
        QTest::newRow("six digits: yellow") << QStringLiteral("FFEB3B") << 5 << quint32(0xFFFFEB3B) << false;
        QTest::newRow("with #: red") << QStringLiteral("#F44336") << 1 << quint32(0xFFF44336) << false;
        QTest::newRow("spaces around") << QStringLiteral(" #F44336 ") << 1 << quint32(0xFFF44336) << false;
        QTest::newRow("as stored: green") << QStringLiteral("#ff4caf50") << 2 << quint32(0xFF4CAF50) << false;
        QTest::newRow("half-transparent red") << QStringLiteral("#80FF0000") << -1 << quint32(0x80FF0000) << false;
        QTest::newRow("three digits: #abc is #aabbcc") << QStringLiteral("#abc") << -1 << quint32(0xFFAABBCC) << false;
        QTest::newRow("three digits without #") << QStringLiteral("abc") << -1 << quint32(0xFFAABBCC) << false;
        QTest::newRow("five digits") << QStringLiteral("#F4433") << 4 << quint32(0xFF3F51B5) << true;
        QTest::newRow("seven digits") << QStringLiteral("1234567") << 4 << quint32(0xFF3F51B5) << true;
        QTest::newRow("not a colour") << QStringLiteral("#zz") << 4 << quint32(0xFF3F51B5) << true;
        QTest::newRow("cleared") << QString() << -2 << quint32(0) << false;
    }

    void hexField()
    {
        QFETCH(QString, typed);
        QFETCH(int, swatch);
        QFETCH(quint32, color);
        QFETCH(bool, refused);
        PageCreateFolder *page = open();
        // Start from indigo, whatever the random draw gave.
        QTest::mouseClick(page->swatches().at(4), Qt::LeftButton);
        QCOMPARE(page->hexField()->text(), QStringLiteral("#ff3f51b5"));
        QCOMPARE(page->highlightedSwatch(), 4);

        page->hexField()->controller()->setText(typed);
        QCOMPARE(page->hexField()->text(), typed);
        if (swatch == -2) {
            QVERIFY(page->highlightedSwatch() >= 0);
            QCOMPARE(page->color(), xColor::FOLDER_COLORS().at(page->highlightedSwatch()));
        } else {
            QCOMPARE(page->highlightedSwatch(), swatch);
            QCOMPARE(page->color(), QRgb(color));
        }
        QCOMPARE(page->hexError()->isVisibleTo(page), refused);
        QCOMPARE(page->hexError()->text(), QStringLiteral("Use 3, 6 or 8 hex digits, like #F44336"));
        QCOMPARE(page->hexField()->controller()->accessibleDescription().isEmpty(), !refused);
    }

    // A refused code is not stored as the colour before it: the main button
    // takes the reader to the field instead.
    void refusedCodeStoresNothing()
    {
        PageCreateFolder *page = open();
        page->nameField()->setText(QStringLiteral("কবিতা"));
        page->hexField()->controller()->setText(QStringLiteral("#F4433"));
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_app->navigator()->depth(), 2);
        QVERIFY(await(Folder::getAll()).isEmpty());
        QCOMPARE(QApplication::focusWidget(), page->hexField()->controller());
        page->hexField()->controller()->setText(QStringLiteral("#abc"));
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
        QTRY_COMPARE(m_app->navigator()->depth(), 1);
        QCOMPARE(await(Folder::getAll()).value(0).color, QRgb(0xFFAABBCC));
    }

    // Another screen opened over the editor while it saved: the editor goes once
    // the save is done, that screen stays on top, and going back from it finds the
    // screen below the editor.
    void savedUnderAnotherScreen_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("create") << false;
        QTest::newRow("update") << true;
    }

    void savedUnderAnotherScreen()
    {
        QFETCH(bool, editing);
        const qint64 id = storeFolder(QStringLiteral("A"));
        Navigator *nav = m_app->navigator();
        xRoute::bookmarks(nav);
        PageCreateFolder *page = open(editing ? std::optional<Folder>(folderById(id)) : std::nullopt);
        page->nameField()->setText(QStringLiteral("B"));
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
        // The save waits for the store: the settings go on top meanwhile.
        xRoute::settings(page);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/settings"));
        QTRY_COMPARE(nav->depth(), 3);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/settings"));
        QTRY_VERIFY(namesOf(await(Folder::getAll())).contains(QStringLiteral("B")));
        nav->pop();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/bookmarks"));
    }

    // Create and update, with the name-clash rule of creation only.
    void createOrUpdate_data()
    {
        QTest::addColumn<QStringList>("existing"); // stored before, oldest first
        QTest::addColumn<int>("edit");             // index into existing, -1: create
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored"); // afterwards, newest first
        QTest::newRow("new") << QStringList() << -1 << QStringLiteral("কবিতা") << QStringList{QStringLiteral("কবিতা")};
        QTest::newRow("spaces only") << QStringList() << -1 << QStringLiteral("   ") << QStringList{QStringLiteral("   ")};
        QTest::newRow("clash on create") << QStringList{QStringLiteral("A")} << -1 << QStringLiteral("A")
                                         << QStringList{QStringLiteral("A (another)"), QStringLiteral("A")};
        QTest::newRow("update to a taken name") << QStringList{QStringLiteral("A"), QStringLiteral("B")} << 1
                                                << QStringLiteral("A")
                                                << QStringList{QStringLiteral("A"), QStringLiteral("A")};
    }

    void createOrUpdate()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QList<qint64> ids;
        for (const QString &name : existing)
            ids << storeFolder(name);
        std::optional<Folder> edited;
        if (edit >= 0)
            edited = folderById(ids.at(edit));
        PageCreateFolder *page = open(edited);
        QTest::mouseClick(page->swatches().at(6), Qt::LeftButton);
        page->nameField()->setText(typed);
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);

        QTRY_COMPARE(m_app->navigator()->depth(), 1);
        const QList<Folder> folders = await(Folder::getAll());
        QCOMPARE(namesOf(folders), stored);
        const Folder &changed = edit >= 0 ? *std::find_if(folders.cbegin(), folders.cend(),
                                                          [&](const Folder &f) { return f.id == ids.at(edit); })
                                          : folders.first();
        QCOMPARE(changed.color, QRgb(0xFF9C27B0));
        if (edit < 0)
            QVERIFY(changed.isExpanded); // new folders are stored open
        // The bookmark state follows.
        QTRY_COMPARE(namesOf(m_bookmarks->folders()), stored);
        QVERIFY(m_notes->toasts.isEmpty());
    }

    // An empty name: the toast, nothing stored, the screen stays.
    void emptyName()
    {
        PageCreateFolder *page = open();
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
        QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Enter a folder name!")});
        QTest::qWait(50);
        QCOMPARE(m_app->navigator()->depth(), 2);
        QVERIFY(await(Folder::getAll()).isEmpty());
    }

    // Edit mode: the title from the name, the folder's colour, UPDATE with the
    // pencil, and DELETE, which asks first and then goes back without the folder
    // and its items.
    void editAndDelete()
    {
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), true, {182, 231}, 0xFFFFC107);
        const qint64 other = storeFolder(QStringLiteral("অন্য"), false, {182});
        PageCreateFolder *page = open(folderById(id));
        QCOMPARE(page->title(), QStringLiteral("এডিটঃ \"কবিতা\" ফোল্ডার"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("formTitle"))->text(), page->title());
        QCOMPARE(page->buttonLabel(), QStringLiteral("UPDATE"));
        QCOMPARE(page->nameField()->text(), QStringLiteral("কবিতা"));
        QCOMPARE(page->hexField()->text(), QStringLiteral("#ffffc107"));
        QCOMPARE(page->highlightedSwatch(), 3);
        QVERIFY(hasIcon(page->findChild<QWidget *>(QStringLiteral("createOrUpdate")), xIcons::edit));

        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("deleteFolder"))->tile(), Qt::LeftButton);
        QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmMessage"))->text(),
                 QStringLiteral("আপনি কি নিশ্চিত যে \"কবিতা\" ফোল্ডার ডিলিট করে দিবেন?"));
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QTRY_COMPARE(m_app->navigator()->depth(), 1);
        const QList<Folder> left = await(Folder::getAll(true));
        QCOMPARE(namesOf(left), QStringList{QStringLiteral("অন্য")});
        QCOMPARE(postIdsOf(left.first()), IdList{182});
        QVERIFY(!await(Folder::postIdContainsInFolder(id, 231)));
        Q_UNUSED(other)
    }

    // A failed write shows nothing and leaves the screen (or the question) as it
    // was; nothing stored is lost, and the same tap works once the store does.
    void failedStoreKeepsScreen()
    {
        const qint64 id = storeFolder(QStringLiteral("কবিতা"), true, {182});
        {
            StoreFault fault(*m_env, QStringLiteral("folders"), QStringLiteral("UPDATE"));
            PageCreateFolder *page = open(folderById(id));
            page->nameField()->setText(QStringLiteral("গল্প"));
            QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
            QTest::qWait(300);
            QCOMPARE(m_app->navigator()->depth(), 2);
            QCOMPARE(page->nameField()->text(), QStringLiteral("গল্প"));
            QCOMPARE(namesOf(await(Folder::getAll())), QStringList{QStringLiteral("কবিতা")});
        }
        {
            StoreFault fault(*m_env, QStringLiteral("folders"), QStringLiteral("DELETE"));
            auto *page = qobject_cast<PageCreateFolder *>(m_app->navigator()->currentWidget());
            QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("deleteFolder"))->tile(), Qt::LeftButton);
            QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
            QTest::qWait(300);
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(m_app->navigator()->depth(), 2);
            QCOMPARE(namesOf(await(Folder::getAll())), QStringList{QStringLiteral("কবিতা")});
            dialog->reject();
        }
        auto *page = qobject_cast<PageCreateFolder *>(m_app->navigator()->currentWidget());
        QTest::mouseClick(page->findChild<xCardTile *>(QStringLiteral("createOrUpdate"))->tile(), Qt::LeftButton);
        QTRY_COMPARE(m_app->navigator()->depth(), 1);
        const QList<Folder> folders = await(Folder::getAll(true));
        QCOMPARE(namesOf(folders), QStringList{QStringLiteral("গল্প")});
        QCOMPARE(postIdsOf(folders.first()), IdList{182});
    }

private:
    PageCreateFolder *open(std::optional<Folder> folder = std::nullopt)
    {
        xRoute::pushNamed(m_app->navigator(), QStringLiteral("/create-folder"),
                          folder ? QVariant::fromValue(*folder) : QVariant());
        auto *page = qobject_cast<PageCreateFolder *>(m_app->navigator()->currentWidget());
        Q_ASSERT(page);
        return page;
    }

    static Folder folderById(qint64 id)
    {
        return await(Folder::getAll(true, {id})).value(0);
    }

    static bool hasIcon(QWidget *w, char32_t glyph)
    {
        for (const xIcon *icon : w->findChildren<xIcon *>()) {
            if (icon->codePoint() == glyph)
                return true;
        }
        return false;
    }

    ScreenFixture m_world;
    std::unique_ptr<VeloApp> &m_app = m_world.app;
    std::unique_ptr<RecordingNotifier> &m_notes = m_world.notes;
    std::unique_ptr<TestEnv> &m_env = m_world.env;
    BookmarkProvider *&m_bookmarks = m_world.bookmarks;
};

QTEST_MAIN(TestCreateFolder)
#include "tst_create_folder.moc"
