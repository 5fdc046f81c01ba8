#include "routes.h"

void AppRoutes::addListsRoutes(QHash<QString, xRoute::Builder> &table)
{
    Q_UNUSED(table);
}
