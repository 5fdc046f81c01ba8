// The window's keyboard shortcuts, one table: each key on the screen it acts
// on, and the same keys doing nothing while a text field has the focus.

#include "screen-world.h"

#include "app-shortcuts.h"

#include "bookmarks/component-add-bookmark.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "reading/page-single.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/icon-buttons.h"
#include <algorithm>

#include <QGridLayout>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "asset-ids.h"

#include <memory>

namespace {

// The longest post of kind "post" that has a post before and after it.
qint64 longMiddlePostId()
{
    // Both comparisons are strict, so the posts with the lowest and highest serial are left out.
    // Of the rest the longest content wins, which gives the scrolling rows a page tall enough to
    // move in both directions.
    return assetIds("SELECT ID FROM posts WHERE post_type = 'post'"
                    " AND post_serial > (SELECT MIN(post_serial) FROM posts WHERE post_type = 'post')"
                    " AND post_serial < (SELECT MAX(post_serial) FROM posts WHERE post_type = 'post')"
                    " ORDER BY length(post_content) DESC LIMIT 1")
        .value(0);
}

} // namespace

// The environment, theme and chosen post are set up once and shared by all rows, while each row of
// table() builds its own window. What a row changes in the shared theme has to be put back in
// cleanup().
class TstShortcuts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The post lookups below run in the environment opened here, so this comes first and stops
        // the run if it yields no theme.
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        m_post = *await(Methods::getSingleByID(longMiddlePostId()));
        // The results are dereferenced straight away, which relies on longMiddlePostId() picking a
        // post with a neighbour on both sides.
        m_next = await(Methods::nextPost(m_post.postSerial, m_post.postType, m_post.postName))->ID;
        m_previous = await(Methods::prevPost(m_post.postSerial, m_post.postType, m_post.postName))->ID;
    }

    void cleanupTestCase() { m_env.reset(); }

    // Runs after every row, also one that failed halfway, so a window left open by a failed check
    // does not reach the next row.
    void cleanup()
    {
        // The window goes first, so it is no longer there when the shared theme changes its font
        // size.
        m_app.reset();
        await(m_theme->changeFontSize(18));
    }

    void table_data();
    void table();
    void focusRingAndArrows();

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    // Not deleted in this class; it has to outlive the window of every row.
    ThemeProvider *m_theme = nullptr;
    Post m_post;
    // IDs that the "post:next" and "post:previous" rows expect to find on the screen that opens.
    qint64 m_next = 0;
    qint64 m_previous = 0;
};

void TstShortcuts::table_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onPost");    // else on the home screen
    QTest::addColumn<bool>("inField");   // a text field has the focus
    // Written as "kind" or "kind:argument". table() picks the check by the kind, and a kind it
    // does not know is checked as "nothing", so a misspelt word here would test something else.
    QTest::addColumn<QString>("expect"); // what to check afterwards

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+K search") << int(Qt::Key_K) << ctrl << false << false << "route:/search";
    QTest::newRow("Ctrl+B bookmarks") << int(Qt::Key_B) << ctrl << true << false << "route:/bookmarks";
    QTest::newRow("Ctrl+, settings") << int(Qt::Key_Comma) << ctrl << false << false << "route:/settings";
    QTest::newRow("Ctrl+H recently read") << int(Qt::Key_H) << ctrl << true << false << "route:/recent";
    // The size rows count from the 20 that table() sets first: one step up is 21, one step down
    // 19. Going back to 18 also differs from 20, so a dead key cannot pass.
    QTest::newRow("Ctrl+= larger") << int(Qt::Key_Equal) << ctrl << false << false << "size:21";
    QTest::newRow("Ctrl+- smaller") << int(Qt::Key_Minus) << ctrl << true << false << "size:19";
    QTest::newRow("Ctrl+0 back to 18") << int(Qt::Key_0) << ctrl << false << false << "size:18";
    QTest::newRow("Ctrl+D folders") << int(Qt::Key_D) << ctrl << true << false << "folders";
    QTest::newRow("N next") << int(Qt::Key_N) << none << true << false << "post:next";
    QTest::newRow("Alt+Right next") << int(Qt::Key_Right) << int(Qt::AltModifier) << true << false << "post:next";
    QTest::newRow("P previous") << int(Qt::Key_P) << none << true << false << "post:previous";
    // The scroll rows start with the bar at 1000, so both directions and both ends are a visible
    // move.
    QTest::newRow("Space down") << int(Qt::Key_Space) << none << true << false << "scroll:down";
    QTest::newRow("Shift+Space up") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << true << false << "scroll:up";
    QTest::newRow("Home top") << int(Qt::Key_Home) << none << true << false << "scroll:top";
    QTest::newRow("End bottom") << int(Qt::Key_End) << none << true << false << "scroll:bottom";
    QTest::newRow("F11 full screen") << int(Qt::Key_F11) << none << false << false << "fullscreen";
    QTest::newRow("F1 sheet") << int(Qt::Key_F1) << none << false << false << "sheet";
    QTest::newRow("? sheet") << int(Qt::Key_Question) << none << true << false << "sheet";
    QTest::newRow("Ctrl+Q quits") << int(Qt::Key_Q) << ctrl << false << false << "closed";

    // The "home" kind also changes the setup: table() puts two more posts on the stack before the
    // key is sent.
    QTest::newRow("Alt+Home home through the stack") << int(Qt::Key_Home) << int(Qt::AltModifier) << true << false << "home";

    // The keys that go to another screen act from a text field too (the
    // writers, contents and search screens open with the focus in one).
    QTest::newRow("field Ctrl+K") << int(Qt::Key_K) << ctrl << true << true << "route:/search";
    QTest::newRow("field Ctrl+B") << int(Qt::Key_B) << ctrl << true << true << "route:/bookmarks";
    QTest::newRow("field Ctrl+H") << int(Qt::Key_H) << ctrl << true << true << "route:/recent";
    // The one field row on the home screen; the others put their field on a post.
    QTest::newRow("field Ctrl+,") << int(Qt::Key_Comma) << ctrl << false << true << "route:/settings";
    QTest::newRow("field F1") << int(Qt::Key_F1) << none << true << true << "sheet";
    QTest::newRow("field Alt+Home") << int(Qt::Key_Home) << int(Qt::AltModifier) << true << true << "home";
    // The rest stay with the field.
    QTest::newRow("field Ctrl+=") << int(Qt::Key_Equal) << ctrl << true << true << "nothing";
    // For a row that expects "nothing", table() looks for each effect the key has outside a field:
    // here the folders panel, for N a deeper stack, for End a moved bar, for Ctrl+Q a hidden
    // window.
    QTest::newRow("field Ctrl+D") << int(Qt::Key_D) << ctrl << true << true << "nothing";
    QTest::newRow("field N") << int(Qt::Key_N) << none << true << true << "nothing";
    QTest::newRow("field Space") << int(Qt::Key_Space) << none << true << true << "nothing";
    QTest::newRow("field End") << int(Qt::Key_End) << none << true << true << "nothing";
    QTest::newRow("field ?") << int(Qt::Key_Question) << none << true << true << "nothing";
    QTest::newRow("field Ctrl+Q") << int(Qt::Key_Q) << ctrl << true << true << "nothing";
}

// Brings up the window, opens the post and adds a text field if the row asks for them, notes the
// stack depth, sends one key to the focused widget and then checks by the kind in expect.
void TstShortcuts::table()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onPost);
    QFETCH(bool, inField);
    QFETCH(QString, expect);

    // A size that is neither the 18 of cleanup() nor any expected result, so each size row has to
    // change it.
    await(m_theme->changeFontSize(20));
    m_app = shownRoot({900, 750});
    QVERIFY(m_app);
    // A widget has keyboard focus only in the active window, and the key below goes to the focused
    // widget.
    m_app->activateWindow();
    Navigator *nav = m_app->navigator();

    PageSingle *page = nullptr;
    QScrollBar *bar = nullptr;
    if (onPost) {
        xRoute::single(nav->currentWidget(), m_post);
        QVERIFY(waitUntil([nav] { return nav->currentRoute() == QStringLiteral("/single"); }));
        page = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(page);
        // The links to the neighbours are waited for separately, since the route can change before
        // they are there.
        QVERIFY(waitUntil([page] {
            return page->findChild<QWidget *>(QStringLiteral("nextPost"))
                && page->findChild<QWidget *>(QStringLiteral("previousPost"));
        }));
        bar = page->scrollArea()->verticalScrollBar();
        // With more than 2000 to scroll, 1000 leaves room above and below. The saved place must be
        // restored first, or restoring it later could move the bar away from 1000.
        QVERIFY(waitUntil([bar, page] { return bar->maximum() > 2000 && page->isPlaceRestored(); }));
        bar->setValue(1000);
        // Keeps the focus on the page itself, so that rows without a field do not send their key
        // to some control inside it.
        page->setFocus();
        if (expect == QStringLiteral("home")) {
            // Two posts more on the stack, as by N.
            for (int more = 0; more < 2; ++more) {
                auto *top = qobject_cast<PageSingle *>(nav->currentWidget());
                QVERIFY(top);
                QVERIFY(waitUntil([top] { return top->findChild<QWidget *>(QStringLiteral("nextPost")); }));
                // The route is already "/single" before the step, so only the depth tells that
                // another post has arrived.
                const int before = nav->depth();
                QVERIFY(top->openNeighbour(true));
                QVERIFY(waitUntil([nav, before] { return nav->depth() == before + 1; }));
            }
            // Home, the first post and the two added ones.
            QCOMPARE(nav->depth(), 4);
        }
    }
    // Read after the extra posts are pushed, so a field lands on the topmost screen.
    QWidget *screen = nav->currentWidget();
    QLineEdit *field = nullptr;
    if (inField) {
        field = new QLineEdit(screen);
        field->setAccessibleName(QStringLiteral("field"));
        // A child added to a parent already on show stays hidden until shown, and a hidden widget
        // cannot take the focus.
        field->show();
        field->setFocus();
        QVERIFY(waitUntil([field] { return field->hasFocus(); }));
    }
    // Taken after all setup and just before the key, so later checks count only what the key
    // itself did.
    const int depth = nav->depth();
    // The window stands in when no widget has the focus, which can happen on the home screen,
    // where this test sets none unless the row has a field.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_app.get();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const QString what = expect.section(QLatin1Char(':'), 0, 0);
    // Everything after the first colon: "route:/search" gives "/search", while "home" gives an
    // empty string.
    const QString arg = expect.section(QLatin1Char(':'), 1);
    if (what == QStringLiteral("route")) {
        QVERIFY(waitUntil([nav, arg] { return nav->currentRoute() == arg; }));
    } else if (what == QStringLiteral("size")) {
        // Compared without waiting, so the new size must be in force by the time the key click
        // returns.
        QCOMPARE(m_theme->fontSize(), arg.toDouble());
    } else if (what == QStringLiteral("folders")) {
        auto *panel = m_app->findChild<AddBookmarkPanel *>();
        QVERIFY(panel);
        QCOMPARE(panel->postId(), m_post.ID);
    } else if (what == QStringLiteral("post")) {
        const qint64 wanted = arg == QStringLiteral("next") ? m_next : m_previous;
        // A neighbour opens on top of the current post instead of replacing it, so the stack grows
        // by exactly one.
        QVERIFY(waitUntil([nav, depth] { return nav->depth() == depth + 1; }));
        auto *opened = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(opened);
        QCOMPARE(opened->post().ID, wanted);
    } else if (what == QStringLiteral("scroll")) {
        // Also read without waiting: the bar must have left 1000, or reached its end, as soon as
        // the key is handled.
        const int value = bar->value();
        if (arg == QStringLiteral("down"))
            QVERIFY2(value > 1000, qPrintable(QString::number(value)));
        else if (arg == QStringLiteral("up"))
            QVERIFY2(value < 1000, qPrintable(QString::number(value)));
        else if (arg == QStringLiteral("top"))
            QCOMPARE(value, 0);
        else
            QCOMPARE(value, bar->maximum());
    } else if (what == QStringLiteral("fullscreen")) {
        QVERIFY(m_app->windowState() & Qt::WindowFullScreen);
    } else if (what == QStringLiteral("sheet")) {
        const auto sheets = ModalSheet::openSheets(m_app.get());
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first()->content()->objectName(), QStringLiteral("shortcutSheet"));
        // "?" closes it again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Question);
        QVERIFY(waitUntil([this] { return ModalSheet::openSheets(m_app.get()).isEmpty(); }));
    } else if (what == QStringLiteral("home")) {
        // From a depth of 4 down to 1, so the whole stack is unwound and not just the top screen.
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/"));
        const QList<AppShortcuts::Entry> &listed = AppShortcuts::table();
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [](const AppShortcuts::Entry &e) {
            return e.keys == QKeySequence(Qt::ALT | Qt::Key_Home); // named in the F1 sheet
        }));
        // The focus is on the home screen, not lost with the screens that went.
        QVERIFY(QApplication::focusWidget());
        // isAncestorOf() is false for the widget itself, hence the second half for focus on the
        // screen as a whole.
        QVERIFY(nav->currentWidget()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == nav->currentWidget());
    } else if (what == QStringLiteral("closed")) {
        QVERIFY(waitUntil([this] { return !m_app->isVisible(); }));
    } else {
        // Gives a delayed reaction time to show before the checks that nothing happened.
        QTest::qWait(50);
        QCOMPARE(nav->depth(), depth);
        QCOMPARE(m_theme->fontSize(), 20.0);
        QVERIFY(ModalSheet::openSheets(m_app.get()).isEmpty());
        QVERIFY(!m_app->findChild<AddBookmarkPanel *>());
        QVERIFY(m_app->isVisible());
        // bar is null on the home screen; the rows that expect "nothing" are all on a post at
        // present, so there it is compared.
        if (bar)
            QCOMPARE(bar->value(), 1000);
    }
}

// Tab shows a ring in the focus colour on the control it reaches; arrows walk a grid.
void TstShortcuts::focusRingAndArrows()
{
    QWidget host;
    auto *grid = new QGridLayout(&host);
    QList<xIconButton *> buttons;
    for (int i = 0; i < 4; ++i) {
        auto *button = new xIconButton(m_theme, 0xe5ca, [] {});
        button->setToolTip(QString::number(i));
        buttons << button;
        // Fills two by two: 0 and 1 in the top row, 2 and 3 below.
        grid->addWidget(button, i / 2, i % 2);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QRgb focus = m_theme->palette().focus.rgb();
    // Looks for the ring in a picture of the widget, in the four leftmost pixel columns over its
    // full height.
    const auto hasRingEdge = [focus](QWidget *w) {
        const QImage shot = w->grab().toImage();
        // Any pixel of the left edge close to the focus colour (the ring is smoothed).
        const QColor want = QColor::fromRgb(focus);
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < 4; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The differences of the three channels are added up: 9 off in each makes 27 and
                // matches, 10 off in each makes 30 and does not.
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green())
                        + std::abs(c.blue() - want.blue()) < 30)
                    return true;
            }
        }
        return false;
    };
    // Taken before any focus, to show that a plain button has no such colour at its edge, or the
    // later matches would prove nothing.
    QVERIFY(!hasRingEdge(buttons[0]));
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Focus handed over by the window shows no ring; Tab's does.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(buttons.contains(first));
    QVERIFY(!hasRingEdge(first));
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget *tabbed = QApplication::focusWidget();
    QVERIFY(tabbed != first && buttons.contains(tabbed));
    QVERIFY(hasRingEdge(tabbed));

    // Starts the walk from a known corner, whichever button Tab had reached.
    buttons[0]->setFocus(Qt::TabFocusReason);

    // Once round the grid, 0 to 1 to 3 to 2 and back to 0, so each arrow is used once.
    QTest::keyClick(buttons[0], Qt::Key_Right);
    QVERIFY(buttons[1]->hasFocus());
    QTest::keyClick(buttons[1], Qt::Key_Down);
    QVERIFY(buttons[3]->hasFocus());
    QTest::keyClick(buttons[3], Qt::Key_Left);
    QVERIFY(buttons[2]->hasFocus());
    QTest::keyClick(buttons[2], Qt::Key_Up);
    QVERIFY(buttons[0]->hasFocus());
    // Focus that came by an arrow key shows the ring too.
    QVERIFY(hasRingEdge(buttons[0]));
}

QTEST_MAIN(TstShortcuts)
#include "tst_shortcuts.moc"
