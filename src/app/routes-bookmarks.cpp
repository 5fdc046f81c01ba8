#include "routes.h"

#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "bookmarks/page-create-folder.h"

void AppRoutes::addBookmarksRoutes(Table &table, States states)
{
    table.insert(QStringLiteral("/bookmarks"), [states](const QVariant &) -> QWidget * { return new PageBookmarks(states.theme(), states.bookmarks()); });
    // Without a folder the editor creates one; with a folder it edits that one.
    table.insert(QStringLiteral("/create-folder"), [states](const QVariant &arg) -> QWidget * {
        if (arg.canConvert<Folder>())
            return new PageCreateFolder(arg.value<Folder>(), states.theme(), states.bookmarks());
        return new PageCreateFolder(std::nullopt, states.theme(), states.bookmarks());
    });
}
