// The screens by keyboard, by screen reader and when their queries fail: the
// focus that stays where the reader left it (across redraws and keys), dialogs
// and sheets that hold the keyboard, one screen per activation, painted lists a
// screen reader can walk, and failures that say so in a line over what was
// shown.

#include "held-answer.h"
#include "screen-world.h"

#include "base/bengali-digits.h"
#include "bookmarks/bookmark-items-view.h"
#include "bookmarks/component-add-bookmark.h"
#include "browse/component-archive.h"
#include "browse/page-author-list.h"
#include "browse/page-home.h"
#include "browse/page-lists.h"
#include "browse/page-search.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "reading/component-find-bar.h"
#include "reading/page-single.h"
#include "settings/page-settings.h"
#include "shell/dialog-confirm.h"
#include "shell/route-args.h"
#include "catalogue/search-index.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "site/site-config.h"
#include "storage/connections.h"
#include "storage/database.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/content-grid.h"
#include "widgets/failure-line.h"
#include "widgets/input-box.h"
#include "widgets/modal-layer.h"
#include "widgets/tiles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QThread>
#include <QtTest>

#include "asset-ids.h"

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// With nine cards to a page, 23 matches fill three pages (9 + 9 + 5). failureLines() relies on
// that: it expects 9 cards, a heading that contains 23 and 3 page buttons, so another term or
// other test content means changing those numbers too.
const QString kTerm23 = QStringLiteral("omullo"); // 23 matches in the small content
// More than a page of matches on the route's screen, whether the plain search or
// the index answers (15 and 12 in the small content).
const QString kTermPages = QStringLiteral("desher");

// Reads the name a screen reader would get, through Qt's accessibility interface. A null widget
// and a widget without an interface both give an empty string, so an empty result can also mean
// that there was nothing to ask.
QString nameOf(const QWidget *w)
{
    QAccessibleInterface *iface = w ? QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w)) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Whether a widget of that name is on screen (replaced ones linger hidden
// until deleted).
bool showing(const QWidget *root, const QString &name)
{
    // All widgets of that name are looked at, because findChild() could return a replaced one that
    // is waiting for deletion while its successor is on screen. isVisible() is also false when a
    // parent is hidden.
    const QList<QWidget *> found = root->findChildren<QWidget *>(name);
    return std::any_of(found.cbegin(), found.cend(), [](const QWidget *w) { return w->isVisible(); });
}

// Empty when no widget has the focus. Controls are compared by name, not by pointer, in
// focusStays(), since a redraw may put a new widget in the place of the focused one.
QString focusedName()
{
    return nameOf(QApplication::focusWidget());
}

// Presses a key where the keyboard is (the window when nothing has the focus).
void press(QWidget *window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The focus is looked up again for each press, so a run of Tab presses follows it from control
    // to control. QTest::keyClick() delivers to the widget it is given and would not find the
    // focus by itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), mods);
}

// Tabs out of `box` (past its own controls): where the focus lands.
void tabOutOf(QWidget *window, const QWidget *box)
{
    // isAncestorOf() is false for the widget itself, so the box having the focus is asked about
    // separately. The bound of four presses ends the loop when Tab never leaves the box; the
    // caller's check of the focused name then fails instead of the test hanging.
    for (int i = 0; i < 4 && (box == QApplication::focusWidget() || box->isAncestorOf(QApplication::focusWidget())); ++i)
        press(window, Qt::Key_Tab);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // A line edit selects its whole text when it gets the focus by Tab, so the keys that follow
    // replace what was there. They are sent one character at a time, as typing would be.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, text);
}

// The longest post of kind "post" (it scrolls for pages).
qint64 longPostId()
{
    // value(0) gives 0 when the query finds no post, where at(0) would assert. initTestCase() then
    // looks this id up and dereferences the answer, so the test content must hold at least one
    // such post.
    return assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY length(post_content) DESC LIMIT 1").value(0);
}

// An answer that fails, held back until the test lets it through.
template <typename T> QCoro::Task<T> heldFailure(std::shared_ptr<Hold> hold)
{
    using namespace std::chrono_literals;
    // Polling with sleepFor() leaves the event loop running, so the screen under test goes on
    // working meanwhile. The coroutine holds its own shared_ptr to the Hold, which therefore
    // outlives the caller's. A Hold that is already released skips the loop, and the task fails at
    // once.
    while (!hold->released)
        co_await QCoro::sleepFor(5ms);
    // Set before the throw because nothing after it would run. A test that waits for `answered`
    // knows the failure has been raised, not yet that the screen has dealt with it.
    hold->answered = true;
    throw std::runtime_error("disk I/O error");
}

// A platform whose item views open an item on one click: a click is then
// reported as clicked and as activated.
class SingleClickStyle : public QProxyStyle {
public:
    // Changes this one hint and passes the others on to the style it wraps, so the geometry the
    // test clicks by stays that of the normal style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Holds the content database's worker until released: every query waits
// behind it, as behind a slow disk.
struct BusyDatabase {
    // Atomic because the test's thread sets it while the database's worker reads it. It is shared
    // because the job keeps its own copy, so the BusyDatabase can be returned and moved into an
    // optional without the job losing sight of the flag.
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    // Kept so that release() can wait for the job to end. release() moves it out, so it can be
    // called once for each start().
    QCoro::Task<int> job;

    // The connection is awaited first, so that the job is queued on an open database. The job ends
    // only when the flag is set, so a start() needs its release(): until then no query on this
    // worker gets an answer.
    static BusyDatabase start()
    {
        BusyDatabase busy;
        DatabasePtr db = await(Repo::dbMain());
        auto flag = busy.released;
        busy.job = db->run([flag](SqliteConnection &) {
            while (!flag->load())
                QThread::msleep(2);
            return 0;
        });
        return busy;
    }
    void release()
    {
        // The flag has to be set before the wait. The other way round, this would wait for a job
        // that is itself waiting for the flag.
        released->store(true);
        QCOMPARE(await(std::move(job)), 0);
    }
};

} // namespace

// The environment, the theme, the long post and the search index are made once and shared by the
// whole run; the window is made anew for each row and dropped in cleanup(). Each test with a
// _data() function runs once per row, and the row's words (script, keys, how, story) choose the
// branch it takes. A row that changes something shared has to have it put back in cleanup().
class TstKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // openSharedWorld() is handed m_env and returns the theme provider, which stays a plain
        // pointer here. A null theme stops the run at this point, since every screen below is
        // built with it.
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        // Qt leaves accessibility off until some client asks for it. No screen reader runs beside
        // the tests, so it is switched on by hand.
        QAccessible::setActive(true);
        // Loaded once and kept as a value, so the tests that open a post need no query of their
        // own for it.
        m_longPost = *await(Methods::getSingleByID(longPostId()));
        // The search screen answers from its index once that is built, by a
        // plain search before: built now, every search here gets the same answer.
        await(SearchIndex::prepare());
    }
    // Runs after the cleanup() of the last row, so no window is left that still uses the
    // environment.
    void cleanupTestCase() { m_env.reset(); }
    void cleanup()
    {
        // The window goes first, so that setting the theme back below redraws no screen of the
        // finished row. cleanup() also runs after a row that failed, which keeps one failure from
        // leaking into the next row.
        m_app.reset();
        // The route is kept outside the window and survives its reset, so it is set to a fixed
        // value before the next row starts.
        xRoute::setRouteForTests(QStringLiteral("/single"), {});
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
    }

    void focusStays_data();
    void focusStays();
    void modalFocus_data();
    void modalFocus();
    void sheetColoursFollowTheme();
    void oncePerActivation_data();
    void oncePerActivation();
    void paintedListsRead();
    void failureLines_data();
    void failureLines();

private:
    // Null when the window or the pushed screen does not appear, which is why callers check the
    // result before using it.
    Navigator *open(const QString &route, const QVariant &arg = {});
    // The screen on top once it has settled.
    template <typename Page> Page *top() { return qobject_cast<Page *>(m_app->navigator()->currentWidget()); }
    Navigator *nav() const { return m_app->navigator(); }

    // Declared before m_app, so that it would be destroyed after the window if cleanup() had not
    // already dropped that.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    // Not owned. It is valid from initTestCase() until the environment is reset.
    ThemeProvider *m_theme = nullptr;
    Post m_longPost;
};

// Puts the root screen up and pushes the wanted route on top of it. A route other than "/"
// therefore starts at depth 2 and "/" at depth 1, which is what the depth numbers in the data
// tables count from.
Navigator *TstKeyboard::open(const QString &route, const QVariant &arg)
{
    m_app = shownRoot({1000, 800});
    if (!m_app)
        return nullptr;
    // activateWindow() only asks the window system, which may answer later. setActiveWindow()
    // makes the window active for Qt at once; without an active window, setFocus() would give no
    // widget the keyboard and QApplication::focusWidget() would stay null.
    m_app->activateWindow();
    QApplication::setActiveWindow(m_app.get());
    Navigator *navigator = m_app->navigator();
    if (route != QStringLiteral("/")) {
        xRoute::pushNamed(navigator->currentWidget(), route, arg);
        // Waits for the screen to be on the stack, not for its content. Callers wait for the
        // page's own sign that it has loaded.
        if (!waitUntil([navigator] { return navigator->depth() == 2; }))
            return nullptr;
    }
    return navigator;
}

// ---------------------------------------------------------------- focus across redraws and keys

void TstKeyboard::focusStays_data()
{
    // The first word of a script picks the branch in focusStays(), and that branch casts the top
    // screen to one page class, so route and script must belong together. An empty `focused`
    // leaves the focus unchecked.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("depth"); // screens on the stack afterwards
    QTest::addColumn<QString>("focused"); // the focused control's name ("=" the same as before)

    QTest::newRow("search: Enter keeps the focus in the box") << "/search"
                                                              << "search-enter" << 2 << "Enter a search term";
    QTest::newRow("search: Esc clears the box and stays") << "/search"
                                                          << "search-esc" << 2 << "Enter a search term";
    // The box is empty after the first Esc, so the second one closes the screen and only the root
    // is left, hence depth 1.
    QTest::newRow("search: a second Esc goes back") << "/search"
                                                    << "search-esc-esc" << 1 << "";
    QTest::newRow("search: a card keeps the focus across a redraw") << "/search"
                                                                    << "search-card-redraw" << 2 << "=";
    QTest::newRow("writers: a card keeps the focus across a redraw") << "/author"
                                                                     << "writer-card-redraw" << 2 << "=";
    QTest::newRow("writers: Esc clears the filter first") << "/author"
                                                          << "writer-esc" << 2 << "লেখক ছাঁকুন";
    QTest::newRow("lists: a kind keeps the focus when pressed") << "/lists"
                                                                << "lists-kind-space" << 2 << "=";
    // Controls made after a screen was built come after the box in Tab order,
    // not after the app bar.
    QTest::newRow("search: Tab from the box reaches the first card") << "/search"
                                                                     << "search-tab" << 2 << "=";
    QTest::newRow("writers: Tab from the filter reaches the first writer") << "/author"
                                                                           << "writer-tab" << 2 << "=";
    QTest::newRow("lists: Tab from the filter reaches the kinds after a redraw") << "/lists"
                                                                                 << "lists-kind-tab" << 2 << "=";
    // The part after the colon is the key to press. focusStays() cuts it off and turns it into a
    // key code, taking any word it does not know as Up.
    QTest::newRow("post: Page Down from the back button") << "/single"
                                                          << "post:PageDown" << 2 << "ফিরে যান";
    QTest::newRow("post: Down from the back button") << "/single"
                                                     << "post:Down" << 2 << "ফিরে যান";
    QTest::newRow("post: Page Up") << "/single"
                                   << "post:PageUp" << 2 << "ফিরে যান";
    QTest::newRow("post: Up") << "/single"
                              << "post:Up" << 2 << "ফিরে যান";
    QTest::newRow("post: Down in the find field stays there") << "/single"
                                                              << "post-find-down" << 2 << "=";
    QTest::newRow("post: Esc closes find, back in the post") << "/single"
                                                             << "post-find-esc" << 2 << "পোস্টের লেখা";
    // A post opens with the focus in its body, where Space scrolls (Back
    // would be pressed by it); so does the next one, opened by N.
    QTest::newRow("post: opens with the focus in the body") << "/single"
                                                            << "post-opens" << 2 << "পোস্টের লেখা";
    QTest::newRow("post: N opens the next with the focus in its body") << "/single"
                                                                       << "post-next" << 3 << "পোস্টের লেখা";
    QTest::newRow("home: back from search, on the button that opened it") << "/"
                                                                          << "home-search-back" << 1 << "=";
}

// Opens the route, plays the script on it, then makes one check for all scripts: the depth of the
// stack and the name of the focused control. Where the row says "=", the branch must fill
// `before`, either with the name focused before the action or with the name of the control that
// Tab should reach.
void TstKeyboard::focusStays()
{
    QFETCH(QString, route);
    QFETCH(QString, script);
    QFETCH(int, depth);
    QFETCH(QString, focused);

    QVariant arg;
    if (route == QStringLiteral("/single"))
        arg = QVariant::fromValue(ArgsPageSingle{m_longPost, {}});
    Navigator *navigator = open(route, arg);
    QVERIFY(navigator);
    QString before;

    if (script.startsWith(QStringLiteral("search"))) {
        auto *page = top<PageSearch>();
        QVERIFY(page);
        QLineEdit *box = page->input()->controller();
        // The screen may take the focus a little after it is pushed. Typing earlier would not show
        // that the box is ready without a click.
        QVERIFY(waitUntil([box] { return box->hasFocus(); })); // ready to type on arrival
        if (script == QStringLiteral("search-enter")) {
            QTest::keyClicks(box, kTermPages);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(waitUntil([page] { return !page->isLoading() && page->cards().size() == 9; }));
            QVERIFY(box->hasFocus());
            // The x has to land behind the term. Were the text selected after Enter, the box would
            // hold just "x"; were the focus elsewhere, the term would be unchanged.
            QTest::keyClicks(box, QStringLiteral("x")); // refining needs no click
            QCOMPARE(box->text(), kTermPages + QLatin1Char('x'));
        } else if (script.startsWith(QStringLiteral("search-esc"))) {
            QTest::keyClicks(box, QStringLiteral("abc"));
            press(m_app.get(), Qt::Key_Escape);
            // Checked right after the first Esc, so that text still in the box, or a screen
            // already closed, shows here and is not hidden by the second Esc.
            QCOMPARE(box->text(), QString());
            QCOMPARE(navigator->depth(), 2);
            if (script == QStringLiteral("search-esc-esc"))
                press(m_app.get(), Qt::Key_Escape);
        } else if (script == QStringLiteral("search-tab")) {
            QTest::keyClicks(box, kTermPages);
            QTest::keyClick(box, Qt::Key_Return);
            // The page buttons appear once the matches are counted, which can be after the cards.
            // Waiting for both means that Tab order is judged with every late control in place.
            QVERIFY(waitUntil([page] { return !page->isLoading() && page->cards().size() == 9 && !page->pageButtons().isEmpty(); }));
            // Here `before` is the target, not the old focus: the name of the first card, which
            // Tab from the box should reach.
            before = nameOf(page->cards().first()->findChild<xTapArea *>());
            tabOutOf(m_app.get(), page->input());
        } else {
            QTest::keyClicks(box, kTermPages);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(waitUntil([page] { return !page->isLoading() && page->cards().size() == 9; }));
            // The third card, so that a redraw which puts the focus back on the first one is
            // caught. The name is checked not to be empty, as otherwise a lost focus would compare
            // equal to it.
            QWidget *card = page->cards().at(2)->findChild<xTapArea *>();
            card->setFocus(Qt::TabFocusReason);
            before = focusedName();
            QVERIFY(!before.isEmpty());
            // cleanup() leaves the theme at LIGHT, so DARK is a real change and makes the screen
            // redraw.
            await(m_theme->changeTheme(QStringLiteral("DARK")));
        }
    } else if (script.startsWith(QStringLiteral("writer"))) {
        auto *page = top<PageAuthorList>();
        QVERIFY(page);
        // More than three cards are needed because the redraw script focuses the one at index 3.
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->cards().size() > 3; }));
        if (script == QStringLiteral("writer-tab")) {
            before = nameOf(page->cards().first()->tile());
            page->input()->controller()->setFocus(Qt::TabFocusReason);
            tabOutOf(m_app.get(), page->input());
        } else if (script == QStringLiteral("writer-esc")) {
            // The filter has text when Esc is pressed, so Esc empties it. The depth of 2 checked
            // at the end shows that the screen was not closed as well.
            typeInto(page->input()->controller(), QStringLiteral("karim"));
            press(m_app.get(), Qt::Key_Escape);
            QCOMPARE(page->input()->text(), QString());
        } else {
            page->cards().at(3)->tile()->setFocus(Qt::TabFocusReason);
            before = focusedName();
            await(m_theme->changeTheme(QStringLiteral("DARK")));
            // The list may load again after the change of theme. The focus is judged only when
            // that is over.
            QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        }
    } else if (script.startsWith(QStringLiteral("lists-kind"))) {
        auto *page = top<PageLists>();
        QVERIFY(page);
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        page->kindButton(QStringLiteral("poem"))->setFocus(Qt::TabFocusReason);
        before = focusedName();
        press(m_app.get(), Qt::Key_Space);
        // Both conditions are needed: isLoading() may be false before the key has had its effect,
        // and only the kind shows that the new titles are in.
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->currentKind() == QStringLiteral("poem"); }));
        if (script == QStringLiteral("lists-kind-tab")) {
            // By now the titles have been redrawn for the new kind. The first kind button is still
            // what Tab from the filter should reach, so its name replaces the one noted above.
            before = nameOf(page->kindButtons().first());
            page->filterBox()->controller()->setFocus(Qt::TabFocusReason);
            tabOutOf(m_app.get(), page->filterBox());
        }
    } else if (script == QStringLiteral("home-search-back")) {
        QList<xTapArea *> buttons = navigator->currentWidget()->findChildren<xTapArea *>();
        // The button is found by its tooltip, so this text must match the one the home screen
        // gives it.
        const auto search = std::find_if(buttons.cbegin(), buttons.cend(),
                                         [](const xTapArea *b) { return b->toolTip() == QStringLiteral("খুঁজুন"); });
        QVERIFY(search != buttons.cend());
        (*search)->setFocus(Qt::TabFocusReason);
        before = focusedName();
        press(m_app.get(), Qt::Key_Return);
        QVERIFY(waitUntil([navigator] { return navigator->depth() == 2; }));
        // Esc must go to the search box, not to a screen still being set up. The box is empty, so
        // a single Esc goes back, unlike in the search-esc-esc script, which has typed text to
        // clear first.
        QVERIFY(waitUntil([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }));
        press(m_app.get(), Qt::Key_Escape);
    } else if (script.startsWith(QStringLiteral("post"))) {
        auto *page = top<PageSingle>();
        QVERIFY(page);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // The place must be restored first, as restoring it later would move the bar under the
        // test. A range over 3000 leaves room on both sides of 1500, where the bar is put next, so
        // keys up and keys down can each show a movement.
        QVERIFY(waitUntil([bar, page] { return bar->maximum() > 3000 && page->isPlaceRestored(); }));
        bar->setValue(1500);
        if (script == QStringLiteral("post-opens") || script == QStringLiteral("post-next")) {
            // The screen and the bar that the Space check below uses. After N they are switched to
            // the new post, since the first one is still on the stack underneath.
            PageSingle *reading = page;
            if (script == QStringLiteral("post-next")) {
                QVERIFY(waitUntil([page] { return page->findChild<QWidget *>(QStringLiteral("nextPost")); }));
                press(m_app.get(), Qt::Key_N);
                QVERIFY(waitUntil([navigator] { return navigator->depth() == 3; }));
                reading = top<PageSingle>();
                // The next post has the same page class, so the pointers are compared to make sure
                // this is a second screen and not the one already open.
                QVERIFY(reading && reading != page);
                QScrollBar *nextBar = reading->scrollArea()->verticalScrollBar();
                // The next post can be short, so any range at all is enough here, unlike the 3000
                // asked of the long post.
                QVERIFY(waitUntil([nextBar, reading] { return nextBar->maximum() > 0 && reading->isPlaceRestored(); }));
                QCOMPARE(QApplication::focusWidget(), reading->scrollArea());
                bar = nextBar;
            } else {
                QCOMPARE(QApplication::focusWidget(), page->scrollArea());
            }
            // Space scrolls the post, and presses nothing.
            const int from = bar->value();
            press(m_app.get(), Qt::Key_Space);
            QVERIFY2(bar->value() > from, qPrintable(QString::number(bar->value())));
            QCOMPARE(QApplication::focusWidget(), reading->scrollArea());
        } else if (script == QStringLiteral("post-find-esc")) {
            // The focus starts on the back button so that the two outcomes differ: Esc has to
            // leave it in the post's text, not return it to where it was before Ctrl+F.
            page->findChild<QWidget *>(QStringLiteral("back"))->setFocus(Qt::TabFocusReason);
            press(m_app.get(), Qt::Key_F, Qt::ControlModifier);
            QVERIFY(waitUntil([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }));
            press(m_app.get(), Qt::Key_Escape);
        } else if (script == QStringLiteral("post-find-down")) {
            press(m_app.get(), Qt::Key_F, Qt::ControlModifier);
            QVERIFY(waitUntil([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }));
            before = focusedName();
            press(m_app.get(), Qt::Key_Down);
            // The bar was put at 1500 above. Even one line of scrolling would show that Down had
            // passed through the find field to the post.
            QCOMPARE(bar->value(), 1500);
        } else {
            QWidget *back = page->findChild<QWidget *>(QStringLiteral("back"));
            QVERIFY(back && back->isVisible());
            back->setFocus(Qt::TabFocusReason);
            const QString key = script.section(QLatin1Char(':'), 1);
            const int code = key == QStringLiteral("PageDown") ? Qt::Key_PageDown
                : key == QStringLiteral("PageUp")              ? Qt::Key_PageUp
                : key == QStringLiteral("Down")                ? Qt::Key_Down
                                                               : Qt::Key_Up;
            press(m_app.get(), code);
            // Positive when the post moved down, negative when it moved up.
            const int moved = bar->value() - 1500;
            const bool down = code == Qt::Key_PageDown || code == Qt::Key_Down;
            // Tells page keys from line keys by distance. With a view 700 pixels high, a move of
            // more than 350 counts as a page: Page Down at 1500 has to end beyond 1850, while Down
            // has to end between 1501 and 1850.
            const bool byPage = code == Qt::Key_PageDown || code == Qt::Key_PageUp;
            QVERIFY2(down ? moved > 0 : moved < 0, qPrintable(QString::number(moved)));
            // A page is most of the view; a line is far less.
            QCOMPARE(qAbs(moved) > page->scrollArea()->viewport()->height() / 2, byPage);
        }
    }

    QVERIFY(waitUntil([navigator, depth] { return navigator->depth() == depth; }));
    // The right depth can be passed through on the way to a wrong one. The short wait lets a
    // further push or pop happen before the depth is compared again.
    QTest::qWait(20);
    QCOMPARE(navigator->depth(), depth);
    if (focused == QStringLiteral("="))
        QCOMPARE(focusedName(), before);
    else if (!focused.isEmpty())
        QCOMPARE(focusedName(), focused);
}

// ---------------------------------------------------------------- dialogs and sheets

void TstKeyboard::modalFocus_data()
{
    // `keys` is a list of steps parted by spaces and played in order, so "esc tabs" first presses
    // Esc and then walks round with Tab. An empty `focused` leaves the focus unchecked.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("keys"); // what is pressed once it is open
    QTest::addColumn<int>("layers"); // layers left open afterwards
    QTest::addColumn<QString>("focused"); // "inside", "opener" or a name

    QTest::newRow("jump dialog: Tab goes round inside") << "jump"
                                                        << "tabs" << 1 << "inside";
    // The drawer is not a ModalLayer, so zero layers are expected even while it is open and holds
    // the keyboard.
    QTest::newRow("drawer: Tab goes round its entries") << "drawer"
                                                        << "tabs" << 0 << "inside";
    QTest::newRow("drawer: Esc closes it, back on Menu") << "drawer"
                                                         << "esc" << 0 << "opener";
    QTest::newRow("jump dialog: Backspace in its field edits") << "jump"
                                                               << "backspace-field" << 1 << "inside";
    QTest::newRow("jump dialog: Backspace outside a field closes it") << "jump"
                                                                      << "backspace-tile" << 0 << "opener";
    QTest::newRow("add-to-folder panel: Tab goes round inside") << "panel"
                                                                << "tabs" << 1 << "inside";
    QTest::newRow("add-to-folder panel: Esc lowers it, the post stays") << "panel"
                                                                        << "esc" << 0 << "opener";
    QTest::newRow("sheet over a panel: Esc closes the sheet only") << "stacked"
                                                                   << "esc" << 1 << "inside";
    QTest::newRow("sheet over a panel: two Esc close both") << "stacked"
                                                            << "esc esc" << 0 << "";
    QTest::newRow("options dialog: Esc gives the focus back to its row") << "options"
                                                                         << "esc" << 0 << "opener";
    QTest::newRow("options dialog: Alt+Left closes it, not the screen") << "options"
                                                                        << "alt-left" << 0 << "opener";
    QTest::newRow("options dialog: the mouse back button closes it") << "options"
                                                                     << "mouse-back" << 0 << "opener";
    QTest::newRow("shortcut sheet: a control behind cannot take the focus") << "shortcuts"
                                                                            << "steal" << 1 << "inside";
    QTest::newRow("shortcut sheet: window shortcuts wait") << "shortcuts"
                                                           << "ctrl-k" << 1 << "inside";
    QTest::newRow("a sheet that cannot be dismissed keeps Esc and Tab") << "fixed"
                                                                        << "esc tabs" << 1 << "inside";
}

// Opens the layer from a known control, notes which widget should hold the keyboard, plays the
// steps, then checks the open layers, the depth of the stack and the focus. The depth has to stay
// as it was throughout: a key meant for the layer must not open or close a screen.
void TstKeyboard::modalFocus()
{
    QFETCH(QString, opener);
    QFETCH(QString, keys);
    QFETCH(int, layers);
    QFETCH(QString, focused);

    const bool onPost = opener == QStringLiteral("panel") || opener == QStringLiteral("stacked");
    const QString route = onPost ? QStringLiteral("/single")
        : opener == QStringLiteral("options") || opener == QStringLiteral("shortcuts") || opener == QStringLiteral("fixed")
        ? QStringLiteral("/settings")
        : QStringLiteral("/");
    Navigator *navigator = open(route, onPost ? QVariant::fromValue(ArgsPageSingle{m_longPost, {}}) : QVariant());
    QVERIFY(navigator);
    // Taken once the screen is up and before any layer opens, to compare with at the end.
    const int depth = navigator->depth();
    QWidget *screen = navigator->currentWidget();
    QWidget *window = m_app.get();

    // Open it the way a reader would, remembering the control it came from.
    QPointer<QWidget> from;
    if (opener == QStringLiteral("drawer")) {
        from = screen->findChild<QWidget *>(QStringLiteral("menu"));
        QVERIFY(from);
        from->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Return);
    } else if (opener == QStringLiteral("jump")) {
        from = screen->findChild<QWidget *>(QStringLiteral("jumpButton"));
        QVERIFY(from);
        from->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Return);
    } else if (onPost) {
        auto *page = qobject_cast<PageSingle *>(screen);
        QVERIFY(waitUntil([page] { return page->isPlaceRestored(); }));
        from = page->findChild<QWidget *>(QStringLiteral("back"));
        // A post opens with the focus in its body. Moving it to the back button gives the panel a
        // definite opener to return to.
        from->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(waitUntil([this] { return m_app->findChild<AddBookmarkPanel *>(); }));
        // Its folders (or the offer of demo folders) in place: something to Tab to.
        QVERIFY(waitUntil([this] {
            ModalLayer *layer = ModalLayer::topmost(m_app.get());
            return layer && !layer->tabStops().isEmpty();
        }));
        if (opener == QStringLiteral("stacked")) {
            // The panel is already open here, so this sheet becomes the second layer. That gives
            // the row its numbers: one Esc leaves 1 layer and two leave 0.
            auto *box = new DialogBox(m_theme);
            auto *row = new QHBoxLayout(box);
            for (const QString &name : {QStringLiteral("one"), QStringLiteral("two")}) {
                auto *button = new xInk(m_theme, m_theme->getText(name, QStringLiteral("p")), [] {});
                button->setAccessibleName(name);
                row->addWidget(button);
            }
            QVERIFY(ModalSheet::open(window, box));
        }
    } else if (opener == QStringLiteral("options")) {
        auto *page = qobject_cast<PageSettings *>(screen);
        QVERIFY(waitUntil([page] { return page->isLoaded(); }));
        // The options dialog is opened from the first settings row, which must have the focus
        // again after each way of closing the dialog.
        from = page->rows().first()->tile();
        from->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Space);
    } else if (opener == QStringLiteral("shortcuts")) {
        // `from` stays null for this opener and for the fixed sheet, so their rows can ask for
        // "inside" but not for "opener".
        screen->setFocus();
        press(window, Qt::Key_F1);
    } else {
        auto *box = new DialogBox(m_theme);
        auto *row = new QHBoxLayout(box);
        row->addWidget(new xInk(m_theme, m_theme->getText(QStringLiteral("wait"), QStringLiteral("p")), [] {}));
        ModalSheet *sheet = ModalSheet::open(window, box);
        QVERIFY(sheet);
        // After this Esc must leave the sheet open. It has one control, so Tab has to come back to
        // that same control each time.
        sheet->setDismissible(false);
    }
    // Guarded pointers, because a step may close the layer and have it deleted while the test goes
    // on. `topmost` stays null for the drawer, so the steps that use it belong to rows with a real
    // layer.
    QPointer<ModalLayer> topmost;
    QPointer<QWidget> scope; // what holds the keyboard
    if (opener == QStringLiteral("drawer")) {
        // The drawer's parent, not the drawer itself, is taken as the scope for the Tab checks.
        scope = screen->findChild<QWidget *>(QStringLiteral("appDrawer"))->parentWidget();
        QVERIFY(waitUntil([scope] { return scope->isVisible(); }));
    } else {
        QVERIFY(waitUntil([window] { return ModalLayer::topmost(window); }));
        topmost = ModalLayer::topmost(window);
        scope = topmost.data();
    }
    const QString fromName = nameOf(from);

    for (const QString &step : keys.split(QLatin1Char(' '))) {
        if (step == QStringLiteral("tabs")) {
            // Round and round, forwards and back: never behind the layer.
            const qsizetype stops = xFocus::tabStops(scope).size();
            QVERIFY(stops > 0);
            QSet<QWidget *> reached;
            // More than two full rounds: with 3 stops it presses Tab 8 times. The set must then
            // hold exactly 3 widgets, so a stop that is skipped fails the test just as a step
            // outside the layer does.
            for (int i = 0; i < 2 * stops + 2; ++i) {
                press(window, Qt::Key_Tab);
                QVERIFY2(scope->isAncestorOf(QApplication::focusWidget()), qPrintable(focusedName()));
                reached << QApplication::focusWidget();
            }
            QCOMPARE(reached.size(), stops);
            // One press more than there are stops, so wherever the walk begins, the way back
            // passes from the first stop round to the last. Qt reports Shift+Tab as Key_Backtab
            // with Shift held.
            for (int i = 0; i < stops + 1; ++i) {
                press(window, Qt::Key_Backtab, Qt::ShiftModifier);
                QVERIFY2(scope->isAncestorOf(QApplication::focusWidget()), qPrintable(focusedName()));
            }
        } else if (step == QStringLiteral("esc")) {
            press(window, Qt::Key_Escape);
        } else if (step == QStringLiteral("alt-left")) {
            press(window, Qt::Key_Left, Qt::AltModifier);
        } else if (step == QStringLiteral("mouse-back")) {
            // childAt() gives null where the layer has no child, and the press then goes to the
            // layer itself. The press alone must close the dialog, as no release is sent.
            QWidget *under = topmost->childAt(5, 5) ? topmost->childAt(5, 5) : topmost.data();
            QTest::mousePress(under, Qt::BackButton, {}, QPoint(5, 5));
        } else if (step == QStringLiteral("backspace-field")) {
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(field);
            // "12" less one character is "1", which shows that the field took Backspace. The row's
            // one remaining layer shows that the dialog did not take it as well.
            QTest::keyClicks(field, QStringLiteral("12"));
            press(window, Qt::Key_Backspace);
            QCOMPARE(field->text(), QStringLiteral("1"));
        } else if (step == QStringLiteral("backspace-tile")) {
            // Moves the focus off the field and onto the button, where there is no text for
            // Backspace to edit and it closes the dialog instead.
            topmost->findChild<QWidget *>(QStringLiteral("jumpGo"))->findChild<xTapArea *>()->setFocus(Qt::TabFocusReason);
            press(window, Qt::Key_Backspace);
        } else if (step == QStringLiteral("steal")) {
            // A screen behind focusing one of its controls (a redraw, say).
            screen->findChild<xTapArea *>()->setFocus(Qt::OtherFocusReason);
        } else if (step == QStringLiteral("ctrl-k")) {
            // Were the shortcut to reach the window, a screen or a layer would change, which the
            // comparisons of depth and open layers below would show.
            press(window, Qt::Key_K, Qt::ControlModifier);
        }
    }

    QVERIFY(waitUntil([window, layers] { return ModalLayer::openLayers(window).size() == layers; }));
    // A panel lowers itself over a stretch of time, so the layers are counted again after that.
    // The count must hold, not just be met for a moment.
    QTest::qWait(BottomPanel::kRiseMs + 20); // a panel on its way down
    QCOMPARE(ModalLayer::openLayers(window).size(), layers);
    QCOMPARE(navigator->depth(), depth);
    QWidget *focus = QApplication::focusWidget();
    // The drawer is checked against `scope`, since ModalLayer::topmost() does not know it.
    if (focused == QStringLiteral("inside") && opener == QStringLiteral("drawer")) {
        QVERIFY2(scope->isAncestorOf(focus), qPrintable(focusedName()));
    } else if (focused == QStringLiteral("inside")) {
        // Asked for anew, because Esc may have closed the layer that was on top and the one
        // beneath now has to hold the focus.
        ModalLayer *now = ModalLayer::topmost(window);
        QVERIFY(now);
        // The layer itself may have the focus, and isAncestorOf() does not count a widget as its
        // own ancestor.
        QVERIFY2(now == focus || now->isAncestorOf(focus), qPrintable(focusedName()));
    } else if (focused == QStringLiteral("opener")) {
        QVERIFY(from);
        // The same widget has to have the focus, and its name must be as it was before the layer
        // opened.
        QCOMPARE(focus, from.data());
        QCOMPARE(focusedName(), fromName);
    }
    // No key closes this sheet, so the test closes it itself. The pointer is null if the sheet is
    // already gone.
    if (topmost && opener == QStringLiteral("fixed"))
        topmost->close();
}

// Colours taken from the palette when an open dialog was made follow a change
// of theme (the automatic theme turns at 17:00, whatever is open).
void TstKeyboard::sheetColoursFollowTheme()
{
    // Opens an options dialog and a confirm dialog while the theme is light, changes the theme
    // under them, and compares the same labels with the palette before and after.
    Navigator *navigator = open(QStringLiteral("/settings"));
    QVERIFY(navigator);
    auto *page = top<PageSettings>();
    QVERIFY(waitUntil([page] { return page->isLoaded(); }));
    QWidget *dialog = page->_showOptions(page, QStringLiteral("theme"));
    QVERIFY(dialog);
    auto *confirm = new DialogConfirm(m_theme, m_theme->getText(QStringLiteral("?"), QStringLiteral("p")), nullptr, {}, m_app.get());
    // Reads the colour the label will be painted with, taking the first label inside the widget.
    // It needs a widget that has one.
    const auto labelColour = [](QWidget *w) { return w->findChild<QLabel *>()->palette().color(QPalette::WindowText); };
    auto *chosen = dialog->findChild<xInk *>(QStringLiteral("option:LIGHT"));
    auto *other = dialog->findChild<xInk *>(QStringLiteral("option:DARK"));
    QVERIFY(chosen && other);
    // LIGHT is the theme in force here, so its option is the chosen one and is drawn on the accent
    // colour. These checks fix the starting point; without them, later matches would not show that
    // anything had followed the change.
    QCOMPARE(labelColour(chosen), m_theme->palette().textOnAccent);
    QCOMPARE(labelColour(confirm->yesButton()), m_theme->palette().link);

    // Neither of the two options looked at is DARK BLUE. LIGHT therefore goes on being drawn as
    // the chosen option of the open dialog, and DARK as a plain one, each in the new colours.
    await(m_theme->changeTheme(QStringLiteral("DARK BLUE")));
    const ColorPalette &dark = m_theme->palette();
    // Makes sure the palette really changed. If the two themes shared this colour, a label that
    // never updated could pass.
    QVERIFY(dark.text != PaletteLight().text);
    QCOMPARE(labelColour(chosen), dark.textOnAccent);
    QCOMPARE(labelColour(other), dark.text);
    QCOMPARE(labelColour(confirm->yesButton()), dark.link);
    // The chosen one's face is the new accent.
    const QImage face = chosen->grab().toImage();
    // Sampled halfway across and 8 pixels down. rgb() leaves transparency out of the comparison.
    QCOMPARE(face.pixelColor(face.width() / 2, 8).rgb(), dark.accent.rgb());
    delete confirm;
}

// ---------------------------------------------------------------- one screen per activation

void TstKeyboard::oncePerActivation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("lists: a click where one click also activates") << "lists-single-click";
    QTest::newRow("lists: a double click while the database is busy") << "lists-double-click";
    QTest::newRow("lists: Enter twice while the database is busy") << "lists-enter-twice";
    QTest::newRow("writers: a double click on a card") << "writer-double-click";
    QTest::newRow("post: Next twice while the database is busy") << "post-next-twice";
    QTest::newRow("jump dialog: Enter twice while the database is busy") << "jump-enter-twice";
}

// Each row activates one thing in two ways, or twice in quick succession, and exactly one screen
// may come of it. Rows that speak of a busy database hold its worker first, so the second
// activation arrives while the first still waits for its post.
void TstKeyboard::oncePerActivation()
{
    QFETCH(QString, how);
    const QString route = how.startsWith(QStringLiteral("lists")) ? QStringLiteral("/lists")
        : how.startsWith(QStringLiteral("writer"))                ? QStringLiteral("/author")
        : how.startsWith(QStringLiteral("post"))                  ? QStringLiteral("/single")
                                                                  : QStringLiteral("/");
    Navigator *navigator = open(route, route == QStringLiteral("/single") ? QVariant::fromValue(ArgsPageSingle{m_longPost, {}}) : QVariant());
    QVERIFY(navigator);
    const int depth = navigator->depth();
    QWidget *window = m_app.get();
    // Filled only in the rows that need a slow answer. For the others it stays empty and there is
    // nothing to release.
    std::optional<BusyDatabase> busy;

    if (how.startsWith(QStringLiteral("lists"))) {
        auto *page = top<PageLists>();
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        ContentGridView *grid = page->grid();
        const QModelIndex index = page->model()->index(3, 0);
        // Gives the grid time to lay out its rows, since the click goes to the place visualRect()
        // reports for the fourth title.
        QTest::qWait(20);
        const QPoint at = grid->visualRect(index).center();
        if (how == QStringLiteral("lists-single-click")) {
            SingleClickStyle *style = new SingleClickStyle;
            grid->setStyle(style);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            // A widget does not own the style set on it, so the style is taken off before it is
            // deleted; otherwise the grid would be left with a dangling pointer.
            grid->setStyle(nullptr);
            delete style;
        } else {
            busy = BusyDatabase::start();
            if (how == QStringLiteral("lists-double-click")) {
                // A double click reaches a view as a click and then the double click. Both are
                // aimed at the same title.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            } else {
                grid->setFocus(Qt::TabFocusReason);
                // Return activates the current title, so one is made current first, the same one
                // the mouse rows click on.
                grid->setCurrentIndex(index);
                press(window, Qt::Key_Return);
                press(window, Qt::Key_Return);
            }
        }
    } else if (how == QStringLiteral("writer-double-click")) {
        auto *page = top<PageAuthorList>();
        QVERIFY(waitUntil([page] { return !page->isLoading() && !page->cards().isEmpty(); }));
        QWidget *card = page->cards().first()->tile();
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QTest::mouseDClick(card, Qt::LeftButton, {}, card->rect().center());
    } else if (how == QStringLiteral("post-next-twice")) {
        auto *page = top<PageSingle>();
        QVERIFY(waitUntil([page] { return page->findChild<QWidget *>(QStringLiteral("nextPost")); }));
        busy = BusyDatabase::start();
        // Both calls have to report success, though the second may not lead to another screen.
        QVERIFY(page->openNeighbour(true));
        QVERIFY(page->openNeighbour(true));
    } else {
        QWidget *dialog = xUI::openJumpModal(navigator->currentWidget(), m_theme);
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>();
        QVERIFY(field && field->hasFocus());
        // The dialog opens with its field focused, so the id can be typed straight away. It is the
        // id of a post known to exist, so the lookup will lead to a screen.
        QTest::keyClicks(field, QString::number(m_longPost.ID));
        busy = BusyDatabase::start();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Return);
    }
    if (busy)
        busy->release();
    // Waits for more than the old depth, not for exactly one more, so that two screens pushed
    // together end the wait and then fail the comparison below with a clear number.
    QVERIFY(waitUntil([navigator, depth] { return navigator->depth() > depth; }));
    QTest::qWait(100); // a second screen would be pushed by now
    QCOMPARE(navigator->depth(), depth + 1);
    // Also covers the jump dialog, which must be gone once the post is open.
    QVERIFY(ModalSheet::openSheets(window).isEmpty());
}

// ---------------------------------------------------------------- painted lists

// The table of contents and a folder's posts are painted lists: a screen
// reader still meets every row as a list item with its whole text, knows which
// one the keyboard is on, and can open it. Rows are made when asked for.
void TstKeyboard::paintedListsRead()
{
    // Walks three lists through the accessibility interface alone: the grid of titles on its
    // screen, a bare grid with very many titles, and a folder's posts.
    Navigator *navigator = open(QStringLiteral("/lists"));
    QVERIFY(navigator);
    auto *page = top<PageLists>();
    QVERIFY(waitUntil([page] { return !page->isLoading(); }));
    ContentGridView *grid = page->grid();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("শিরোনামগুলো"));
    const Content &content = *page->content();
    QCOMPARE(list->childCount(), int(content.dataArr.size()));
    // The first row, one near the top and the last, so that rows in view and a row that may be far
    // below it are both read.
    for (const int row : {0, 5, int(content.dataArr.size()) - 1}) {
        QAccessibleInterface *item = list->child(row);
        QVERIFY(item && item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        const ContentData &entry = content.dataArr.at(row);
        // Titles are numbered from the count down: of 10 titles, row 0 reads as 10 and row 9 as 1.
        // The number is in Bengali digits, the id after it in plain ones.
        QCOMPARE(item->text(QAccessible::Name),
                 t_num(content.contentCount - row) + QStringLiteral(". ") + entry.title + QStringLiteral(", ") + entry.authorName +
                     QStringLiteral(", (#") + QString::number(entry.ID) + QLatin1Char(')'));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(list->child(row), item); // made once
        // A row scrolled out of view may lie outside the list's rectangle, but it then has to say
        // that it is off screen.
        QVERIFY(list->rect().contains(item->rect().center()) || item->state().offscreen);
    }
    // The keyboard two titles down: that one is the selected, focused one.
    grid->setFocus(Qt::TabFocusReason);
    QVERIFY(waitUntil([grid] { return grid->hasFocus(); }));
    press(m_app.get(), Qt::Key_Down);
    press(m_app.get(), Qt::Key_Down);
    const int on = grid->currentIndex().row();
    // Only the first title is ruled out, so the check does not depend on how many titles one press
    // of Down passes in a grid. What follows uses the row actually reached.
    QVERIFY(on > 0);
    QVERIFY(list->child(on)->state().focused);
    QVERIFY(list->child(on)->state().selected);
    QVERIFY(!list->child(0)->state().focused);
    QVERIFY(!list->child(0)->state().selected);
    QCOMPARE(list->focusChild(), list->child(on));
    // rect() and childAt() both work in screen coordinates, so the centre of a row has to lead
    // back to that row.
    const QPoint centre = list->child(on)->rect().center();
    QCOMPARE(list->childAt(centre.x(), centre.y()), list->child(on));
    // A new kind: the old rows are gone, the new ones read the new titles.
    QAccessibleInterface *oldItem = list->child(0);
    page->_load(QStringLiteral("poem"), QString());
    QVERIFY(waitUntil([page] { return !page->isLoading() && page->currentKind() == QStringLiteral("poem"); }));
    // Either outcome is right: the old row says it is no longer valid, or it now stands for the
    // new first title. Reading out the old title is what must not happen.
    QVERIFY(!oldItem->isValid() || oldItem->text(QAccessible::Name).contains(page->content()->dataArr.first().title));
    QCOMPARE(list->childCount(), int(page->content()->dataArr.size()));
    // Its press action opens the post.
    const qint64 wanted = page->content()->dataArr.at(4).ID;
    QAccessibleActionInterface *action = list->child(4)->actionInterface();
    QVERIFY(action && action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    // Root, list and post make three screens.
    QVERIFY(waitUntil([navigator] { return navigator->depth() == 3; }));
    QCOMPARE(top<PageSingle>()->post().ID, wanted);

    // Twenty thousand titles cost nothing until asked: the count lays none out.
    Content many;
    // Ids run from 1, so row 20799 has id 20800 and, counting down, number 20800 - 20799 = 1. That
    // is the text expected of the last row below.
    many.contentCount = 20800;
    for (int i = 0; i < many.contentCount; ++i)
        many.dataArr << ContentData{QStringLiteral("শিরোনাম ") + QString::number(i), i + 1, QStringLiteral("লেখক")};
    ContentListModel model;
    ContentGridView big(m_theme);
    big.resize(600, 400);
    big.setModel(&model);
    model.setContent(many);
    QAccessibleInterface *bigList = QAccessible::queryAccessibleInterface(&big);
    QCOMPARE(bigList->childCount(), 20800);
    // The rows have been counted by now, and the layout must still be unfinished: the count has to
    // come from the model, not from laying out each title.
    QVERIFY(!big.isComplete());
    QCOMPARE(bigList->child(20799)->text(QAccessible::Name), QStringLiteral("১. শিরোনাম 20799, লেখক, (#20800)"));

    // A folder's posts: numbered from the count down, title and writer; the
    // press action opens, the menu action asks to remove.
    QList<FolderItem> items;
    // Ids 100, 101 and 102 differ from the row numbers, so a callback that passed a row instead of
    // a post would be noticed.
    for (int i = 0; i < 3; ++i) {
        FolderItem item;
        item.postId = 100 + i;
        item.postTitle = QStringLiteral("লেখা ") + QString::number(i);
        item.authorName = QStringLiteral("লেখক ") + QString::number(i);
        items << item;
    }
    QList<qint64> tapped;
    QList<qint64> asked;
    FolderItemsView folder(
        m_theme, items, [&tapped](const FolderItem &it) { tapped << it.postId; }, [&asked](const FolderItem &it) { asked << it.postId; });
    // As tall as it asks to be, so that all three rows have their full place when their rectangles
    // are compared.
    folder.resize(400, folder.sizeHint().height());
    QAccessibleInterface *posts = QAccessible::queryAccessibleInterface(&folder);
    QCOMPARE(posts->role(), QAccessible::List);
    QCOMPARE(posts->childCount(), 3);
    QCOMPARE(posts->child(0)->text(QAccessible::Name), QStringLiteral("৩. লেখা 0, লেখক 0"));
    QCOMPARE(posts->child(2)->text(QAccessible::Name), QStringLiteral("১. লেখা 2, লেখক 2"));
    QCOMPARE(posts->child(1)->rect().size(), folder.rowRect(1).size());
    // Row 1 is pressed and row 2 asked for its menu. The two lists must then hold 101 and 102
    // alone, which shows that neither action sets off the other's callback. The menu action also
    // has to select its row.
    posts->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    posts->child(2)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCOMPARE(tapped, QList<qint64>{101});
    QCOMPARE(asked, QList<qint64>{102});
    QVERIFY(posts->child(2)->state().selected);
}

// ---------------------------------------------------------------- failure lines

void TstKeyboard::failureLines_data()
{
    // `story` is what goes wrong or is typed, and `line` the text the screen must then show. The
    // stale story expects no text at all.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("line");

    const QString search = QStringLiteral("খোঁজা গেল না।");
    QTest::newRow("search fails after results: they stay") << "search"
                                                           << "after-results" << search;
    QTest::newRow("search fails at first: the line alone") << "search"
                                                           << "first" << search;
    QTest::newRow("the count fails: its cards stay") << "search"
                                                     << "count" << QStringLiteral("মিলগুলো গোনা গেল না।");
    QTest::newRow("a late failure of an older search is never shown") << "search"
                                                                      << "stale" << QString();
    QTest::newRow("lists: a failed kind keeps the titles") << "lists"
                                                           << "kind" << QStringLiteral("শিরোনামগুলো আনা গেল না।");
    QTest::newRow("lists: a filter that matches nothing says so") << "lists"
                                                                  << "no-match" << QStringLiteral("'zzqq' - কোন শিরোনাম মেলেনি");
    QTest::newRow("writers: a failed filter keeps the writers") << "writers"
                                                                << "filter" << QStringLiteral("লেখকদের আনা গেল না।");
    QTest::newRow("writers: a failed first load asks once and says so") << "writers"
                                                                        << "first" << QStringLiteral("লেখকদের আনা গেল না।");
    QTest::newRow("writers: a filter that matches nobody says so over all")
        << "writers"
        << "no-match" << QStringLiteral("'zzqq' - কোন লেখক মেলেনি, সব লেখক:");
}

// Builds each screen itself and gives it queries that can be made to fail, in place of those it
// would use when opened by its route. The same screen can then fail, be asked again and succeed,
// with what it shows compared at each step.
void TstKeyboard::failureLines()
{
    QFETCH(QString, screen);
    QFETCH(QString, story);
    QFETCH(QString, line);

    m_app = shownRoot({1000, 800});
    QVERIFY(m_app);
    Navigator *navigator = m_app->navigator();
    // Fails while `failing` is set (and for the terms it names, when it names any).
    auto failing = std::make_shared<QStringList>();
    // Used by the stale story, the one that holds an answer back. The other failures make their
    // own Hold, already released, so they fail without waiting.
    auto hold = std::make_shared<Hold>();
    // Whole entries are compared, so "*" makes everything fail while "*all", used by the writers,
    // stands only for their list without a filter.
    const auto fails = [failing](const QString &what) { return failing->contains(QStringLiteral("*")) || failing->contains(what); };
    // Sends Space straight to the button of the failure line, so it works wherever the focus is.
    // It needs a failure line on screen, and the failure has to be lifted beforehand if the retry
    // is to succeed.
    const auto retry = [this]() {
        auto *button = m_app->findChild<FailureLine *>()->retryButton();
        QTest::keyClick(button, Qt::Key_Space);
    };

    if (screen == QStringLiteral("search")) {
        // The lambda hands on a task made elsewhere and has no co_await, so it is not a coroutine
        // itself: its captures are read before it returns and not later, while the answer is
        // pending.
        PageSearch::PageQuery pages = [fails, hold, story](QString term, int page) -> QCoro::Task<SearchPage> {
            if (story == QStringLiteral("stale") && term == QStringLiteral("নদী"))
                return heldFailure<SearchPage>(hold);
            if (fails(term))
                return heldFailure<SearchPage>(std::make_shared<Hold>(Hold{true, false}));
            return Methods::searchPage(term, page);
        };
        PageSearch::CountQuery counts = [fails](QString term) -> QCoro::Task<int> {
            if (fails(QStringLiteral("count")))
                return heldFailure<int>(std::make_shared<Hold>(Hold{true, false}));
            return Methods::searchCount(term);
        };
        auto *page = new PageSearch(m_theme, pages, counts);
        navigator->setRoot(page, QStringLiteral("/"));
        const auto settled = [page] { return !page->isLoading(); };
        if (story == QStringLiteral("after-results")) {
            await(page->_search(kTerm23, 1));
            // Kept to compare with after the failure, when the heading, the nine cards and the
            // search data must all still be those of the first term.
            const QList<CardArchive *> shown = page->cards();
            const QString heading = page->headingText();
            QCOMPARE(shown.size(), 9);
            *failing = {QStringLiteral("নদী")};
            await(page->_search(QStringLiteral("নদী"), 1));
            QCOMPARE(page->failureText(), line);
            QCOMPARE(page->cards().size(), 9);
            QCOMPARE(page->headingText(), heading);
            QCOMPARE(page->searchData().searchTxt, kTerm23);
            failing->clear();
            retry();
            // The retry has to repeat the search that failed, not the one whose results are still
            // shown.
            QVERIFY(waitUntil([page] { return page->searchData().searchTxt == QStringLiteral("নদী") && !page->isLoading(); }));
            QCOMPARE(page->failureText(), QString());
            QVERIFY(page->headingText().startsWith(QStringLiteral("'নদী'")));
        } else if (story == QStringLiteral("first")) {
            *failing = {QStringLiteral("*")};
            // Under "*" the count would fail too, yet the line has to be the one about the search.
            await(page->_search(QStringLiteral("নদী"), 1));
            QCOMPARE(page->failureText(), line);
            QVERIFY(page->cards().isEmpty());
            QVERIFY(page->headingText().isEmpty());
            QVERIFY(!showing(page, QStringLiteral("searchLoading")));
        } else if (story == QStringLiteral("count")) {
            *failing = {QStringLiteral("count")};
            await(page->_search(kTerm23, 1));
            QCOMPARE(page->failureText(), line);
            QCOMPARE(page->cards().size(), 9);
            // The heading and the page buttons both need the total. Without it they stay away,
            // while the cards, which came from the other query, remain.
            QVERIFY(page->headingText().isEmpty());
            QVERIFY(page->pageButtons().isEmpty());
            failing->clear();
            const QList<CardArchive *> shown = page->cards();
            retry();
            QVERIFY(waitUntil([page, settled] { return settled() && !page->headingText().isEmpty(); }));
            QVERIFY(page->headingText().contains(t_num(23)));
            // 23 matches at nine a page come to two full pages and one of five.
            QCOMPARE(page->pageButtons().size(), 3);
            QCOMPARE(page->failureText(), QString());
        } else {
            // Deliberately not awaited: this search hangs until the Hold is released. The second
            // one starts and finishes meanwhile, which makes the first the older of the two.
            page->_search(QStringLiteral("নদী"), 1);
            await(page->_search(kTerm23, 1));
            hold->released = true;
            QVERIFY(waitUntil([hold] { return hold->answered; }));
            // Gives the page a chance to receive the late failure. Without this turn of the event
            // loop, the checks could pass before it had arrived.
            QCoreApplication::processEvents();
            QCOMPARE(page->failureText(), QString());
            QCOMPARE(page->cards().size(), 9);
            QCOMPARE(page->searchData().searchTxt, kTerm23);
        }
    } else if (screen == QStringLiteral("lists")) {
        auto *page = new PageLists(m_theme, [fails](QString kind, QString filter) -> QCoro::Task<Content> {
            if (fails(kind))
                return heldFailure<Content>(std::make_shared<Hold>(Hold{true, false}));
            return Methods::getContentForLists(kind, filter);
        });
        navigator->setRoot(page, QStringLiteral("/"));
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        // The number of titles before the failure, which must be unchanged after it.
        const int posts = page->model()->rowCount();
        QVERIFY(posts > 0);
        if (story == QStringLiteral("kind")) {
            *failing = {QStringLiteral("poem")};
            await(page->_load(QStringLiteral("poem"), QString()));
            QVERIFY(page->failureLine());
            QCOMPARE(page->failureLine()->message(), line);
            QVERIFY(page->failureLine()->isVisible());
            // The kind counts as current only once its titles have arrived, so after the failure
            // the name, the highlight and the titles all still belong to "post".
            QCOMPARE(page->currentKind(), QStringLiteral("post"));
            QVERIFY(page->isKindHighlighted(QStringLiteral("post")));
            QCOMPARE(page->model()->rowCount(), posts);
            QVERIFY(page->grid()->isVisible());
            failing->clear();
            retry();
            QVERIFY(waitUntil([page] { return !page->isLoading() && page->currentKind() == QStringLiteral("poem"); }));
            QVERIFY(!page->failureLine());
        } else {
            // An empty answer is not a failure: the text takes the place of the grid, and loading
            // without a filter brings the grid back.
            await(page->_load(QStringLiteral("post"), QStringLiteral("zzqq")));
            QCOMPARE(page->emptyText(), line);
            QVERIFY(!page->grid()->isVisible());
            await(page->_load(QStringLiteral("post"), QString()));
            QCOMPARE(page->emptyText(), QString());
            QVERIFY(page->grid()->isVisible());
        }
    } else {
        // Counts every query the writers screen makes, failed ones included, so the stories can
        // tell how often it has asked.
        int asked = 0;
        // Has to be set before the screen exists, because the screen makes its first query without
        // being told to.
        if (story == QStringLiteral("first"))
            *failing = {QStringLiteral("*all")};
        auto *page = new PageAuthorList(m_theme, [fails, &asked](QString filter) -> QCoro::Task<QList<Author>> {
            ++asked;
            // A load without a filter has no term to look up, so it goes under the name "*all".
            if (fails(filter.isEmpty() ? QStringLiteral("*all") : filter))
                return heldFailure<QList<Author>>(std::make_shared<Hold>(Hold{true, false}));
            return Methods::getAuthors(filter);
        });
        navigator->setRoot(page, QStringLiteral("/"));
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        const qsizetype all = page->cards().size();
        if (story == QStringLiteral("filter")) {
            QVERIFY(all > 3);
            *failing = {QStringLiteral("হক")};
            await(page->getAuthors(QStringLiteral("হক")));
            QCOMPARE(page->noticeText(), line);
            QCOMPARE(page->cards().size(), all);
            failing->clear();
            retry();
            // The filter matches some writers but not all of them, so fewer cards than before show
            // that the retry used the filter that had failed.
            QVERIFY(waitUntil([page, all] { return !page->isLoading() && page->cards().size() < all; }));
            QCOMPARE(page->noticeText(), QString());
        } else if (story == QStringLiteral("first")) {
            QCOMPARE(page->noticeText(), line);
            QVERIFY(page->cards().isEmpty());
            QTest::qWait(50);
            await(m_theme->changeTheme(QStringLiteral("DARK")));
            // Neither the passing of time nor a redraw may ask again after a failure. Only the
            // retry does, which brings the count to 2.
            QCOMPARE(asked, 1); // no asking again and again
            failing->clear();
            retry();
            QVERIFY(waitUntil([page] { return !page->isLoading() && !page->cards().isEmpty(); }));
            QCOMPARE(asked, 2);
            QCOMPARE(page->noticeText(), QString());
        } else {
            page->input()->controller()->setFocus();
            QTest::keyClicks(page->input()->controller(), QStringLiteral("zzqq"));
            // The first load was query 1, so reaching 3 means at least two more since the typing.
            // What stays in the end is the full list of writers under the notice.
            QVERIFY(waitUntil([page, &asked] { return asked >= 3 && !page->isLoading(); }));
            QCOMPARE(page->noticeText(), line);
            QCOMPARE(page->cards().size(), all);
            page->input()->controller()->clear();
            // Emptying the filter has to cause one more query. The wait for it comes first,
            // because isLoading() could still be false from the one before.
            QVERIFY(waitUntil([&asked] { return asked >= 4; }));
            QVERIFY(waitUntil([page] { return !page->isLoading(); }));
            QCOMPARE(page->noticeText(), QString());
        }
    }
    // Nothing left spinning.
    QVERIFY(!showing(m_app.get(), QStringLiteral("searchCounting")));
    // Applies to all three screens: a name the screen at hand does not use is not found and so
    // counts as not showing.
    QVERIFY(!showing(m_app.get(), QStringLiteral("searchLoading")));
    QVERIFY(!showing(m_app.get(), QStringLiteral("listsLoading")));
    QVERIFY(!showing(m_app.get(), QStringLiteral("authorsLoading")));
}

// Creates a QApplication, which widgets, focus and styles need, and then runs the private slots.
// The include after it brings in moc's output, necessary because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
