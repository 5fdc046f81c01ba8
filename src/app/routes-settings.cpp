/*
 * Registers the settings screen, which needs only the theme.
 */
#include "routes.h"

#include "settings/page-settings.h"

void AppRoutes::addSettingsRoutes(Table &table, States states)
{
    table.insert(QStringLiteral("/settings"), [states](const QVariant &) -> QWidget * { return new PageSettings(states.theme()); });
}
