#include "routes.h"

#include "page/page-args.h"
#include "page/page-home.h"
#include "page/page-single.h"

QHash<QString, xRoute::Builder> AppRoutes::table()
{
    QHash<QString, xRoute::Builder> table;
    table.insert(QStringLiteral("/"), [](const QVariant &) -> QWidget * { return new MyHomePage; });
    table.insert(QStringLiteral("/single"), [](const QVariant &arg) -> QWidget * {
        if (!arg.canConvert<ArgsPageSingle>())
            return nullptr;
        const ArgsPageSingle args = arg.value<ArgsPageSingle>();
        auto *page = new PageSingle(args.post);
        page->findOnOpen(args.findTerm);
        return page;
    });
    addBookmarksRoutes(table);
    addFindingRoutes(table);
    addListsRoutes(table);
    addSettingsRoutes(table);
    addComfortRoutes(table);
    return table;
}

void AppRoutes::install()
{
    xRoute::install(table());
}
