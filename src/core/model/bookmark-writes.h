#pragma once

// Writes to the bookmark store shared by the folder operations, the demo folders
// and the import. Internal to the bookmark model.

#include "model/bookmark.h"
#include "repo/database.h"

#include <QCoroTask>
#include <QList>

namespace BookmarkWrites {
qint64 nowMs();

// The statements below run inside one worker job, so a test and the write that
// depends on it cannot interleave with another caller's.

// Inserts the folder, renaming it on a name clash; returns its id.
qint64 insertFolderOn(SqliteConnection &c, const Folder &folder);
// Inserts the item as it is (the caller has made sure it is new).
void insertNewItemOn(SqliteConnection &c, const FolderItem &item);
// Inserts the item unless its folder is gone or already holds the post.
void insertItemOn(SqliteConnection &c, const FolderItem &item);

// A folder with the posts to file in it, looked up and ready to be stored.
struct PendingFolder {
    Folder folder;
    QList<FolderItem> items;
};

// The items for these posts, in the order given; IDs the content database lacks are skipped.
QCoro::Task<QList<FolderItem>> lookUpItems(QList<qint64> postIds);
// Stores the folders in the order given, each with its items, in one transaction.
// Returns the new folder ids.
QCoro::Task<QList<qint64>> storeFolders(QList<PendingFolder> pending);
// Looks the posts up, then stores the folder and its items together.
QCoro::Task<qint64> storeFolderWithPosts(Folder folder, QList<qint64> postIds);
}
