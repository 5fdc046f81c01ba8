#include "routes.h"

#include "model/bookmark.h"
#include "page/page-bookmark.h"
#include "page/page-create-folder.h"

void AppRoutes::addBookmarksRoutes(QHash<QString, xRoute::Builder> &table)
{
    table.insert(QStringLiteral("/bookmarks"), [](const QVariant &) -> QWidget * { return new PageBookmarks; });
    // Without a folder the editor creates one; with a folder it edits that one.
    table.insert(QStringLiteral("/create-folder"), [](const QVariant &arg) -> QWidget * {
        if (arg.canConvert<Folder>())
            return new PageCreateFolder(arg.value<Folder>());
        return new PageCreateFolder;
    });
}
