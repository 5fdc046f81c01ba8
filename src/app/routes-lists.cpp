/*
 * Registers the lists screen and the series screen, which is built from an ArgsPageSingle.
 */
#include "routes.h"

#include "browse/page-lists.h"
#include "browse/page-single-series.h"
#include "shell/route-args.h"

void AppRoutes::addListsRoutes(Table &table, States states)
{
    table.insert(QStringLiteral("/lists"), [states](const QVariant &) -> QWidget * { return new PageLists(states.theme()); });
    // A series card hands over the series post.
    table.insert(QStringLiteral("/single-series"), [states](const QVariant &arg) -> QWidget * {
        // Only the post is used here; the find term and highlight id are ignored.
        return arg.canConvert<ArgsPageSingle>() ? new PageSingleSeries(arg.value<ArgsPageSingle>().post, states.theme()) : nullptr;
    });
}
