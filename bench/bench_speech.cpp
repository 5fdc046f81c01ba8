// Reading aloud with the real Bengali voice: play pressed to the first sample
// handed to the sound output, for the longest post of the asset (about 50 KB)
// beside a one-sentence post; the CPU used while speaking at 1x beside the same
// time of the sound output running silent; the longest frame on the reading
// screen while the reader scrolls it with the wheel, listening beside not; and
// the memory while reading a post of a million letters beside the same post at
// rest. Medians.
//
//   ninja -C build bench_speech && QT_QPA_PLATFORM=offscreen ./build/bench/bench_speech [runs]

#include "bench-common.h"
#include "bench-window.h"

#include "app-speech.h"
#include "catalogue/lookups.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "reading/reading-aloud.h"
#include "speech/espeak-engine.h"
#include "speech/sound-sink.h"
#include "speech/speech-player.h"
#include "speech/speech-script.h"
#include "speech/speech-service.h"
#include "speech/speech-voice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kRate = 22050;

// A paced sink that notes when its first sample arrives.
class TimedSink : public PacedSoundSink {
public:
    using PacedSoundSink::PacedSoundSink;
    void write(const qint16 *samples, qint64 count) override
    {
        if (firstAt < 0 && count > 0)
            firstAt = clock.nsecsElapsed();
        PacedSoundSink::write(samples, count);
    }
    QElapsedTimer clock;
    qint64 firstAt = -1;
};

struct Body {
    QString title;
    QString html;
};

Body longestPost()
{
    Body body;
    const qint64 id = longestBodyId(VELO_ASSET_DB);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(VELO_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT post_title, post_content FROM posts WHERE ID = ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, id);
        if (sqlite3_step(st) == SQLITE_ROW) {
            body.title = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            body.html = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return body;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Play pressed (the script made, as the screen does) to the first sample.
double firstSampleMs(SpeechVoice &voice, const Body &body, int bodyOffset = -1)
{
    TimedSink sink(kRate / 50, 20, kRate / 5);
    SpeechPlayer player(&voice, &sink);
    sink.clock.start();
    auto script = std::make_shared<SpeechScript>(body.title, QString(), body.html);
    player.setScript(script);
    player.play(bodyOffset >= 0 ? script->placeAtBody(bodyOffset) : std::nullopt);
    spin([&] { return sink.firstAt >= 0; });
    const double ms = double(sink.firstAt) / 1e6;
    player.stop();
    return ms;
}

// CPU seconds per second of sound over `seconds` of sound heard at 1x.
double cpuShare(SpeechVoice &voice, const Body &body, double seconds, bool speak)
{
    PacedSoundSink sink(kRate / 50, 20, kRate / 5);
    SpeechPlayer player(&voice, &sink);
    player.setScript(std::make_shared<SpeechScript>(body.title, QString(), body.html));
    if (speak)
        player.play();
    else
        sink.open(kRate);
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    // The event loop left to sleep between events, as in the app.
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double share = (cpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000.0);
    player.stop();
    return share;
}

// The reading screen of `id` scrolled down by the wheel, a notch at a time,
// each notch handled and the whole viewport painted; listening or not. The
// frame times in ms.
QList<double> wheelFrames(Navigator *nav, qint64 id, bool listening)
{
    const std::optional<Post> post = await(Methods::getSingleByID(id));
    QList<double> times;
    if (!post)
        return times;
    xRoute::single(nav, *post);
    PageSingle *page = nullptr;
    spin([&] {
        page = qobject_cast<PageSingle *>(nav->currentWidget());
        auto *column = page ? page->findChild<PostContentColumn *>() : nullptr;
        return column && column->isComplete() && page->isPlaceRestored();
    });
    if (!page)
        return times;
    if (listening) {
        page->readingAloud()->listenFrom(0);
        spin([&] { return page->readingAloud()->player()->word().first >= 0; });
    }
    QWidget *viewport = page->scrollArea()->viewport();
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    for (int i = 0; i < 400 && bar->value() < bar->maximum(); ++i) {
        QElapsedTimer clock;
        clock.start();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        viewport->repaint();
        QCoreApplication::processEvents();
        times << double(clock.nsecsElapsed()) / 1e6;
    }
    if (listening)
        page->readingAloud()->stop();
    nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return times;
}

double worst(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    std::printf("load average before: %s\n", qPrintable(QString::fromLatin1([] {
                    QFile f(QStringLiteral("/proc/loadavg"));
                    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
                }())));
    // One voice for the run (the library keeps global state); the reading
    // screen's sound goes to a sink paced like a device.
    SpeechService service(std::make_unique<SpeechVoice>(std::make_unique<EspeakEngine>()),
                          std::make_unique<PacedSoundSink>(kRate / 50, 20, kRate / 5));
    SpeechVoice &voice = *service.voice();
    spin([&] { return voice.isOpened(); });
    if (!voice.reason().isEmpty()) {
        std::printf("no voice: %s\n", qPrintable(voice.reason()));
        return 1;
    }
    const Body longest = longestPost();
    const Body one{QString(), QStringLiteral("<p>আমাদের গ্রামের পাশে একটি ছোট নদী আছে।</p>")};

    QList<double> longMs, middleMs, oneMs;
    for (int i = 0; i < runs; ++i) {
        longMs << firstSampleMs(voice, longest);
        middleMs << firstSampleMs(voice, longest, int(longest.html.size() / 4));
        oneMs << firstSampleMs(voice, one);
    }
    std::printf("play to first sample: %d KB post from the top %.1f ms, from the middle %.1f ms; one sentence %.1f ms "
                "(ratios %.2f, %.2f), goal under 300 ms\n",
                int(longest.html.toUtf8().size() / 1024), median(longMs), median(middleMs), median(oneMs),
                median(longMs) / std::max(0.001, median(oneMs)), median(middleMs) / std::max(0.001, median(oneMs)));

    QList<double> speaking, silent;
    for (int i = 0; i < std::max(1, runs / 3); ++i) {
        speaking << cpuShare(voice, longest, 5, true);
        silent << cpuShare(voice, longest, 5, false);
    }
    std::printf("CPU at 1x: speaking %.1f%% of one core, sound output alone %.1f%%, goal under 25%%\n", 100 * median(speaking),
                100 * median(silent));

    {
        const BenchWorld world;
        BenchWindow window;
        AppSpeech::setServiceForTests(&service);
        QList<double> listening, silent;
        for (int i = 0; i < std::max(1, runs / 3); ++i) {
            silent << worst(wheelFrames(window.navigator(), longestBodyId(VELO_ASSET_DB), false));
            listening << worst(wheelFrames(window.navigator(), longestBodyId(VELO_ASSET_DB), true));
        }
        AppSpeech::setServiceForTests(nullptr);
        std::printf("longest frame scrolling the 52 KB post by the wheel: listening %.2f ms, not %.2f ms (medians of the "
                    "worst of each run), goal under 16.7 ms\n",
                    median(listening), median(silent));
    }

    // A post of a million letters: paragraphs of the longest post repeated.
    Body huge{longest.title, QString()};
    while (huge.html.size() < 1000000)
        huge.html += longest.html;
    const double atRest = rssMb();
    double peak = atRest;
    double firstMs = 0;
    {
        TimedSink sink(kRate / 5, 5, kRate / 5); // forty times faster than heard
        SpeechPlayer player(&voice, &sink);
        sink.clock.start();
        auto script = std::make_shared<SpeechScript>(huge.title, QString(), huge.html);
        player.setScript(script);
        // From the middle, as a reader who scrolled there would start.
        player.play(script->placeAtBody(int(huge.html.size() / 3)));
        spin([&] { return sink.firstAt >= 0; });
        firstMs = double(sink.firstAt) / 1e6;
        QElapsedTimer wall;
        wall.start();
        spin(
            [&] {
                peak = std::max(peak, rssMb());
                return wall.elapsed() > 8000;
            },
            10000);
        std::printf("million letters: %lld s of sound heard\n", sink.playedInAll() / kRate);
        player.stop();
    }
    std::printf("million letters: first sample %.1f ms from the middle; memory at rest %.1f MB, reading %.1f MB "
                "(+%.1f MB), goal within 20 MB\n",
                firstMs, atRest, peak, peak - atRest);
    return 0;
}
