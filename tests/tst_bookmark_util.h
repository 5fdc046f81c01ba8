#pragma once

// Small helpers shared by the bookmark tests.

#include "bookmarks/folders.h"
#include "test-env.h"

#include <QDir>
#include <QStringList>

#include <sqlite3.h>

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

// Makes one kind of write to a bookmark table fail while it lives: a trigger,
// added through a second connection, aborts every INSERT, UPDATE or DELETE.
class StoreFault {
public:
    StoreFault(const TestEnv &env, const QString &table, const QString &operation)
        : m_path(QDir(env.databasesDir()).filePath(QStringLiteral("bookmark.db")))
    {
        exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS fault BEFORE %1 ON \"%2\" BEGIN SELECT RAISE(ABORT, 'fault'); END")
                 .arg(operation, table));
    }
    ~StoreFault() { exec(QStringLiteral("DROP TRIGGER IF EXISTS fault")); }
    StoreFault(const StoreFault &) = delete;
    StoreFault &operator=(const StoreFault &) = delete;

private:
    void exec(const QString &sql)
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open(m_path.toUtf8().constData(), &db) == SQLITE_OK)
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QString m_path;
};

} // namespace BookmarkTest
