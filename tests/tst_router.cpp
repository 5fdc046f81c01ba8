// The navigator (push on top, the back actions pop, a push completes when its
// screen is popped) and the navigation operations of xRoute.

#include "test-env.h"

#include "catalogue/lookups.h"
#include "shell/router.h"
#include "velo-app.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {
const QString kTestRoute = QStringLiteral("/test-screen");

// A screen with a text input; it declines to be built without an argument.
QWidget *buildTestScreen(const QVariant &arg)
{
    if (!arg.isValid())
        return nullptr;
    auto *screen = new QWidget;
    // The argument becomes the object name, which lets a test tell two screens of the same route
    // apart.
    screen->setObjectName(arg.toString());
    screen->setFocusPolicy(Qt::StrongFocus);
    auto *input = new QLineEdit(QStringLiteral("abc"), screen);
    input->setObjectName(QStringLiteral("input"));
    return screen;
}

// Accepts an invalid argument too, since bookmarks, settings and search push none. The operations
// test reads the argument from the navigator, so the widget need not keep it.
QWidget *buildAnyScreen(const QVariant &)
{
    return new QWidget;
}

// What a push's caller saw when it went on after the push.
struct AfterPush {
    // Turns null by itself when the widget is destroyed. The test fills it in after the push has
    // suspended, as the screen does not exist before that.
    QPointer<QWidget> screen;
    bool resumed = false;
    bool screenGone = false;
    bool noNavigator = false;
};

// Pushes a screen and notes how things stood when the push completed. The
// token lives in the coroutine's frame, so it is released with the frame.
QCoro::Task<> pushAndNote(Navigator *nav, std::shared_ptr<int> token, AfterPush *after)
{
    // The coroutine runs as far as this wait inside the caller's own call, so the screen is
    // already on the stack when pushAndNote returns.
    co_await nav->push(kTestRoute, QStringLiteral("screen"));
    after->resumed = true;
    // Noted at the moment of resuming; a check made later by the test could not tell whether the
    // screen was gone before the caller went on.
    after->screenGone = after->screen.isNull();
    after->noNavigator = Navigator::of(nullptr) == nullptr;
    Q_UNUSED(token)
}

const QStringList kScreenRoutes{QStringLiteral("/single"), QStringLiteral("/single-author"),
                                QStringLiteral("/bookmarks"), QStringLiteral("/settings"),
                                QStringLiteral("/search")};
} // namespace

// init and cleanup run around each data row as well, so every row starts with a new app at depth 1
// and no notice or screen carries over.
class TstRouter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pushShowsScreenAndCompletesOnPop();
    void pushWithoutScreen_data();
    void pushWithoutScreen();
    void backActions_data();
    void backActions();
    void backspaceInTextInputEdits();
    void lookups_data();
    void lookups();
    void operations_data();
    void operations();
    void waitingPushEndsWithNavigator_data();
    void waitingPushEndsWithNavigator();

private:
    // Looked up through m_app on each call because the app is rebuilt for every test; it must not
    // be called once m_app is reset.
    Navigator *nav() const { return m_app->navigator(); }
    QString noticeShown() const;

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
};

void TstRouter::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
}

void TstRouter::cleanupTestCase()
{
    m_env.reset();
}

void TstRouter::init()
{
    // The builders are in place before the app is constructed, and cleanup empties the same routes
    // only after the app is gone. A route added here needs its counterpart there.
    xRoute::setRouteForTests(kTestRoute, buildTestScreen);
    for (const QString &route : kScreenRoutes)
        xRoute::setRouteForTests(route, buildAnyScreen);
    m_app = std::make_unique<VeloApp>();
    m_app->show();
    // An active window is needed, not just a visible one: setFocus in the key tests takes effect
    // only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_app.get()));
}

void TstRouter::cleanup()
{
    m_app.reset();
    xRoute::setRouteForTests(kTestRoute, {});
    for (const QString &route : kScreenRoutes)
        xRoute::setRouteForTests(route, {});
}

QString TstRouter::noticeShown() const
{
    // A hidden notice counts as no text, so a label still holding an old message is not taken for
    // one on show.
    const QWidget *notice = m_app->noticeView();
    return notice->isVisible() ? notice->findChild<QLabel *>()->text() : QString();
}

void TstRouter::pushShowsScreenAndCompletesOnPop()
{
    QCOMPARE(nav()->depth(), 1);
    QCOMPARE(nav()->currentRoute(), QStringLiteral("/"));
    QVERIFY(!nav()->canPop());

    // Both tasks are held rather than awaited. The pushes take effect at once, giving depth 3: the
    // home screen plus two.
    QCoro::Task<> first = nav()->push(kTestRoute, QStringLiteral("first"));
    QCoro::Task<> second = nav()->push(kTestRoute, QStringLiteral("second"));
    QCOMPARE(nav()->depth(), 3);
    QCOMPARE(nav()->currentWidget()->objectName(), QStringLiteral("second"));
    QCOMPARE(nav()->argumentOf(nav()->currentWidget()).toString(), QStringLiteral("second"));
    QPointer<QWidget> top = nav()->currentWidget();

    nav()->pop();
    await(std::move(second));
    // Popping completes only the push that opened the popped screen; the one beneath stays pending
    // until its own pop.
    QVERIFY(!first.isReady());
    QCOMPARE(nav()->depth(), 2);
    QCOMPARE(nav()->currentWidget()->objectName(), QStringLiteral("first"));
    QVERIFY(waitUntil([&] { return top.isNull(); })); // the popped screen is released

    nav()->pop();
    await(std::move(first));
    QCOMPARE(nav()->depth(), 1);
    nav()->pop(); // the home screen stays
    QCOMPARE(nav()->depth(), 1);
    QCOMPARE(nav()->currentRoute(), QStringLiteral("/"));
}

void TstRouter::pushWithoutScreen_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariant>("arg");
    QTest::newRow("no such route") << QStringLiteral("/no-such-screen") << QVariant(QStringLiteral("x"));
    QTest::newRow("screen declines a missing argument") << kTestRoute << QVariant();
}

void TstRouter::pushWithoutScreen()
{
    QFETCH(QString, route);
    QFETCH(QVariant, arg);
    // Set up before the push, so a count of 0 shows that a push without a screen never announces a
    // change.
    QSignalSpy changed(nav(), &Navigator::changed);
    ExpectProgrammingErrors expected;
    // Besides silencing the expected message, this fails the test if no critical message starting
    // with "route: " is logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^route: ")));
    await(nav()->push(route, arg)); // completes at once
    QCOMPARE(nav()->depth(), 1);
    QCOMPARE(changed.count(), 0);
    // Said aloud, naming the route.
    QCOMPARE(expected.reports.size(), 1);
    QVERIFY(expected.reports.first().contains(route));
}

void TstRouter::backActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("Alt+Left") << QStringLiteral("alt-left");
    QTest::newRow("Backspace outside text inputs") << QStringLiteral("backspace");
    QTest::newRow("mouse back button") << QStringLiteral("mouse");
}

void TstRouter::backActions()
{
    QFETCH(QString, action);
    const auto perform = [&] {
        // Fetched anew on each call: the first run acts on the pushed screen, the second on the
        // home screen, when the earlier widget may already be deleted.
        QWidget *screen = nav()->currentWidget();
        if (action == QLatin1String("esc"))
            QTest::keyClick(screen, Qt::Key_Escape);
        else if (action == QLatin1String("alt-left"))
            QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier);
        else if (action == QLatin1String("backspace"))
            QTest::keyClick(screen, Qt::Key_Backspace);
        else
            QTest::mouseClick(screen, Qt::BackButton);
    };

    QCoro::Task<> pushed = nav()->push(kTestRoute, QStringLiteral("screen"));
    nav()->currentWidget()->setFocus();
    QCOMPARE(nav()->depth(), 2);
    perform();
    // Checked without turning the event loop, so the pop has to happen while the key or mouse
    // event is being handled.
    QCOMPARE(nav()->depth(), 1);
    await(std::move(pushed));
    perform(); // on the home screen the back action does nothing
    QCOMPARE(nav()->depth(), 1);
}

void TstRouter::backspaceInTextInputEdits()
{
    QCoro::Task<> pushed = nav()->push(kTestRoute, QStringLiteral("screen"));
    auto *input = nav()->currentWidget()->findChild<QLineEdit *>(QStringLiteral("input"));
    input->setFocus();
    // Puts the cursor at the end with nothing selected, so Backspace removes just the last
    // character and "abc" becomes "ab".
    input->end(false);
    QTest::keyClick(input, Qt::Key_Backspace);
    QCOMPARE(input->text(), QStringLiteral("ab"));
    QCOMPARE(nav()->depth(), 2);
    QTest::keyClick(input, Qt::Key_Escape); // Esc still goes back
    QCOMPARE(nav()->depth(), 1);
    await(std::move(pushed));
}

void TstRouter::lookups_data()
{
    QTest::addColumn<bool>("bySlug");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("postType");
    QTest::addColumn<QString>("slug");
    QTest::addColumn<bool>("found");

    // Rows by id leave kind and slug empty, and rows by slug pass id 0, because the test uses only
    // the values that bySlug selects. This row needs a post with id 165 in the test data.
    QTest::newRow("by id") << false << qint64(165) << QString() << QString() << true;
    QTest::newRow("by id, not stored") << false << qint64(999999) << QString() << QString() << false;
    // The fixed pages are always looked up as kind "page", whatever kind is passed.
    QTest::newRow("page by slug") << true << qint64(0) << QStringLiteral("page") << QStringLiteral("links") << true;
    QTest::newRow("page by slug, other kind passed") << true << qint64(0) << QStringLiteral("post")
                                                     << QStringLiteral("links") << true;
    QTest::newRow("page by slug, no such page") << true << qint64(0) << QStringLiteral("page")
                                                << QStringLiteral("no-such-page") << false;
}

void TstRouter::lookups()
{
    QFETCH(bool, bySlug);
    QFETCH(qint64, id);
    QFETCH(QString, postType);
    QFETCH(QString, slug);
    QFETCH(bool, found);

    QWidget *home = nav()->currentWidget();
    QCoro::Task<> pushed = bySlug ? xRoute::singleByPostTypeSlug(home, postType, slug) : xRoute::singleById(home, id);
    if (!found) {
        // With nothing found there is no screen to wait for, so the task finishes without a pop
        // and leaves only the notice.
        await(std::move(pushed));
        QCOMPARE(nav()->depth(), 1);
        QCOMPARE(noticeShown(), QStringLiteral("Not found!"));
        return;
    }
    // The lookup comes before the push, so the depth has to be waited for. Awaiting the task here
    // would hang, as it ends only when the screen is popped.
    QVERIFY(waitUntil([&] { return nav()->depth() == 2; }));
    QCOMPARE(nav()->currentRoute(), QStringLiteral("/single"));
    const Post post = nav()->argumentOf(nav()->currentWidget()).value<ArgsPageSingle>().post;
    if (bySlug) {
        // Compared with the literal "page" and not with postType, which is "post" in the row that
        // passes another kind.
        QCOMPARE(post.postType, QStringLiteral("page"));
        QCOMPARE(post.postName, slug);
    } else {
        QCOMPARE(post.ID, id);
    }
    QVERIFY(!pushed.isReady());
    nav()->pop();
    await(std::move(pushed));
    QVERIFY(noticeShown().isEmpty());
}

void TstRouter::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("route");
    QTest::newRow("single") << QStringLiteral("single") << QStringLiteral("/single");
    QTest::newRow("author") << QStringLiteral("author") << QStringLiteral("/single-author");
    QTest::newRow("bookmarks") << QStringLiteral("bookmarks") << QStringLiteral("/bookmarks");
    QTest::newRow("settings") << QStringLiteral("settings") << QStringLiteral("/settings");
    QTest::newRow("search") << QStringLiteral("search") << QStringLiteral("/search");
}

void TstRouter::operations()
{
    QFETCH(QString, operation);
    QFETCH(QString, route);
    Post post;
    // Post and author are made up in memory, so what arrives as the argument must be what was
    // handed over, not something looked up by id.
    post.ID = 42;
    post.postTitle = QStringLiteral("শিরোনাম");
    Author author;
    author.ID = 7;
    author.displayName = QStringLiteral("লেখক");

    // From a widget deep inside the current screen.
    auto *inner = new QWidget(nav()->currentWidget());
    // Unlike the lookups, these operations push at once, so the depth is checked without waiting.
    // An operation name not matched here falls through to search.
    QCoro::Task<> pushed = operation == QLatin1String("single")      ? xRoute::single(inner, post)
                         : operation == QLatin1String("author")    ? xRoute::author(inner, author)
                         : operation == QLatin1String("bookmarks") ? xRoute::bookmarks(inner)
                         : operation == QLatin1String("settings")  ? xRoute::settings(inner)
                                                                   : xRoute::search(inner);
    QCOMPARE(nav()->depth(), 2);
    QCOMPARE(nav()->currentRoute(), route);
    const QVariant arg = nav()->argumentOf(nav()->currentWidget());
    if (operation == QLatin1String("single"))
        QCOMPARE(arg.value<ArgsPageSingle>().post, post);
    else if (operation == QLatin1String("author"))
        QCOMPARE(arg.value<ArgsOfSingleAuthorPage>().author, author);
    else
        QVERIFY(!arg.isValid());
    nav()->pop();
    await(std::move(pushed));
}

void TstRouter::waitingPushEndsWithNavigator_data()
{
    QTest::addColumn<QString>("before");
    // The empty value matches neither branch in the test, so the screen is still on the stack when
    // the app is destroyed.
    QTest::newRow("screen still shown") << QString();
    QTest::newRow("screen popped, push not yet resumed") << QStringLiteral("pop");
    QTest::newRow("screen deleted, push not yet resumed") << QStringLiteral("delete");
}

// The app may close with screens pushed, or right after a pop: the event loop
// then never turns again, yet every waiting push must finish and be freed.
void TstRouter::waitingPushEndsWithNavigator()
{
    QFETCH(QString, before);
    AfterPush after;
    auto token = std::make_shared<int>(0);
    // Once token is moved into the coroutine, no strong reference stays in the test, so this
    // pointer expires only when the coroutine's frame is freed.
    const std::weak_ptr<int> frame = token;
    {
        // The task is dropped at the end of this block while the push is still waiting; the
        // coroutine itself must live on and finish later.
        QCoro::Task<> notAwaited = pushAndNote(nav(), std::move(token), &after);
    }
    after.screen = nav()->currentWidget();
    QCOMPARE(nav()->depth(), 2);
    if (before == QLatin1String("pop"))
        nav()->pop();
    else if (before == QLatin1String("delete"))
        delete nav()->currentWidget();
    QVERIFY(!after.resumed); // never inside the pop itself

    // No event loop turns between this and the checks, so the waiting coroutine has to resume and
    // free its frame during the app's destruction. The reset in cleanup then finds nothing left to
    // destroy.
    m_app.reset();
    QVERIFY(after.resumed);
    QVERIFY(after.screenGone);
    QVERIFY(after.noNavigator); // nothing can push onto the navigator going away
    QVERIFY(frame.expired());
}

QTEST_MAIN(TstRouter)
#include "tst_router.moc"
