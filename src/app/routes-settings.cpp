#include "routes.h"

#include "page/page-settings.h"

void AppRoutes::addSettingsRoutes(QHash<QString, xRoute::Builder> &table)
{
    table.insert(QStringLiteral("/settings"), [](const QVariant &) -> QWidget * { return new PageSettings; });
}
