// Content sync figures, measured side by side in one run against the site simulator on
// loopback:
//  - a check of a 7,000-entry change list with nothing changed, comparing the list with
//    one read of all stamps, beside the same check with one post lookup per entry
//    (the outcome of both is compared on a list with edits, new and deleted posts);
//  - writing 1,000 fetched posts with their writers and meta rows, end to end and the
//    writes alone, beside the writes done one row per job.

#include "../tests/site-sim-client.h"
#include "bench-common.h"
#include "bench-options.h"
#include "test-env.h"

#include "settings/const.h"
#include "storage/connections.h"
#include "sync/net.h"
#include "sync/sync-writes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 7000;
constexpr int kWritten = 1000;
constexpr int kRowByRow = 200;

// Row writes print a line each; they are kept off the figures.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

bool waitIdle()
{
    return waitUntil([] { return Net::_fetchesInFlight() == 0 && Methods::_serialUpdatesInFlight() == 0; }, 120000);
}

double timedCheck()
{
    QElapsedTimer clock;
    clock.start();
    await(Net::checkUpdates(false), 120000);
    const double ms = clock.nsecsElapsed() / 1e6;
    waitIdle();
    return ms;
}

QString freshCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return to;
}

// One app data folder and one site, both starting from `fixture`.
struct World {
    explicit World(const QString &fixture, const QString &siteFile) : env(fixture), site(freshCopy(fixture, siteFile))
    {
        Const::setApiBaseForTests(site.base());
        await(Repo::dbMain());
    }
    ~World() { Const::setApiBaseForTests(QString()); }
    TestEnv env;
    SiteSimProcess site;
};

// Digest of what the check left in the content file.
QString contentDigest()
{
    DatabasePtr db = await(Repo::dbMain());
    const Rows rows = await(db->rawQuery(QStringLiteral("SELECT ID, post_modified, post_title, post_name, post_serial FROM posts ORDER BY ID")));
    QStringList lines;
    for (const Row &r : rows)
        lines << QStringList{r.value(QStringLiteral("ID")).toString(), r.value(QStringLiteral("post_modified")).toString(),
                             r.value(QStringLiteral("post_title")).toString(), r.value(QStringLiteral("post_name")).toString(),
                             r.value(QStringLiteral("post_serial")).toString()}
                     .join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

struct Outcome {
    QList<qint64> changed;
    qint64 deleted = -1;
    QList<QList<qint64>> fetched;
    QString content;
    bool operator==(const Outcome &) const = default;
};

// Edits, adds and deletes posts on the site's side, runs one check in the given mode.
Outcome outcomeOf(const QString &fixture, const QString &siteFile, bool perEntry)
{
    World w(fixture, siteFile);
    {
        SqlFile site(siteFile);
        site.exec(QStringLiteral("UPDATE posts SET post_title = 'Edited', post_modified = '2031-01-01 00:00:00' WHERE ID % 97 = 0"));
        site.exec(QStringLiteral("DELETE FROM posts WHERE ID % 89 = 1"));
        const QString author = site.value(QStringLiteral("SELECT MIN(ID) FROM users"));
        const qint64 firstNew = std::max<qint64>(20000, site.value(QStringLiteral("SELECT MAX(ID) FROM posts")).toLongLong() + 1);
        for (int i = 0; i < 10; ++i)
            site.exec(QStringLiteral("INSERT INTO posts VALUES (?, '2031-01-01', '2031-01-01 00:00:00', 'New', 'new', 'poem', ?, 0, 1, '', '', '')"),
                      {QString::number(firstNew + i), author});
    }
    Net::setPerEntryComparison(perEntry);
    {
        QuietStdout quiet;
        await(Net::checkUpdates(false), 120000);
        waitIdle();
    }
    Net::setPerEntryComparison(false);
    return {Net::lastReport().changedIds, Net::lastReport().deleted, w.site.fetchedIdLists(), contentDigest()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options(argc, argv);
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("fixture.db"));
    const QString siteFile = dir.filePath(QStringLiteral("site.db"));
    // A bigger content file is taken whole: its change list has one entry per post.
    const int entries = std::max(kEntries, SqlFile(options.asset).value(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt());
    if (!makeContentFixture(options.asset, fixture, entries)) {
        std::fprintf(stderr, "cannot build the %d-post fixture\n", entries);
        return 1;
    }
    std::printf("bench_sync: change list of %d entries from %s; site simulator on 127.0.0.1\n", entries,
                qPrintable(options.asset));

    // 1. Nothing changed: whole check, batch comparison beside one lookup per entry.
    QList<double> batch, perEntry;
    {
        World w(fixture, siteFile);
        if (w.site.port() == 0) {
            std::fprintf(stderr, "the site simulator did not start\n");
            return 1;
        }
        {
            QuietStdout quiet;
            timedCheck(); // first check renumbers the synthetic posts; not measured
            for (int run = 0; run < 7; ++run)
                batch << timedCheck();
            Net::setPerEntryComparison(true);
            for (int run = 0; run < (options.growth ? 0 : 5); ++run)
                perEntry << timedCheck();
            Net::setPerEntryComparison(false);
        }
        if (Net::lastReport().received != entries || !Net::lastReport().changedIds.isEmpty()) {
            std::fprintf(stderr, "unexpected check outcome\n");
            return 1;
        }
    }
    const double b = median(batch), p = median(perEntry);
    if (options.growth) {
        std::printf("no-change check, all stamps read once: median %.1f ms over %lld runs\n", b, qlonglong(batch.size()));
        growthFigure("sync_ms", b);
        return 0;
    }
    std::printf("no-change check, all stamps read once: median %.1f ms over %lld runs (goal < 200 ms)\n", b, qlonglong(batch.size()));
    std::printf("no-change check, one lookup per entry: median %.1f ms over %lld runs\n", p, qlonglong(perEntry.size()));
    std::printf("ratio per-entry / batch: %.1fx (goal >= 10x)\n", p / b);

    // 2. Same outcome from both comparisons on a list with edits, new and deleted posts.
    const Outcome fast = outcomeOf(fixture, siteFile, false);
    const Outcome slow = outcomeOf(fixture, siteFile, true);
    std::printf("outcome with %lld changed, %lld deleted, %lld fetched: %s\n", qlonglong(fast.changed.size()),
                qlonglong(fast.deleted), qlonglong(fast.fetched.value(0).size()),
                fast == slow ? "identical in both modes" : "DIFFERENT");
    if (!(fast == slow))
        return 1;

    // 3. Writing 1,000 fetched posts with writers and meta rows.
    QList<double> endToEnd, writesOnly;
    double batchedSome = 0, rowByRow = 0;
    {
        World w(fixture, siteFile);
        QuietStdout quiet;
        timedCheck();
        const QString ids = QStringLiteral("SELECT ID FROM posts ORDER BY ID LIMIT %1").arg(kWritten);
        for (int run = 0; run < 3; ++run) {
            SqlFile(siteFile).exec(QStringLiteral("UPDATE posts SET post_modified = ?, post_title = 'Edited' || ID WHERE ID IN (") + ids
                                       + QLatin1Char(')'),
                                   {QStringLiteral("2032-01-01 00:00:%1").arg(run, 2, 10, QLatin1Char('0'))});
            QElapsedTimer clock;
            clock.start();
            await(Net::checkUpdates(false), 120000);
            waitIdle();
            endToEnd << clock.nsecsElapsed() / 1e6;
        }
        // The same answer parsed once, then written as the sync writes it and row by row.
        QStringList numbers;
        for (const QStringList &row : SqlFile(siteFile).rows(ids))
            numbers << row.first();
        const auto body = w.site.get(QStringLiteral("v1/app/get_posts?site=velo&ids=") + numbers.join(QLatin1Char(',')));
        const QList<FetchedPost> items = Net::_parseFetchedPosts(QString::fromUtf8(body.value_or(QByteArray())));
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer clock;
            clock.start();
            await(Methods::writeFetchedPosts(items), 120000);
            writesOnly << clock.nsecsElapsed() / 1e6;
        }
        // Row by row commits three times per post, so that comparison uses a smaller share.
        const QList<FetchedPost> some = items.mid(0, kRowByRow);
        QElapsedTimer clock;
        clock.start();
        await(Methods::writeFetchedPosts(some), 120000);
        batchedSome = clock.nsecsElapsed() / 1e6;
        clock.restart();
        for (const FetchedPost &item : some) {
            await(Methods::insertOrUpdate(QStringLiteral("posts"), QStringLiteral("ID"), item.post));
            await(Methods::insertOrUpdate(QStringLiteral("users"), QStringLiteral("ID"), item.author));
            if (item.postMeta)
                await(Methods::insertOrUpdate(QStringLiteral("postmeta"), QStringLiteral("post_ID"), *item.postMeta));
        }
        rowByRow = clock.nsecsElapsed() / 1e6;
        if (items.size() != kWritten) {
            std::fprintf(stderr, "expected %d fetched posts, parsed %lld\n", kWritten, qlonglong(items.size()));
            return 1;
        }
    }
    std::printf("fetch and write %d changed posts, whole check: median %.1f ms over %lld runs (goal < 2000 ms)\n", kWritten,
                median(endToEnd), qlonglong(endToEnd.size()));
    std::printf("write %d fetched posts (+ writers, meta), as the sync does: median %.1f ms over %lld runs (goal < 2000 ms)\n",
                kWritten, median(writesOnly), qlonglong(writesOnly.size()));
    std::printf("write %d of them: %.1f ms as the sync does, %.1f ms one row per job (%.1fx slower)\n", kRowByRow, batchedSome,
                rowByRow, rowByRow / batchedSome);
    return 0;
}
