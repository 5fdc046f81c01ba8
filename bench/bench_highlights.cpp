// Highlights: opening the longest post of the asset (about 50 KB) with 200
// highlights beside the same body with none (push to the first frame
// painted; runs alternate), the notes screen with 5,000 highlights (push to
// the first frame painted) and its filter as the reader types (each key to
// the list painted). Medians, with the load average before and after.
//
//   ninja -C build bench_highlights && QT_QPA_PLATFORM=offscreen ./build/bench/bench_highlights [runs]

#include "bench-common.h"
#include "bench-window.h"
#include "screen-world.h"

#include "body/body-text.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/highlight-provider.h"
#include "highlights/highlight-store.h"
#include "highlights/highlights-list.h"
#include "highlights/page-highlights.h"
#include "post/html-view.h"
#include "reading/highlight-layer.h"
#include "reading/page-single.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

namespace {

// Measures what many highlights cost in three places: opening a long post, opening the notes
// screen, and filtering that screen key by key. Highlights are made by spread, merged into the
// store and then loaded into the shared provider; that order has to hold before a screen is timed,
// since the counts printed here come from the provider. The timed parts push or type and then
// repaint synchronously, and pages are closed off the clock. The 200 highlights of the first part
// stay in the store and count towards the total of the second.
void closeTop(Navigator *nav)
{
    nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Keeps the first three fields of the line, so "0.42 0.35 0.30 1/812 4321" gives "0.42 0.35 0.30".
// A file that cannot be opened gives "?".
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("?");
}

// `count` highlights of about 30 characters spread over the text, a fifth
// with a note.
QList<Highlight> spread(const Post &post, const QString &text, int count)
{
    QList<Highlight> out;
    // Dividing by count + 1 leaves a margin at both ends. A text of 20100 characters with 200
    // highlights has a step of 100, and the ranges run from 100-130 to 20000-20030. With a step
    // below 30 neighbouring ranges overlap.
    const int step = int(text.size()) / (count + 1);
    for (int i = 1; i <= count; ++i) {
        Highlight h;
        h.postId = post.ID;
        // Cycles through the first four colours, so the list of colours must hold at least four.
        h.color = Highlight::COLORS().at(i % 4);
        h.note = i % 5 == 0 ? QStringLiteral("একটি ভাবনা ") + QString::number(i) : QString();
        h.postTitle = post.postTitle;
        h.authorName = post.author.displayName;
        h.postModified = post.postModified;
        // Gives the highlights of one call distinct, rising creation times; a second call starts
        // again from the same value.
        h.createdAt = 1700000000000 + i;
        h = Anchoring::place(h, text, i * step, i * step + 30);
        // A range that falls on blank text is dropped, so the result can be shorter than count.
        if (!h.quote.trimmed().isEmpty())
            out << h;
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 25;
    std::printf("load average before: %s\n", qPrintable(loadAverage()));

    const BenchWorld world;
    BenchWindow window;
    Navigator *nav = window.navigator();
    HighlightProvider *highlights = HighlightProvider::of();
    // The provider's first load must be over before highlights are written and loaded again below.
    spin([highlights] { return !highlights->isLoading(); });

    // The longest body, and the same body under a second post number: one is
    // opened with 200 highlights, the other with none.
    const Post plain = *await(Methods::getSingleByID(longestBodyId(VELO_ASSET_DB)));
    DatabasePtr main = await(Repo::dbMain());
    // Any other post of the same type will do, as its body is overwritten next. At least one such
    // post must exist.
    const Rows other = await(main->rawQuery(QStringLiteral("SELECT ID FROM posts WHERE ID <> ? AND post_type = ? LIMIT 1"),
                                            {plain.ID, plain.postType}));
    const qint64 markedId = other.first().value(QStringLiteral("ID")).toLongLong();
    // With the same body under both numbers, the two openings lay out the same text and differ
    // mainly in their highlights.
    await(main->execute(QStringLiteral("UPDATE posts SET post_content = ?, post_modified = ? WHERE ID = ?"),
                        {plain.postContent, plain.postModified, markedId}));
    // Read again after the update, so that the post handed to the page and to spread carries the
    // copied body and modification time.
    const Post marked = *await(Methods::getSingleByID(markedId));
    const QString text = BodyText::plainText(plain.postContent);
    // The text comes from the plain post, but its positions fit the marked one because the bodies
    // are equal.
    const QList<Highlight> made = spread(marked, text, 200);
    await(HighlightStore::merge(made));
    await(highlights->load());
    std::printf("post %lld, body %.1f KB (%lld characters of text), %lld highlights, window 1280x900, %d runs each\n",
                static_cast<long long>(plain.ID), plain.postContent.toUtf8().size() / 1024.0,
                static_cast<long long>(text.size()), static_cast<long long>(highlights->forPost(markedId).size()), runs);

    // ---- opening: push to the first frame painted, the two alternating
    QList<double> times[2];
    int drawnFirst = 0;
    for (int i = 0; i < runs + 2; ++i) {
        // The two cases alternate within a round, so a slow spell of the machine falls on both and
        // not on one side of the ratio.
        for (const bool withMarks : {false, true}) {
            QElapsedTimer clock;
            clock.start();
            // No events are processed between the push and the repaint, so the figure covers what
            // the page has ready synchronously.
            xRoute::single(nav, withMarks ? marked : plain);
            window.repaint(); // the first frame, synchronously
            const double ms = clock.nsecsElapsed() / 1e6;
            if (i >= 2)
                times[withMarks ? 1 : 0] << ms;
            if (withMarks) {
                auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
                // Reset at each marked opening, so the number printed later belongs to the last
                // one. Counting happens after the clock was read and before the page is closed.
                drawnFirst = 0;
                for (const HtmlView *view : page ? page->findChildren<HtmlView *>() : QList<HtmlView *>())
                    drawnFirst += int(view->marks().size());
            }
            closeTop(nav);
        }
    }
    const double none = median(times[0]);
    const double some = median(times[1]);
    std::printf("\nopening the post: push to the first frame painted\n%-34s %12s\n", "", "median (ms)");
    std::printf("%-34s %12.2f\n", "no highlights", none);
    std::printf("%-34s %12.2f\n", "200 highlights", some);
    std::printf("%-34s %12.2f   (goal: within 1.2)\n", "ratio 200 / none", none > 0 ? some / none : 0);
    std::printf("highlight ranges drawn in the runs of that first frame: %d\n", drawnFirst);

    // ---- the notes screen with 5,000 highlights
    const Rows posts = await(main->rawQuery(QStringLiteral(
        "SELECT ID FROM posts WHERE length(post_content) > 3000 ORDER BY ID LIMIT 250")));
    QList<Highlight> many;
    for (const Row &row : posts) {
        if (many.size() >= 5000)
            break;
        const std::optional<Post> post = await(Methods::getSingleByID(row.value(QStringLiteral("ID")).toLongLong()));
        if (!post)
            continue;
        const QString body = BodyText::plainText(post->postContent);
        // Up to 25 highlights from each of 250 posts gives 6250 candidates, which leaves room for
        // blank ranges. The limit takes in the ones merged earlier: with 200 of those, 4800 are
        // added here.
        for (const Highlight &h : spread(*post, body, 25))
            if (many.size() + int(made.size()) < 5000)
                many << h;
    }
    await(HighlightStore::merge(many));
    await(highlights->load());
    // The printed total is what the provider really holds after loading, not the number aimed for.
    const qsizetype total = highlights->all().size();
    QList<double> screen;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/highlights"));
        window.repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i >= 2)
            screen << ms;
        closeTop(nav);
    }
    std::printf("\nnotes screen, %lld highlights: push to the first frame painted\n", static_cast<long long>(total));
    std::printf("%-34s %12.2f   (goal: under 150)\n", "median (ms)", median(screen));

    // ---- the filter, each key to the list painted
    xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/highlights"));
    auto *notes = qobject_cast<PageHighlights *>(nav->currentWidget());
    // The list must be filled before typing starts, or the first keys would filter an empty
    // screen.
    spin([notes] { return notes && notes->shownCount() > 0; });
    window.repaint();
    // A word in many highlights, one in a few and one in none.
    QHash<QString, int> words;
    // Counts occurrences of words of four or more characters, so a word standing twice in one
    // quote counts twice.
    for (const Highlight &h : highlights->all())
        for (const QString &w : h.quote.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (w.size() >= 4)
                ++words[w];
    QString common, rare;
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        // The comparison is strict, so the first of several equally common words is kept. Hash
        // order can change between runs, and the word chosen from a tie can change with it.
        if (common.isEmpty() || it.value() > words.value(common))
            common = it.key();
        // Rare means exactly three occurrences; the first such word met is taken.
        if (it.value() == 3 && rare.isEmpty())
            rare = it.key();
    }
    std::printf("\nfilter as you type: each key to the list painted\n%-24s %8s %12s %10s\n", "term", "shown", "median (ms)",
                "max (ms)");
    QList<double> everyKey;
    for (const QString &term : {common, rare, QStringLiteral("zzqx")}) {
        QList<double> keys;
        int shown = 0;
        // A fifth of the runs, but at least three: 25 runs give 5 passes, 10 give 3. No warm-up
        // pass is dropped here, so the maximum includes the first keys.
        for (int i = 0; i < qMax(3, runs / 5); ++i) {
            // Emptying the field brings the whole list back, and that repaint is kept off the
            // clock of the first key.
            notes->filterField()->clear();
            window.repaint();
            // One key per UTF-16 unit, so a Bengali vowel sign is typed and timed as a key of its
            // own.
            for (const QChar ch : term) {
                QElapsedTimer clock;
                clock.start();
                typeText(notes->filterField(), QString(ch));
                window.repaint();
                keys << clock.nsecsElapsed() / 1e6;
            }
            shown = notes->shownCount();
        }
        everyKey << keys;
        std::printf("%-24s %8d %12.2f %10.2f\n", qPrintable(term), shown, median(keys),
                    *std::max_element(keys.cbegin(), keys.cend()));
    }
    std::printf("%-24s %8s %12.2f %10.2f   (goal: under 50 a key)\n", "every key", "", median(everyKey),
                *std::max_element(everyKey.cbegin(), everyKey.cend()));
    std::printf("\nload average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
