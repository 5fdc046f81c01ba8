#include "routes.h"

void AppRoutes::addBookmarksRoutes(QHash<QString, xRoute::Builder> &table)
{
    Q_UNUSED(table);
}
