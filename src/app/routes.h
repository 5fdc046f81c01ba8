#pragma once

// The route table: the one place that knows every screen.

#include "shell/router.h"

#include <functional>

class BookmarkProvider;
class HighlightProvider;
class PictureKeeper;
class SpeechService;
class ThemeProvider;

// The program's screens by route name. Each builder reads its argument and
// returns null when the argument it needs is missing.
namespace AppRoutes {
// The shared states every screen is given, asked for when a screen is built
// (the bookmark state opens its file when first made).
struct States {
    std::function<ThemeProvider *()> theme;
    std::function<BookmarkProvider *()> bookmarks;
    std::function<HighlightProvider *()> highlights;
    std::function<PictureKeeper *()> pictures;
    std::function<SpeechService *()> speech; // empty: no reading aloud
};
using Table = QHash<QString, xRoute::Builder>;
Table table(States states);
void addBookmarksRoutes(Table &table, States states); // the bookmarks screen and the folder editor
void addFindingRoutes(Table &table, States states);   // search, the writer list and a writer's page
void addListsRoutes(Table &table, States states);     // the table of contents and the series screen
void addSettingsRoutes(Table &table, States states);  // the settings screen
void addComfortRoutes(Table &table, States states);   // the recently read posts, highlights and notes
void addPicturesRoutes(Table &table, States states);  // the pictures kept offline
// Installs the table into the router with the application's shared states
// (idempotent).
void install();
}
