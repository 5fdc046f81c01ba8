#include "routes.h"

#include "page/page-args.h"
#include "page/page-lists.h"
#include "page/page-single-series.h"

void AppRoutes::addListsRoutes(QHash<QString, xRoute::Builder> &table)
{
    table.insert(QStringLiteral("/lists"), [](const QVariant &) -> QWidget * { return new PageLists; });
    // A series card hands over the series post.
    table.insert(QStringLiteral("/single-series"), [](const QVariant &arg) -> QWidget * {
        return arg.canConvert<ArgsPageSingle>() ? new PageSingleSeries(arg.value<ArgsPageSingle>().post) : nullptr;
    });
}
