// The interface languages: start-up to the first card with each choice loaded,
// side by side, and a language change on a window with several screens open.
//
// Start-up: the program launches itself as child processes, alternating the
// three choices; each child reports the CLOCK_MONOTONIC time its first card of
// the home screen is painted (the parent took the clock just before launching).
// The change: in this process, the root with the home screen, the settings and
// the search screen and the shortcuts sheet open; each change is timed from the
// choice to every open screen repainted in the new language.
//
//   ninja -C build bench_language && ./build/bench/bench_language [rounds]

#include "bench-options.h"
#include "test-env.h"

#include "app-shortcuts.h"
#include "browse/component-archive.h"
#include "routes.h"
#include "settings/const.h"
#include "settings/settings-language.h"
#include "shell/language.h"
#include "shell/router.h"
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
// Compares start-up time between the interface languages and times a language change on a live
// window. For start-up the program runs itself again with --child; parent and child both read the
// system-wide monotonic clock, so the child's printed paint time can be subtracted from the
// parent's launch time. The parent prepares a temporary data directory and an asset directory and
// passes them on through environment variables, which is why they are set before the first launch.
// The change is timed afterwards in the parent, when no child is running.
qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// An application-wide event filter that fires its callback once, at the first paint event sent to
// a card list. A filter runs before the widget handles the event, so the moment noted is the one
// when that paint begins.
class FirstCard : public QObject {
public:
    std::function<void()> onPainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onPainted && qobject_cast<CardArchive *>(watched)) {
            // The callback is moved out and cleared before it runs, so a further paint, even one
            // caused by the callback, cannot fire it twice.
            auto done = std::move(onPainted);
            onPainted = {};
            done();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Shared by parent and child so that both resolve the same data paths. The API base points at the
// loopback interface, which keeps requests to it on this machine. In the parent the asset variable
// is set only later, so main sets that directory again itself.
void prepareApp(QApplication &)
{
    QApplication::setOrganizationName(QStringLiteral("velorin"));
    QApplication::setApplicationName(QStringLiteral("velorin"));
    FileUtil::setAssetDirForTests(qEnvironmentVariable("VELO_BENCH_ASSET_DIR"));
    Const::setApiBaseForTests(QStringLiteral("http://127.0.0.1:9/"));
}

int runChild(int argc, char **argv, UiLanguage::Choice choice)
{
    QApplication app(argc, argv);
    prepareApp(app);
    // The language is applied before the window is built, so its loading is part of the measured
    // start and the widgets are created with their final texts.
    Language::apply(choice);
    VeloApp::startOpeningStores();
    AppRoutes::install();
    VeloApp root;
    Util::appBoot(&root);
    root.show();
    FirstCard watch;
    app.installEventFilter(&watch);
    watch.onPainted = [&app] {
        std::printf("paint_ns=%lld\n", static_cast<long long>(monotonicNs()));
        // Standard output is a pipe here and therefore buffered; the flush sends the line at once.
        // The quit is queued so that the paint in progress can finish first.
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QApplication::quit);
    };
    return app.exec();
}

// Returns milliseconds from just before the process is created to the child's first card, or -1 if
// it fails to start, takes over two minutes or prints no time. A launch at 5000000000 ns and a
// reported 5412000000 give 412 ms.
double launch(const QString &choice)
{
    QProcess child;
    const qint64 t0 = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), choice});
    if (!child.waitForFinished(120000))
        return -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("paint_ns="))
            return (line.mid(9).toLongLong() - t0) / 1e6;
    }
    return -1;
}

// Works on its own copy, so the caller's order is kept. An even count averages the middle two: 3,
// 1, 2, 10 gives 2.5. An empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Every open screen of `root` repainted now, as the next frame would.
void repaintAll(QWidget *root)
{
    // Changing translators posts language events. They are delivered first because new texts can
    // ask for a new layout, then the layout requests, so the repaint draws the final geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    root->repaint();
}

// Returns three figures per round, one for each choice, measured on a single window that stays
// open throughout.
QList<double> timeChanges(int rounds)
{
    QList<double> ms;
    VeloApp::startOpeningStores();
    AppRoutes::install();
    VeloApp root;
    root.resize(1200, 900);
    root.show();
    ThemeProvider *theme = ThemeProvider::of();
    QElapsedTimer wait;
    wait.start();
    // Waits for the theme provider because the changes below go through it, giving up after 20
    // seconds.
    while (!theme->isLoaded() && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Navigator *nav = root.navigator();
    for (const char *route : {"/settings", "/search"}) {
        xRoute::pushNamed(nav->currentWidget(), QString::fromLatin1(route), {});
        const int depth = nav->depth();
        wait.restart();
        while (nav->depth() < depth + 1 && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    root.shortcuts()->showSheet();
    wait.restart();
    // A fixed 1.5 seconds of event handling lets the opened screens settle, so that their loading
    // does not fall into the first change.
    while (wait.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    using UiLanguage::Choice;
    // Neighbours differ, also where the cycle wraps from Original to English, so no step sets the
    // language already in use.
    const Choice cycle[] = {Choice::English, Choice::AllBengali, Choice::Original};
    for (int i = 0; i < rounds * 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        SettingsLanguage::change(theme, cycle[i % 3]);
        repaintAll(&root);
        ms << timer.nsecsElapsed() / 1e6;
        // Events left over from this change run off the clock, before the next one starts.
        QCoreApplication::processEvents();
    }
    SettingsLanguage::change(theme, Choice::Original);
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;qt.qpa.*=false");
    // Must come before the temporary directory is made: a child uses the directories inherited
    // from its parent and creates none of its own.
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, UiLanguage::fromKey(QString::fromLatin1(argv[2])));

    QTemporaryDir world;
    // Set before the application object and the stores exist, so their files land in the temporary
    // directory, which is removed at the end.
    qputenv("XDG_DATA_HOME", QFile::encodeName(world.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(world.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(world.filePath(QStringLiteral("cache"))));
    QApplication app(argc, argv);
    prepareApp(app);
    const BenchOptions options(argc, argv);
    // Zero or text that is not a number becomes one round, so the medians and the maximum below
    // have values to work on.
    const int rounds = options.rest.isEmpty() ? 11 : qMax(1, options.rest.first().toInt());
    const QString assetDir = world.filePath(QStringLiteral("assets"));
    QDir().mkpath(assetDir);
    // A link under the expected file name stands in for a copy of the asset.
    QFile::link(options.asset, QDir(assetDir).filePath(FileUtil::ASSET_DB_NAME()));
    qputenv("VELO_BENCH_ASSET_DIR", QFile::encodeName(assetDir));
    FileUtil::setAssetDirForTests(assetDir);

    QTextStream out(stdout);
    using UiLanguage::Choice;
    const QList<Choice> choices{Choice::Original, Choice::AllBengali, Choice::English};
    if (launch(UiLanguage::key(Choice::Original)) < 0) { // the first start copies the content file
        out << "the app did not paint its first page" << Qt::endl;
        return 1;
    }
    QMap<Choice, QList<double>> startMs;
    for (int i = 0; i < rounds; ++i) {
        // Each round launches the three choices in turn, so slow drift of the machine is shared
        // between them.
        for (Choice c : choices) {
            const double ms = launch(UiLanguage::key(c));
            if (ms < 0) {
                out << "a child failed in round " << i << Qt::endl;
                return 1;
            }
            startMs[c] << ms;
        }
    }
    const double base = median(startMs[Choice::Original]);
    out << "rounds: " << rounds << " (alternating, offscreen, full asset)" << Qt::endl;
    out << "start to first card, median: default " << QString::number(base, 'f', 1) << " ms (its own catalogue: "
        << "none, the toolkit's Bengali dialogs only)" << Qt::endl;
    for (Choice c : {Choice::AllBengali, Choice::English}) {
        // The ratio is against the default choice: 840 ms beside 800 ms is 1.050.
        const double m = median(startMs[c]);
        out << "  " << UiLanguage::key(c) << ": " << QString::number(m, 'f', 1) << " ms, ratio " << QString::number(m / base, 'f', 3)
            << "x (goal <= 1.05x)" << Qt::endl;
    }
    const QList<double> change = timeChanges(rounds);
    out << "language change to every open screen repainted (home, settings, search, shortcuts sheet), median of " << change.size() << ": "
        << QString::number(median(change), 'f', 1) << " ms, worst "
        << QString::number(*std::max_element(change.cbegin(), change.cend()), 'f', 1) << " ms (goal < 100 ms)" << Qt::endl;
    return 0;
}
