// Pictures kept offline: the run-time site address, the check of a picture's bytes,
// the download of a kind against the site simulator (each picture once, every
// format), every way a picture or the disk can go wrong, the store repairing what a
// crash or a hand left behind, freeing, the sync hook, reading kept pictures with the
// simulator gone, and the offline-pictures screen.

#include "answer-probe.h"
#include "image-server.h"
#include "picture-bytes.h"
#include "site-sim-client.h"
#include "test-env.h"

#include "app-pictures.h"
#include "base/bengali-digits.h"
#include "pictures/network-image.h"
#include "pictures/page-offline-pictures.h"
#include "pictures/picture-decode.h"
#include "pictures/picture-download-indicator.h"
#include "pictures/picture-fetcher.h"
#include "pictures/picture-keeper.h"
#include "pictures/picture-store.h"
#include "reading/post-content.h"
#include "settings/deployment.h"
#include "settings/environment.h"
#include "settings/page-settings.h"
#include "shell/dialog-confirm.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "sync/net.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QAccessible>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtEndian>
#include <QLabel>
#include <QPixmapCache>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <memory>
#include <sys/resource.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = PictureKeeper::State;

QByteArray jpegBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

bool settled(const PictureKeeper &keeper)
{
    const State s = keeper.progress().state;
    return s == State::Done || s == State::Stopped;
}

QString pathOf(const QString &address)
{
    return QUrl(address).path();
}

// The card pictures of the small content's posters, in the order the keeper scans.
QStringList posterAddresses()
{
    SqlFile db(QStringLiteral(VELO_SMALL_ASSET_DB));
    QStringList out;
    for (const QStringList &row :
         db.rows(QStringLiteral("SELECT thumbnail_url FROM posts WHERE post_type = 'poster' ORDER BY ID DESC")))
        out << row.first();
    return out;
}

} // namespace

class TstPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_sim = std::make_unique<SiteSimProcess>(QStringLiteral(VELO_SMALL_ASSET_DB));
        QVERIFY(m_sim->port() > 0);
        QVERIFY(Const::setRunTimeSiteAddress(m_sim->base()).isEmpty());
        m_store = std::make_unique<PictureStore>(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
        m_keeper = std::make_unique<PictureKeeper>(m_store.get());
        m_keeper->setFreeSpaceForTests([] { return qint64(100) * 1024 * 1024 * 1024; });
        // The reading screen's pictures come through the same fetcher, as in the app.
        NetworkImage::setFetcher(m_keeper->fetcher());
    }

    void cleanup()
    {
        NetworkImage::setFetcher(nullptr);
        m_keeper.reset();
        m_store.reset();
        m_sim.reset();
        Const::setRunTimeSiteAddress(QString());
        NetworkImage::setKeptPictures(nullptr);
        m_env.reset();
    }

    void siteAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("picture"); // where a picture of the site's own host is fetched
        QTest::addColumn<QString>("api");
        const QString site = QStringLiteral(VELO_TEST_SITE_ADDRESS);
        const QString uploads = QStringLiteral("/wp-content/uploads/2020/01/a.jpg?x=1");
        QTest::newRow("local") << "http://127.0.0.1:8765" << true << "http://127.0.0.1:8765" + uploads
                               << "http://127.0.0.1:8765/";
        QTest::newRow("slash") << "https://mirror.example/" << true << "https://mirror.example" + uploads
                               << "https://mirror.example/";
        QTest::newRow("none") << "" << true << site + uploads << QString();
        QTest::newRow("ftp") << "ftp://127.0.0.1" << false << site + uploads << QString();
        QTest::newRow("path") << "http://127.0.0.1/site" << false << site + uploads << QString();
        QTest::newRow("query") << "http://127.0.0.1/?a=1" << false << site + uploads << QString();
        QTest::newRow("no host") << "http://" << false << site + uploads << QString();
        QTest::newRow("words") << "not an address" << false << site + uploads << QString();
    }

    void siteAddress()
    {
        QFETCH(QString, given);
        QFETCH(bool, taken);
        QFETCH(QString, picture);
        QFETCH(QString, api);
        Const::setRunTimeSiteAddress(QString());
        QCOMPARE(Const::setRunTimeSiteAddress(given).isEmpty(), taken);
        const QString site = QStringLiteral(VELO_TEST_SITE_ADDRESS);
        QCOMPARE(Const::fetchAddress(site + QStringLiteral("/wp-content/uploads/2020/01/a.jpg?x=1")), picture);
        // Pictures elsewhere and the links shown stay as they are.
        QCOMPARE(Const::fetchAddress(QStringLiteral("https://example.org/a.jpg")), QStringLiteral("https://example.org/a.jpg"));
        QCOMPARE(Const::siteAddress(), site);
        if (!api.isEmpty())
            QCOMPARE(Const::apiBase(), api);
    }

    void pictureCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        const QByteArray png = pngBytes(QSize(300, 200), Qt::red);
        const QByteArray jpeg = jpegBytes(QSize(900, 600));
        QTest::newRow("png") << png << true;
        QTest::newRow("jpeg") << jpeg << true;
        QTest::newRow("jpeg padded") << jpeg + QByteArray(500, '\0') << true;
        QTest::newRow("png cut") << png.left(png.size() - 20) << false;
        QTest::newRow("jpeg cut") << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("web page") << QByteArray("<!DOCTYPE html><html><body>Not found</body></html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("header only") << QByteArray("\x89PNG\r\n\x1a\n") << false;
        QByteArray scrambled = png;
        for (qsizetype i = 60; i < scrambled.size() - 40; ++i)
            scrambled[i] = char(i * 7);
        QTest::newRow("png scrambled inside") << scrambled << false;
    }

    // The quick check at download finds what a transfer breaks (a cut, a page in
    // place of a picture); decoding (as a read does) finds the rest.
    void pictureCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        const PictureCheck decoded = PictureStore::checkBytes(bytes, true);
        QCOMPARE(decoded.ok, ok);
        QCOMPARE(decoded.problem.isEmpty(), ok);
        if (qstrcmp(QTest::currentDataTag(), "png scrambled inside") != 0)
            QCOMPARE(PictureStore::checkBytes(bytes).ok, ok);
    }

    // Every poster's picture is kept, each asked for once, in every format the site
    // sends; a second plan fetches nothing; with the site gone they are read from the store.
    void keepsAKind()
    {
        const QStringList posters = posterAddresses();
        QVERIFY(posters.size() >= 20);
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return settled(*m_keeper); }, 120000));
        const PictureKeeper::Progress p = m_keeper->progress();
        QCOMPARE(p.state, State::Done);
        QCOMPARE(p.failed, 0);
        QCOMPARE(p.done, p.total);
        QVERIFY(p.total >= posters.size());

        QSet<QByteArray> formats;
        for (const QString &address : posters) {
            QImageReader reader(m_store->filePathOf(address));
            QVERIFY2(reader.canRead(), qPrintable(address));
            formats.insert(reader.format());
        }
        QVERIFY(formats.contains("jpeg") && formats.contains("png") && formats.contains("gif"));
        const QHash<QString, int> hits = m_sim->pictureHits();
        for (auto it = hits.cbegin(); it != hits.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        QCOMPARE(m_keeper->fetchesStarted(), p.total);
        QVERIFY(QDir(m_store->folder() + QStringLiteral("/partial")).isEmpty());

        // Planned again (as at the next start): nothing is fetched.
        m_keeper->resume();
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }));
        QCOMPARE(m_keeper->fetchesStarted(), p.total);

        const PictureKeeper::Overview overview = await(m_keeper->overview());
        const auto poster = std::find_if(overview.kinds.cbegin(), overview.kinds.cend(),
                                         [](const PictureKeeper::KindStats &k) { return k.kind == QLatin1String("poster"); });
        QVERIFY(poster != overview.kinds.cend());
        QCOMPARE(poster->posts, posters.size());
        QCOMPARE(poster->kept, poster->pictures);
        QCOMPARE(overview.keptBytes, p.bytesDone);
        // Every count agrees: the progress, the overview and the index.
        QCOMPARE(overview.keptCount, p.done);
        QCOMPARE(int(await(m_store->keptSizes()).size()), p.done);
        // Free space is looked at now and then, not for every picture.
        QVERIFY2(m_keeper->freeSpaceMeasures() <= 3 + int(p.bytesDone / (8 * 1024 * 1024)) * 2,
                 qPrintable(QString::number(m_keeper->freeSpaceMeasures())));

        // The site gone: a kept picture still shows; one not kept says so.
        m_sim.reset();
        NetworkImage::setKeptPictures(m_store.get());
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        NetworkImage kept(&theme, posters.first());
        NetworkImage missing(&theme, QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/wp-content/uploads/none.jpg"));
        QVERIFY(waitUntil([&] {
            return kept.state() != NetworkImage::State::Loading && missing.state() != NetworkImage::State::Loading;
        }, 30000));
        QCOMPARE(kept.state(), NetworkImage::State::Loaded);
        QCOMPARE(missing.state(), NetworkImage::State::Failed);
        QCOMPARE(missing.placeholderText(), QStringLiteral("ছবিটি অফলাইনে নেই"));
        // A screen reader hears it too.
        QVERIFY(!missing.accessibleName().isEmpty());
        QCOMPARE(missing.accessibleDescription(), QStringLiteral("ছবিটি অফলাইনে নেই"));
    }

    // One picture answering badly costs only itself: the others are kept, it is
    // recorded with its error, and nothing half-written stays.
    void badAnswer_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("huge");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("error");
        const auto answer = [](std::initializer_list<std::pair<QString, QJsonValue>> keys) {
            QJsonObject o;
            for (const auto &[k, v] : keys)
                o.insert(k, v);
            return o;
        };
        QTest::newRow("404") << answer({{"status", 404}}) << false << false << "৪০৪";
        QTest::newRow("500") << answer({{"status", 500}}) << false << false << "৫০০";
        QTest::newRow("drip") << answer({{"drip_ms", 1000}}) << false << false << "পুরো উত্তর আসেনি";
        QTest::newRow("web page") << answer({{"body", "<html><body>moved</body></html>"}}) << false << false
                                  << "কোনো ছবি নয়";
        QTest::newRow("50 MB") << QJsonObject() << true << false << "২০ MB-এর চেয়ে বড়";
        QTest::newRow("cut short") << answer({{"truncate", 3000}}) << false << false << "";
        QTest::newRow("redirect to another host") << answer({{"redirect", "http://localhost:%1/wp-content/uploads/x/moved.jpg"}})
                                                  << false << true << "";
        QTest::newRow("redirect to ftp") << answer({{"redirect", "ftp://127.0.0.1/moved.jpg"}}) << false << false << "";
    }

    void badAnswer()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, huge);
        QFETCH(bool, kept);
        QFETCH(QString, error);
        // Long enough for a big picture to be made on a busy machine, far too short for the drip.
        Net::setDeadlineForTests(10000);
        const QString bad = posterAddresses().first();
        const QString path = pathOf(bad);
        QJsonObject behaviour;
        if (huge) {
            behaviour.insert(QStringLiteral("huge"), path);
        } else {
            if (answer.value(QStringLiteral("redirect")).toString().contains(QLatin1String("%1")))
                answer.insert(QStringLiteral("redirect"), answer.value(QStringLiteral("redirect")).toString().arg(m_sim->port()));
            behaviour.insert(QStringLiteral("answers"), QJsonObject{{path, answer}});
        }
        QVERIFY(m_sim->configurePictures(behaviour));
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return settled(*m_keeper); }, 120000));
        Net::setDeadlineForTests(0);
        const PictureKeeper::Progress p = m_keeper->progress();
        QCOMPARE(p.state, State::Done);
        QCOMPARE(p.done, kept ? p.total : p.total - 1);
        QCOMPARE(p.failed, kept ? 0 : 1);
        QCOMPARE(QFileInfo::exists(m_store->filePathOf(bad)), kept);
        QVERIFY(QDir(m_store->folder() + QStringLiteral("/partial")).isEmpty());
        if (!kept) {
            const QList<KeptPicture> rows = await(m_store->all());
            const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const KeptPicture &r) { return r.address == bad; });
            QVERIFY(row != rows.cend());
            QVERIFY(!row->isKept());
            QVERIFY2(row->lastError.contains(error), qPrintable(row->lastError));
            QVERIFY(row->retryAt > QDateTime::currentMSecsSinceEpoch());
            QCOMPARE(row->attempts, 1);
            // Retried on request, it still fails on its own.
            m_keeper->retryFailed();
            QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done && m_keeper->progress().failed == 1; }, 60000));
        }
    }

    // 429 and 503 pause the download for the time the site names; it goes on by itself.
    void waitsWhenAsked_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("429") << 429;
        QTest::newRow("503") << 503;
    }

    void waitsWhenAsked()
    {
        QFETCH(int, status);
        m_keeper->setRetryBaseForTests(500);
        const QString path = pathOf(posterAddresses().first());
        QVERIFY(m_sim->configurePictures(
            {{QStringLiteral("answers"), QJsonObject{{path, QJsonObject{{"status", status}, {"retry_after", "1"}}}}}}));
        // The wait lasts as long as the site asks: a slow machine may only see
        // it go by, so it is recorded as it is told.
        QString waiting;
        const QMetaObject::Connection seen = connect(m_keeper.get(), &PictureKeeper::changed, this, [this, &waiting] {
            if (waiting.isEmpty() && m_keeper->progress().state == State::Waiting)
                waiting = m_keeper->progress().message;
        });
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([&waiting] { return !waiting.isEmpty(); }, 60000));
        disconnect(seen);
        QVERIFY2(waiting.contains(t_num(status)), qPrintable(waiting));
        QVERIFY(m_sim->reset());
        QVERIFY(waitUntil([this] { return settled(*m_keeper); }, 60000));
        QCOMPARE(m_keeper->progress().state, State::Done);
        QCOMPARE(m_keeper->progress().done, m_keeper->progress().total);
        QCOMPARE(m_keeper->progress().failed, 0);
    }

    // The cap stops the download with a message and drops nothing; a higher cap goes on.
    void capStops()
    {
        m_keeper->setCap(150 * 1024);
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return settled(*m_keeper); }, 60000));
        QCOMPARE(m_keeper->progress().state, State::Stopped);
        QVERIFY2(m_keeper->progress().message.contains(QStringLiteral("সীমা")), qPrintable(m_keeper->progress().message));
        const int keptBefore = m_keeper->progress().done;
        QVERIFY(keptBefore < m_keeper->progress().total);
        // Transfers cut by the stop leave nothing behind once they have ended.
        QVERIFY(waitUntil([this] { return QDir(m_store->folder() + QStringLiteral("/partial")).isEmpty(); }));
        // Less free space than the cap asks for: the free space less 1 GB rules.
        QCOMPARE(PictureKeeper::effectiveCap(PictureKeeper::kDefaultCap, 0, 2LL * 1024 * 1024 * 1024),
                 1LL * 1024 * 1024 * 1024);
        QCOMPARE(PictureKeeper::effectiveCap(PictureKeeper::kDefaultCap, 0, 512LL * 1024 * 1024), 0);
        m_keeper->setCap(PictureKeeper::kDefaultCap);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        QCOMPARE(m_keeper->progress().done, m_keeper->progress().total);
    }

    // One host answering badly costs only its own pictures: a throttled or refused
    // picture is a failure of that picture, a nonsense Retry-After is clamped, and
    // the rest are kept without waiting for it.
    void oneHostBadly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("bad");
        QTest::newRow("429 with Retry-After -5, 503 with a date in the past") << "throttled" << 2;
        QTest::newRow("a picture at a refused address") << "refused" << 1;
    }

    void oneHostBadly()
    {
        QFETCH(QString, how);
        QFETCH(int, bad);
        AnswerProbe probe; // the window answers throughout
        const QStringList posters = posterAddresses();
        QStringList badPaths;
        if (how == QLatin1String("throttled")) {
            badPaths = {pathOf(posters.at(0)), pathOf(posters.at(1))};
            QVERIFY(m_sim->configurePictures({{QStringLiteral("answers"),
                                              QJsonObject{{badPaths.at(0), QJsonObject{{"status", 429}, {"retry_after", "-5"}}},
                                                          {badPaths.at(1), QJsonObject{{"status", 503},
                                                                                       {"retry_after", "Wed, 21 Oct 2015 07:28:00 GMT"}}}}}}));
        } else {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            const QString refused = QStringLiteral("http://127.0.0.1:%1/wp-content/uploads/refused.jpg").arg(closed.serverPort());
            closed.close();
            DatabasePtr db = await(Repo::dbMain());
            QCOMPARE(await(db->execute(QStringLiteral("UPDATE posts SET thumbnail_url = ? WHERE thumbnail_url = ?"),
                                       {refused, posters.at(0)})),
                     1);
        }
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 60000));
        const PictureKeeper::Progress p = m_keeper->progress();
        QCOMPARE(p.failed, bad);
        QCOMPARE(p.done, p.total - bad);
        // Asked once each, not again and again while the others wait.
        const QHash<QString, int> hits = m_sim->pictureHits();
        // (once more after the wait it asked for, at most).
        for (const QString &path : std::as_const(badPaths))
            QVERIFY2(hits.value(path) <= 2, qPrintable(QString::number(hits.value(path))));
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // A site that takes connections and never answers is out of reach after a few
    // silent requests, as a refused one is: nothing more is sent to it, and a reader
    // asking for a picture hears so at once.
    void silentHost()
    {
        AnswerProbe probe; // the window answers throughout
        Environment::current().requestTimeoutMs = 300;
        QJsonObject answers;
        for (const QString &address : posterAddresses())
            answers.insert(pathOf(address), QJsonObject{{"delay_ms", 600000}});
        QVERIFY(m_sim->configurePictures({{QStringLiteral("answers"), answers}}));
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Waiting; }, 60000));
        QVERIFY2(m_keeper->progress().message.contains(QStringLiteral("উত্তর দিচ্ছে না")),
                 qPrintable(m_keeper->progress().message));
        int asked = 0;
        for (const int n : m_sim->pictureHits())
            asked += n;
        QVERIFY2(asked <= PictureFetcher::kConnections + PictureFetcher::kTimeoutsUntilUnreachable, qPrintable(QString::number(asked)));
        QVERIFY(m_keeper->progress().done == 0 && m_keeper->progress().total > asked);

        std::optional<PictureReply> reply;
        PictureRequest request;
        request.address = posterAddresses().last();
        request.cache = true;
        const int sent = m_keeper->fetcher()->started();
        m_keeper->fetcher()->fetch(request, this, [&](const PictureReply &r) { reply = r; });
        QVERIFY(waitUntil([&] { return reply.has_value(); }));
        QCOMPARE(reply->outcome, PictureReply::Outcome::Unreachable);
        QVERIFY(!reply->attempted);
        QCOMPARE(m_keeper->fetcher()->started(), sent);
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // The one fetcher's limits hold for a picture kept in memory (the reading
    // screen, printing) as for one written to the store.
    void fetcherLimits_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("error");
        QTest::newRow("a whole picture") << QJsonObject() << int(PictureReply::Outcome::Ok) << "";
        QTest::newRow("an endless body") << QJsonObject{{"endless", true}} << int(PictureReply::Outcome::TooLarge)
                                         << "২০ MB-এর চেয়ে বড়";
        QTest::newRow("404") << QJsonObject{{"status", 404}} << int(PictureReply::Outcome::Refused) << "৪০৪";
        QTest::newRow("redirect to ftp") << QJsonObject{{"redirect", "ftp://127.0.0.1/x.jpg"}}
                                         << int(PictureReply::Outcome::Refused) << "";
        QTest::newRow("429, nonsense wait") << QJsonObject{{"status", 429}, {"retry_after", "-5"}}
                                            << int(PictureReply::Outcome::Throttled) << "৪২৯";
    }

    void fetcherLimits()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(int, outcome);
        QFETCH(QString, error);
        AnswerProbe probe; // the window answers throughout
        const QString address = posterAddresses().first();
        QVERIFY(m_sim->configurePictures({{QStringLiteral("answers"), QJsonObject{{pathOf(address), answer}}}}));
        PictureFetcher fetcher(m_env->root() + QStringLiteral("/cache"));
        std::optional<PictureReply> reply;
        PictureRequest request;
        request.address = address;
        request.cache = true;
        fetcher.fetch(request, this, [&](const PictureReply &r) { reply = r; });
        QVERIFY(waitUntil([&] { return reply.has_value(); }, 60000));
        QCOMPARE(int(reply->outcome), outcome);
        QVERIFY2(reply->error.contains(error), qPrintable(reply->error));
        QVERIFY(reply->bytes.size() <= PictureFetcher::kMaxPictureBytes);
        if (reply->ok())
            QVERIFY(PictureStore::checkBytes(reply->bytes, true).ok);
        if (reply->outcome == PictureReply::Outcome::Throttled) {
            QCOMPARE(reply->retryAfterMs, PictureFetcher::kShortestWaitMs);
            QVERIFY(fetcher.hostWaitUntil(address) > 0);
        }
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // A picture seen once shows with the site gone: the disk cache is read when the
    // host does not answer.
    void seenOnceShowsOffline()
    {
        const QString address = posterAddresses().first();
        const QString cache = m_env->root() + QStringLiteral("/cache");
        std::optional<PictureReply> online;
        {
            PictureFetcher fetcher(cache);
            PictureRequest request;
            request.address = address;
            request.cache = true;
            fetcher.fetch(request, this, [&](const PictureReply &r) { online = r; });
            QVERIFY(waitUntil([&] { return online.has_value(); }, 30000));
            QVERIFY(online->ok() && !online->fromCache);
        }
        m_sim.reset();
        PictureFetcher fetcher(cache);
        std::optional<PictureReply> offline;
        PictureRequest request;
        request.address = address;
        request.cache = true;
        fetcher.fetch(request, this, [&](const PictureReply &r) { offline = r; });
        QVERIFY(waitUntil([&] { return offline.has_value(); }, 30000));
        QVERIFY2(offline->ok(), qPrintable(offline->error));
        QVERIFY(offline->fromCache);
        QCOMPARE(offline->bytes, online->bytes);
    }

    // A failure recorded with a retry time years ahead (the clock was set back) is
    // tried again now, not years later.
    void clockSetBack()
    {
        AnswerProbe probe; // the window answers throughout
        const QString first = posterAddresses().first();
        await(m_store->open());
        await(m_store->recordFailure(first, QStringLiteral("poster"), QStringLiteral("x"), 3,
                                     QDateTime::currentMSecsSinceEpoch() + 10LL * 365 * 24 * 3600 * 1000));
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 60000));
        QCOMPARE(m_keeper->progress().failed, 0);
        QCOMPARE(m_keeper->progress().done, m_keeper->progress().total);
        QVERIFY(PictureStore::isRegularFile(m_store->filePathOf(first)));
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // Anything but a regular file in a kept picture's place is damage: it is cleared
    // and the picture fetched again, never opened (a FIFO would block its reader).
    void oddEntryInPlace_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a device") << "link";
    }

    void oddEntryInPlace()
    {
        QFETCH(QString, what);
        AnswerProbe probe; // the window answers throughout
        const QString victim = posterAddresses().at(2);
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        const int total = m_keeper->progress().total;
        m_keeper.reset();
        m_store.reset();
        const QString path = PictureStore::defaultFolder() + QLatin1Char('/') + PictureStore::fileNameOf(victim);
        QVERIFY(QFile::remove(path));
        if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        QFile opened;
        QVERIFY(!PictureStore::openKept(path, &opened));
        QVERIFY(!PictureStore::checkFile(path).ok);
        QVERIFY(m_sim->reset());

        m_store = std::make_unique<PictureStore>(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
        m_keeper = std::make_unique<PictureKeeper>(m_store.get());
        NetworkImage::setFetcher(m_keeper->fetcher());
        m_keeper->setFreeSpaceForTests([] { return qint64(100) * 1024 * 1024 * 1024; });
        m_keeper->startAtLaunch();
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 60000));
        QCOMPARE(m_keeper->progress().done, total);
        QVERIFY(PictureStore::isRegularFile(path));
        QVERIFY(PictureStore::checkFile(path, true).ok);
        QCOMPARE(m_sim->pictureHits().value(pathOf(victim)), 1);
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // The cap is never passed, not even by the transfers under way when it is reached.
    void capNeverOvershoots()
    {
        AnswerProbe probe; // the window answers throughout
        const qint64 cap = 400 * 1024;
        m_keeper->setCap(cap);
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return settled(*m_keeper); }, 60000));
        QCOMPARE(m_keeper->progress().state, State::Stopped);
        QVERIFY(waitUntil([this] { return QDir(m_store->folder() + QStringLiteral("/partial")).isEmpty(); }));
        const qint64 kept = await(m_store->keptBytes());
        QVERIFY2(kept <= cap, qPrintable(QString::number(kept)));
        QVERIFY(m_keeper->progress().bytesDone <= cap);
        QVERIFY(m_keeper->progress().done > 0);
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // A full disk says so, with the free space, and the download goes on by itself
    // once there is room again.
    void diskFullResumes()
    {
        AnswerProbe probe; // the window answers throughout
        auto free = std::make_shared<qint64>(PictureKeeper::kDiskReserve + 300 * 1024);
        m_keeper->setFreeSpaceForTests([free] { return *free; });
        m_keeper->setDiskCheckForTests(100);
        QList<State> states;
        connect(m_keeper.get(), &PictureKeeper::changed, this, [&] { states << m_keeper->progress().state; });
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().diskFull; }, 60000));
        const PictureKeeper::Progress p = m_keeper->progress();
        QCOMPARE(p.state, State::Waiting);
        QVERIFY2(p.message.contains(QStringLiteral("ডিস্কে জায়গা নেই")), qPrintable(p.message));
        QVERIFY2(p.message.contains(PictureKeeper::sizeText(*free)), qPrintable(p.message));
        QVERIFY(p.done < p.total);
        *free = qint64(100) * 1024 * 1024 * 1024;
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 60000));
        QCOMPARE(m_keeper->progress().done, m_keeper->progress().total);
        QVERIFY(!states.contains(State::Stopped));
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // A picture from the network never reads a local file: an SVG naming one (or
    // anything else outside itself) is refused before it is read, by the check of
    // the offline download and by the reading screen alike.
    void pictureNeverReadsLocalFiles_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<bool>("shown");
        const QString head = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"64\" height=\"64\">");
        QTest::newRow("image href") << head + "<image href=\"%1\" width=\"64\" height=\"64\"/></svg>" << false;
        QTest::newRow("image xlink:href") << head + "<image xlink:href=\"file://%1\" width=\"64\" height=\"64\"/></svg>"
                                          << false;
        QTest::newRow("spaced attribute") << head + "<image xlink:href = '%1' width=\"64\" height=\"64\"/></svg>" << false;
        QTest::newRow("style sheet import") << head + "<style>@import url(%1);</style><rect width=\"9\" height=\"9\"/></svg>"
                                            << false;
        QTest::newRow("self-contained") << head + "<rect id=\"r\" width=\"64\" height=\"64\" fill=\"red\"/>"
                                                  "<use href=\"#r\"/></svg>"
                                        << true;
    }

    void pictureNeverReadsLocalFiles()
    {
        QFETCH(QString, svg);
        QFETCH(bool, shown);
        AnswerProbe probe; // the window answers throughout
        const QString local = m_env->root() + QStringLiteral("/private.png");
        QVERIFY(QFile(local).open(QIODevice::WriteOnly));
        {
            QFile f(local);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pngBytes(QSize(64, 64), Qt::green));
        }
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(local).constData(), IN_OPEN) >= 0);
        const QByteArray bytes = (svg.contains(QLatin1String("%1")) ? svg.arg(local) : svg).toUtf8();
        QCOMPARE(PictureStore::checkBytes(bytes, true).ok, shown);

        // Kept, then shown on the reading screen.
        const QString address = QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/elsewhere/%1.svg").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        await(m_store->open());
        QFile kept(m_store->filePathOf(address));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(bytes);
        kept.close();
        await(m_store->recordKept(address, QStringLiteral("post"), bytes.size()));
        NetworkImage::setKeptPictures(m_store.get());
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        NetworkImage image(&theme, address);
        QVERIFY(waitUntil([&] { return image.state() != NetworkImage::State::Loading; }, 30000));
        QCOMPARE(image.state() == NetworkImage::State::Loaded, shown);

        char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        ::close(watch);
        QVERIFY2(n <= 0, "the local file was opened");
        QVERIFY2(answeredInTime(probe), "the window stood still");
    }

    // The reading screen takes pictures through the one fetcher: a picture seen
    // once shows again with the site gone (from the disk cache).
    void readingScreenSeenOnceOffline()
    {
        // One no other test shows, and nothing decoded from before: it comes from the site.
        const QString address = posterAddresses().at(5);
        QPixmapCache::clear();
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        {
            NetworkImage online(&theme, address);
            QVERIFY(waitUntil([&] { return online.state() != NetworkImage::State::Loading; }, 30000));
            QCOMPARE(online.state(), NetworkImage::State::Loaded);
        }
        m_sim.reset();
        QPixmapCache::clear();
        NetworkImage offline(&theme, address);
        QVERIFY(waitUntil([&] { return offline.state() != NetworkImage::State::Loading; }, 30000));
        QCOMPARE(offline.state(), NetworkImage::State::Loaded);
    }

    // A picture whose head claims more pixels than any screen could show is refused
    // before it is decoded (a one-bit grey one of blank rows, a few KB), and the
    // window answers meanwhile; one of a sane size beside it shows.
    void oversizedHeadRefused_data()
    {
        QTest::addColumn<QSize>("claimed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("20000x20000") << QSize(20000, 20000) << false;
        QTest::newRow("30000x2000") << QSize(30000, 2000) << false;
        QTest::newRow("640x480") << QSize(640, 480) << true;
    }

    void oversizedHeadRefused()
    {
        QFETCH(QSize, claimed);
        QFETCH(bool, shown);
        // A one-bit grey PNG of blank rows: small on the wire, its size all in the head.
        const auto chunk = [](const QByteArray &type, const QByteArray &data) -> QByteArray {
            QByteArray out;
            QDataStream(&out, QIODevice::WriteOnly) << quint32(data.size());
            const QByteArray body = type + data;
            quint32 crc = 0xFFFFFFFFu;
            for (const char c : body) {
                crc ^= quint8(c);
                for (int k = 0; k < 8; ++k)
                    crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
            QByteArray tail;
            QDataStream(&tail, QIODevice::WriteOnly) << quint32(~crc);
            return out + body + tail;
        };
        QByteArray head;
        QDataStream(&head, QIODevice::WriteOnly) << quint32(claimed.width()) << quint32(claimed.height()) << quint8(1)
                                                 << quint8(0) << quint8(0) << quint8(0) << quint8(0);
        const QByteArray row = QByteArray(1 + (claimed.width() + 7) / 8, '\0');
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", head)
            + chunk("IDAT", qCompress(row.repeated(claimed.height()), 9).mid(4)) + chunk("IEND", {});
        QByteArray read = png;
        QBuffer buffer(&read);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(QImageReader(&buffer).size(), claimed);
        // Refused from the head alone: the decode answers at once with nothing.
        const PictureDecode::Decoded refused = PictureDecode::decodeBytes(png, 0, PictureDecode::pixelLimit());
        QCOMPARE(refused.image.isNull(), !shown);
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        AnswerProbe probe;
        NetworkImage image(&theme, "data:image/png;base64," + QString::fromLatin1(png.toBase64()));
        QVERIFY(waitUntil([&] { return image.state() != NetworkImage::State::Loading; }, 30000));
        QCOMPARE(image.state() == NetworkImage::State::Loaded, shown);
        QVERIFY(answeredInTime(probe));
    }

    // A body picture is named to a screen reader by its figure caption, else as a
    // picture (so its placeholder is heard as a picture's).
    void pictureNamedByCaption_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        const QString picture = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\">");
        QTest::newRow("figure caption") << "<figure>" + picture + "<figcaption>নদীর ধারে <b>সন্ধ্যা</b></figcaption></figure>"
                                        << QStringLiteral("নদীর ধারে সন্ধ্যা");
        QTest::newRow("no caption") << picture + "<p>পরের কথা</p>" << QStringLiteral("ছবি");
        QTest::newRow("caption after text") << "<figure>" + picture + "<p>আগে</p><figcaption>দূরের</figcaption></figure>"
                                            << QStringLiteral("ছবি");
        QTest::newRow("empty caption") << "<figure>" + picture + "<figcaption> </figcaption></figure>" << QStringLiteral("ছবি");
        QTest::newRow("figure without caption") << "<figure>" + picture + "</figure>" << QStringLiteral("ছবি");
    }

    void pictureNamedByCaption()
    {
        QFETCH(QString, body);
        QFETCH(QString, name);
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        Post post;
        post.postContent = body;
        std::unique_ptr<PostContentColumn> column(uiPostContent(post, &theme, nullptr, 500));
        QVERIFY(waitUntil([&] { return column->isComplete(); }));
        auto *image = column->findChild<NetworkImage *>();
        QVERIFY(image);
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(image);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), name);
    }

    // The simulator's pictures are a function of their address: two simulators, one
    // of them making every picture again for each request, give the same bytes for
    // the same address, asked many at a time, in every format.
    void simulatorPicturesAreStable()
    {
        // The format follows from the address's number (see the simulator): a few of each.
        QStringList paths;
        QMap<int, int> perFormat;
        for (int i = 0; paths.size() < 48; ++i) {
            const QString path = QStringLiteral("/wp-content/uploads/2020/01/stable-%1.jpg").arg(i);
            const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
            const int format = int(qFromBigEndian<quint64>(digest.constData()) % 4);
            if (perFormat[format] < 12) {
                ++perFormat[format];
                paths << path;
            }
        }
        SiteSimProcess remaking(QStringLiteral(VELO_SMALL_ASSET_DB), {QStringLiteral("--picture-cache-mb"), QStringLiteral("0")});
        QVERIFY(remaking.port() > 0);
        QNetworkAccessManager network;
        QHash<QString, QList<QByteArray>> bytes; // path -> bytes from each asking
        QHash<QString, QSet<QByteArray>> types;
        int open = 0;
        auto ask = [&](const QString &base, const QString &path) {
            QNetworkRequest request(QUrl(base + path.mid(1)));
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            QNetworkReply *reply = network.get(request);
            ++open;
            connect(reply, &QNetworkReply::finished, this, [&, reply, path] {
                reply->deleteLater();
                --open;
                QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
                bytes[path] << reply->readAll();
                types[path] << reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            });
        };
        for (int round = 0; round < 2; ++round)
            for (const QString &path : paths) {
                ask(m_sim->base(), path);
                ask(remaking.base(), path);
            }
        QVERIFY(waitUntil([&] { return open == 0; }, 120000));
        QSet<QByteArray> seenTypes;
        for (const QString &path : paths) {
            const QList<QByteArray> &got = bytes.value(path);
            QCOMPARE(got.size(), 4);
            QCOMPARE(types.value(path).size(), 1);
            seenTypes += types.value(path);
            for (const QByteArray &b : got)
                QVERIFY2(b == got.first() && !b.isEmpty(), qPrintable(path + QStringLiteral(" answered different bytes")));
        }
        QVERIFY2(seenTypes.size() == 4 || !QImageWriter::supportedImageFormats().contains("webp"),
                 qPrintable(QString::number(seenTypes.size())));
    }

    // A post of many pictures holds only those in or near the view decoded: scrolled
    // through and back, no picture far from the view stays decoded, every one in view
    // is, and each address is fetched once.
    void manyPicturesNearViewOnly()
    {
#ifdef VELO_SANITIZED_BUILD
        // A sanitized build lays out and decodes many times slower, and more so
        // beside the other tests: fewer screens of pictures, still many more
        // than are ever near the view.
        constexpr int kPictures = 120;
        constexpr int kScreens = 8;
        constexpr int kNearAtMost = kPictures / 2;
        // So slow a build may scroll a picture out of reach before its fetch is
        // through: that fetch is given up, and made again when it comes back.
        constexpr int kFetchesAtMost = 2;
#else
        constexpr int kPictures = 300;
        constexpr int kScreens = 20;
        constexpr int kNearAtMost = kPictures / 4;
        constexpr int kFetchesAtMost = 1;
#endif
        ImageServer server;
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        QPixmapCache::clear();
        const int heldBefore = NetworkImage::decodedHeld();
        Post post;
        for (int i = 0; i < kPictures; ++i)
            post.postContent += QStringLiteral("<p>%1</p><img src=\"%2\">").arg(i).arg(server.url(QStringLiteral("ok-many-%1.png").arg(i)));
        QScrollArea area;
        area.setWidgetResizable(true);
        auto *column = uiPostContent(post, &theme, nullptr, 500);
        area.setWidget(column);
        area.resize(540, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(waitUntil([&] { return column->isComplete(); }, 180000));
        const QList<NetworkImage *> images = column->findChildren<NetworkImage *>();
        QCOMPARE(images.size(), kPictures);

        QWidget *viewport = area.viewport();
        const int h = viewport->height();
        auto boxOf = [&](NetworkImage *image) {
            QWidget *box = image->parentWidget();
            return QRect(box->mapTo(viewport, QPoint(0, 0)), box->size());
        };
        // Waits until every picture in view shows and none far from it is held (a
        // state that lasts until the next scroll), then counts what is held.
        auto settledAt = [&]() {
            const QRect view = viewport->rect();
            const QRect far = view.adjusted(0, -3 * h, 0, 3 * h);
            QString wrong;
            const bool settled = waitUntil([&] {
                for (NetworkImage *image : images) {
                    const QRect box = boxOf(image);
                    if (box.intersects(view) == image->pixmap().isNull() && (box.intersects(view) || !box.intersects(far))) {
                        wrong = image->url();
                        return false;
                    }
                }
                return true;
            }, 120000);
            int near = 0;
            for (NetworkImage *image : images)
                near += boxOf(image).intersects(far);
            const int held = NetworkImage::decodedHeld() - heldBefore;
            return std::tuple{settled, wrong, held, near};
        };
        auto check = [&](const char *where) {
            const auto [settled, wrong, held, near] = settledAt();
            QVERIFY2(settled, qPrintable(QStringLiteral("%1: %2 not shown in the view, or held far from it").arg(QLatin1String(where), wrong)));
            QVERIFY2(held <= near && near < kNearAtMost,
                     qPrintable(QStringLiteral("%1: %2 held, %3 near").arg(QLatin1String(where)).arg(held).arg(near)));
        };
        QScrollBar *bar = area.verticalScrollBar();
        QVERIFY2(waitUntil([&] { return bar->maximum() > kScreens * h; }), qPrintable(QString::number(bar->maximum())));
        check("top");
        for (int at = h; at < bar->maximum(); at += h) {
            bar->setValue(at);
            check("going down");
            if (QTest::currentTestFailed())
                return;
        }
        bar->setValue(bar->maximum());
        check("bottom");
        // Back at the top with nothing left in the decoded cache: decoded again from
        // what was fetched, not fetched again.
        QPixmapCache::clear();
        bar->setValue(0);
        check("back at the top");
        for (int i = 0; i < kPictures; ++i)
            QVERIFY2(server.hits(QStringLiteral("ok-many-%1.png").arg(i)) >= 1 && server.hits(QStringLiteral("ok-many-%1.png").arg(i)) <= kFetchesAtMost,
                     qPrintable(QString::number(i)));
    }

    // A disk that refuses the bytes (the file size limit of the process, a real
    // write failure) stops the download with a message; nothing half-written is kept.
    void diskFullStops()
    {
        await(m_keeper->overview()); // the content file is in place before the limit
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 40 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        m_keeper->setChosen(QStringLiteral("poster"), true);
        const bool stopped = waitUntil([this] { return settled(*m_keeper); }, 60000);
        setrlimit(RLIMIT_FSIZE, &before);
        QVERIFY(stopped);
        QCOMPARE(m_keeper->progress().state, State::Stopped);
        QVERIFY2(m_keeper->progress().message.contains(QStringLiteral("লেখা গেল না")),
                 qPrintable(m_keeper->progress().message));
        QVERIFY(QDir(m_store->folder() + QStringLiteral("/partial")).isEmpty());
        for (const KeptPicture &row : await(m_store->all())) {
            if (row.isKept())
                QVERIFY(PictureStore::checkFile(m_store->filePathOf(row.address), true).ok);
        }
        m_keeper->resume();
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        QCOMPARE(m_keeper->progress().done, m_keeper->progress().total);
    }

    // What a killed run or a hand leaves in the store: partial files are never
    // kept, a whole file renamed but not recorded is taken back without a fetch,
    // a recorded file that has gone is fetched again, a corrupted one is dropped
    // when read and fetched again.
    void storeRepairs()
    {
        const QStringList posters = posterAddresses();
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        const int total = m_keeper->progress().total;
        m_keeper.reset();
        m_store.reset();

        const QString folder = PictureStore::defaultFolder();
        // A partial file (killed mid-transfer), a file removed by hand, a row lost
        // after the rename (killed before recording).
        QFile partial(folder + QStringLiteral("/partial/") + PictureStore::fileNameOf(posters.at(0)) + QStringLiteral(".part"));
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("half a picture");
        partial.close();
        QVERIFY(QFile::remove(folder + QLatin1Char('/') + PictureStore::fileNameOf(posters.at(1))));
        {
            SqlFile index(PictureStore::defaultIndexPath());
            QVERIFY(index.exec(QStringLiteral("DELETE FROM pictures WHERE address = ?"), {posters.at(2)}));
        }
        QVERIFY(m_sim->reset());

        m_store = std::make_unique<PictureStore>(folder, PictureStore::defaultIndexPath());
        m_keeper = std::make_unique<PictureKeeper>(m_store.get());
        NetworkImage::setFetcher(m_keeper->fetcher());
        m_keeper->startAtLaunch();
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        QCOMPARE(m_keeper->progress().done, total);
        QVERIFY(QDir(folder + QStringLiteral("/partial")).isEmpty());
        const QHash<QString, int> hits = m_sim->pictureHits();
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.value(pathOf(posters.at(1))), 1);

        // Corrupted behind the app's back: read, found bad, dropped and fetched again.
        QFile bad(m_store->filePathOf(posters.at(3)));
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("no longer a picture");
        bad.close();
        NetworkImage::setKeptPictures(m_store.get());
        ThemeProvider theme;
        QVERIFY(waitUntil([&] { return theme.isLoaded(); }));
        NetworkImage image(&theme, posters.at(3));
        QVERIFY(waitUntil([&] { return image.state() != NetworkImage::State::Loading; }, 30000));
        QCOMPARE(image.state(), NetworkImage::State::Loaded); // from the site, meanwhile
        QVERIFY(waitUntil([&] { return !await(m_store->keptSizes()).contains(posters.at(3)); }));
        m_keeper->resume();
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 60000));
        QCOMPARE(m_keeper->progress().done, total);
        QVERIFY(PictureStore::checkFile(m_store->filePathOf(posters.at(3)), true).ok);
    }

    // Turning a kind off offers its size and frees only on request; after a sync,
    // pictures no post refers to are freed.
    void freeing()
    {
        m_keeper->setChosen(QStringLiteral("poster"), true);
        QVERIFY(waitUntil([this] { return m_keeper->progress().state == State::Done; }, 120000));
        const qint64 bytes = m_keeper->progress().bytesDone;
        m_keeper->setChosen(QStringLiteral("poster"), false);
        QCOMPARE(await(m_keeper->bytesToFree(QStringLiteral("poster"))), bytes);
        QCOMPARE(await(m_store->keptBytes()), bytes); // nothing dropped unasked
        QCOMPARE(await(m_keeper->freeKind(QStringLiteral("poster"))), bytes);
        QCOMPARE(await(m_store->keptBytes()), 0);
        QVERIFY(QDir(m_store->folder()).entryList(QDir::Files).isEmpty());

        const QString gone = QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/wp-content/uploads/gone.jpg");
        QFile file(m_store->filePathOf(gone));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(QSize(10, 10), Qt::blue));
        file.close();
        await(m_store->recordKept(gone, QStringLiteral("post"), file.size()));
        QFile stray(m_store->folder() + QStringLiteral("/0123456789abcdef0123456789abcdef01234567"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        await(m_keeper->afterSync());
        QVERIFY(!QFile::exists(m_store->filePathOf(gone)));
        QVERIFY(!stray.exists());
        QCOMPARE(await(m_store->keptBytes()), 0);
    }

    // The screen says why pictures could not be fetched, and the indicator says
    // once that the download stopped.
    void screenSaysWhy()
    {
        const QString bad = posterAddresses().first();
        // One picture answers late: the download is still going when the
        // keys are pressed, however fast the machine fetches the rest.
        const QString late = posterAddresses().at(1);
        QVERIFY(m_sim->configurePictures({{QStringLiteral("answers"),
                                           QJsonObject{{pathOf(bad), QJsonObject{{"status", 404}}},
                                                       {pathOf(late), QJsonObject{{"delay_ms", 4000}}}}}}));
        VeloApp app;
        showApp(app);
        if (QTest::currentTestFailed())
            return;
        xRoute::pushNamed(app.navigator(), QStringLiteral("/offline-pictures"));
        PageOfflinePictures *page = nullptr;
        QVERIFY(waitUntil([&] { return (page = app.findChild<PageOfflinePictures *>()) && page->isLoaded(); }, 30000));
        PictureKeeper *keeper = AppPictures::keeper();
        keeper->setChosen(QStringLiteral("poster"), true);
        // Pause and Resume from the keyboard leave the focus on the button.
        QVERIFY(waitUntil([&] { return page->pauseButton()->isVisible(); }, 30000));
        page->pauseButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->pauseButton(), Qt::Key_Space);
        QCOMPARE(keeper->progress().state, State::Paused);
        QCOMPARE(QApplication::focusWidget(), page->pauseButton());
        QTest::keyClick(page->pauseButton(), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), page->pauseButton());
        QVERIFY(waitUntil([&] { return keeper->progress().state == State::Done; }, 120000));
        QCOMPARE(keeper->progress().failed, 1);
        QVERIFY(waitUntil([&] { return page->failedLabel()->text().contains(QStringLiteral("কারণ")); }, 30000));
        QVERIFY2(page->failedLabel()->text().contains(t_num(404)), qPrintable(page->failedLabel()->text()));

        keeper->setCap(1);
        keeper->retryFailed();
        QVERIFY(waitUntil([&] { return keeper->progress().state == State::Stopped; }, 30000));
        PictureDownloadIndicator *indicator = nullptr;
        QVERIFY(waitUntil([&] {
            indicator = app.findChild<PictureDownloadIndicator *>();
            return indicator && indicator->accessibleName().contains(QStringLiteral("থেমেছে"));
        }, 30000));
        QCOMPARE(indicator->accessibleName().count(QStringLiteral("থেমেছে")), 1);
        QCOMPARE(page->statusLabel()->text().count(QStringLiteral("থেমেছে")), 1);
    }

    // The screen: a switch per kind starts the download and shows its progress; off
    // asks before freeing; the settings row opens the screen.
    void screen()
    {
        VeloApp app;
        showApp(app);
        if (QTest::currentTestFailed())
            return;
        xRoute::pushNamed(app.navigator(), QStringLiteral("/settings"));
        PageSettings *settings = nullptr;
        QVERIFY(waitUntil([&] { return (settings = app.findChild<PageSettings *>()) && settings->isLoaded(); }));
        auto *row = settings->findChild<xCardTile *>(QStringLiteral("offlinePicturesRow"));
        QVERIFY(row);
        QCOMPARE(row->tile()->accessibleName(), QStringLiteral("অফলাইনে ছবি"));
        row->tile()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row->tile(), Qt::Key_Return);
        PageOfflinePictures *page = nullptr;
        QVERIFY(waitUntil([&] { return (page = app.findChild<PageOfflinePictures *>()) && page->isLoaded(); }, 30000));
        PictureKeeper *keeper = AppPictures::keeper();
        xSwitch *poster = page->kindSwitch(QStringLiteral("poster"));
        QVERIFY(poster && page->kindSwitch(PictureKeeper::BOOKMARKS));
        QVERIFY(!poster->isChecked()); // nothing chosen at first
        QVERIFY2(page->statusLabel()->text().contains(QStringLiteral("কিছুই বেছে নেওয়া হয়নি")),
                 qPrintable(page->statusLabel()->text()));
        // The rows stay where they are while the download comes and goes above them.
        auto *bookmarksRow = page->findChild<xCardTile *>(QStringLiteral("kind:") + PictureKeeper::BOOKMARKS);
        QVERIFY(bookmarksRow);
        QList<int> rowTops{bookmarksRow->mapTo(page, QPoint()).y()};
        connect(keeper, &PictureKeeper::changed, page, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            rowTops << bookmarksRow->mapTo(page, QPoint()).y();
        });
        poster->setFocus(Qt::TabFocusReason);
        QTest::keyClick(poster, Qt::Key_Space);
        QVERIFY(keeper->isChosen(QStringLiteral("poster")));
        QVERIFY(waitUntil([&] { return keeper->progress().state == State::Done; }, 120000));
        QVERIFY(waitUntil([&] { return page->progressBar()->value() == page->progressBar()->maximum(); }));
        QVERIFY(page->countsLabel()->text().contains(t_num(keeper->progress().total)));
        QVERIFY(waitUntil([&] {
            return page->findChild<QLabel *>(QStringLiteral("stats:poster"))->text().contains(
                t_num(keeper->progress().done) + QStringLiteral("টি ছবি রাখা"));
        }));
        QCOMPARE(QSet<int>(rowTops.cbegin(), rowTops.cend()).size(), 1);
        // One Tab stop per kind: from one switch straight to the next.
        QTest::keyClick(poster, Qt::Key_Tab);
        QVERIFY2(qobject_cast<xSwitch *>(QApplication::focusWidget()),
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        poster->setFocus(Qt::TabFocusReason);
        QVERIFY(!page->failedLabel()->isVisible());
        // A screen reader hears the counts with the switch.
        QCOMPARE(poster->accessibleDescription(),
                 page->findChild<QLabel *>(QStringLiteral("stats:poster"))->text());

        const qint64 keptBytes = keeper->progress().bytesDone;
        QTest::keyClick(poster, Qt::Key_Space);
        QVERIFY(waitUntil([&] { return page->lastQuestion() != nullptr; }, 30000));
        DialogConfirm *question = page->lastQuestion();
        QVERIFY(question->findChild<QLabel *>(QStringLiteral("freeMessage"))->text().contains(
            PageOfflinePictures::sizeText(keptBytes)));
        question->yesButton()->tap();
        QVERIFY(waitUntil([&] { return await(keeper->store()->keptBytes()) == 0; }, 30000));
    }

private:
    // The window, shown, with an empty root to navigate from.
    static void showApp(VeloApp &app)
    {
        ThemeProvider *theme = ThemeProvider::of();
        QVERIFY(waitUntil([&] { return theme->isLoaded(); }));
        app.resize(900, 1000);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.navigator()->setRoot(new QWidget, QStringLiteral("/"));
    }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SiteSimProcess> m_sim;
    std::unique_ptr<PictureStore> m_store;
    std::unique_ptr<PictureKeeper> m_keeper;
};

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"
