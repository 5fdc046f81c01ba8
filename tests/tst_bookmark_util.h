#pragma once

// Small helpers shared by the bookmark tests.

#include "model/bookmark.h"
#include "test-env.h"

#include <QStringList>

namespace BookmarkTest {

using IdList = QList<qint64>;

// Stores a folder and files the posts in the order given, so they are listed
// in reverse. Returns the folder's id.
inline qint64 storeFolder(const QString &name, bool expanded = false, const IdList &postIds = {},
                          QRgb color = 0xFF2196F3)
{
    Folder folder;
    folder.name = name;
    folder.color = color;
    folder.isExpanded = expanded;
    folder.id = await(folder.insert());
    for (const qint64 postId : postIds)
        await(folder.toggleItem(postId));
    return folder.id;
}

inline QStringList namesOf(const QList<Folder> &folders)
{
    QStringList names;
    for (const Folder &f : folders)
        names << f.name;
    return names;
}

inline IdList postIdsOf(const Folder &folder)
{
    IdList ids;
    for (const FolderItem &item : folder.items)
        ids << item.postId;
    return ids;
}

} // namespace BookmarkTest
