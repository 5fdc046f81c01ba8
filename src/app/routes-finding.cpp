#include "routes.h"

#include "page/page-args.h"
#include "page/page-author-list.h"
#include "page/page-search.h"
#include "page/page-single-author.h"

void AppRoutes::addFindingRoutes(QHash<QString, xRoute::Builder> &table)
{
    table.insert(QStringLiteral("/search"), [](const QVariant &) -> QWidget * { return new PageSearch; });
    table.insert(QStringLiteral("/author"), [](const QVariant &) -> QWidget * { return new PageAuthorList; });
    table.insert(QStringLiteral("/single-author"), [](const QVariant &arg) -> QWidget * {
        return arg.canConvert<ArgsOfSingleAuthorPage>()
            ? new PageSingleAuthor(arg.value<ArgsOfSingleAuthorPage>().author)
            : nullptr;
    });
}
