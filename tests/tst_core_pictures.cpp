// The offline download's decisions without a store or a network: which pictures a
// body shows, what the plan fetches next, when a failure is due again, how long a
// host is asked to wait.

#include "body/picture-addresses.h"
#include "body/post-body.h"
#include "pictures/picture-fetcher.h"
#include "pictures/picture-plan.h"

#include <QDateTime>
#include <QtTest>

namespace {
// In the plan test these play fixed parts: kA is already kept, kB may have failed, and kC has not
// been tried.
const QString kA = QStringLiteral("https://velorin.example/wp-content/uploads/a.jpg");
const QString kB = QStringLiteral("https://velorin.example/wp-content/uploads/b.png");
const QString kC = QStringLiteral("https://velorin.example/wp-content/uploads/c.gif");
constexpr qint64 kNow = 1'800'000'000'000;
constexpr qint64 kYear = 365LL * 24 * 3600 * 1000;
} // namespace

// Planning and header parsing take the current time as an argument, so these rows use the fixed
// kNow and give the same result on any day.
class TstCorePictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyPictures_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("shown");
        const QString a = QStringLiteral("<img src=\"%1\">").arg(kA);
        const QString b = QStringLiteral("<img src=\"%1\">").arg(kB);
        QTest::newRow("plain") << "<p>x</p>" + a + b << QStringList{kA, kB};
        // A repeated picture is listed once, at its first place.
        QTest::newRow("twice") << a + a << QStringList{kA};
        QTest::newRow("in a comment") << "<!-- " + a + " -->" + b << QStringList{kB};
        QTest::newRow("in a script") << "<script>var s = '" + a + "';</script>" + b << QStringList{kB};
        QTest::newRow("in a style") << "<style>/* " + a + " */</style>" + b << QStringList{kB};
        // A comment without an end swallows the rest of the body, so only the picture before it
        // counts.
        QTest::newRow("after a comment left open") << b + "<!-- " + a << QStringList{kB};
        QTest::newRow("inside a replaced element") << "<ar>" + a + "</ar>" + b << QStringList{kB};
        QTest::newRow("inside a video") << "<video src=\"v.mp4\">" + a + "</video>" << QStringList{};
        QTest::newRow("upper case") << QStringLiteral("<IMG SRC=\"%1\">").arg(kA) << QStringList{kA};
        // The tag name has to end after img; a prefix match would take this one too.
        QTest::newRow("imgx is another tag") << QStringLiteral("<imgx src=\"%1\">").arg(kA) << QStringList{};
        QTest::newRow("not a web address") << QStringLiteral("<img src=\"file:///etc/passwd\">") << QStringList{};
    }

    // The offline download keeps exactly the pictures the reading screen shows.
    void bodyPictures()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, shown);
        QCOMPARE(bodyPictureAddresses(html), shown);
        // The same list is built a second way, from the segments the body is split into. Filtering
        // for web addresses and repeats puts both on the same terms, so a difference in order or
        // content means the two readings of the HTML disagree.
        QStringList split;
        for (const PostContentSegment &s : splitPostContent(html)) {
            if (s.kind == PostContentSegment::Img && isWebPictureAddress(s.text) && !split.contains(s.text))
                split << s.text;
        }
        QCOMPARE(split, shown);
    }

    void plan_data()
    {
        QTest::addColumn<qint64>("retryAt"); // of kB's failure; 0: no failure
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<int>("failed");
        QTest::newRow("nothing failed") << qint64(0) << QStringList{kB, kC} << 0;
        QTest::newRow("failed, due later") << kNow + 60'000 << QStringList{kC} << 1;
        // The due time itself counts as due: a retryAt equal to now is queued.
        QTest::newRow("failed, due now") << kNow << QStringList{kB, kC} << 0;
        QTest::newRow("failed, due long ago") << kNow - kYear << QStringList{kB, kC} << 0;
        // The clock was set back ten years: a pause no failure can have is due now.
        QTest::newRow("clock set back") << kNow + 10 * kYear << QStringList{kB, kC} << 0;
        // The limit is inclusive. A pause of exactly the longest length is still believed, while
        // the row above, far beyond it, is treated as due.
        QTest::newRow("just within the longest pause") << kNow + PicturePlanning::kLongestRetryMs << QStringList{kC} << 1;
    }

    void plan()
    {
        QFETCH(qint64, retryAt);
        QFETCH(QStringList, queued);
        QFETCH(int, failed);
        const QList<PictureNeed> needs = {{kA, QStringLiteral("poster"), 0}, {kB, QStringLiteral("poster"), 0},
                                          {kC, QStringLiteral("poster"), 0}};
        QHash<QString, PictureFailure> failures;
        // A row with 0 leaves the map empty, so kB is planned like an address that was not tried.
        if (retryAt > 0)
            failures.insert(kB, {3, retryAt, QStringLiteral("x")});
        const PicturePlan plan = PicturePlanning::plan(needs, {{kA, 1000}}, failures, {}, kNow);
        QStringList got;
        for (const PictureNeed &n : plan.queue)
            got << n.address;
        QCOMPARE(got, queued);
        QCOMPARE(int(plan.failedUntil.size()), failed);
        QCOMPARE(plan.kept.value(kA), 1000);
        // The total covers all three needs, including the one already kept and the one waiting
        // after a failure.
        QCOMPARE(plan.total, 3);
        // Zero means nothing is waiting. The upper bound keeps a retryAt from a wrong clock from
        // putting off the next attempt for years.
        QVERIFY(plan.nextDue == 0 || plan.nextDue <= kNow + PicturePlanning::kLongestRetryMs);
        // Under way: neither queued nor counted.
        const PicturePlan busy = PicturePlanning::plan(needs, {}, {}, {kC}, kNow);
        QCOMPARE(busy.queue.size(), size_t(2));
    }

    void retryAfter_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("seconds") << QByteArray("5") << qint64(5000);
        QTest::newRow("negative") << QByteArray("-5") << PictureFetcher::kShortestWaitMs;
        QTest::newRow("zero") << QByteArray("0") << PictureFetcher::kShortestWaitMs;
        // 604800 seconds are 604,800,000 ms, more than the longest wait, so the value is cut down
        // to it.
        QTest::newRow("a week") << QByteArray("604800") << PictureFetcher::kLongestWaitMs;
        // Twenty digits do not fit in 64 bits, so this counts as unreadable and gets the default,
        // not the longest wait.
        QTest::newRow("huge") << QByteArray("99999999999999999999") << PictureFetcher::kDefaultWaitMs;
        QTest::newRow("date in the past") << QByteArray("Wed, 21 Oct 2015 07:28:00 GMT") << PictureFetcher::kShortestWaitMs;
        // Built from kNow so that the difference is known. The text form holds whole seconds, and
        // kNow is a whole second, so exactly 60,000 ms come back.
        QTest::newRow("date in a minute")
            << QDateTime::fromMSecsSinceEpoch(kNow + 60'000, Qt::UTC).toString(Qt::RFC2822Date).toLatin1()
            << qint64(60'000);
        QTest::newRow("words") << QByteArray("soon") << PictureFetcher::kDefaultWaitMs;
        QTest::newRow("none") << QByteArray() << PictureFetcher::kDefaultWaitMs;
    }

    // A nonsense Retry-After never makes a host be asked again at once, nor wait for days.
    void retryAfter()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, ms);
        QCOMPARE(PictureFetcher::retryAfterMs(value, kNow), ms);
    }

    void limits()
    {
        // The first argument is the cap and the last the free space. With 2 GB free the limit is 1
        // GB, so 1 GB is held back as the reserve.
        constexpr qint64 GB = 1024LL * 1024 * 1024;
        // The disk, not the cap, sets the limit when free space less the reserve is smaller.
        QCOMPARE(PicturePlanning::effectiveCap(2 * GB, 0, 2 * GB), 1 * GB);
        QVERIFY(PicturePlanning::diskLimits(2 * GB, 0, 2 * GB));
        // 64 MB free is less than the reserve, and the limit stops at 0 instead of going negative.
        QCOMPARE(PicturePlanning::effectiveCap(2 * GB, 0, 64LL * 1024 * 1024), 0);
        QVERIFY(PicturePlanning::diskLimits(2 * GB, 0, 64LL * 1024 * 1024));
        // 100 GB less the reserve is far above half a GB, so the cap itself decides and diskLimits
        // is false.
        QCOMPARE(PicturePlanning::effectiveCap(GB / 2, 0, 100 * GB), GB / 2);
        QVERIFY(!PicturePlanning::diskLimits(GB / 2, 0, 100 * GB));
        // Pauses grow fourfold up to six hours.
        QCOMPARE(PicturePlanning::retryPause(1, 60'000), 60'000);
        QCOMPARE(PicturePlanning::retryPause(2, 60'000), 240'000);
        // From 60,000 ms the sixth pause would be 61,440,000 ms, already over the limit of
        // 21,600,000. Attempt 40 would overflow 64 bits if multiplied out, so the growth has to
        // stop at the limit.
        QCOMPARE(PicturePlanning::retryPause(40, 60'000), PicturePlanning::kLongestRetryMs);
    }
};

// The class is declared in this source file, so its moc output has to be included after it for the
// slots to be found and linked.
QTEST_GUILESS_MAIN(TstCorePictures)
#include "tst_core_pictures.moc"
