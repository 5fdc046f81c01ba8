#pragma once

#include "helper/router.h"

// The program's screens by route name. Each builder reads its argument and
// returns null when the argument it needs is missing.
namespace AppRoutes {
QHash<QString, xRoute::Builder> table();
void addBookmarksRoutes(QHash<QString, xRoute::Builder> &table); // the bookmarks screen and the folder editor
void addFindingRoutes(QHash<QString, xRoute::Builder> &table); // search, the writer list and a writer's page
void addListsRoutes(QHash<QString, xRoute::Builder> &table); // the table of contents and the series screen
void addSettingsRoutes(QHash<QString, xRoute::Builder> &table); // the settings screen
void addComfortRoutes(QHash<QString, xRoute::Builder> &table); // the recently read posts
// Installs the table into the router (idempotent).
void install();
}
