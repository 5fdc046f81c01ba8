#include "routes.h"

void AppRoutes::addFindingRoutes(QHash<QString, xRoute::Builder> &table)
{
    Q_UNUSED(table);
}
