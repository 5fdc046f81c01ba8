#pragma once

#include <QMargins>

#include <optional>

class BookmarkProvider;
class QWidget;
class ThemeProvider;

// The offer of demo folders, shown by the add panel and the bookmarks screen
// when there is no folder yet.
namespace ComponentDemoFolders {
// "কোন ফোল্ডার এড করা হয় নি!" beside an "Insert Demo Folders" button. The
// button inserts the three demo folders behind a loading layer that only the
// insertion ends, then reloads the bookmark state (and the folders of `postId`
// when the add panel of that post asked).
QWidget *demoFolderInsertAskUI(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                               std::optional<QMargins> margin = std::nullopt,
                               std::optional<qint64> postId = std::nullopt);
}
