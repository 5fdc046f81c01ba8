// The desktop side of the program inside one process: what the command line
// asks for, opening it in the window, the instance socket's server half, and
// the windowed geometry that survives full screen and restarts.

#include "test-env.h"

#include "app-cli.h"
#include "app-instance.h"
#include "routes.h"
#include "settings/const.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "velo-app.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <memory>

using Kind = AppCli::LaunchTarget::Kind;
// The table of classify() keeps Kind values in a typed column, so addColumn and QFETCH need the
// enum known to the meta-type system.
Q_DECLARE_METATYPE(AppCli::LaunchTarget::Kind)

namespace {
// The client blocks while it waits for the answer, so it runs beside the event loop.
bool handOverBeside(const QString &path, const QString &argument, int timeoutMs = 2000)
{
    // The lambda copies its arguments because the wait below can give up and return while the
    // worker is still running.
    QFuture<bool> handed =
        QtConcurrent::run([path, argument, timeoutMs] { return AppInstance::handOver(path, argument, timeoutMs); });
    // The wait allows three times the client's own timeout, 6000 ms by default. result() blocks on
    // an unfinished future, so it is read only after isFinished(); a client that hangs gives false
    // instead of stopping the test.
    return waitUntil([&] { return handed.isFinished(); }, timeoutMs * 3) && handed.result();
}

// A window's listening half on a socket in a temporary folder.
struct Listening {
    // The order of the members matters. They are built from top to bottom, so the spy is attached
    // before listen() opens the socket, and destroyed from bottom to top, so the server goes
    // before its folder is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("s"));
    AppInstance server;
    QSignalSpy requested{&server, &AppInstance::requested};
    // QVERIFY cannot stand in a member initialiser, so the result is kept here and each test
    // checks it first.
    bool listening = server.listen(path);
};
} // namespace

class TstDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void classify_data();
    void classify();
    void classifyCountsArguments();
    void open_data();
    void open();

    void instanceTakesRequests_data();
    void instanceTakesRequests();
    void instanceDropsGarbage_data();
    void instanceDropsGarbage();
    void instanceSocketIsPrivate();
    void staleSocketIsReplaced();

    void leavingFullScreenRestoresLastWindowedGeometry();
    void unusableSavedGeometryIsIgnored_data();
    void unusableSavedGeometryIsIgnored();

private:
    // Set in initTestCase(), which Qt Test runs before the data functions that build their links
    // from it.
    QString m_site;
};

void TstDesktop::initTestCase()
{
    m_site = Const::siteAddress();
    AppRoutes::install();
    // The window's own behaviour is under test here, not the home screen's loading.
    xRoute::setRouteForTests(QStringLiteral("/"), [](const QVariant &) -> QWidget * { return nullptr; });
}

// Only the PostId rows expect an id. A site link expects 0 even when it holds a number, since
// classification keeps the link as text and leaves the lookup to open().
void TstDesktop::classify_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("id");

    // Built from the bare host, so a plain http link is tried whatever scheme siteAddress() has.
    const QString http = QStringLiteral("http://") + Const::siteHost();
    QTest::newRow("nothing") << QString() << Kind::None << qint64(0);
    QTest::newRow("blank") << QStringLiteral("  ") << Kind::None << qint64(0);
    QTest::newRow("number") << QStringLiteral("165") << Kind::PostId << qint64(165);
    // Leading zeros do not mean octal: 0042 is 42, not 34.
    QTest::newRow("number, spaces, leading zeros") << QStringLiteral(" 0042 ") << Kind::PostId << qint64(42);
    QTest::newRow("id link") << m_site + QStringLiteral("/id/165") << Kind::SiteLink << qint64(0);
    QTest::newRow("id link, http, final /") << http + QStringLiteral("/id/165/") << Kind::SiteLink << qint64(0);
    QTest::newRow("kind/slug link") << m_site + QStringLiteral("/poem/some-slug/") << Kind::SiteLink << qint64(0);
    QTest::newRow("slug link") << m_site + QStringLiteral("/some-slug") << Kind::SiteLink << qint64(0);
    QTest::newRow("site itself") << m_site << Kind::None << qint64(0);
    QTest::newRow("site itself, /") << m_site + QStringLiteral("/") << Kind::None << qint64(0);
    QTest::newRow("other host") << QStringLiteral("https://other.example/id/165") << Kind::Invalid << qint64(0);
    // The link has to be the whole argument; finding one inside other text is not enough.
    QTest::newRow("site link inside text") << QStringLiteral("see ") + m_site + QStringLiteral("/id/165")
                                           << Kind::Invalid << qint64(0);
    QTest::newRow("file path") << QStringLiteral("/etc/passwd") << Kind::Invalid << qint64(0);
    QTest::newRow("number and text") << QStringLiteral("165abc") << Kind::Invalid << qint64(0);
    QTest::newRow("negative") << QStringLiteral("-165") << Kind::Invalid << qint64(0);
    // QChar::isDigit() is true for these digits as well, so a check built on it alone would let
    // them through.
    QTest::newRow("Bengali digits") << QStringLiteral("১৬৫") << Kind::Invalid << qint64(0);
    // This is 2 to the power 64, one more than an unsigned 64-bit number holds; arithmetic that
    // wraps round would read it as 0.
    QTest::newRow("beyond 64 bits") << QStringLiteral("18446744073709551616") << Kind::Invalid << qint64(0);
    // 1 << 20 is 1048576 characters. This row and the next also test that the message stays short,
    // since classify() limits its length.
    QTest::newRow("1 MB of digits") << QString(1 << 20, u'7') << Kind::Invalid << qint64(0);
    QTest::newRow("1 MB link") << m_site + QStringLiteral("/") + QString(1 << 20, u'a') << Kind::Invalid << qint64(0);
    QTest::newRow("not UTF-8") << QString::fromLocal8Bit("\xff\xfe\x31\x36\x35") << Kind::Invalid << qint64(0);
    QTest::newRow("terminal escape") << QStringLiteral("\x1b]0;owned\x07\x1b[2J") << Kind::Invalid << qint64(0);
    // Trimming removes white space only at the ends, so a newline in the middle is still there to
    // be refused.
    QTest::newRow("newline in link") << m_site + QStringLiteral("/id/1\n65") << Kind::Invalid << qint64(0);
}

void TstDesktop::classify()
{
    QFETCH(QString, argument);
    QFETCH(Kind, kind);
    QFETCH(qint64, id);

    const AppCli::LaunchTarget target = AppCli::classifyArgument(argument);
    QCOMPARE(target.kind, kind);
    QCOMPARE(target.id, id);
    // Only the outer white space is gone from the link; its scheme and a final slash stay as
    // typed.
    if (kind == Kind::SiteLink)
        QCOMPARE(target.link, argument.trimmed());
    if (kind == Kind::Invalid) {
        // A short, one-line message that cannot steer the terminal.
        QVERIFY(!target.problem.isEmpty());
        // The limit means that a message cannot repeat a 1 MB argument in full.
        QVERIFY2(target.problem.size() < 300, qPrintable(QString::number(target.problem.size())));
        for (const QChar c : target.problem)
            QVERIFY2(c.category() != QChar::Other_Control, qPrintable(target.problem));
        QVERIFY(AppCli::handOverText(target).isEmpty());
    } else {
        // An empty or blank argument ends up here too: Kind::None is a normal start, not an error.
        QVERIFY(target.problem.isEmpty());
    }
}

void TstDesktop::classifyCountsArguments()
{
    QCOMPARE(AppCli::classify({}).kind, Kind::None);
    QCOMPARE(AppCli::classify({QStringLiteral("165")}).id, qint64(165));
    // Each number would be accepted alone, so the refusal can come only from the count.
    const AppCli::LaunchTarget two = AppCli::classify({QStringLiteral("165"), QStringLiteral("182")});
    QCOMPARE(two.kind, Kind::Invalid);
    QVERIFY(two.problem.contains(QLatin1String("2 arguments")));
}

void TstDesktop::open_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qint64>("opened"); // 0: the notice "Not found!" and no screen

    QTest::newRow("number") << QStringLiteral("165") << qint64(165);
    QTest::newRow("id link") << m_site + QStringLiteral("/id/182/") << qint64(182);
    QTest::newRow("number not stored") << QStringLiteral("999999") << qint64(0);
    QTest::newRow("id link not stored") << m_site + QStringLiteral("/id/999999") << qint64(0);
    QTest::newRow("slug not stored") << m_site + QStringLiteral("/poem/no-such-poem") << qint64(0);
    // The leading digits must not be taken as the id: post 165 is stored, as the first row shows,
    // yet this link has to end in the notice.
    QTest::newRow("id link with text after the number") << m_site + QStringLiteral("/id/165x") << qint64(0);
}

void TstDesktop::open()
{
    QFETCH(QString, argument);
    QFETCH(qint64, opened);

    TestEnv env;
    RecordingNotifier notes;
    // A plain widget stands in for the reading screen, so the test reads the opened post from the
    // route's argument and not from the screen.
    xRoute::setRouteForTests(QStringLiteral("/single"), [](const QVariant &) { return new QWidget; });
    Navigator nav;
    auto *home = new QWidget;
    nav.setRoot(home, QStringLiteral("/"));

    AppCli::open(home, AppCli::classifyArgument(argument));
    if (opened) {
        // The lookup may finish later, so the test waits. Depth 2 is the root and the one screen
        // pushed over it.
        QVERIFY(waitUntil([&] { return nav.depth() == 2; }));
        QCOMPARE(nav.argumentOf(nav.currentWidget()).value<ArgsPageSingle>().post.ID, opened);
        QVERIFY(notes.notices.isEmpty());
    } else {
        QVERIFY(waitUntil([&] { return !notes.notices.isEmpty(); }));
        QCOMPARE(notes.notices, QStringList{QStringLiteral("Not found!")});
        // The notice comes without a screen: only the root is on the stack.
        QCOMPARE(nav.depth(), 1);
    }
    xRoute::setRouteForTests(QStringLiteral("/single"), {});
}

void TstDesktop::instanceTakesRequests_data()
{
    QTest::addColumn<QString>("argument");
    // An empty argument is still a request, and has to arrive as one signal with an empty string.
    QTest::newRow("come to the front") << QString();
    QTest::newRow("number") << QStringLiteral("165");
    // Letters outside ASCII and spaces have to come out of the one-line request exactly as they
    // went in.
    QTest::newRow("link with Bengali and spaces") << m_site + QStringLiteral("/poem/কবিতা এক/");
}

void TstDesktop::instanceTakesRequests()
{
    QFETCH(QString, argument);
    Listening window;
    QVERIFY(window.listening);
    const QString path = window.path;
    // A reference, because the spy cannot be copied and has to go on counting while the test runs.
    const QSignalSpy &requested = window.requested;

    QVERIFY(handOverBeside(path, argument));
    // There is no further wait here: the signal has to be out by the time the client's success is
    // seen.
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), argument);
}

void TstDesktop::instanceDropsGarbage_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<bool>("staysOpen"); // the garbage writer keeps its connection

    // The noise is the same in every run: i = 0 gives 13, i = 1 gives 7932 % 251 = 151. As 251 is
    // prime, every run of 251 bytes holds each value from 0 to 250 once, so newlines and NULs are
    // among them, unlike in the row of x's.
    QByteArray noise(1 << 20, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("1 MB without a newline, left open") << QByteArray(1 << 20, 'x') << true;
    QTest::newRow("1 MB of bytes") << noise << false;
    // A silent client gives the server nothing to refuse, so only the deadline can end this
    // connection.
    QTest::newRow("nothing, left open") << QByteArray() << true;
    QTest::newRow("wrong greeting") << QByteArrayLiteral("HELLO\n") << false;
    QTest::newRow("unknown request") << QByteArrayLiteral("VELORIN/1 quit\n") << false;
    // Not the same as the empty argument in instanceTakesRequests(), which goes through handOver()
    // and is accepted. An open request with nothing after it is refused.
    QTest::newRow("empty argument") << QByteArrayLiteral("VELORIN/1 open \n") << false;
    QTest::newRow("not UTF-8 once decoded") << QByteArrayLiteral("VELORIN/1 open %FF%FE\n") << false;
    QTest::newRow("raw bytes") << QByteArrayLiteral("VELORIN/1 open \xff\xfe\n") << false;
    // Without its newline the request is incomplete, and must not be taken as a request for 16.
    QTest::newRow("half a request, left open") << QByteArrayLiteral("VELORIN/1 open 16") << true;
}

void TstDesktop::instanceDropsGarbage()
{
    QFETCH(QByteArray, garbage);
    QFETCH(bool, staysOpen);

    Listening window;
    QVERIFY(window.listening);
    const QString path = window.path;
    const QSignalSpy &requested = window.requested;

    QLocalSocket writer;
    writer.connectToServer(path);
    QVERIFY(writer.waitForConnected(2000));
    writer.write(garbage);
    // The window drops the writer (at once, or when its time is up) and asks nothing.
    if (!staysOpen)
        QVERIFY(waitUntil([&] { return writer.state() == QLocalSocket::UnconnectedState; }));

    // Meanwhile a real request still goes through at once.
    QVERIFY(handOverBeside(path, QStringLiteral("182")));
    // One signal, and it carries 182: the garbage has added none of its own.
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), QStringLiteral("182"));
    // Rows already dropped pass at once. Those left open are dropped only when the request
    // deadline ends, with 2000 ms to spare for a slow machine.
    QVERIFY(waitUntil([&] { return writer.state() == QLocalSocket::UnconnectedState; },
                      AppInstance::kRequestDeadlineMs + 2000));
    // Counted again after the drop, since closing the connection must not deliver what was still
    // in the buffer.
    QCOMPARE(requested.size(), 1);
}

void TstDesktop::instanceSocketIsPrivate()
{
    Listening window;
    QVERIFY(window.listening);
    const QString path = window.path;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask leaves out the owner's bits, so the test demands only that group and others have no
    // access at all.
    QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(path).ownerId(), QFileInfo(window.dir.path()).ownerId());
}

void TstDesktop::staleSocketIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("run"))));
    // The XDG rules want the runtime directory open to its owner alone, so the mode is set here
    // and not left to the umask.
    QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                   | QFileDevice::ExeOwner);
    // Has to be set before socketPath() is called, which is expected to give a path in this
    // directory.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
    const QString path = AppInstance::socketPath();
    QCOMPARE(path, dir.filePath(QStringLiteral("run/velorin.socket")));
    {
        // What a killed run leaves: the file, and nobody listening.
        QFile left(path);
        // Binding a local socket fails where a file already exists, so start() can become Primary
        // only by clearing this one away.
        QVERIFY(left.open(QIODevice::WriteOnly));
    }
    AppInstance first;
    QCOMPARE(first.start(QString()), AppInstance::Role::Primary);
    QSignalSpy requested(&first, &AppInstance::requested);
    QVERIFY(handOverBeside(path, QStringLiteral("165")));
    QCOMPARE(requested.size(), 1);
    qunsetenv("XDG_RUNTIME_DIR");
}

void TstDesktop::leavingFullScreenRestoresLastWindowedGeometry()
{
    TestEnv env;
    // The two rectangles differ in position, width and height, so a partly restored geometry
    // cannot pass for the right one.
    const QRect first(40, 30, 520, 760);
    const QRect second(60, 20, 600, 780);
    // The platform confirms each change a little later; a user is slower still.
    const auto settle = [] { QTest::qWait(100); };
    {
        // The inner block is the first run: its window is destroyed before the second is built,
        // while env, declared outside, keeps the same preferences for both.
        VeloApp window;
        window.show();
        window.setGeometry(first);
        settle();
        QCOMPARE(window.windowedGeometry(), first);
        window.showFullScreen();
        settle();
        QVERIFY(window.isFullScreen());
        window.showNormal();
        settle();
        QCOMPARE(window.geometry(), first);
        // Moved again after full screen, so the next run must find this later geometry and not the
        // first.
        window.setGeometry(second);
        settle();
        QCOMPARE(window.windowedGeometry(), second);
    }
    // The next run starts in full screen and goes back to where the last one was.
    VeloApp window;
    // This window is never shown windowed or given a geometry first, so the rectangle it returns
    // to can come only from the preferences.
    window.showFullScreen();
    settle();
    QVERIFY(window.isFullScreen());
    window.toggleFullScreen();
    settle();
    QVERIFY(!window.isFullScreen());
    QCOMPARE(window.geometry(), second);
    // Full screen must not have replaced the saved value with the size of the screen.
    QCOMPARE(UserPref::prefs().value(QStringLiteral("window_geometry")).toRect(), second);
}

void TstDesktop::unusableSavedGeometryIsIgnored_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::newRow("text") << QVariant(QStringLiteral("garbage"));
    // A valid QRect, so isValid() alone would accept it; the same is true of the next row, where
    // only the position is wrong.
    QTest::newRow("smaller than the minimum") << QVariant(QRect(0, 0, 200, 100));
    QTest::newRow("off every screen") << QVariant(QRect(50000, 50000, 600, 800));
    QTest::newRow("negative size") << QVariant(QRect(10, 10, -600, -800));
}

void TstDesktop::unusableSavedGeometryIsIgnored()
{
    QFETCH(QVariant, saved);
    TestEnv env;
    // Written before the window is built, so that the window finds it as if left by an earlier
    // run.
    UserPref::prefs().setValue(QStringLiteral("window_geometry"), saved);
    VeloApp window;
    QVERIFY(!window.windowedGeometry().isValid());
    // Going to full screen and back takes the path that would restore a saved geometry, had one
    // been accepted.
    window.showFullScreen();
    QVERIFY(waitUntil([&] { return window.isFullScreen(); }));
    window.showNormal();
    QVERIFY(waitUntil([&] { return !window.isFullScreen(); }));
    QTest::qWait(20);
    const QRect shown = window.geometry();
    // The platform chooses the place and size here, so the check is loose: the window has some
    // width and did not go to x = 50000.
    QVERIFY2(shown.width() >= 1 && shown.x() < 50000, qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
}

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
