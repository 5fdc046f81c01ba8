// The reader's page and the PDF: how long a change of a page setting takes to
// show on the open longest post (from the change to the end of the next frame
// painted, each setting flipping between two values), side by side with opening
// that post; and how long `velorin --pdf` takes for the longest post, side by
// side with `velorin --version` (the program starting and ending alone).
//
//   ninja -C build bench_page velorin && QT_QPA_PLATFORM=offscreen ./build/bench/bench_page [runs]

#include "bench-common.h"
#include "bench-window.h"

#include "catalogue/lookups.h"
#include "reading/page-single.h"
#include "reading/post-content.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Notes when the first paint after a change has finished.
class FrameWatch : public QObject {
public:
    // Borrowed from timeChange(), as is `target`, so both must outlive the watch.
    QElapsedTimer *clock = nullptr;
    QObject *target = nullptr;
    // Negative until the frame is over; timeChange() waits on this and not on `painted`, which is
    // set before the painting itself.
    double doneMs = -1;
    bool painted = false;

protected:
    // Installed on the application, so events for its other objects pass through here too;
    // returning false lets each one go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && watched == target) {
            painted = true;
            // The filter sees the event before the widget has painted. A zero timer fires only
            // once control is back in the event loop, so the time of the painting is included.
            QTimer::singleShot(0, this, [this] { doneMs = clock->nsecsElapsed() / 1e6; });
        }
        return false;
    }
};

// Several passes, because handling one event can post others. It does not wait for timers that are
// still running.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Returns the milliseconds from the call of `change` to the end of the first paint of `viewport`,
// or -1 if none was seen within 10 s.
double timeChange(QWidget *viewport, const std::function<void()> &change)
{
    QElapsedTimer clock;
    FrameWatch watch;
    watch.clock = &clock;
    watch.target = viewport;
    // In place before the change, so that a paint delivered while change() is still running is
    // caught as well.
    qApp->installEventFilter(&watch);
    clock.start();
    change();
    QElapsedTimer limit;
    limit.start();
    while (watch.doneMs < 0 && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
    settle();
    return watch.doneMs;
}

struct Run {
    int status = -1;
    double ms = 0;
};

// Runs the program to its end and times it, process start included. The XDG folders point into
// `home`, so runs given the same `home` share their data and leave the user's own alone. A crash
// gives status -1.
Run runProgram(const QTemporaryDir &home, const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    program.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(VELO_APP_PATH), arguments);
    program.waitForFinished(60000);
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, clock.nsecsElapsed() / 1e6};
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. It
    // replaces a value set in the environment.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    double load[1] = {0};
    std::printf("load average %.2f\n", getloadavg(load, 1) == 1 ? load[0] : 0.0);

    const qint64 longest = longestBodyId(VELO_ASSET_DB);
    {
        // The block ends the window and then the world before the separate program is timed.
        const BenchWorld world;
        BenchWindow window;
        Navigator *nav = window.navigator();
        ThemeProvider *theme = ThemeProvider::of();
        const std::optional<Post> post = await(Methods::getSingleByID(longest));
        if (!post)
            return 1;
        std::printf("post %lld, body %.1f KB, window 1280x900, %d runs each\n", static_cast<long long>(longest),
                    post->postContent.toUtf8().size() / 1024.0, runs);

        // The reference: the post pushed until its whole body is in place.
        QList<double> opened;
        for (int i = 0; i < runs + 1; ++i) {
            QElapsedTimer clock;
            clock.start();
            xRoute::single(nav, *post);
            QElapsedTimer limit;
            limit.start();
            PostContentColumn *column = nullptr;
            while (limit.elapsed() < 20000) {
                // Looked up again on each pass, as the column may not exist yet right after the
                // push.
                column = nav->currentWidget()->findChild<PostContentColumn *>();
                if (column && column->isComplete())
                    break;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            settle();
            // The first opening is left out. The clock is read after settle(), so those passes
            // count towards the opening time.
            if (i > 0)
                opened << clock.nsecsElapsed() / 1e6;
            nav->pop();
            // Deletes the popped page now; processEvents() alone may leave deferred deletes
            // waiting, and old pages would pile up across runs.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
        }

        xRoute::single(nav, *post);
        QElapsedTimer limit;
        limit.start();
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        while (limit.elapsed() < 20000) {
            auto *column = page->findChild<PostContentColumn *>();
            if (column && column->isComplete())
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        settle();
        // A scroll area's content is painted through its viewport, so that is the widget to watch.
        QWidget *viewport = page->scrollArea()->viewport();
        struct Setting {
            const char *name;
            std::function<void(bool)> set;
        };
        const QList<Setting> settings{
            {"line spacing 1.5 / 2.0", [theme](bool a) { await(theme->changeLineSpacing(a ? 1.5 : 2.0)); }},
            {"column medium / wide", [theme](bool a) {
                 await(theme->changeColumnWidth(a ? QStringLiteral("wide") : QStringLiteral("medium")));
             }},
            {"justified on / off", [theme](bool a) { await(theme->changeJustify(a)); }},
            {"paragraphs airy / compact", [theme](bool a) {
                 await(theme->changeParagraphSpacing(a ? QStringLiteral("airy") : QStringLiteral("compact")));
             }},
        };
        std::printf("%-28s %16s %16s\n", "change", "median (ms)", "/ opening");
        const double openMs = median(opened);
        for (const Setting &setting : settings) {
            QList<double> times;
            for (int i = 0; i < runs + 1; ++i) {
                // Even runs set the first value, odd runs the second. Run 0 starts from whatever
                // was set before and is dropped; from run 1 on, each call really changes the
                // value.
                const double ms = timeChange(viewport, [&setting, i] { setting.set(i % 2 == 0); });
                if (i > 0)
                    times << ms;
            }
            // A median of 30 ms against an opening of 120 ms prints as 0.25x.
            std::printf("%-28s %16.1f %15.2fx\n", setting.name, median(times), median(times) / openMs);
        }
        std::printf("%-28s %16.1f\n\n", "opening the post (whole)", openMs);
        // The loops end on a value that depends on `runs`: with 15 the last index is 15, odd,
        // which leaves 2.0, medium, unjustified and compact. These calls set fixed values whatever
        // the count.
        await(theme->changeLineSpacing(std::nullopt));
        await(theme->changeColumnWidth(QStringLiteral("medium")));
        await(theme->changeJustify(false));
        await(theme->changeParagraphSpacing(QStringLiteral("normal")));
    }

    // The program, run as a reader runs it, in a world of its own (the first
    // run copies the content file and is left out).
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("post.pdf"));
    QList<double> pdf;
    QList<double> bare;
    for (int i = 0; i < runs + 1; ++i) {
        // The two commands alternate, so a drift in the machine's load falls on both medians
        // alike. Each run writes to the same output path.
        const Run made = runProgram(home, {QStringLiteral("--pdf"), QString::number(longest), out});
        const Run started = runProgram(home, {QStringLiteral("--version")});
        if (made.status != 0) {
            std::printf("velorin --pdf failed (%d)\n", made.status);
            return 1;
        }
        if (i > 0) {
            pdf << made.ms;
            bare << started.ms;
        }
    }
    // The factor divides the medians: 600 ms against 200 ms prints 3.0x. The size is read while
    // `home`, which holds the PDF, still exists.
    std::printf("velorin --pdf %lld FILE: median %.0f ms; velorin --version: %.0f ms (%.1fx); PDF %.0f KB\n",
                static_cast<long long>(longest), median(pdf), median(bare), median(pdf) / median(bare),
                QFileInfo(out).size() / 1024.0);
    return 0;
}
