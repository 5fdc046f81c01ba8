/*
 * Builds the route table from the home and post screens plus the groups added by the other route
 * functions, then hands it to the router. The builders run later, when a route is opened.
 */
#include "routes.h"

#include "app-pictures.h"
#include "app-speech.h"
#include "bookmarks/bookmark-provider.h"
#include "browse/page-home.h"
#include "highlights/highlight-provider.h"
#include "reading/page-single.h"
#include "shell/route-args.h"
#include "theme/theme-provider.h"

AppRoutes::Table AppRoutes::table(States states)
{
    Table table;
    table.insert(QStringLiteral("/"), [states](const QVariant &) -> QWidget * { return new MyHomePage(states.theme()); });
    table.insert(QStringLiteral("/single"), [states](const QVariant &arg) -> QWidget * {
        if (!arg.canConvert<ArgsPageSingle>())
            return nullptr;
        const ArgsPageSingle args = arg.value<ArgsPageSingle>();
        auto *page = new PageSingle(args.post, states.theme(), states.bookmarks(), states.highlights());
        // Both are set before the page is returned, so they are in place when it is shown.
        page->findOnOpen(args.findTerm);
        page->showHighlightOnOpen(args.highlightId);
        if (states.speech)
            page->setSpeech(states.speech());
        return page;
    });
    // QHash::insert replaces an existing key, so a route name repeated in a later group would win.
    addBookmarksRoutes(table, states);
    addFindingRoutes(table, states);
    addListsRoutes(table, states);
    addSettingsRoutes(table, states);
    addComfortRoutes(table, states);
    addPicturesRoutes(table, states);
    return table;
}

void AppRoutes::install()
{
    // The getters are passed uncalled, in the order of the States members.
    xRoute::install(table({&ThemeProvider::of, &BookmarkProvider::of, &HighlightProvider::of, &AppPictures::keeper, &AppSpeech::service}));
}
