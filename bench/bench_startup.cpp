// Start-up of the app to its first page of cards, beside a bare Qt window.
//
// The program launches itself as child processes, alternating the two modes:
//   --bare  a plain QWidget window; reports when it is first painted;
//   --app   the application root with the home screen on the full content
//           asset; reports when the first card of the first page is painted,
//           then (with --switch N) switches kinds in the drawer N times and
//           reports each switch's time to the new page's first painted card.
// Each child prints the CLOCK_MONOTONIC time of its paint and its peak memory
// (VmHWM); the parent took the clock just before launching it, so the figure
// includes process creation, loading of the libraries and everything up to
// the paint. Both run offscreen.
//
//   ninja -C build bench_startup && ./build/bench/bench_startup [--asset PATH] [rounds]

#include "bench-options.h"
#include "test-env.h"

#include "browse/component-archive.h"
#include "browse/component-drawer.h"
#include "browse/page-home.h"
#include "routes.h"
#include "settings/const.h"
#include "site/site-config.h"
#include "storage/provisioning.h"
#include "sync/boot.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void report(qint64 paintNs)
{
    std::printf("paint_ns=%lld hwm_kb=%lld\n", static_cast<long long>(paintNs), static_cast<long long>(peakKb()));
    std::fflush(stdout);
}

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_done)
            return;
        m_done = true;
        report(monotonicNs());
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool m_done = false;
};

// With VELO_BENCH_T0 set (the parent's launch time), milestones of the start
// are printed to stderr: where the time goes.
void milestone(const char *what)
{
    static const qint64 t0 = qEnvironmentVariable("VELO_BENCH_T0").toLongLong();
    if (t0 > 0)
        std::fprintf(stderr, "%8.1f ms  %s\n", (monotonicNs() - t0) / 1e6, what);
}

// Watches the paints of cards: the first start-up card, then each switch.
class CardWatch : public QObject {
public:
    std::function<void(CardArchive *)> onCardPainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_anyPainted) {
            m_anyPainted = true;
            milestone("first paint of anything");
        }
        if (event->type() == QEvent::Polish && !m_cardMade && qobject_cast<CardArchive *>(watched)) {
            m_cardMade = true;
            milestone("first card polished");
        }
        if (event->type() == QEvent::Paint && onCardPainted) {
            if (auto *card = qobject_cast<CardArchive *>(watched))
                onCardPainted(card);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_anyPainted = false;
    bool m_cardMade = false;
};

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Full screen like the app's window (its start makes it so on the desktop):
    // both paint the same area.
    BareWindow window;
    window.showFullScreen();
    return app.exec();
}

int runApp(int argc, char **argv, int switches)
{
    milestone("main");
    QApplication app(argc, argv);
    milestone("QApplication");
    QApplication::setOrganizationName(QStringLiteral("velorin"));
    QApplication::setApplicationName(QStringLiteral("velorin"));
    FileUtil::setAssetDirForTests(qEnvironmentVariable("VELO_BENCH_ASSET_DIR"));
    // The content check at start must fail at once, not wait for a real host.
    Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/"));

    VeloApp::startOpeningStores();
    AppRoutes::install();
    VeloApp root;
    milestone("root built");
    Util::appBoot(&root);
    root.show();
    milestone("root shown");
    milestone(ThemeProvider::of()->isLoaded() ? "theme loaded" : "theme not loaded yet");
    QObject::connect(ThemeProvider::of(), &ThemeProvider::changed, &app, [] { milestone("theme changed"); });

    const QStringList kinds{QStringLiteral("poem"),  QStringLiteral("history"), QStringLiteral("post"),
                            QStringLiteral("pearl"), QStringLiteral("parenting"), QStringLiteral("drive")};
    int done = 0;
    QString awaited;
    QElapsedTimer switchTimer;
    CardWatch watch;
    app.installEventFilter(&watch);

    std::function<void()> nextSwitch = [&] {
        if (done >= switches) {
            watch.onCardPainted = {};
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        auto *home = root.findChild<MyHomePage *>();
        awaited = kinds.at(done % kinds.size());
        switchTimer.start();
        home->drawer()->activate({awaited, awaited, NavItemType::archive});
    };
    bool started = false;
    watch.onCardPainted = [&](CardArchive *card) {
        if (!started) {
            started = true;
            milestone("first card painted");
            report(monotonicNs());
            QTimer::singleShot(0, &app, nextSwitch);
            return;
        }
        if (awaited.isEmpty() || card->post().postType != awaited)
            return;
        std::printf("switch_ms=%.2f\n", switchTimer.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        awaited.clear();
        ++done;
        QTimer::singleShot(0, &app, nextSwitch);
    };
    return app.exec();
}

struct Run {
    double ms = 0;
    qint64 hwmKb = 0;
    QList<double> switches;
};

bool launch(const QString &mode, int switches, Run &run)
{
    QProcess child;
    QStringList args{mode};
    if (switches > 0)
        args << QStringLiteral("--switch") << QString::number(switches);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 t0 = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(120000))
        return false;
    bool painted = false;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("paint_ns=")) {
            const QList<QByteArray> parts = line.split(' ');
            run.ms = (parts.at(0).mid(9).toLongLong() - t0) / 1e6;
            run.hwmKb = parts.value(1).mid(7).toLongLong();
            painted = true;
        } else if (line.startsWith("switch_ms=")) {
            run.switches << line.mid(10).toDouble();
        }
    }
    return painted;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;qt.qpa.*=false");
    if (argc >= 2 && QByteArray(argv[1]) == "--bare")
        return runBare(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--app") {
        const int switches = argc >= 4 && QByteArray(argv[2]) == "--switch" ? QByteArray(argv[3]).toInt() : 0;
        return runApp(argc, argv, switches);
    }

    QCoreApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    const int rounds = options.rest.isEmpty() ? (options.growth ? 7 : 15) : qMax(1, options.rest.first().toInt());
    // One world for every child: its data folders and the full asset beside it.
    QTemporaryDir world;
    qputenv("XDG_DATA_HOME", QFile::encodeName(world.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(world.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(world.filePath(QStringLiteral("cache"))));
    const QString assetDir = world.filePath(QStringLiteral("assets"));
    QDir().mkpath(assetDir);
    QFile::link(options.asset, QDir(assetDir).filePath(FileUtil::ASSET_DB_NAME()));
    qputenv("VELO_BENCH_ASSET_DIR", QFile::encodeName(assetDir));

    QTextStream out(stdout);
    // The first start copies the asset; the figures are of the starts after it.
    Run warm;
    if (!launch(QStringLiteral("--app"), 0, warm)) {
        out << "the app did not paint its first page" << Qt::endl;
        return 1;
    }
    out << "first start (copies the content file): " << QString::number(warm.ms, 'f', 1) << " ms" << Qt::endl;
    if (options.growth)
        growthFigure("first_start_ms", warm.ms);

    QList<double> bareMs, appMs, bareKb, appKb, switchMs;
    for (int i = 0; i < rounds; ++i) {
        Run bare, appRun;
        if (!launch(QStringLiteral("--bare"), 0, bare) || !launch(QStringLiteral("--app"), i == 0 ? 12 : 0, appRun)) {
            out << "a child failed in round " << i << Qt::endl;
            return 1;
        }
        bareMs << bare.ms;
        appMs << appRun.ms;
        bareKb << double(bare.hwmKb);
        appKb << double(appRun.hwmKb);
        switchMs << appRun.switches;
    }
    const double bMs = median(bareMs), aMs = median(appMs), bKb = median(bareKb), aKb = median(appKb);
    out << "rounds: " << rounds << " (alternating, offscreen, both windows full screen, full asset)" << Qt::endl;
    out << "start to first paint, median: bare window " << QString::number(bMs, 'f', 1) << " ms, app first page "
        << QString::number(aMs, 'f', 1) << " ms, ratio " << QString::number(aMs / bMs, 'f', 2) << "x (goal <= 2x)"
        << Qt::endl;
    out << "peak memory (VmHWM), median: bare " << QString::number(bKb / 1024, 'f', 1) << " MB, app "
        << QString::number(aKb / 1024, 'f', 1) << " MB, ratio " << QString::number(aKb / bKb, 'f', 2)
        << "x (goal < 2.5x)" << Qt::endl;
    if (options.growth) {
        growthFigure("bare_ms", bMs);
        growthFigure("start_ms", aMs);
        growthFigure("bare_mb", bKb / 1024);
        growthFigure("start_mb", aKb / 1024);
    }
    out << "drawer switch to new page painted, median of " << switchMs.size() << ": "
        << QString::number(median(switchMs), 'f', 1) << " ms" << Qt::endl;
    return 0;
}
