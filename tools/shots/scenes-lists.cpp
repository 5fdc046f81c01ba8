// Scenes of the table of contents and the series screen: the lists in one and
// three columns, a filtered list, and a series, light and dark blue.
#include "scenes.h"

#include "browse/page-lists.h"
#include "browse/page-single-series.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "shell/loading-scaffold.h"
#include "test-env.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"

namespace {
// Photographs the table of contents and a series page. lists() builds the first, with an optional
// filter typed into its box, and waits on this test: the app bar is there, loading is over and the
// typing delay has run out, so a filter has taken effect. series() uses seriesScreen(), which
// picks the series from the database before creating its page.
bool listsReady(QWidget *content)
{
    auto *page = static_cast<PageLists *>(content);
    return page->scaffold()->appBar() && !page->isLoading() && !page->typingTimer()->isActive();
}

Scene lists(const QString &name, const QString &theme, QSize size, const QString &filter = QString())
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = size;
    scene.build = [filter](ThemeProvider *t) {
        auto *page = new PageLists(t);
        if (!filter.isEmpty())
            page->filterBox()->setText(filter);
        return page;
    };
    // Only the term "zzqq" also has to show the empty line; other filters are expected to find
    // something. The word is repeated in the registration below, and the two must stay the same.
    scene.ready = [filter](QWidget *content) {
        // A filter that matches nothing shows its line.
        return listsReady(content) && (filter != QStringLiteral("zzqq") || !static_cast<PageLists *>(content)->emptyText().isEmpty());
    };
    return scene;
}

// The oldest series of the content file, which has its episodes.
QWidget *seriesScreen(ThemeProvider *theme)
{
    const Content all = await(Methods::getContentForLists(QStringLiteral("series"), QString()));
    // The last entry of the list is the oldest. An empty list gives id 0, and a lookup that finds
    // nothing gives a blank Post, so the page is created either way.
    const qint64 id = all.dataArr.isEmpty() ? 0 : all.dataArr.last().ID;
    const std::optional<Post> series = await(Methods::getSingleByID(id));
    return new PageSingleSeries(series.value_or(Post{}), theme);
}

Scene series(const QString &name, const QString &theme)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = {600, 1000};
    scene.build = seriesScreen;
    scene.ready = [](QWidget *content) {
        auto *page = static_cast<PageSingleSeries *>(content);
        // The archive alone isn't enough, as the scaffold can still be showing its loading state.
        return page->archive().has_value() && !page->scaffold()->isLoading();
    };
    return scene;
}
} // namespace

void registerListsScenes(QList<Scene> &scenes)
{
    scenes << lists(QStringLiteral("lists-light"), QStringLiteral("LIGHT"), {480, 900});
    scenes << lists(QStringLiteral("lists-darkblue"), QStringLiteral("DARK BLUE"), {480, 900});
    scenes << lists(QStringLiteral("lists-light-3col"), QStringLiteral("LIGHT"), {1100, 900});
    scenes << lists(QStringLiteral("lists-filter-darkblue"), QStringLiteral("DARK BLUE"), {1100, 900},
                    QStringLiteral("জীবন"));
    scenes << lists(QStringLiteral("lists-nomatch-light"), QStringLiteral("LIGHT"), {480, 900}, QStringLiteral("zzqq"));
    scenes << series(QStringLiteral("series-light"), QStringLiteral("LIGHT"));
    scenes << series(QStringLiteral("series-darkblue"), QStringLiteral("DARK BLUE"));
}
