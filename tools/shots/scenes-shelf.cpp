// Scenes of read state: the shelf and the card marks on home, the drawer's new
// posts, a series that knows where it stopped, an episode with its place and
// progress line, the table of contents' marks and the reading statistics.
// They write reading places into the render's bookmark file, so they come last.
#include "scenes.h"

#include "await.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/reading-place.h"
#include "bookmarks/reading-stats.h"
#include "browse/continue-shelf.h"
#include "browse/page-home.h"
#include "browse/page-lists.h"
#include "browse/page-reading-stats.h"
#include "browse/page-single-series.h"
#include "browse/series-resume.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "highlights/highlight-provider.h"
#include "reading/page-single.h"
#include "settings/user-pref.h"
#include "shell/loading-scaffold.h"
#include "storage/connections.h"
#include "theme/theme-provider.h"

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Milliseconds, to match currentMSecsSinceEpoch(). The 64-bit type matters below: 29 days come to
// 2,505,600,000 ms, more than a 32-bit int holds.
constexpr qint64 kMinute = 60 * 1000;

// The oldest series of the content file and its episodes, oldest first.
std::pair<Post, QList<Post>> oldestSeries()
{
    // The last entry of the list is taken as the oldest series. An empty list asks for ID 0
    // instead of reading past the end, and when no post comes back the caller gets an empty post
    // and no episodes.
    const Content all = await(Methods::getContentForLists(QStringLiteral("series"), QString()));
    const std::optional<Post> oldest = await(Methods::getSingleByID(all.dataArr.isEmpty() ? 0 : all.dataArr.last().ID));
    if (!oldest)
        return {};
    return {*oldest, await(Methods::getEpisodes(oldest->postName)).posts};
}

// The newest posts left halfway, one finished, two brought by a sync; a series'
// first episodes read. Written once per render.
void readSome()
{
    // Each build below calls this, so whichever scene is rendered first does the writing and the
    // later ones find it done. The flag is set before the first await, so a call made while one is
    // pending returns at once too.
    static bool done = false;
    if (done)
        return;
    done = true;
    // One reading of the clock serves all the rows, which fixes their ages relative to each other.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QList<Post> posts = await(Methods::getArchive(1, QStringLiteral("post"))).posts;
    const double progress[] = {0.35, 0.7, 0.15, 1.0};
    // Posts 0 to 3 were read 40, 80, 120 and 160 minutes ago, so the first in the list is also the
    // latest read; the fourth, at 1.0, is the finished one.
    for (int i = 0; i < 4 && i < posts.size(); ++i)
        await(ReadingPlace::save({.postId = posts.at(i).ID,
                                  .block = 4,
                                  .progress = progress[i],
                                  .finished = progress[i] >= 1,
                                  .readAt = now - (i + 1) * 40 * kMinute}));
    DatabasePtr db = await(Repo::dbBookmark());
    // The next two posts, apart from the four that have a place. OR IGNORE skips a row that
    // clashes with one already stored instead of failing.
    for (int i = 4; i < 6 && i < posts.size(); ++i)
        await(db->execute(QStringLiteral(R"(INSERT OR IGNORE INTO "new_posts" VALUES (?, ?))"), {posts.at(i).ID, now}));
    const QList<Post> episodes = oldestSeries().second;
    // Read 10, 9 and 8 minutes ago: episodes 0 and 1 are finished, and episode 2, at 45%, is the
    // latest read of all, ahead of the posts above.
    for (int i = 0; i < 3 && i < episodes.size(); ++i)
        await(ReadingPlace::save(
            {.postId = episodes.at(i).ID, .block = 2, .progress = i < 2 ? 1.0 : 0.45, .finished = i < 2, .readAt = now - (10 - i) * kMinute}));
    UserPref::setReadingStats(true);
    const QString kinds[] = {QStringLiteral("post"), QStringLiteral("poem"), QStringLiteral("history")};
    for (int day = 0; day < 30; ++day) {
        // A fixed pattern with gaps, the same in each render: day 0 gives 3 and is skipped, day 1
        // gives 10 and stores 600 for a poem, day 2 gives 17 for history, day 3 gives 24 % 23 = 1
        // and is skipped.
        const int minutes = (day * 7 + 3) % 23;
        if (minutes > 4)
            await(ReadingStats::addTime(kinds[day % 3], minutes * 60, now - day * 24 * 60 * kMinute));
    }
}

Scene homeShelf(const QString &name, const QString &theme, QSize size)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = size;
    scene.build = [](ThemeProvider *t) -> QWidget * {
        // The places and settings are written before the page is constructed, so it starts from
        // them.
        readSome();
        UserPref::prefs().setValue(QStringLiteral("is_shuffle_first"), false);
        await(t->changeIsShufflePage(false)); // the newest page: the posts read are on it
        UserPref::setShelfFolded(false);
        return new MyHomePage(t);
    };
    scene.ready = [](QWidget *content) {
        auto *home = static_cast<MyHomePage *>(content);
        // The null check has to come before the shelf is asked anything. Waiting for items as well
        // keeps an empty shelf out of the picture.
        return !home->isLoading() && home->shelf() && home->shelf()->isVisible() && !home->shelf()->items().isEmpty();
    };
    return scene;
}

} // namespace

// Registering writes nothing by itself: the places are stored when the first of these scenes is
// built.
void registerShelfScenes(QList<Scene> &scenes)
{
    scenes << homeShelf(QStringLiteral("home-shelf-light"), QStringLiteral("LIGHT"), {1100, 900});
    scenes << homeShelf(QStringLiteral("home-shelf-darkblue"), QStringLiteral("DARK BLUE"), {480, 900});
    scenes << homeShelf(QStringLiteral("home-shelf-highcontrast-dark"), QStringLiteral("HIGH CONTRAST DARK"), {1100, 900});
    Scene drawer = homeShelf(QStringLiteral("drawer-new-posts-light"), QStringLiteral("LIGHT"), {480, 900});
    drawer.prepare = [](QWidget *content) { static_cast<MyHomePage *>(content)->scaffold()->openDrawer(); };
    scenes << drawer;

    Scene series;
    series.name = QStringLiteral("series-resume-light");
    series.size = {600, 1000};
    series.build = [](ThemeProvider *t) -> QWidget * {
        readSome();
        return new PageSingleSeries(oldestSeries().first, t);
    };
    series.ready = [](QWidget *content) {
        auto *resume = content->findChild<SeriesResume *>();
        return resume && resume->isVisible();
    };
    scenes << series;

    Scene episode;
    episode.name = QStringLiteral("episode-progress-light");
    episode.size = {600, 1000};
    episode.build = [](ThemeProvider *t) -> QWidget * {
        readSome();
        // The third episode, the one readSome() leaves at 45%. With fewer than three, value()
        // gives an empty post where at() would be out of range.
        return new PageSingle(oldestSeries().second.value(2), t, BookmarkProvider::of(), HighlightProvider::of());
    };
    episode.ready = [](QWidget *content) {
        auto *line = content->findChild<QWidget *>(QStringLiteral("episodeLine"));
        // The line alone is not enough: the page must also report its place restored, or the
        // picture could show it before the move.
        return line && line->isVisible() && static_cast<PageSingle *>(content)->isPlaceRestored();
    };
    scenes << episode;
    // The copy keeps build and ready, so it differs from the scene above in its name and in being
    // scrolled to the top.
    Scene episodeTop = episode;
    episodeTop.name = QStringLiteral("episode-number-light");
    episodeTop.prepare = [](QWidget *content) { static_cast<PageSingle *>(content)->scrollArea()->verticalScrollBar()->setValue(0); };
    scenes << episodeTop;

    Scene lists;
    lists.name = QStringLiteral("lists-marks-light");
    lists.size = {1100, 900};
    lists.build = [](ThemeProvider *t) -> QWidget * {
        readSome();
        return new PageLists(t);
    };
    lists.ready = [](QWidget *content) { return !static_cast<PageLists *>(content)->isLoading(); };
    scenes << lists;

    for (const QString &theme : {QStringLiteral("LIGHT"), QStringLiteral("DARK BLUE")}) {
        Scene stats;
        stats.name = theme == QLatin1String("LIGHT") ? QStringLiteral("reading-stats-light") : QStringLiteral("reading-stats-darkblue");
        stats.theme = theme;
        stats.size = {600, 1000};
        stats.build = [](ThemeProvider *t) -> QWidget * {
            readSome();
            return new PageReadingStats(t);
        };
        // Holds once there is at least one day of figures, which the times added by readSome()
        // provide.
        stats.ready = [](QWidget *content) { return !static_cast<PageReadingStats *>(content)->figures().days.isEmpty(); };
        scenes << stats;
    }
}
