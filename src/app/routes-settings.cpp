#include "routes.h"

void AppRoutes::addSettingsRoutes(QHash<QString, xRoute::Builder> &table)
{
    Q_UNUSED(table);
}
