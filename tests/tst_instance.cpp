// One window per user, with real processes of the program: a second start hands
// its argument to the running window and exits; garbage on the socket or a
// socket left by a killed run changes nothing of that. The program is the one
// in VELO_APP_BINARY (the installed tree under CTest), else the build's.

#include "app-cli.h"
#include "test-env.h"

#include <QDirIterator>
#include <QLocalSocket>
#include <QProcess>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// A running program with its output collected.
struct Run {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray output;
};

QString appBinary()
{
    const QString fromEnv = qEnvironmentVariable("VELO_APP_BINARY");
    return fromEnv.isEmpty() ? QStringLiteral(VELO_APP_BINARY) : fromEnv;
}

// Everything under the program's install prefix, to see that a run writes nothing there.
QStringList treeOf(const QString &dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

} // namespace

class TstInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void garbageOnTheSocketChangesNothing();
    void socketOfAKilledRunIsReplaced();
    void hostileNeighbours_data();
    void hostileNeighbours();

private:
    std::unique_ptr<Run> start(const QStringList &args);
    // Runs the program to its end; returns its exit code (-1 when it did not end in time).
    int runToEnd(const QStringList &args, QByteArray *output = nullptr, int timeoutMs = 15000);
    // Returns as soon as the line appears; the bound only ends a run that hangs.
    // An instrumented build on a busy machine took over 15 s to start, set up
    // its content file and look a post up.
    bool waitForOutput(Run &run, const QByteArray &line, int timeoutMs = 60000);

    std::unique_ptr<QTemporaryDir> m_home;
    QProcessEnvironment m_env;
    QString m_socket;
    QString m_prefix;
    QStringList m_prefixBefore;
    std::vector<std::unique_ptr<Run>> m_runs;
};

void TstInstance::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    const QString runtime = m_home->filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_socket = runtime + QStringLiteral("/velorin.socket");
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("HOME"), m_home->filePath(QStringLiteral("home")));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velorin.debug=true;qt.qpa.*=false"));
    QVERIFY2(QFileInfo(appBinary()).isExecutable(), qPrintable(appBinary()));
    m_prefix = QFileInfo(appBinary()).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    m_prefixBefore = qEnvironmentVariableIsSet("VELO_APP_BINARY") ? treeOf(m_prefix) : QStringList();
}

void TstInstance::cleanup()
{
    for (auto &run : m_runs) {
        run->process->kill();
        run->process->waitForFinished(5000);
    }
    m_runs.clear();
    // An installed program keeps its data in the user's folders, never beside itself.
    if (!m_prefixBefore.isEmpty())
        QCOMPARE(treeOf(m_prefix), m_prefixBefore);
}

std::unique_ptr<Run> TstInstance::start(const QStringList &args)
{
    auto run = std::make_unique<Run>();
    run->process->setProcessEnvironment(m_env);
    run->process->setProcessChannelMode(QProcess::MergedChannels);
    Run *raw = run.get();
    QObject::connect(raw->process.get(), &QProcess::readyRead, raw->process.get(),
                     [raw] { raw->output += raw->process->readAll(); });
    run->process->start(appBinary(), args);
    return run;
}

int TstInstance::runToEnd(const QStringList &args, QByteArray *output, int timeoutMs)
{
    auto run = start(args);
    const bool ended = waitUntil([&] { return run->process->state() == QProcess::NotRunning; }, timeoutMs);
    if (output)
        *output = run->output + run->process->readAll();
    if (!ended) {
        run->process->kill();
        run->process->waitForFinished(5000);
        return -1;
    }
    return run->process->exitStatus() == QProcess::NormalExit ? run->process->exitCode() : -1;
}

bool TstInstance::waitForOutput(Run &run, const QByteArray &line, int timeoutMs)
{
    const bool seen = waitUntil([&] { return run.output.contains(line); }, timeoutMs);
    if (!seen)
        qWarning().noquote() << "output so far:\n" << run.output;
    return seen;
}

void TstInstance::secondStartHandsOver_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("inFirst"); // what the running window then logs
    QTest::addColumn<QByteArray>("inSecond"); // what the second start prints

    const QString site = QStringLiteral(VELO_TEST_SITE_ADDRESS);
    QTest::newRow("number") << QStringLiteral("165") << QByteArray("showing post 165") << QByteArray();
    QTest::newRow("id link") << site + QStringLiteral("/id/182/") << QByteArray("showing post 182") << QByteArray();
    QTest::newRow("post that does not exist") << QStringLiteral("999999") << QByteArray("no post for 999999")
                                              << QByteArray();
    QTest::newRow("no argument") << QString() << QByteArray() << QByteArray();
    // Linux takes at most 128 KiB in one argument; the 1 MB case is in tst_desktop.
    QTest::newRow("120 KB argument") << QString(120000, u'9') << QByteArray() << QByteArray("too long");
    // The longest argument the command line takes, all Bengali: nine bytes a letter
    // once percent-encoded on the socket, and it arrives whole.
    const QString linkStart = site + QStringLiteral("/post/");
    const QString atLimit = linkStart + QString(AppCli::kMaxArgumentLength - linkStart.size(), QChar(0x0995));
    QTest::newRow("Bengali link at the length limit") << atLimit << QByteArray("no post for " + atLimit.toUtf8()) << QByteArray();
    QTest::newRow("Bengali link one past it") << atLimit + QChar(0x0995) << QByteArray() << QByteArray("too long");
    QTest::newRow("not UTF-8") << QString::fromLocal8Bit("\xff\xfe") << QByteArray()
                               << QByteArray("neither a post number nor a link");
}

void TstInstance::secondStartHandsOver()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, inFirst);
    QFETCH(QByteArray, inSecond);

    m_runs.push_back(start({}));
    Run &first = *m_runs.back();
    QVERIFY(waitForOutput(first, "instance: listening"));

    QByteArray output;
    const QStringList args = argument.isEmpty() ? QStringList() : QStringList{argument};
    QCOMPARE(runToEnd(args, &output), 0);
    if (!inSecond.isEmpty())
        QVERIFY2(output.contains(inSecond), output.constData());
    QVERIFY2(output.size() < 2000, "the second start echoes a long argument");
    if (!inFirst.isEmpty())
        QVERIFY(waitForOutput(first, inFirst));
    // Still the one window: the second start never listened.
    QCOMPARE(first.output.count("instance: listening"), 1);
    QCOMPARE(first.process->state(), QProcess::Running);
}

void TstInstance::garbageOnTheSocketChangesNothing()
{
    m_runs.push_back(start({}));
    Run &first = *m_runs.back();
    QVERIFY(waitForOutput(first, "instance: listening"));

    // Another program of the user writes 1 MB with no end of line and keeps the connection.
    QLocalSocket writer;
    writer.connectToServer(m_socket);
    QVERIFY(writer.waitForConnected(2000));
    writer.write(QByteArray(1 << 20, '\x01'));
    writer.waitForBytesWritten(2000);
    QLocalSocket idle; // and one that sends nothing at all
    idle.connectToServer(m_socket);
    QVERIFY(idle.waitForConnected(2000));

    QCOMPARE(runToEnd({QStringLiteral("165")}), 0);
    QVERIFY(waitForOutput(first, "showing post 165"));
    QCOMPARE(first.process->state(), QProcess::Running);
}

void TstInstance::socketOfAKilledRunIsReplaced()
{
    {
        auto killed = start({});
        QVERIFY(waitForOutput(*killed, "instance: listening"));
        killed->process->kill(); // no chance to remove its socket
        QVERIFY(killed->process->waitForFinished(5000));
    }
    QVERIFY(QFileInfo::exists(m_socket));

    m_runs.push_back(start({QStringLiteral("182")}));
    Run &next = *m_runs.back();
    QVERIFY(waitForOutput(next, "instance: listening"));
    QVERIFY(next.output.contains("removing stale socket"));
    QVERIFY(waitForOutput(next, "showing post 182"));
    QCOMPARE(runToEnd({QStringLiteral("165")}), 0);
    QVERIFY(waitForOutput(next, "showing post 165"));
}

void TstInstance::hostileNeighbours_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("sixteen idle connections, then a real second start") << QStringLiteral("idle");
    QTest::newRow("control characters in a handed-over link") << QStringLiteral("control");
}

// Other programs of the same user on the socket: connections left open and
// idle never keep a real second start from being heard, and a request's text
// reaches the log with its control characters written out, not sent raw.
void TstInstance::hostileNeighbours()
{
    QFETCH(QString, what);
    m_runs.push_back(start({}));
    Run &first = *m_runs.back();
    QVERIFY(waitForOutput(first, "instance: listening"));
    if (what == QLatin1String("idle")) {
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 16; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(m_socket);
            QVERIFY(idle.back()->waitForConnected(2000));
        }
        QByteArray output;
        QCOMPARE(runToEnd({QStringLiteral("165")}, &output), 0);
        QVERIFY2(!output.contains("does not answer"), output.constData());
        QVERIFY(waitForOutput(first, "showing post 165"));
        return;
    }
    const QString link = QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/post/a\x1b[2Jforged\tline");
    QLocalSocket writer;
    writer.connectToServer(m_socket);
    QVERIFY(writer.waitForConnected(2000));
    writer.write("VELORIN/1 open " + QUrl::toPercentEncoding(link) + '\n');
    QVERIFY(writer.waitForBytesWritten(2000));
    QVERIFY(waitForOutput(first, "no post for"));
    QVERIFY2(!first.output.contains('\x1b') && !first.output.contains('\t'), first.output.constData());
    QVERIFY(first.output.contains("a\\x1b[2Jforged\\x09line"));
}

QTEST_GUILESS_MAIN(TstInstance)
#include "tst_instance.moc"
