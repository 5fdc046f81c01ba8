#include "routes.h"

#include "page/page-args.h"
#include "page/page-home.h"
#include "page/page-single.h"

QHash<QString, xRoute::Builder> AppRoutes::table()
{
    QHash<QString, xRoute::Builder> table;
    table.insert(QStringLiteral("/"), [](const QVariant &) -> QWidget * { return new MyHomePage; });
    table.insert(QStringLiteral("/single"), [](const QVariant &arg) -> QWidget * {
        return arg.canConvert<ArgsPageSingle>() ? new PageSingle(arg.value<ArgsPageSingle>().post) : nullptr;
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
