// Scenes of search, the writer list and a writer's page, light and dark.
#include "scenes.h"

#include "browse/page-author-list.h"
#include "browse/page-search.h"
#include "browse/page-single-author.h"
#include "catalogue/queries.h"
#include "catalogue/search-index.h"
#include "pictures/network-image.h"
#include "test-env.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"

#include <QCoroTimer>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
// Builds the search, writer list and writer page scenes. Each helper fills the common fields
// through scene(), then adds a build step that creates the page and starts its query, and a ready
// test that holds until the answer has arrived. The plain search scenes differ in the count
// function handed to the page: the usual one, one that stays pending and one that throws. The
// ranked scenes start their search from a coroutine that first waits for the index.
const QString kTerm = QStringLiteral("নদী");

// A painted stand-in for a picture (nothing is fetched): a soft gradient in
// colours taken from the address.
QPixmap gradient(const QString &url)
{
    // Both hues come from one hash, so an address keeps its colours from scene to scene. A hash of
    // 1000 gives 1000 % 360 = 280 for the first hue and (1000 / 360) % 360 = 2 for the second.
    const size_t h = qHash(url);
    QPixmap pixmap(800, 450);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 800, 450);
    g.setColorAt(0, QColor::fromHsv(int(h % 360), 80, 230));
    g.setColorAt(1, QColor::fromHsv(int((h / 360) % 360), 110, 160));
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

Scene scene(const QString &name, const QString &theme, QSize size)
{
    Scene s;
    s.name = name;
    s.theme = theme;
    s.size = size;
    return s;
}

// The search is started directly for page 1 instead of waiting for the input's typing delay. The
// ready test still waits for the typing timer to stop, so that no second search begins while the
// picture is taken.
Scene searchScene(const QString &name, const QString &theme)
{
    Scene s = scene(name, theme, {1100, 900});
    s.build = [](ThemeProvider *t) -> QWidget * {
        NetworkImage::setPictureSource(gradient);
        auto *page = new PageSearch(t);
        page->input()->setText(kTerm);
        page->_search(kTerm, 1);
        return page;
    };
    s.ready = [](QWidget *content) {
        auto *page = static_cast<PageSearch *>(content);
        // An empty result doesn't count as ready, so the term has to match something in the
        // content.
        return !page->isTypingTimerActive() && !page->isLoading() && !page->cards().isEmpty();
    };
    return s;
}

// The cards of a search shown while its count is still to come (held back).
Scene countingScene(const QString &name, const QString &theme)
{
    Scene s = scene(name, theme, {1100, 900});
    s.build = [](ThemeProvider *t) -> QWidget * {
        NetworkImage::setPictureSource(gradient);
        // The count sleeps for an hour, far longer than a render needs, so the page stays in its
        // counting state; the 0 after it is there for the return type.
        auto *page = new PageSearch(t, &Methods::searchPage, [](QString) -> QCoro::Task<int> {
            co_await QCoro::sleepFor(std::chrono::hours(1));
            co_return 0;
        });
        page->input()->setText(kTerm);
        page->_search(kTerm, 1);
        return page;
    };
    s.ready = [](QWidget *content) {
        auto *page = static_cast<PageSearch *>(content);
        return page->isCounting() && !page->cards().isEmpty();
    };
    return s;
}

// The cards of a search whose count failed: the line says so over them.
Scene countFailedScene(const QString &name, const QString &theme)
{
    Scene s = scene(name, theme, {1100, 900});
    s.build = [](ThemeProvider *t) -> QWidget * {
        NetworkImage::setPictureSource(gradient);
        // The short sleep makes the count fail after the call has returned its task, as a real
        // query would, and not at the moment of the call. The exception is kept in the task and
        // rethrown where the page awaits it.
        auto *page = new PageSearch(t, &Methods::searchPage, [](QString) -> QCoro::Task<int> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            throw std::runtime_error("disk I/O error");
        });
        page->input()->setText(kTerm);
        page->_search(kTerm, 1);
        return page;
    };
    s.ready = [](QWidget *content) {
        auto *page = static_cast<PageSearch *>(content);
        // Waits for the failure text itself, since the cards can be there before the count has
        // failed.
        return !page->isTypingTimerActive() && !page->isLoading() && !page->failureText().isEmpty();
    };
    return s;
}

// With `filter`, a filter that matches nobody: every writer under a line saying so.
Scene authorsScene(const QString &name, const QString &theme, const QString &filter = QString())
{
    Scene s = scene(name, theme, {1100, 900});
    s.build = [filter](ThemeProvider *t) -> QWidget * {
        auto *page = new PageAuthorList(t);
        if (!filter.isEmpty())
            page->input()->setText(filter);
        return page;
    };
    s.ready = [filter](QWidget *content) {
        auto *page = static_cast<PageAuthorList *>(content);
        // The last comparison works both ways: without a filter the notice must be empty, with one
        // it must have text. Cards are needed in either case, as the unmatched filter still lists
        // every writer.
        return !page->isLoading() && !page->isTypingTimerActive() && !page->cards().isEmpty() &&
            page->noticeText().isEmpty() == filter.isEmpty();
    };
    return s;
}

Scene writerScene(const QString &name, const QString &theme)
{
    Scene s = scene(name, theme, {480, 900});
    s.build = [](ThemeProvider *t) -> QWidget * {
        NetworkImage::setPictureSource(gradient);
        // The writer with the most posts.
        const QList<Author> writers = await(Methods::getAuthors(QString()));
        // A writer without a count is taken as 0, so counts of 3, none and 7 pick the 7. On a tie
        // max_element keeps the first. An empty list gives cend(), which must not be dereferenced,
        // hence the blank Author below.
        const auto most = std::max_element(writers.cbegin(), writers.cend(), [](const Author &a, const Author &b) {
            return a.postCount.value_or(0) < b.postCount.value_or(0);
        });
        return new PageSingleAuthor(most == writers.cend() ? Author{} : *most, t);
    };
    s.ready = [](QWidget *content) { return static_cast<PageSingleAuthor *>(content)->archive().totalPosts > 0; };
    return s;
}

// The route's screen: ranked results with the matched words, or words found by
// sound; searched once the index is built.
QCoro::Task<> searchWhenIndexed(QPointer<PageSearch> page, QString term)
{
    // Building the index may outlast the page, so the page is held by a QPointer and checked after
    // the wait. Both parameters are taken by value because the coroutine goes on after its caller
    // has returned.
    co_await SearchIndex::prepare();
    if (page)
        co_await page->_search(term, 1);
}

Scene rankedScene(const QString &name, const QString &theme, const QString &term)
{
    Scene s = scene(name, theme, {1100, 1000});
    s.build = [term](ThemeProvider *t) -> QWidget * {
        NetworkImage::setPictureSource(gradient);
        auto *page = new PageSearch(t, PageSearch::Ranked{});
        {
            // The controller's signals are blocked while the text is set, so the page doesn't take
            // it for typing and search before the index is there. The braces end the block at
            // once, and later edits are signalled as usual.
            const QSignalBlocker quiet(page->input()->controller());
            page->input()->setText(term);
        }
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle, so build can return the page while the index is still being prepared.
        searchWhenIndexed(page, term);
        return page;
    };
    s.ready = [](QWidget *content) {
        auto *page = static_cast<PageSearch *>(content);
        // An answer that is present counts even when it holds no results, unlike in the plain
        // search scenes.
        return !page->isLoading() && page->rankedAnswer().has_value();
    };
    return s;
}

} // namespace

void registerFindingScenes(QList<Scene> &scenes)
{
    scenes << rankedScene(QStringLiteral("search-ranked-light"), QStringLiteral("LIGHT"), kTerm);
    scenes << rankedScene(QStringLiteral("search-romanised-darkblue"), QStringLiteral("DARK BLUE"), QStringLiteral("kobita"));
    scenes << searchScene(QStringLiteral("search-light"), QStringLiteral("LIGHT"));
    scenes << searchScene(QStringLiteral("search-dark"), QStringLiteral("DARK"));
    scenes << countingScene(QStringLiteral("search-counting-light"), QStringLiteral("LIGHT"));
    scenes << countFailedScene(QStringLiteral("search-count-failed-light"), QStringLiteral("LIGHT"));
    scenes << authorsScene(QStringLiteral("authors-light"), QStringLiteral("LIGHT"));
    scenes << authorsScene(QStringLiteral("authors-dark"), QStringLiteral("DARK"));
    scenes << authorsScene(QStringLiteral("authors-nomatch-dark"), QStringLiteral("DARK"), QStringLiteral("zzqq"));
    scenes << writerScene(QStringLiteral("writer-light"), QStringLiteral("LIGHT"));
    scenes << writerScene(QStringLiteral("writer-dark"), QStringLiteral("DARK"));
}
