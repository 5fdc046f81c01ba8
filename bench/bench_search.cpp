// Search at 60,000 posts (or another content file, --asset), side by side in one
// run with the plain search the index replaces: the index build (and the longest
// stall of the event loop meanwhile), the first page of ranked results with the
// heading's count, suggestions and phonetic conversion per key. Prints medians,
// ratios and each figure against its goal.
//
//   ninja -C build velo_content_large bench_search && ./build/bench/bench_search [--asset PATH] [runs]

#include "bench-common.h"
#include "bench-options.h"
#include "test-env.h"

#include "bengali/phonetic.h"
#include "catalogue/queries.h"
#include "catalogue/ranked-search.h"
#include "catalogue/search-index.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

// From nanoseconds, as elapsed() would give whole milliseconds and lose the short steps.
double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// One run only; callers collect the results and take the median. The work has to await its own
// task, or the clock would stop before the query has finished.
template <typename F> double timed(F work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return ms(clock);
}

// The ratio is `before` / `ours`, so above 1 means ours is faster: 5 ms against 40 ms prints 8.0x.
// A `before` of 0 marks a figure with nothing to compare to and prints dashes.
void line(const QString &what, double ours, double before, const char *goal)
{
    if (before > 0)
        std::printf("%-44s %10.2f %10.2f %8.1fx   %s\n", qPrintable(what), ours, before, before / ours, goal);
    else
        std::printf("%-44s %10.2f %10s %9s   %s\n", qPrintable(what), ours, "-", "-", goal);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    BenchOptions options(argc, argv);
    bool assetGiven = false;
    for (int i = 1; i < argc; ++i)
        assetGiven = assetGiven || QByteArray(argv[i]) == "--asset";
    // Without the flag as an argument of its own, the large file replaces whatever path the
    // options hold.
    if (!assetGiven)
        options.asset = QStringLiteral(VELO_LARGE_ASSET_DB);
    if (!QFileInfo::exists(options.asset)) {
        std::fprintf(stderr, "no content file at %s (ninja -C build velo_content_large)\n", qPrintable(options.asset));
        return 1;
    }
    // Zero or a word that is no number becomes one run, so the medians have a value to work on.
    const int runs = options.rest.isEmpty() ? 7 : std::max(1, options.rest.first().toInt());
    TestEnv env(options.asset);
    const qint64 posts = await(Methods::getArchive(1, QStringLiteral("post"))).totalPosts;
    const QString file = env.databasesDir() + QStringLiteral("/velo.db");
    const qint64 sizeBefore = QFileInfo(file).size();

    // The build, with a 4 ms tick on the event loop to catch the longest stall.
    double longestGap = 0;
    // Restarted at each tick, so a gap runs from one tick to the next and includes the 4 ms
    // interval itself: an idle loop already shows about 4 ms, not 0.
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, ms(sinceTick));
        sinceTick.restart();
    });
    tick.start(4);
    QList<double> homeDuring;
    bool built = false;
    QElapsedTimer buildClock;
    buildClock.start();
    // `built` goes in as a parameter, not a capture: the coroutine keeps its parameters across the
    // co_await, while captures would die with the temporary lambda.
    auto building = [](bool *done) -> QCoro::Task<> {
        co_await SearchIndex::prepare();
        *done = true;
    }(&built);
    // Home pages are fetched while the build runs, as a reader would, and events are handled in
    // between so that the ticks and the build's continuation get their turn. There are as many
    // samples as the build leaves time for, not `runs`.
    while (!built) {
        homeDuring << timed([] { await(Methods::getArchive(1, QStringLiteral("poem"))); });
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Read once the loop has seen `built`, so it can include the tail of the last home page and
    // event pass.
    const double buildMs = ms(buildClock);
    // Stopped here so the searches below cannot count as stalls of the build.
    tick.stop();
    const qint64 sizeAfter = QFileInfo(file).size();
    // The same query with the build over: the baseline for the samples taken during it.
    QList<double> homeAfter;
    for (int i = 0; i < runs; ++i)
        homeAfter << timed([] { await(Methods::getArchive(1, QStringLiteral("poem"))); });

    std::printf("search on %s: %lld posts of kind post, %d runs each\n", qPrintable(QFileInfo(options.asset).fileName()), posts, runs);
    std::printf("%-44s %10s %10s %9s   %s\n", "median ms", "indexed", "plain", "ratio", "goal");
    line(QStringLiteral("index build, whole file"), buildMs, 0, "< 10 s at 60,000 posts");
    line(QStringLiteral("longest event-loop stall during the build"), longestGap, 0, "< 50 ms");
    // Here the baseline is the later figure, so a ratio below 1 shows how much the build slows a
    // page: 10 ms during and 5 ms after print 0.5x.
    line(QStringLiteral("a home page during the build / after"), median(homeDuring), median(homeAfter),
         "usable meanwhile (ratio: after / during)");
    std::printf("%-44s %10.1f MB -> %.1f MB\n", "content file with the index", sizeBefore / 1e6, sizeAfter / 1e6);

    // Single words, a phrase of two words and one word typed in Latin letters.
    const QStringList terms{QStringLiteral("নদী"), QStringLiteral("বৃষ্টি"), QStringLiteral("সময়"), QStringLiteral("আকাশের তারা"),
                            QStringLiteral("kobita")};
    for (const QString &term : terms) {
        QList<double> page, count, both, plainPage, plainCount, plainBoth;
        int total = 0, plainTotal = 0;
        for (int i = 0; i < runs; ++i) {
            // Alternated, so both see the same state of the machine.
            plainBoth << timed([&] { plainTotal = await(Methods::search(term, 1)).archive.totalPosts; });
            plainPage << timed([&] { await(Methods::searchPage(term, 1)); });
            plainCount << timed([&] { await(Methods::searchCount(term)); });
            // What a heading and its first page need together. The ranked search may bring its
            // total along; only when it does not is the count asked for, and that second query is
            // then part of the time.
            both << timed([&] {
                const RankedSearch found = await(Methods::rankedSearch(term, 1));
                total = found.total ? *found.total : await(Methods::rankedCount(term));
            });
            page << timed([&] { await(Methods::rankedSearch(term, 1)); });
            count << timed([&] { await(Methods::rankedCount(term)); });
        }
        // Both totals come from the last run.
        std::printf("'%s': %d matches ranked, %d by the plain search\n", qPrintable(term), total, plainTotal);
        line(QStringLiteral("  first page (ranked / plain unranked)"), median(page), median(plainPage), "< 30 ms");
        line(QStringLiteral("  the count"), median(count), median(plainCount), "< 50 ms");
        line(QStringLiteral("  page and count (ranked / plain one pass)"), median(both), median(plainBoth), ">= 5x");
    }

    // Each prefix is looked up as if typed key by key: "kobita" gives six lookups a run, so 42
    // samples at 7 runs. The median is over prefixes of all lengths together.
    for (const QString &typed : {QStringLiteral("নদীর"), QStringLiteral("kobita")}) {
        QList<double> perKey;
        for (int i = 0; i < runs; ++i)
            for (qsizetype n = 1; n <= typed.size(); ++n)
                perKey << timed([&] { await(Methods::searchSuggestions(typed.left(n))); });
        line(QStringLiteral("suggestions per key, typing '") + typed + QLatin1Char('\''), median(perKey), 0, "< 16 ms");
    }

    QList<double> phonetic;
    // A new word each time, fed letter by letter because it carries its state from key to key.
    // With 14 letters, 7 runs give 7 * 20 * 14 = 1960 samples, enough for so short a step.
    for (int i = 0; i < runs * 20; ++i) {
        Bengali::PhoneticWord word;
        for (const QChar ch : QStringLiteral("robIndronather"))
            phonetic << timed([&] {
                word.feed(ch);
                (void)word.bengali();
            });
    }
    line(QStringLiteral("phonetic conversion per key"), median(phonetic), 0, "< 1 ms");
    // A single measurement, not a median, with the making of the string inside it.
    const double pasted = timed([] { (void)Bengali::phoneticToBengali(QString(10000, QLatin1Char('k'))); });
    line(QStringLiteral("phonetic, 10,000 letters at once"), pasted, 0, "no freeze");
    return 0;
}
