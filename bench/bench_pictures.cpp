// Pictures kept offline, measured side by side in one run against the site simulator
// on loopback:
//  - keeping a kind's pictures (about 1,000) beside a plain parallel fetch of the same
//    addresses with four connections (`xargs -P4 curl`, each curl keeping its connection
//    alive, and Qt's own network with four requests at a time), each after the simulator
//    has made every picture once, and the main thread's share of the download's wall time;
//  - the longest stall of the event loop on the reading screen while that download runs,
//    and the resident memory during it beside the app at rest;
//  - scrolling a body of 40 kept pictures of 2-3 MB: every frame, median and worst;
//  - a kept picture's first paint on a card, from the card's first frame.
//
//   ninja -C build bench_pictures && ./build/bench/bench_pictures [rounds]

#include "../tests/site-sim-client.h"
#include "bench-common.h"
#include "bench-window.h"

#include "app-pictures.h"
#include "catalogue/lookups.h"
#include "pictures/network-image.h"
#include "pictures/picture-fetcher.h"
#include "pictures/picture-keeper.h"
#include "pictures/picture-store.h"
#include "settings/deployment.h"
#include "shell/route-args.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmapCache>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <ctime>
#include <random>

namespace {

constexpr int kPictures = 1000;

qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLongLong() * 4 : 0;
}

// CPU time of the calling thread, in seconds.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A card's first frame to its kept picture painted, in ms.
double cardFirstPaint(ThemeProvider *theme, const QString &address)
{
    QWidget card;
    card.resize(400, 400);
    auto *image = new NetworkImage(theme, address, &card);
    image->setGeometry(0, 0, 400, 300);
    QElapsedTimer f;
    f.start();
    card.show();
    card.repaint();
    while (image->state() == NetworkImage::State::Loading && f.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    card.repaint();
    return f.nsecsElapsed() / 1e6;
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done`, and reports the longest time an event posted
// from another thread (every 2 ms) waited to be handled: how long the window could
// not answer. The probe lives on its own thread, so that it costs the main thread
// next to nothing and its share of the CPU stays the download's.
template<typename F>
double runWatchingStalls(F done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> worst{0};
    std::atomic<bool> stop{false};
    QObject receiver;
    std::thread probe([&] {
        while (!stop) {
            auto answered = std::make_shared<std::atomic<bool>>(false);
            const qint64 sent = clock.nsecsElapsed();
            QMetaObject::invokeMethod(&receiver, [&, answered, sent] {
                const qint64 waited = (clock.nsecsElapsed() - sent) / 1000000;
                qint64 w = worst.load();
                while (waited > w && !worst.compare_exchange_weak(w, waited)) {
                }
                *answered = true;
            }, Qt::QueuedConnection);
            while (!*answered && !stop)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // A real event loop, asleep while nothing happens (processEvents with a time
    // never sleeps, and would count its own spinning as the download's).
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= limitMs)
            loop.quit();
    });
    check.start(20);
    if (!done())
        loop.exec();
    stop = true;
    probe.join();
    QCoreApplication::processEvents();
    return double(worst.load());
}

// curl, four at a time: each of four curl processes fetches a quarter of the
// addresses over one kept-alive connection (what `xargs -P4 curl` does, without a
// process start per picture).
double curlFetch(const QStringList &urls, const QString &listFile, const QString &intoFolder = {})
{
    QStringList parts;
    for (int part = 0; part < 4; ++part) {
        QFile config(listFile + QString::number(part));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qsizetype i = part; i < urls.size(); i += 4)
            config.write("url = \"" + urls.at(i).toUtf8() + "\"\noutput = \""
                         + (intoFolder.isEmpty() ? QByteArray("/dev/null") : (intoFolder + QStringLiteral("/%1").arg(i)).toUtf8())
                         + "\"\n");
        config.close();
        parts << config.fileName();
    }
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"),
                                             QStringLiteral("printf '%s\\n' %1 | xargs -P4 -n1 curl -s -K")
                                                 .arg(parts.join(QLatin1Char(' ')))});
    return t.elapsed() / 1000.0;
}

double qtFetch(const QStringList &urls)
{
    QNetworkAccessManager nam;
    int next = 0;
    int running = 0;
    QElapsedTimer t;
    t.start();
    std::function<void()> more = [&] {
        while (running < 4 && next < urls.size()) {
            QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(urls.at(next++))));
            ++running;
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                reply->readAll();
                reply->deleteLater();
                --running;
                more();
            });
        }
    };
    more();
    while (running > 0 || next < urls.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return t.elapsed() / 1000.0;
}

// The one picture fetcher alone, four at a time, into memory or into files.
double fetcherFetch(const QStringList &urls, const QString &folder)
{
    PictureFetcher fetcher(folder + QStringLiteral("/cache"));
    int left = int(urls.size());
    QElapsedTimer t;
    t.start();
    for (qsizetype i = 0; i < urls.size(); ++i) {
        PictureRequest request;
        request.address = urls.at(i);
        if (!folder.isEmpty()) {
            request.partial = folder + QStringLiteral("/p%1").arg(i);
            request.target = folder + QStringLiteral("/f%1").arg(i);
        }
        fetcher.fetch(request, &fetcher, [&left](const PictureReply &) { --left; });
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (left == 0)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return t.elapsed() / 1000.0;
}

QByteArray bigJpeg(int seed)
{
    std::mt19937 rng{quint32(seed)};
    QImage image(1900, 1400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 r = rng();
            line[x] = qRgb(int(x * 255 / image.width() + (r & 63)) & 255, int(y * 255 / image.height() + ((r >> 8) & 63)) & 255,
                           int(128 + ((r >> 16) & 63)));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Every picture made once and kept: the fetches compare transfers, not the making.
    SiteSimProcess sim(QStringLiteral(VELO_ASSET_DB), {QStringLiteral("--picture-cache-mb"), QStringLiteral("8192")});
    if (!sim.port()) {
        std::fprintf(stderr, "the site simulator did not start\n");
        return 1;
    }
    QTemporaryDir scratch;

    // The addresses of the kind, and the simulator making each picture once.
    // The smallest kinds, added until they hold about 1,000 pictures.
    QStringList urls;
    QStringList kinds;
    {
        BenchWorld world;
        Const::setRunTimeSiteAddress(sim.base());
        PictureStore store(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
        PictureKeeper keeper(&store);
        QHash<QString, QStringList> byKind;
        for (const PostPictures &p : await(keeper.scan())) {
            for (const QString &a : p.addresses) {
                if (!byKind[p.kind].contains(a))
                    byKind[p.kind] << a;
            }
        }
        QStringList order = byKind.keys();
        std::sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
            return byKind.value(a).size() < byKind.value(b).size();
        });
        for (const QString &kind : std::as_const(order)) {
            if (urls.size() >= kPictures * 9 / 10)
                break;
            kinds << kind;
            for (const QString &a : byKind.value(kind)) {
                const QString u = Const::fetchAddress(a);
                if (!urls.contains(u))
                    urls << u;
            }
        }
        curlFetch(urls, scratch.filePath(QStringLiteral("warm.txt")));
        Const::setRunTimeSiteAddress(QString());
    }
    std::printf("pictures of %s: %lld\n", qPrintable(kinds.join(QStringLiteral(", "))), qlonglong(urls.size()));
    std::fflush(stdout);

    QList<double> ours, curl, curlFiles, qt, stalls, rssRatio, mainShare, fetcherMemory, fetcherFiles;
    for (int r = 0; r < rounds; ++r) {
        curl << curlFetch(urls, scratch.filePath(QStringLiteral("list.txt")));
        {
            // The same, each picture written to a file as the download does.
            QTemporaryDir files;
            curlFiles << curlFetch(urls, scratch.filePath(QStringLiteral("files.txt")), files.path());
        }
        qt << qtFetch(urls);
        {
            QTemporaryDir files;
            fetcherMemory << fetcherFetch(urls, QString());
            fetcherFiles << fetcherFetch(urls, files.path());
        }
        BenchWorld world;
        Const::setRunTimeSiteAddress(sim.base());
        BenchWindow window;
        PictureKeeper *keeper = AppPictures::keeper();
        // The reading screen of a long post, at rest.
        const std::optional<Post> post = await(Methods::getSingleByID(longestBodyId(VELO_ASSET_DB)));
        xRoute::single(window.navigator(), *post);
        // The network in use already, as after the start-up's update check.
        qtFetch({urls.first()});
        spin(4000);
        const qint64 rest = residentKb();
        qint64 peak = rest;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, residentKb()); });
        sampler.start(50);
        // The offline-pictures screen shown, as the reader sees it before turning a kind on.
        await(keeper->overview());
        QElapsedTimer t;
        t.start();
        const double cpuBefore = threadCpuSeconds();
        double planned = -1;
        QObject::connect(keeper, &PictureKeeper::changed, keeper, [&] {
            if (planned < 0 && keeper->progress().state == PictureKeeper::State::Running)
                planned = t.elapsed() / 1000.0;
        });
        for (const QString &kind : std::as_const(kinds))
            keeper->setChosen(kind, true);
        // From here on the download runs on its own (the switches' own work is the reader's click).
        stalls << runWatchingStalls([&] {
            const PictureKeeper::State s = keeper->progress().state;
            return s == PictureKeeper::State::Done || s == PictureKeeper::State::Stopped;
        }, 600000);
        ours << t.elapsed() / 1000.0;
        std::printf("  (reading what to fetch took %.2f s of it)\n", planned);
        mainShare << (threadCpuSeconds() - cpuBefore) / ours.last();
        sampler.stop();
        rssRatio << double(peak) / double(rest);
        std::printf("round %d: kept %d of %d (%d failed) in %.2f s; curl %.2f s, Qt 4 parallel %.2f s; stall %.0f ms; "
                    "main thread busy %.0f%%; RSS %lld -> %lld KB\n",
                    r + 1, keeper->progress().done, keeper->progress().total, keeper->progress().failed, ours.last(),
                    curl.last(), qt.last(), stalls.last(), mainShare.last() * 100, rest, peak);
        std::fflush(stdout);
        if (r == rounds - 1) {
            // A card's kept picture, from the card's first frame to the picture painted,
            // for pictures as the site has them (from the download just done).
            QList<double> firstPaint;
            QPixmapCache::clear();
            const QList<KeptPicture> kept = await(keeper->store()->all());
            for (int i = 0; i < 40 && i < kept.size(); ++i) {
                firstPaint << cardFirstPaint(ThemeProvider::of(), kept.at(i * (kept.size() / 40)).address);
            }
            std::printf("a kept picture of the site on a card, first frame to painted: median %.1f ms, worst %.1f ms\n",
                        median(firstPaint), *std::max_element(firstPaint.cbegin(), firstPaint.cend()));
        }
        Const::setRunTimeSiteAddress(QString());
    }
    std::printf("keeping %lld pictures: %.2f s; curl, 4 connections %.2f s (ours at %.2fx its speed); Qt 4 parallel %.2f s "
                "(%.2fx)\n",
                qlonglong(urls.size()), median(ours), median(curl), median(curl) / median(ours), median(qt),
                median(qt) / median(ours));
    std::printf("curl writing each picture to a file: %.2f s (ours at %.2fx its speed)\n", median(curlFiles),
                median(curlFiles) / median(ours));
    std::printf("the picture fetcher alone: into memory %.2f s (%.2fx of curl), into checked files %.2f s (%.2fx)\n",
                median(fetcherMemory), median(curl) / median(fetcherMemory), median(fetcherFiles),
                median(curl) / median(fetcherFiles));
    std::printf("main thread's CPU time / the download's wall time: median %.0f%% (goal under 30%%)\n",
                median(mainShare) * 100);
    std::printf("longest event-loop stall on the reading screen while downloading: median %.0f ms, worst %.0f ms\n",
                median(stalls), *std::max_element(stalls.cbegin(), stalls.cend()));
    std::printf("resident memory while downloading / at rest: median %.2fx\n", median(rssRatio));

    // A body of 40 kept pictures of 2-3 MB, scrolled a step at a time.
    {
        BenchWorld world;
        BenchWindow window;
        AppPictures::keeper();
        PictureStore store(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
        await(store.open());
        QStringList addresses;
        QString body;
        qint64 total = 0;
        for (int i = 0; i < 40; ++i) {
            const QString address = QStringLiteral("https://velorin.example/wp-content/uploads/bench/big-%1.jpg").arg(i);
            const QByteArray bytes = bigJpeg(i);
            total += bytes.size();
            QFile file(store.filePathOf(address));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.close();
            await(store.recordKept(address, QStringLiteral("post"), bytes.size()));
            addresses << address;
            body += QStringLiteral("<p>ছবি %1</p><img src=\"%2\">").arg(i).arg(address);
        }
        std::printf("body pictures: 40, %.1f MB in all\n", total / 1048576.0);
        std::optional<Post> post = await(Methods::getSingleByID(longestBodyId(VELO_ASSET_DB)));
        post->postContent = body;
        xRoute::single(window.navigator(), *post);
        spin(3000);
        QScrollArea *scroll = nullptr;
        for (QScrollArea *area : window.findChildren<QScrollArea *>()) {
            if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                scroll = area;
        }
        QList<double> frames;
        if (scroll) {
            QScrollBar *bar = scroll->verticalScrollBar();
            for (int pass = 0; pass < 2; ++pass) {
                for (int y = 0; y <= bar->maximum(); y += 60) {
                    QElapsedTimer f;
                    f.start();
                    bar->setValue(y);
                    QCoreApplication::processEvents();
                    scroll->viewport()->repaint();
                    frames << f.nsecsElapsed() / 1e6;
                }
                bar->setValue(0);
                spin(500);
            }
        }
        std::printf("scrolling the body of 40 kept pictures: %lld frames, median %.2f ms, worst %.2f ms\n",
                    qlonglong(frames.size()), median(frames),
                    frames.isEmpty() ? 0.0 : *std::max_element(frames.cbegin(), frames.cend()));

        // A card's kept picture: from the card's first frame to the picture painted.
        QList<double> firstPaint;
        ThemeProvider *theme = ThemeProvider::of();
        QPixmapCache::clear();
        for (int i = 0; i < 20; ++i) {
            firstPaint << cardFirstPaint(theme, addresses.at(i));
        }
        std::printf("a kept picture (2-3 MB) on a card, first frame to painted: median %.1f ms, worst %.1f ms\n",
                    median(firstPaint), *std::max_element(firstPaint.cbegin(), firstPaint.cend()));
    }
    return 0;
}
