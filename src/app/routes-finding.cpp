/*
 * Registers search and the two author screens; of these, only the single author's page needs an
 * argument.
 */
#include "routes.h"

#include "browse/page-author-list.h"
#include "browse/page-search.h"
#include "browse/page-single-author.h"
#include "shell/route-args.h"

void AppRoutes::addFindingRoutes(Table &table, States states)
{
    // Calling an empty std::function throws, so without a highlights getter the page is given
    // null.
    table.insert(QStringLiteral("/search"), [states](const QVariant &) -> QWidget * {
        return new PageSearch(states.theme(), PageSearch::Ranked{}, states.highlights ? states.highlights() : nullptr);
    });
    table.insert(QStringLiteral("/author"), [states](const QVariant &) -> QWidget * { return new PageAuthorList(states.theme()); });
    table.insert(QStringLiteral("/single-author"), [states](const QVariant &arg) -> QWidget * {
        // Checked first because value() yields a default-constructed object for other types.
        return arg.canConvert<ArgsOfSingleAuthorPage>()
            ? new PageSingleAuthor(arg.value<ArgsOfSingleAuthorPage>().author, states.theme())
            : nullptr;
    });
}
