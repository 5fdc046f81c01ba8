// What the screens make of read state beyond home: the drawer's new-post counts
// and their list, the progress line of a post, an episode's place in its series,
// the series' "where I stopped", the recent list's times and clearing, and the
// reading statistics. Real widgets offscreen on the small content file.

#include "test-env.h"

#include "base/bengali-digits.h"
#include "bookmarks/read-state.h"
#include "bookmarks/reading-place.h"
#include "bookmarks/reading-stats.h"
#include "browse/component-archive.h"
#include "browse/component-drawer.h"
#include "browse/drawer-new-posts.h"
#include "browse/page-lists.h"
#include "browse/page-new-posts.h"
#include "browse/page-reading-stats.h"
#include "browse/page-recent.h"
#include "browse/series-resume.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "post/read-mark.h"
#include "reading/reading-progress.h"
#include "settings/user-pref.h"
#include "shell/dialog-confirm.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "theme/theme-provider.h"
#include "widgets/content-grid.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Sends a real press and release to the middle of the widget, so the button's own event handling
// is tested too.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The list is taken by value because a coroutine can be suspended at each co_await; a reference to
// the caller's temporary list might be dead when it resumes. The rows go straight into the table,
// so screens that show them have to be built or refreshed afterwards.
QCoro::Task<> markNew(QList<qint64> ids)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    for (qint64 id : ids)
        co_await db->execute(QStringLiteral(R"(INSERT OR IGNORE INTO "new_posts" VALUES (?, 1))"), {id});
}

} // namespace

// init() and cleanup() run around each test function and each data row, so the tests share no
// store, theme or window. What outlives a test is global: the routes set for tests and the
// statistics preference, which have to be put back by hand.
class TstReadScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;

    // Puts the widget at the root of a new Navigator, which replaces and destroys the one before.
    // A test that calls this twice should not touch the first widget afterwards. The fixed window
    // size gives layouts and scroll ranges something definite to work with.
    template <typename W> W *show(W *widget)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(widget, QStringLiteral("/"));
        m_nav->resize(900, 800);
        m_nav->show();
        return widget;
    }

    // Takes from the first archive page and returns fewer than n posts if that page is shorter.
    // The callers index the result directly, so the content file must have enough posts of the
    // kind.
    QList<Post> newestOf(const QString &kind, int n) { return await(Methods::getArchive(1, kind)).posts.mid(0, n); }

private Q_SLOTS:
    // The store comes first, then the theme, and the test starts once the theme reports that it
    // has loaded, as the widgets are built with a pointer to it.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_theme = std::make_unique<ThemeProvider>();
        QVERIFY(waitUntil([this] { return m_theme->isLoaded(); }));
    }
    // QtTest calls this after a failed test too. The route goes first, since its handler refers to
    // a local variable of the finished test; then window, theme and store go in the reverse order
    // of their making, so no widget is left with a dead theme.
    void cleanup()
    {
        xRoute::setRouteForTests(QStringLiteral("/new-posts"), {});
        m_nav.reset();
        m_theme.reset();
        m_env.reset();
        UserPref::setReadingStats(false);
    }

    // A count beside each kind with new posts, the entry of their list; the list
    // shows them marked new, and once seen the counts are gone.
    void newPostsInDrawerAndList()
    {
        const QList<Post> poems = newestOf(QStringLiteral("poem"), 2);
        const QList<Post> posts = newestOf(QStringLiteral("post"), 1);
        await(markNew({poems.at(0).ID, poems.at(1).ID, posts.at(0).ID}));
        auto *drawer = new AppDrawer(nullptr, QStringLiteral("post"), {}, m_theme.get());
        show(drawer);
        // Created before ensureBuilt(), so a refresh that is signalled during the build is
        // recorded as well. The check below accepts that case and otherwise waits up to three
        // seconds.
        QSignalSpy refreshed(drawer->newPosts(), &DrawerNewPosts::refreshed);
        drawer->ensureBuilt();
        QVERIFY(refreshed.count() > 0 || refreshed.wait(3000));
        QCOMPARE(drawer->newPosts()->count(QStringLiteral("poem")), 2);
        const auto *poemCount = drawer->entry(QStringLiteral("poem"))->findChild<QLabel *>(QStringLiteral("drawerCount"));
        QVERIFY(poemCount && poemCount->isVisible());
        QCOMPARE(poemCount->text(), t_num(2) + QStringLiteral(" নতুন"));
        // A kind without new posts has its count label too, but hidden, so the test is for
        // visibility rather than for a missing label.
        QVERIFY(!drawer->entry(QStringLiteral("history"))->findChild<QLabel *>(QStringLiteral("drawerCount"))->isVisible());
        xTile *all = drawer->newPosts()->entry();
        QVERIFY(all->isVisible());
        // The entry of the list adds up the kinds: two poems and one post make 3.
        QCOMPARE(all->accessibleDescription(), t_num(3) + QStringLiteral("টি নতুন লেখা"));
        QStringList pushed;
        xRoute::setRouteForTests(QStringLiteral("/new-posts"), [&pushed](const QVariant &) -> QWidget * {
            pushed << QStringLiteral("/new-posts");
            return new QWidget;
        });
        all->tap();
        QCOMPARE(pushed, QStringList{QStringLiteral("/new-posts")});

        auto *page = show(new PageNewPosts(m_theme.get()));
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->listing(); }));
        QCOMPARE(page->posts().size(), 3);
        ComponentArchive *listing = page->listing();
        // The cards may arrive after the page has loaded. The loop alone would pass on an empty
        // listing, so the count of three is part of the condition.
        QVERIFY(waitUntil([listing] {
            for (CardArchive *card : listing->cards())
                if (!card->mark().isNew)
                    return false;
            return listing->cards().size() == 3;
        }));
        QSignalSpy loaded(page, &PageNewPosts::loaded);
        page->dismissAll();
        // wait() reports only a signal that arrives while it is waiting, so the reload has to
        // finish after dismissAll() has returned.
        QVERIFY(loaded.wait(3000));
        QVERIFY(page->posts().isEmpty());
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("newPostsEmpty")));
    }

    // The table of contents marks its titles (a word beside the number, a bar, what
    // a screen reader says) and follows a place written while it is up.
    void tableOfContentsMarks()
    {
        // One post for each state: the first finished, the second 40% read, the third untouched.
        // The third is then changed at the end while the page is up.
        const QList<Post> posts = newestOf(QStringLiteral("post"), 3);
        await(ReadingPlace::save({.postId = posts.at(0).ID, .progress = 1, .finished = true}));
        await(ReadingPlace::save({.postId = posts.at(1).ID, .progress = 0.4}));
        auto *page = show(new PageLists(m_theme.get()));
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->model()->rowCount() > 3; }));
        ContentListModel *model = page->model();
        // Looks the row up afresh on each call, because a plain QModelIndex must not be kept
        // across changes of the model. An unknown ID gives an invalid index, which is checked
        // before use.
        const auto rowOf = [model](qint64 id) {
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->index(r, 0).data(ContentListModel::IdRole).toLongLong() == id)
                    return model->index(r, 0);
            return QModelIndex();
        };
        const QModelIndex finished = rowOf(posts.at(0).ID), started = rowOf(posts.at(1).ID), unread = rowOf(posts.at(2).ID);
        QVERIFY(finished.isValid() && started.isValid() && unread.isValid());
        QCOMPARE(finished.data(ContentListModel::TrailingRole).toString(),
                 QStringLiteral("পড়া শেষ  ") + ContentListModel::trailingText(posts.at(0).ID));
        // Although 1 was saved, a finished title reports -1 here: it carries the word in its
        // trailing text, and the progress value is kept for titles that are partly read.
        QCOMPARE(finished.data(ContentListModel::ReadProgressRole).toDouble(), -1.0);
        QCOMPARE(started.data(ContentListModel::ReadProgressRole).toDouble(), 0.4);
        // The first "%1" is replaced and the percent sign after it stays, so 0.4 is read out as
        // ৪০%.
        QVERIFY(started.data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral("%1% পড়া হয়েছে").arg(t_num(40))));
        QCOMPARE(unread.data(ContentListModel::TrailingRole).toString(), ContentListModel::trailingText(posts.at(2).ID));

        await(ReadingPlace::save({.postId = posts.at(2).ID, .progress = 0.7}));
        const qint64 id = posts.at(2).ID;
        // Nothing asks the page to reload; the model has to pick up the saved place by itself. The
        // row is searched for again at each poll.
        QVERIFY(waitUntil([&] { return rowOf(id).data(ContentListModel::ReadProgressRole).toDouble() == 0.7; }));
    }

    // The line under the app bar and the time left follow the scrolling.
    void progressFollowsScrolling_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<QString>("left");
        QTest::newRow("top") << 0.0 << QStringLiteral("আর %1 মিনিট").arg(t_num(10));
        QTest::newRow("halfway") << 0.5 << QStringLiteral("আর %1 মিনিট").arg(t_num(5));
        QTest::newRow("end") << 1.0 << QStringLiteral("পড়া শেষ");
    }

    void progressFollowsScrolling()
    {
        QFETCH(double, at);
        QFETCH(QString, left);
        // A post filled in by hand, since the reading time is the figure the expected texts are
        // worked out from.
        Post post;
        post.ID = 1;
        post.postEstimated = 10;
        auto *screen = new QWidget;
        auto *scroll = new QScrollArea(screen);
        scroll->resize(400, 300);
        auto *tall = new QWidget;
        // Content 3000 high in an area of 300 leaves a scroll range of roughly 2700, so there is
        // something to scroll.
        tall->setFixedSize(380, 3000);
        scroll->setWidget(tall);
        auto *progress = new ReadingProgress(m_theme.get(), post, scroll, screen);
        show(screen);
        QScrollBar *bar = scroll->verticalScrollBar();
        // A range of zero would make the division below meaningless and the three rows
        // indistinguishable.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(qRound(bar->maximum() * at));
        // Compared with the bar's real position, not with the row's fraction: the bar takes whole
        // steps, so with an odd maximum "halfway" is not exactly 0.5.
        QCOMPARE(progress->progress(), double(bar->value()) / bar->maximum());
        QCOMPARE(progress->timeLeftText(), left);
        const auto *line = progress->findChild<ReadProgressLine *>();
        QCOMPARE(line->progress(), progress->progress());
        QVERIFY(!line->accessibleDescription().isEmpty());
    }

    // An episode says where it stands and links back; its series offers the
    // first episode not finished once one was opened.
    void seriesKnowsItsPlace()
    {
        const std::optional<Post> series = await(Methods::getSingle(QStringLiteral("series"), QStringLiteral("sahabider-golpo")));
        QVERIFY(series);
        const QList<Post> episodes = await(Methods::getEpisodes(series->postName)).posts;
        // The third episode is used below, so a shorter series would be read out of range.
        QVERIFY(episodes.size() >= 3);

        auto *line = show(new EpisodeLine(m_theme.get(), episodes.at(2)));
        QSignalSpy found(line, &EpisodeLine::found);
        QVERIFY(found.wait(3000));
        // Index 2 is the third episode, and people count from one. The total is the size of the
        // series as the catalogue gives it.
        QCOMPARE(line->text(), QStringLiteral("পর্ব %1 / %2").arg(t_num(3), t_num(episodes.size())));
        QStringList pushed;
        // The handler reads the argument as well, so the test shows that the link leads to this
        // series and not merely to a series page.
        xRoute::setRouteForTests(QStringLiteral("/single-series"), [&pushed](const QVariant &arg) -> QWidget * {
            pushed << arg.value<ArgsPageSingle>().post.postName;
            return new QWidget;
        });
        line->findChild<xTapArea *>(QStringLiteral("seriesLink"))->tap();
        QCOMPARE(pushed, QStringList{series->postName});
        // cleanup() resets just the other route, so this one is removed here, before the list it
        // writes to goes out of scope.
        xRoute::setRouteForTests(QStringLiteral("/single-series"), {});

        auto *resume = show(new SeriesResume(m_theme.get(), episodes));
        QSignalSpy loaded(resume, &SeriesResume::loaded);
        QVERIFY(loaded.wait(3000));
        QVERIFY(!resume->isVisible()); // nothing opened yet
        // With the first episode finished and the second 30% read, the place to resume is index 1,
        // named as number 2. The widget is already up and hidden, so it has to react to these
        // saves.
        await(ReadingPlace::save({.postId = episodes.at(0).ID, .progress = 1, .finished = true}));
        await(ReadingPlace::save({.postId = episodes.at(1).ID, .progress = 0.3}));
        QVERIFY(waitUntil([resume] { return resume->isVisible(); }));
        QCOMPARE(resume->episode()->ID, episodes.at(1).ID);
        QVERIFY(resume->tapArea()->accessibleName().contains(t_num(2)));
    }

    // The third row lies 49 hours back: from noon on 30 June that is 11:00 on 28 June. An empty
    // second column means that the full date is expected instead of a word.
    void lastRead_data()
    {
        QTest::addColumn<qint64>("ago"); // ms before now; negative: a clock that ran ahead
        QTest::addColumn<QString>("starts");
        QTest::newRow("just now") << qint64(0) << QStringLiteral("আজ");
        QTest::newRow("clock ahead") << qint64(-3LL * 24 * 3600 * 1000) << QStringLiteral("আজ");
        QTest::newRow("two days ago") << qint64(2LL * 24 * 3600 * 1000 + 3600 * 1000) << QString();
    }

    void lastRead()
    {
        QFETCH(qint64, ago);
        QFETCH(QString, starts);
        // A fixed noon keeps the result independent of the day and hour of the run. It is local
        // time, as is the date worked out below.
        const QDateTime noon(QDate(2026, 6, 30), QTime(12, 0));
        const qint64 now = noon.toMSecsSinceEpoch();
        // For the clock that ran ahead, subtracting a negative value puts the reading three days
        // after now; the text must still say today.
        const QString text = ReadMarkUi::lastRead(now - ago, now);
        if (starts.isEmpty())
            QCOMPARE(text, t_num(QDateTime::fromMSecsSinceEpoch(now - ago).toString(QStringLiteral("dd/MM/yyyy"))));
        else
            QVERIFY2(text.startsWith(starts), qPrintable(text));
        // Exactly one day back gives yesterday's word with the time, 12:00 in Bengali digits. It
        // does not depend on the row and is repeated for each.
        QCOMPARE(ReadMarkUi::lastRead(now - 24LL * 3600 * 1000, now), QStringLiteral("গতকাল ") + t_num(QStringLiteral("12:00")));
    }

    // The recent list says when each post was read and is cleared after asking;
    // the read marks stay.
    void recentClearedAfterAsking()
    {
        const Post post = newestOf(QStringLiteral("post"), 1).at(0);
        await(ReadingPlace::save({.postId = post.ID, .progress = 1, .finished = true}));
        auto *page = show(new PageRecent(m_theme.get()));
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->cards().size() == 1; }));
        QVERIFY(page->cards().first()->findChild<QLabel *>() != nullptr);
        bool saysWhen = false;
        // A card has several labels and the test does not fix which of them holds the time, so all
        // are searched for the word for today.
        for (const QLabel *label : page->cards().first()->findChildren<QLabel *>())
            saysWhen = saysWhen || label->text().contains(QStringLiteral("আজ"));
        QVERIFY(saysWhen);
        DialogConfirm *dialog = page->askClear();
        QVERIFY(dialog);
        // Nothing is cleared by askClear() itself; the entries go after the dialog has been
        // confirmed.
        click(dialog->yesButton());
        QVERIFY(waitUntil([page] { return page->entries().isEmpty(); }));
        // Emptying the recent list must not make a finished post unread again, so the mark is read
        // back from the store.
        QCOMPARE(await(ReadState::marksFor({post.ID})).value(post.ID).state, ReadMark::finished);
    }

    // Off by default; once on, the day's minutes and the kinds are shown.
    void statisticsOnlyWhenKept()
    {
        // The preference is global, so this also depends on cleanup() switching it off after each
        // test.
        QVERIFY(!UserPref::readingStats());
        const Post post = newestOf(QStringLiteral("poem"), 1).at(0);
        // The time is given in seconds: 420 of them are the 7 minutes expected below. It is stored
        // while the preference is off, so the page has something it could wrongly show.
        await(ReadingStats::addTime(QStringLiteral("poem"), 7 * 60));
        await(ReadingPlace::save({.postId = post.ID, .progress = 1, .finished = true}));
        auto *page = show(new PageReadingStats(m_theme.get()));
        QVERIFY(page->figures().days.isEmpty()); // nothing read from the store while off
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("statsSummary")));

        page->keepSwitch()->click();
        QVERIFY(UserPref::readingStats());
        // The figures are loaded after the switch is flipped, so the test waits for the summary
        // label to exist before reading it.
        QVERIFY(waitUntil([page] { return page->findChild<QLabel *>(QStringLiteral("statsSummary")) != nullptr; }));
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("statsSummary"))->text().contains(t_num(7)));
        // The last entry is today, where both the minutes and the finished poem were recorded a
        // moment ago.
        QCOMPARE(page->figures().days.last().minutes, 7);
        QCOMPARE(page->figures().days.last().finished, 1);
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("statsBars")).size(), 2);
        const QList<QLabel *> kinds = page->findChildren<QLabel *>(QStringLiteral("statsKind"));
        // Time was recorded for poems alone, so a second line would mean that kinds without
        // reading are listed too.
        QCOMPARE(kinds.size(), 1);
        QVERIFY(kinds.first()->text().contains(t_num(7)));
    }
};

QTEST_MAIN(TstReadScreens)
#include "tst_read_screens.moc"
