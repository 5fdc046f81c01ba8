#pragma once

// The offer of demo folders, and the notices for a damaged bookmark file.

#include <QCoreApplication>
#include <QMargins>
#include <QString>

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

// What the bookmark screens show instead of folders and their changes when the
// folder file is damaged: `message`, then where the file is (selectable, so it
// can be copied to rescue the folders by hand).
QWidget *damagedFileUI(ThemeProvider *theme, const QString &message, const QString &path,
                       std::optional<QMargins> margin = std::nullopt);
// The messages: the bookmarks screen's and the shorter one of the add panel
// and the folder editor.
inline QString kDamagedFolders()
{
    return QCoreApplication::translate("ComponentDemoFolders",
                                       "ফোল্ডারের ফাইলটি নষ্ট হয়ে গেছে, তাই এখন ফোল্ডার দেখা, বানানো বা বদলানো যাবে না। "
                                       "ফাইলটিতে হাত দেওয়া হয় নি, সেটি আছে এখানেঃ");
}
inline QString kDamagedNoChanges()
{
    return QCoreApplication::translate("ComponentDemoFolders",
                                       "ফোল্ডারের ফাইলটি নষ্ট, তাই এখন কোন ফোল্ডারে রাখা বা ফোল্ডার বানানো যাবে না। ফাইলটি আছে এখানেঃ");
}
}
