#include "routes.h"

#include "page/page-recent.h"

void AppRoutes::addComfortRoutes(QHash<QString, xRoute::Builder> &table)
{
    table.insert(QStringLiteral("/recent"), [](const QVariant &) -> QWidget * { return new PageRecent; });
}
