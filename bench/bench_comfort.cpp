// Find in the longest post of the asset (last key to highlights painted) and
// reopening that post at a stored place deep in its body (push to the first
// frame painted at that place, beside a plain opening at the top; each first
// frame is checked to be at the stored place). Medians.
//
//   ninja -C build bench_comfort && QT_QPA_PLATFORM=offscreen ./build/bench/bench_comfort [runs] [only]
//
// `only` limits the run to "find" or "reopen".

#include "bench-common.h"
#include "bench-window.h"

#include "bookmarks/reading-place.h"
#include "catalogue/lookups.h"
#include "reading/component-find-bar.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "storage/database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// Times two things on one post: the last key of a find term up to the repaint with its highlights,
// and reopening the post with and without a stored reading place. Both halves open the page
// through one navigator and close it again, since openPost waits for a depth of exactly two and
// needs the navigator back at its root. For a stored place, a probe page is scrolled and closed so
// that it writes one, then the post is opened again and compared with it. The first two rounds of
// a series stay out of its medians.
PageSingle *openPost(Navigator *nav, const Post &post)
{
    xRoute::single(nav, post);
    spin([nav] { return nav->depth() == 2; });
    return qobject_cast<PageSingle *>(nav->currentWidget());
}

// Posted deletions are delivered by name because a plain processEvents outside a running event
// loop leaves them waiting. Without this, old pages could pile up and weigh on the next timed
// opening.
void closePost(Navigator *nav)
{
    nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The key code is 0 and the letter travels as the event's text, which is what a line edit inserts.
// sendEvent returns after the press is handled, so a clock around this call covers that work.
void typeKey(QWidget *w, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 25;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();

    const BenchWorld world;
    BenchWindow window;
    Navigator *nav = window.navigator();

    const Post post = *await(Methods::getSingleByID(longestBodyId(VELO_ASSET_DB)));
    std::printf("post %lld, body %.1f KB, window 1280x900, %d runs each\n", static_cast<long long>(post.ID),
                post.postContent.toUtf8().size() / 1024.0, runs);

    if (only.isEmpty() || only == "find") {
        // ---- find: the last key of a term to the highlights painted
        PageSingle *page = openPost(nav, post);
        // Find is timed on a finished page: body complete and place restored, so that loading does
        // not run into the first keys.
        spin([page] { return page->findChild<PostContentColumn *>()->isComplete() && page->isPlaceRestored(); });
        QCoreApplication::processEvents();
        QTextDocument doc;
        doc.setHtml(post.postContent);
        const QString text = doc.toPlainText();
        // Frequent words (many highlights) and rare ones.
        QHash<QString, int> counts;
        for (const QString &w : text.split(QRegularExpression(QStringLiteral("[\\s।,.!?\"'()]+")), Qt::SkipEmptyParts))
            ++counts[w];
        QList<std::pair<int, QString>> byCount;
        // One-character words are skipped because the timing loop types a term in two parts, the
        // untimed beginning and the timed last key.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.key().size() >= 2)
                byCount.append({it.value(), it.key()});
        // Highest count first; words with equal counts fall in descending text order, so the
        // choice of terms is the same on every run.
        std::sort(byCount.begin(), byCount.end(), std::greater<>());
        // The two most frequent words, the middle one and the last. With 9 words these are indexes
        // 0, 1, 4 and 8.
        const QStringList terms{byCount.value(0).second, byCount.value(1).second, byCount.value(byCount.size() / 2).second,
                                byCount.value(byCount.size() - 1).second};
        FindBar *bar = page->findBar();
        bar->open();
        std::printf("\nfind: last key to highlights painted\n%-24s %8s %12s\n", "term", "matches", "median (ms)");
        for (const QString &term : terms) {
            QList<double> times;
            int matches = 0;
            for (int i = 0; i < runs + 2; ++i) {
                bar->input()->clear();
                // Types everything but the last character off the clock. The events are then
                // drained, so work left over from these keys is not charged to the last one.
                for (qsizetype k = 0; k + 1 < term.size(); ++k)
                    typeKey(bar->input(), term.at(k));
                QCoreApplication::processEvents();
                QElapsedTimer clock;
                clock.start();
                typeKey(bar->input(), term.back());
                window.repaint(); // the highlights on screen, synchronously
                const double ms = clock.nsecsElapsed() / 1e6;
                matches = bar->matchCount();
                if (i >= 2)
                    times << ms;
            }
            std::printf("%-24s %8d %12.2f\n", qPrintable(term), matches, median(times));
        }
        bar->close();
        closePost(nav);
    }

    // ---- reopening: push to the first frame painted at the place
    int misplaced = 0; // openings whose first frame was not at the stored place
    QList<double> whole[2]; // push to the whole body in place: at the top, at the place
    const auto openAndPaint = [&](bool atPlace) {
        QList<double> times;
        for (int i = 0; i < runs + 2; ++i) {
            DatabasePtr db = await(Repo::dbBookmark());
            // Every round starts with no stored places, so the opening at the top has nothing to
            // restore and a place from the round before cannot be reused.
            await(db->execute(QStringLiteral(R"(DELETE FROM "reading_places")")));
            if (atPlace) {
                // Three quarters down the body.
                await(ReadingPlace::save({.postId = post.ID, .block = 0, .offset = 0, .progress = 0.75}));
                // The probe scrolls a complete body, because the scroll bar's maximum is final
                // only once the whole body is laid out. Closing it then replaces the rough place
                // saved above with a block and offset taken from the page.
                PageSingle *probe = openPost(nav, post);
                spin([probe] { return probe->findChild<PostContentColumn *>()->isComplete(); });
                QCoreApplication::processEvents();
                probe->scrollArea()->verticalScrollBar()->setValue(
                    probe->scrollArea()->verticalScrollBar()->maximum() * 3 / 4);
                closePost(nav); // writes the place
                // The condition is never true, so this runs events for the full limit and gives
                // the write begun by closing time to land.
                spin([] { return false; }, 50);
            }
            // Read before the clock starts and before the page opens, so the check below compares
            // with the place this opening began from.
            const std::optional<ReadingPlace> stored = await(ReadingPlace::get(post.ID));
            QElapsedTimer clock;
            clock.start();
            PageSingle *opened = openPost(nav, post);
            spin([opened] { return opened->isPlaceRestored(); });
            window.repaint();
            const double ms = clock.nsecsElapsed() / 1e6;
            if (i >= 2)
                times << ms;
            // The check and its printing are timed separately, because the main clock keeps
            // running for the whole-body figure.
            QElapsedTimer checking;
            checking.start();
            if (atPlace) {
                const ReadingPlace shown = opened->currentPlace();
                // The shown place must be in the stored block and start at the stored offset or up
                // to 120 before it. With 300 stored, 200 passes, while 150 (too far back) and 310
                // (past it) count as misplaced.
                if (!stored || stored->block != shown.block || stored->offset < shown.offset || stored->offset - shown.offset > 120)
                    ++misplaced;
                // Prints the first measured round and the first miss if that was a wrong block. A
                // wrong block has just raised the count, so a count of 1 means no earlier miss.
                if (i == 2 || (misplaced == 1 && (!stored || stored->block != shown.block)))
                    std::printf("a first frame: stored place %d/%d (block/offset), shown %d/%d\n", stored ? stored->block : -1,
                                stored ? stored->offset : -1, shown.block, shown.offset);
            }
            const double checkMs = checking.nsecsElapsed() / 1e6;
            auto *column = opened->findChild<PostContentColumn *>();
            spin([column] { return column->isComplete(); });
            QCoreApplication::processEvents(); // its last layout and paint
            // Takes the checking time back out: 90 ms on the clock with 4 ms of checking is
            // recorded as 86.
            if (i >= 2)
                whole[atPlace ? 1 : 0] << clock.nsecsElapsed() / 1e6 - checkMs;
            closePost(nav);
        }
        return median(times);
    };
    if (!only.isEmpty() && only != "reopen")
        return 0;
    const double top = openAndPaint(false);
    const double place = openAndPaint(true);
    std::printf("\nreopening: push to the first frame painted\n%-30s %12s\n", "", "median (ms)");
    std::printf("%-30s %12.2f\n", "at the top (no stored place)", top);
    std::printf("%-30s %12.2f\n", "at a place 3/4 down the body", place);
    std::printf("%-30s %12.2f\n", "ratio place / top", top > 0 ? place / top : 0);
    // The total is runs + 2 because placement is checked in the two warm-up rounds as well.
    std::printf("first frames not at the stored place: %d of %d\n", misplaced, runs + 2);
    std::printf("\nreopening: push to the whole body in place\n%-30s %12s\n", "", "median (ms)");
    std::printf("%-30s %12.2f\n", "at the top (no stored place)", median(whole[0]));
    std::printf("%-30s %12.2f\n", "at a place 3/4 down the body", median(whole[1]));
    return 0;
}
