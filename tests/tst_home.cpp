// The home screen: first page and titles, page buttons, the jump dialog, the
// update notice, and the listing component's empty state.

#include "asset-ids.h"
#include "test-env.h"

#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "browse/component-drawer.h"
#include "browse/page-home.h"
#include "browse/page-single-author.h"
#include "catalogue/lookups.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "shell/links.h"
#include "shell/loading-scaffold.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "sync/update-dialog.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"
#include "widgets/modal-layer.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
// Both markers are filled by one arg() call, so text put in for the first is not scanned for
// markers again. The doubled backslash leaves a backslash and an n in the JSON, which a parser
// turns into a line break; a raw line break inside a JSON string would be invalid. The
// should_update flag is true whatever the build, so the build number is what tells one stored
// answer from another.
QString updateAnswer(const QString &build)
{
    return QStringLiteral("{\"platform\":\"%1\",\"latest_version\":\"%2\",\"update_info\":\"নতুন\\nকিছু\","
                          "\"should_update\":true}")
        .arg(OS::name(), build);
}
} // namespace

class TestHome : public QObject {
    Q_OBJECT

private:
    // A home screen at the bottom of a shown navigator, with the stored
    // preferences set first.
    MyHomePage *openHome(const QVariantMap &prefs = {})
    {
        for (auto it = prefs.cbegin(); it != prefs.cend(); ++it)
            UserPref::prefs().setValue(it.key(), it.value());
        // The theme is created after the preferences are written, as is the screen, so neither can
        // start from older values.
        m_theme = std::make_unique<ThemeProvider>();
        auto *home = new MyHomePage(m_theme.get());
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(home, QStringLiteral("/"));
        m_nav->resize(1000, 800);
        m_nav->show();
        return home;
    }
    // Looks at the present state, not at a change: if an action has not yet set the loading flag,
    // the wait can end at once on the old page. Gives false when the time runs out, so callers
    // wrap it in QVERIFY.
    bool waitLoaded(MyHomePage *home)
    {
        return waitUntil([home] { return home->scaffold()->appBar() && !home->isLoading(); });
    }
    // Asks the scaffold on each call instead of keeping a pointer, so a test sees the body that is
    // in place after a reload. The cast gives null when the body is some other widget, so call it
    // once waitLoaded() has succeeded.
    ComponentArchive *listing(MyHomePage *home)
    {
        return qobject_cast<ComponentArchive *>(home->scaffold()->body());
    }
    // Page 0 is the shuffle page and -1 the button that opens the all-pages dialog. The result is
    // null when the row has no button for that page, as for page 3 while page 0 of the poems is on
    // show.
    PaginationButton *pageButton(MyHomePage *home, int page)
    {
        for (PaginationButton *b : listing(home)->pageButtons()) {
            if (b->thePage() == page)
                return b;
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // In place before a test opens the screen, because the very first load can already post a
        // notice, as loadFailure() expects.
        m_notifier = std::make_unique<RecordingNotifier>();
    }
    void cleanup()
    {
        // Handlers set by the tests hold references to lists local to the test function. Putting
        // an empty one in their place here, which also happens after a failed check, keeps a later
        // test from calling into a list that is gone.
        xRoute::setRouteForTests(QStringLiteral("/single"), {});
        // Torn down in the reverse order of creation: the screen in the navigator was given a raw
        // pointer to the theme, and the environment was there before all the others.
        m_nav.reset();
        m_theme.reset();
        m_notifier.reset();
        m_env.reset();
    }

    void firstPage_data()
    {
        QTest::addColumn<bool>("shuffleFirst");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("currentPage");
        QTest::newRow("shuffle first") << true << QStringLiteral("মুলপাতা") << 0;
        // Only numbered pages carry a page prefix in the title. Page 1 gets it, while the shuffle
        // page, number 0, is titled with the kind alone.
        QTest::newRow("newest first") << false << QStringLiteral("পৃষ্ঠা ১, মুলপাতা") << 1;
    }
    void firstPage()
    {
        QFETCH(bool, shuffleFirst);
        QFETCH(QString, title);
        QFETCH(int, currentPage);
        MyHomePage *home = openHome({{QStringLiteral("is_shuffle_first"), shuffleFirst}});
        // Read before the event loop turns again: until the page has arrived the title is the kind
        // alone, in both rows. The page prefix of the second row comes with the load.
        QCOMPARE(home->title(), QStringLiteral("মুলপাতা"));
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->title(), title);
        QCOMPARE(home->archive().currentPage, currentPage);
        // A shuffle group may hold fewer than nine (the last of a permutation).
        QVERIFY(home->archive().currentPagePostsCount > 0);
        QCOMPARE(listing(home)->cards().size(), home->archive().currentPagePostsCount);
        QVERIFY(home->floatingButtons()->isVisible());
    }

    // The drawer names the kind at once; page 3 through the all-pages dialog;
    // the shuffle button returns to a shuffle page titled with the kind alone.
    void pagesOfAKind()
    {
        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        home->drawer()->activate({QStringLiteral("poem"), QStringLiteral("কবিতা"), NavItemType::archive});
        QCOMPARE(home->title(), QStringLiteral("কবিতা"));
        // Loading until the page is there (a small database may answer at once).
        QVERIFY(home->isLoading() || home->archive().postType == QStringLiteral("poem"));
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->archive().postType, QStringLiteral("poem"));
        // With four pages of poems and page 0 on show, the row offers shuffle, 1, 2, the dialog
        // button and the last page. Page 3 has no button of its own, which is why the test reaches
        // it through the dialog.
        QCOMPARE(home->archive().pages, (QList<int>{0, 1, 2, -1, 4}));
        QVERIFY(pageButton(home, 0)->isCurrent());

        pageButton(home, -1)->tap();
        const QList<ModalSheet *> sheets = ModalSheet::openSheets(home);
        QCOMPARE(sheets.size(), 1);
        // The dialog lists the four numbered pages without the shuffle page, so index 2 is page 3.
        QCOMPARE(sheets.first()->content()->findChildren<QWidget *>(QStringLiteral("pageButton")).size(), 4);
        QWidget *third = sheets.first()->content()->findChildren<QWidget *>(QStringLiteral("pageButton")).at(2);
        QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
        // Checked with no wait between, so the click itself must close the sheet; only the page
        // load may take longer.
        QVERIFY(ModalSheet::openSheets(home).isEmpty());
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->title(), QStringLiteral("পৃষ্ঠা ৩, কবিতা"));
        QCOMPARE(home->archive().currentPage, 3);
        // The button row is rebuilt around the current page: page 3 had no button before and now
        // has one, marked as current.
        QVERIFY(pageButton(home, 3)->isCurrent());

        pageButton(home, 0)->tap();
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->title(), QStringLiteral("কবিতা"));
        QCOMPARE(home->archive().currentPage, 0);
    }

    // A page request that fails ends the indicator with the empty listing of
    // the kind asked for and a notice; a tap on the title asks again.
    void loadFailure_data()
    {
        QTest::addColumn<QByteArray>("shipped"); // the shipped content file; empty: none at all
        QTest::newRow("no content file") << QByteArray();
        QTest::newRow("damaged content file") << QByteArray("this is not a database\n").repeated(400);
    }
    void loadFailure()
    {
        QFETCH(QByteArray, shipped);
        QTemporaryDir dir;
        QString asset;
        if (!shipped.isEmpty()) {
            asset = dir.filePath(QStringLiteral("damaged.db"));
            QFile file(asset);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(shipped);
        }
        m_env.reset();
        m_env = std::make_unique<TestEnv>(asset);
        // Counted among the notices: a damaged file also brings its own notice.
        const QString notice = QStringLiteral("লেখাগুলো আনা গেল না। আবার চেষ্টা করতে শিরোনামে চাপুন।");

        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        QVERIFY(listing(home)->cards().isEmpty());
        QCOMPARE(m_notifier->notices.count(notice), 1);

        home->drawer()->activate({QStringLiteral("poem"), QStringLiteral("কবিতা"), NavItemType::archive});
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->title(), QStringLiteral("কবিতা"));
        QCOMPARE(home->archive().postType, QStringLiteral("poem"));
        QVERIFY(listing(home)->cards().isEmpty());
        QCOMPARE(m_notifier->notices.count(notice), 2);

        // A good content file, then the title: the kind on show is asked for again.
        QFile::remove(m_env->databasesDir() + QStringLiteral("/velo.db"));
        QFile::remove(m_env->assetDir() + QStringLiteral("/velo_v3.db"));
        QVERIFY(QFile::link(QStringLiteral(VELO_SMALL_ASSET_DB), m_env->assetDir() + QStringLiteral("/velo_v3.db")));
        QWidget *title = home->scaffold()->appBar()->findChild<QWidget *>(QStringLiteral("title"));
        QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
        QVERIFY(home->isLoading());
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->archive().postType, QStringLiteral("poem"));
        QVERIFY(!listing(home)->cards().isEmpty());
        QCOMPARE(m_notifier->notices.count(notice), 2);
    }

    // The jump button keeps 20 from the bookmarks button's left edge; the jump
    // dialog is as wide as the single column, within the window's margin.
    void floatingButtonsAndJumpWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("dialogWidth");
        // At 1000 the dialog takes the full column width of 550. At 450 the column no longer fits
        // and the dialog is 410 wide, 40 less than the window.
        QTest::newRow("wide window") << 1000 << 550;
        QTest::newRow("narrowest window") << 450 << 410;
    }
    void floatingButtonsAndJumpWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, dialogWidth);
        MyHomePage *home = openHome();
        m_nav->resize(windowWidth, 800);
        QVERIFY(waitLoaded(home));
        QWidget *jump = home->floatingButtons()->findChild<QWidget *>(QStringLiteral("jumpButton"));
        QWidget *bookmarks = home->floatingButtons()->findChild<QWidget *>(QStringLiteral("bookmarksButton"));
        QVERIFY(jump && bookmarks);
        // The difference is positive, so the jump button starts 20 to the right of the bookmarks
        // button's left edge. QWidget::x() is relative to the parent, so the comparison means
        // something only while both buttons have the same parent.
        QCOMPARE(jump->x() - bookmarks->x(), 20);
        QVERIFY(jump->geometry().bottom() < bookmarks->y());
        QWidget *box = xUI::openJumpModal(home, m_theme.get());
        QVERIFY(box);
        QCOMPARE(box->width(), dialogWidth);
        // The box's corner is mapped into the navigator's coordinates first, since its own
        // position is relative to its parent. The check then fails if any edge lies outside the
        // window.
        QVERIFY(QRect(QPoint(0, 0), m_nav->size()).contains(QRect(box->mapTo(m_nav.get(), QPoint(0, 0)), box->size())));
    }

    void emptyArchiveDrawsNothing()
    {
        ThemeProvider theme;
        // There is no home screen here to wait for, so the test waits for the theme itself before
        // building the component on it.
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        ComponentArchive view(&theme, Archive::dummy());
        QVERIFY(view.countLine()->text().isEmpty());
        QVERIFY(view.cards().isEmpty());
        QVERIFY(view.pageButtons().isEmpty());
        QVERIFY(!view.hasFooter());
    }

    // A series opens its episodes, anything else the reading screen; the picture
    // shows only when there is one, the listing is not of episodes and image
    // loading is on.
    void card_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<bool>("loadImage");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("picture");
        const QString pic = QStringLiteral("https://velorin.example/p.jpg");
        QTest::newRow("post with picture") << QStringLiteral("post") << pic << true << QStringLiteral("/single") << true;
        QTest::newRow("image loading off") << QStringLiteral("post") << pic << false << QStringLiteral("/single") << false;
        QTest::newRow("no picture") << QStringLiteral("poem") << QString() << true << QStringLiteral("/single") << false;
        QTest::newRow("series") << QStringLiteral("series") << pic << true << QStringLiteral("/single-series") << true;
        // Picture and image loading are both on in this row, so only the episode kind can hide the
        // picture. The episode still opens the reading screen, not the series one.
        QTest::newRow("episode listing") << QStringLiteral("episode") << pic << true << QStringLiteral("/single")
                                         << false;
    }
    void card()
    {
        QFETCH(QString, type);
        QFETCH(QString, thumbnail);
        QFETCH(bool, loadImage);
        QFETCH(QString, route);
        QFETCH(bool, picture);
        // Stored before the theme is created and loaded, so the card is built with the setting
        // already in place.
        UserPref::prefs().setValue(QStringLiteral("load_image"), loadImage);
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        QStringList pushed;
        for (const QString &r : {QStringLiteral("/single"), QStringLiteral("/single-series")})
            xRoute::setRouteForTests(r, [&pushed, r](const QVariant &arg) -> QWidget * {
                // Both routes receive the same argument type. Route and ID are recorded together,
                // so a series card with post 7 must give exactly "/single-series 7".
                pushed << r + QLatin1Char(' ') + QString::number(arg.value<ArgsPageSingle>().post.ID);
                return new QWidget;
            });
        Post post;
        post.ID = 7;
        post.postType = type;
        post.thumbnailUrl = thumbnail;
        post.postTitle = QStringLiteral("শিরোনাম");
        // The kind of listing is passed to the card apart from the post's own type. Episode is
        // named directly, while the other kinds are looked up by their type name.
        const std::optional<ArchivePage> page = type == QLatin1String("episode") ? ArchivePage::episode
                                                                                 : ArchivePages().value(type);
        Navigator nav;
        auto *card = new CardArchive(&theme, post, page);
        nav.setRoot(card, QStringLiteral("/"));
        QCOMPARE(card->showsImage(), picture);
        // Checks the widget itself as well as the card's answer, so the two cannot drift apart.
        QCOMPARE(bool(card->findChild<QWidget *>(QStringLiteral("postImage"))), picture);
        card->open();
        QCOMPARE(pushed, QStringList{route + QStringLiteral(" 7")});
        // cleanup() empties only the "/single" handler. This one also refers to the local list, so
        // it is emptied here.
        xRoute::setRouteForTests(QStringLiteral("/single-series"), {});
    }

    // Every listing opens at the top, its count line in sight below the app
    // bar: home, a kind from the drawer, a writer's page. Read once the list
    // has settled (no animation left on its bar).
    void listingsOpenAtTheTop_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::newRow("home") << QStringLiteral("home");
        QTest::newRow("a kind") << QStringLiteral("poem");
        QTest::newRow("a writer's page") << QStringLiteral("writer");
    }
    void listingsOpenAtTheTop()
    {
        QFETCH(QString, listing);
        MyHomePage *home = openHome({{QStringLiteral("is_shuffle_first"), false}});
        QVERIFY(waitLoaded(home));
        ComponentArchive *list = nullptr;
        if (listing == QStringLiteral("home")) {
            list = this->listing(home);
        } else if (listing == QStringLiteral("poem")) {
            home->drawer()->activate({QStringLiteral("poem"), QStringLiteral("কবিতা"), NavItemType::archive});
            QVERIFY(waitUntil([home] { return !home->isLoading() && home->archive().postType == QStringLiteral("poem"); }));
            list = this->listing(home);
        } else {
            const qint64 writerId = assetIds("SELECT post_author FROM posts GROUP BY post_author ORDER BY COUNT(*) DESC LIMIT 1").value(0);
            auto *page = new PageSingleAuthor(await(Methods::getAuthor(writerId)), m_theme.get());
            m_nav->setRoot(page, QStringLiteral("/single-author"));
            QVERIFY(waitUntil([page] { return page->listing() && page->archive().totalPosts > 0 && !page->listing()->cards().isEmpty(); }));
            list = page->listing();
        }
        QVERIFY(list && list->scrollArea() && list->countLine());
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        const auto settled = [bar] { return bar->findChildren<QPropertyAnimation *>().isEmpty(); };
        QVERIFY(waitUntil(settled));
        QCoreApplication::processEvents(); // a settling queued by the drawing starts now
        QVERIFY(waitUntil(settled));
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QWidget *viewport = list->scrollArea()->viewport();
        const QRect count(list->countLine()->mapTo(viewport, QPoint(0, 0)), list->countLine()->size());
        QVERIFY2(viewport->rect().contains(count), qPrintable(QStringLiteral("count line at %1").arg(count.top())));
        QVERIFY(!list->countLine()->text().isEmpty());
    }

    // The "..." page picker: named for what it is, an even grid, the keyboard
    // on the page shown, that page unlike the focused one, Esc back on "...".
    void pagePicker()
    {
        MyHomePage *home = openHome({{QStringLiteral("is_shuffle_first"), false}});
        QVERIFY(waitLoaded(home));
        QCOMPARE(home->archive().currentPage, 1);
        PaginationButton *more = pageButton(home, -1);
        QVERIFY(more);
        more->findChild<xTapArea *>()->setFocus(Qt::TabFocusReason);
        more->tap();
        const QList<ModalSheet *> sheets = ModalSheet::openSheets(home);
        QCOMPARE(sheets.size(), 1);
        QWidget *box = sheets.first()->content();
        QCOMPARE(box->objectName(), QStringLiteral("pageJump"));
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(box);
        QVERIFY(named && named->text(QAccessible::Name).startsWith(QStringLiteral("পৃষ্ঠা বেছে নিন")));

        const QList<xTapArea *> faces = box->findChildren<xTapArea *>(QStringLiteral("pageButton"));
        QCOMPARE(faces.size(), home->archive().maxPage);
        QSet<int> columns;
        for (xTapArea *face : faces) {
            QCOMPARE(face->size(), faces.first()->size());
            columns << face->x();
        }
        QVERIFY(columns.size() > 1);
        // Every row but the last is full: the columns are the first row's.
        const int perRow = int(columns.size());
        for (int i = 0; i < faces.size(); ++i)
            QCOMPARE(faces.at(i)->x(), faces.at(i % perRow)->x());

        QCOMPARE(QApplication::focusWidget(), faces.first());
        QCOMPARE(faces.first()->accessibleName(), QStringLiteral("পৃষ্ঠা ১, এখন খোলা"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), faces.at(1));
        QCOMPARE(faces.at(1)->accessibleName(), QStringLiteral("পৃষ্ঠা ২"));
        // Drawn apart: the current page filled with the accent, the focused one not.
        const auto fill = [](QWidget *face) { return face->grab().toImage().pixelColor(face->width() / 2, 8); };
        QCOMPARE(fill(faces.first()), m_theme->palette().accent);
        QVERIFY(fill(faces.at(1)) != m_theme->palette().accent);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(waitUntil([home] { return ModalSheet::openSheets(home).isEmpty(); }));
        QCOMPARE(QApplication::focusWidget(), more->findChild<xTapArea *>());
    }

    // One Tab stop per card; its writer and its short link are in the card's
    // menu (the Menu key on the focused card), and the menu's writer opens
    // the writer's page.
    void oneTabStopPerCard()
    {
        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        const QList<CardArchive *> cards = listing(home)->cards();
        QVERIFY(!cards.isEmpty());
        for (CardArchive *card : cards)
            QCOMPARE(xFocus::tabStops(card).size(), 1);
        // A card with a writer of its own (a post of an unknown writer has no writer row).
        const auto withWriter = std::find_if(cards.cbegin(), cards.cend(), [](CardArchive *c) {
            return c->post().author.userNicename != QStringLiteral("not-found");
        });
        QVERIFY(withWriter != cards.cend());
        CardArchive *card = *withWriter;
        QWidget *stop = xFocus::tabStops(card).first();
        stop->setFocus(Qt::TabFocusReason);
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(), stop->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(stop, &byKey);
        auto *menu = card->findChild<QMenu *>(QStringLiteral("cardMenu"));
        QVERIFY(menu);
        QStringList actions;
        for (QAction *a : menu->actions())
            actions << a->objectName();
        QCOMPARE(actions, (QStringList{QStringLiteral("openPost"), QStringLiteral("openWriter"), QStringLiteral("copyShortLink")}));
        QVERIFY(menu->actions().at(1)->text().contains(card->post().author.displayName));
        QVERIFY(menu->actions().at(2)->text().contains(t_num(card->post().ID)));
        QStringList pushed;
        xRoute::setRouteForTests(QStringLiteral("/single-author"), [&pushed](const QVariant &) -> QWidget * {
            pushed << QStringLiteral("writer");
            return new QWidget;
        });
        menu->actions().at(1)->trigger();
        QVERIFY(waitUntil([&pushed] { return !pushed.isEmpty(); }));
        menu->close();
        xRoute::setRouteForTests(QStringLiteral("/single-author"), {});
    }

    // What is typed stays as typed; anything but digits (of either set) is
    // pointed at in the dialog while typing, never silently dropped.
    void jumpFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said"); // the dialog's own line (empty: hidden)
        const QString notANumber = QStringLiteral("পোস্ট নম্বর নয়");
        QTest::newRow("letters inside") << QStringLiteral("39x4") << notANumber;
        QTest::newRow("letters only") << QStringLiteral("abc") << notANumber;
        QTest::newRow("digits") << QStringLiteral("165") << QString();
        QTest::newRow("Bengali digits") << QStringLiteral("৩৯৪২") << QString();
        QTest::newRow("both digit sets") << QStringLiteral("৩9৪2") << QString();
        QTest::newRow("too long for a post number, said when sent") << QStringLiteral("1234567890123456789012345") << QString();
    }
    void jumpFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        QWidget *box = xUI::openJumpModal(home, m_theme.get());
        QVERIFY(box);
        auto *input = box->findChild<InputBox1 *>();
        for (const QChar c : typed) // QTest's key clicks take Latin-1 only
            QTest::sendKeyEvent(QTest::Click, input->controller(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(input->text(), typed);
        auto *message = box->findChild<QLabel *>(QStringLiteral("jumpMessage"));
        QVERIFY(message);
        QCOMPARE(message->isVisibleTo(box), !said.isEmpty());
        if (!said.isEmpty()) {
            QVERIFY2(message->text().contains(said), qPrintable(message->text()));
            QVERIFY(message->text().contains(typed));
            QCOMPARE(input->controller()->accessibleDescription(), message->text());
        }
    }

    // What "Go" says for each kind of typed text; only a found post closes the
    // dialog and opens the reading screen.
    void jumpGo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("opens");
        QTest::newRow("empty") << QString() << QStringList{QStringLiteral("Enter a valid ID number.")} << false;
        QTest::newRow("Bengali digits") << QStringLiteral("৫১৩০")
                                        << QStringList{QStringLiteral("Finding id 5130"), QStringLiteral("Found id 5130!")} << true;
        QTest::newRow("a letter inside is refused, not dropped")
            << QStringLiteral("51x30") << QStringList{xUI::_jumpProblem(QStringLiteral("51x30"))} << false;
        QTest::newRow("no such post") << QStringLiteral("999999")
                                      << QStringList{QStringLiteral("Finding id 999999"), QStringLiteral("Not found!")}
                                      << false;
        QTest::newRow("existing post")
            << QStringLiteral("5130")
            << QStringList{QStringLiteral("Finding id 5130"), QStringLiteral("Found id 5130!")} << true;
        QTest::newRow("25 digits") << QStringLiteral("1234567890123456789012345")
                                   << QStringList{xUI::_jumpProblem(QStringLiteral("1234567890123456789012345"))} << false;
    }
    void jumpGo()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, toasts);
        QFETCH(bool, opens);
        QList<qint64> opened;
        xRoute::setRouteForTests(QStringLiteral("/single"), [&opened](const QVariant &arg) -> QWidget * {
            opened << arg.value<ArgsPageSingle>().post.ID;
            return new QWidget;
        });
        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        QWidget *box = xUI::openJumpModal(home, m_theme.get());
        box->findChild<InputBox1 *>()->setText(typed);
        QWidget *go = box->findChild<QWidget *>(QStringLiteral("jumpGo"));
        auto *tile = go->findChild<xTile *>();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QVERIFY(waitUntil([&] { return m_notifier->toasts.size() >= toasts.size(); }));
        QTest::qWait(0);
        QCOMPARE(m_notifier->toasts, toasts);
        if (opens) {
            QVERIFY(waitUntil([&] { return !opened.isEmpty(); }));
            QCOMPARE(opened, QList<qint64>{5130});
            QCOMPARE(m_nav->currentRoute(), QStringLiteral("/single"));
        }
        QCOMPARE(ModalSheet::openSheets(home).isEmpty(), opens);
        if (!opens) {
            // Said in the dialog too, where the reader is looking.
            auto *message = box->findChild<QLabel *>(QStringLiteral("jumpMessage"));
            QVERIFY(message);
            QCOMPARE(message->isVisibleTo(box), typed != QStringLiteral("999999"));
        }
    }

    // A stored answer of a newer build shows once for the screen; a stored answer
    // of the running build, or one that cannot be read, shows nothing.
    // A window closing with the dialog open ends the dialog's wait at once.
    void updateDialogEndsWithItsWindow()
    {
        MyHomePage *home = openHome();
        QVERIFY(waitLoaded(home));
        // A QCoro task runs at once up to its first suspension, so the sheet is already open when
        // this call returns, while the task itself still waits for an answer.
        QCoro::Task<> dialog = VeloModals::showUpdateModal(home, ThemeProvider::of(), Update::fromStr(updateAnswer(QStringLiteral("22"))));
        QCOMPARE(ModalSheet::openSheets(home).size(), 1);
        QVERIFY(!dialog.isReady());
        // The wait has to end during the destruction itself. The screen must not be used after
        // this, and the later reset in cleanup() finds the pointer empty.
        m_nav.reset(); // no event loop turn after this
        QVERIFY(dialog.isReady());
    }
    void updateNotice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("build 22") << updateAnswer(QStringLiteral("22")) << true;
        // The flag in this answer also says to update, so the row shows that the build number is
        // compared and the flag alone opens nothing.
        QTest::newRow("build 21") << updateAnswer(QStringLiteral("21")) << false;
        QTest::newRow("malformed") << QStringLiteral("{not json") << false;
    }
    void updateNotice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        MyHomePage *home = openHome({{QStringLiteral("update_string"), stored}});
        QVERIFY(waitLoaded(home));
        if (shown)
            QVERIFY(waitUntil([home] { return !ModalSheet::openSheets(home).isEmpty(); }));
        // In the rows that show nothing there is no event to wait for. The count is taken right
        // after the load and again after the redraw and the second load, which catches a dialog
        // that comes late.
        QList<ModalSheet *> sheets = ModalSheet::openSheets(home);
        QCOMPARE(sheets.size(), shown ? 1 : 0);
        if (shown) {
            auto *title = sheets.first()->findChild<QLabel *>(QStringLiteral("updateTitle"));
            QVERIFY(title);
            QCOMPARE(title->text(), QStringLiteral("New version (22) available!"));
        }
        // Redraws of the screen do not show it again.
        await(m_theme->changeFontSize(18.25));
        home->drawer()->activate({QStringLiteral("poem"), QStringLiteral("কবিতা"), NavItemType::archive});
        QVERIFY(waitLoaded(home));
        QCOMPARE(ModalSheet::openSheets(home).size(), shown ? 1 : 0);
        if (!shown)
            return;
        // "Update" closes the dialog and opens where the new build is.
        QStringList opened;
        // Stands in for opening a browser and reports success. It refers to a local list, so it is
        // taken out again before the function ends.
        Util::setUrlOpenerForTests([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        // The open sheets are asked for again, as the screen has been redrawn since the earlier
        // list was taken.
        auto *button = ModalSheet::openSheets(home).first()->findChild<QWidget *>(QStringLiteral("updateButton"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(ModalSheet::openSheets(home).isEmpty());
        QVERIFY(waitUntil([&] { return !opened.isEmpty(); }));
        Util::setUrlOpenerForTests({});
        QCOMPARE(opened, QStringList{OS::updateUrl()});
    }

private:
    // Members are destroyed from the last to the first, so this order of declaration gives the
    // same teardown as cleanup(). Keep the navigator last and the environment first.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RecordingNotifier> m_notifier;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;
};

// Creates the QApplication that widgets need and runs the class's private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
