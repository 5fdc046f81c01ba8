// Hostile input against the window: each row is one that froze it or grew
// without bound. While each runs, an event-loop probe records the longest the
// window went without answering: it must stay under 100 ms.

#include "app-cli.h"
#include "asset-ids.h"
#include "frozen-window.h"
#include "screen-world.h"
#include "test-env.h"

#include "body/body-text.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/highlight-provider.h"
#include "highlights/highlight-store.h"
#include "highlights/highlight-transfer.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "velo-app.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The bound on a task that hangs: a sanitized build takes many times longer
// over a hundred thousand highlights.
constexpr int kSlowMs = 600000;

// Ticks the event loop every 5 ms from start() to stop() and keeps the longest
// gap between two ticks: how long the window could not have answered.
class LoopProbe {
public:
    LoopProbe()
    {
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }
    // Forgets what was measured: the test's own preparation is not the window's.
    void restart()
    {
        m_longest = 0;
        m_since.restart();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace

class TestHostileInputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(openSharedWorld(m_env));
        m_postId = assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT 1").value(0);
        QVERIFY(m_postId > 0);
    }
    void cleanupTestCase() { m_env.reset(); }

    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        // Whether the row is about the window standing still (the probe's
        // bound holds for it); the hand-overs are about memory, and each
        // builds a reading screen, whose first layout has a benchmark of its own.
        QTest::addColumn<bool>("probed");
        QTest::newRow("one highlight searched over a million letters") << "anchoring" << true;
        QTest::newRow("highlights past the total across imports") << "cap" << true;
        QTest::newRow("hand-over after hand-over keeps one screen") << "hand-overs" << false;
    }

    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, probed);
        LoopProbe probe;
        m_probe = &probe;
        if (fault == QLatin1String("anchoring"))
            millionLetters();
        else if (fault == QLatin1String("cap"))
            totalCap();
        else
            handOvers();
        m_probe = nullptr;
        if (QTest::currentTestFailed() || !probed)
            return;
        qInfo("%s: the window answered within %lld ms throughout", qPrintable(fault), probe.longestMs());
        qInfo("the window stood still at most %lld ms", qint64(probe.longestMs()));
        QVERIFY2(probe.longestMs() < kFrozenMs, qPrintable(QStringLiteral("the window stood still %1 ms").arg(probe.longestMs())));
    }

private:
    Post postWithBody(const QString &body)
    {
        DatabasePtr main = await(Repo::dbMain());
        static int stamp = 0;
        await(main->execute(QStringLiteral("UPDATE posts SET post_content = ?, post_modified = ? WHERE ID = ?"),
                            {body, QStringLiteral("2031-01-01 00:00:%1").arg(++stamp % 60, 2, 10, QLatin1Char('0')), m_postId}));
        return *await(Methods::getSingleByID(m_postId));
    }

    // A post of a million copies of one letter, and a highlight whose quote
    // starts with that letter and ends with the post's last words: its
    // beginning is everywhere, its end a million letters on. (Searched on the
    // window's thread from every beginning to the end, this took 112 s.)
    void millionLetters()
    {
        HighlightProvider highlights;
        await(highlights.load());
        const QString ending = QStringLiteral(" এই লেখার একেবারে শেষ কথাটি এখানে।");
        const Post post = postWithBody(QStringLiteral("<p>") + QString(1000000, QChar(0x0995)) + ending + QStringLiteral("</p>"));
        Highlight h;
        h.postId = post.ID;
        h.color = QStringLiteral("yellow");
        h.quote = QString(60, QChar(0x0995)) + QStringLiteral("নতুন") + ending;
        h.start = 7;
        h.end = h.start + int(h.quote.size());
        h.postModified = QStringLiteral("2000-01-01 00:00:00");
        const std::optional<Highlight> kept = await(highlights.add(h));
        m_probe->restart(); // the post and its highlight are ready: from here the window is measured
        QVERIFY(kept);
        await(highlights.checkPost(post, true), kSlowMs);
        const std::optional<Highlight> after = highlights.byId(kept->id);
        QVERIFY(after);
        // Edited inside (one word gone): found by its beginning and its end,
        // the end being the post's last words.
        QVERIFY(!after->detached);
        QVERIFY(after->quote.endsWith(ending));
        QVERIFY(after->quote.startsWith(QString(24, QChar(0x0995))));
        QVERIFY(after->quote.size() <= 2 * h.quote.size() + 200);
        QCOMPARE(after->postModified, post.postModified);
        await(highlights.remove(kept->id));
    }

    // Imports each within the limits of one file, together past the limit of
    // what is kept: the one that would pass it is refused whole, with a message.
    void totalCap()
    {
        HighlightProvider highlights;
        await(highlights.load());
        // Of another post than the million letters, and placed in it as it
        // stands: the imports are measured, not the re-placing of every one.
        const qint64 postId = assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT 2").value(1);
        const std::optional<Post> post = await(Methods::getSingleByID(postId));
        QVERIFY(post);
        const QString modified = post->postModified;
        const auto file = [postId, modified](int from, int count) {
            QList<Highlight> list;
            list.reserve(count);
            for (int i = from; i < from + count; ++i) {
                Highlight h;
                h.postId = postId;
                h.postModified = modified;
                h.color = QStringLiteral("green");
                h.start = i;
                h.end = i + 1;
                h.quote = QStringLiteral("ক");
                h.createdAt = h.changedAt = 1700000000000;
                list << h;
            }
            return HighlightTransfer::toJson(list, 1);
        };
        const int third = HighlightStore::kMaxKept / 3 + 1;
        const QList<QByteArray> files{file(0, third), file(third, third), file(2 * third, third)};
        m_probe->restart();
        for (int i = 0; i < 2; ++i) {
            const HighlightProvider::ImportResult taken = await(highlights.importJson(files.at(i)), kSlowMs);
            QVERIFY2(taken.error.isEmpty(), qPrintable(taken.error));
            QCOMPARE(taken.merged.added, third);
        }
        const HighlightProvider::ImportResult refused = await(highlights.importJson(files.at(2)), kSlowMs);
        QVERIFY(refused.error.contains(QStringLiteral("সর্বোচ্চ")));
        QCOMPARE(refused.merged.added, 0);
        QCOMPARE(highlights.all().size(), qsizetype(2 * third));
        DatabasePtr db = await(Repo::dbBookmark());
        await(db->execute(QStringLiteral("DELETE FROM highlights")));
    }

    // Forty later starts each hand a post over: one screen shows the latest,
    // the rest gave way (not a stack of forty).
    void handOvers()
    {
        std::unique_ptr<VeloApp> app = shownRoot({900, 700});
        QVERIFY(app);
        Navigator *nav = app->navigator();
        nav->setRoot(new QWidget, QStringLiteral("/"));
        const QList<qint64> ids = assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT 40");
        QVERIFY(ids.size() >= 2);
        std::vector<QCoro::Task<>> opened;
        int pushes = 0;
        QObject::connect(nav, &Navigator::changed, nav, [&] { ++pushes; });
        for (const qint64 id : ids) {
            AppCli::LaunchTarget target;
            target.kind = AppCli::LaunchTarget::Kind::PostId;
            target.id = id;
            opened.push_back(AppCli::openHandedOver(app.get(), target));
        }
        // Each one opened and every one but the last gave way.
        QVERIFY(waitUntil(
            [&] {
                return std::count_if(opened.begin(), opened.end(), [](const QCoro::Task<> &t) { return t.isReady(); }) >=
                    qsizetype(ids.size()) - 1;
            },
            60000));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(qobject_cast<QWidget *>(nav->currentWidget())->property("velorinHandedOver").toBool(), true);
        QVERIFY(pushes >= ids.size());
    }

    std::unique_ptr<TestEnv> m_env;
    qint64 m_postId = 0;
    LoopProbe *m_probe = nullptr;
};

QTEST_MAIN(TestHostileInputs)
#include "tst_hostile_inputs.moc"
