#include "model/bookmark-writes.h"

#include "helper/extensions.h"
#include "helper/methods-db.h"
#include "repo/repo.h"

#include <QDateTime>

using namespace BookmarkWrites;

qint64 BookmarkWrites::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 BookmarkWrites::insertFolderOn(SqliteConnection &c, const Folder &folder)
{
    QString name = folder.name;
    const Rows clash = c.query(QStringLiteral(R"(SELECT * FROM "folders" WHERE "name" = ? LIMIT 1)"), {name});
    if (!clash.isEmpty()) {
        const QString suffix = QStringLiteral(" (another)");
        name += name.contains(QStringLiteral("(another)")) ? suffix + suffix : suffix;
    }
    return c.insert(Folder::table, {
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("color_hex"), HexColor::toHex(folder.color)},
                                       {QStringLiteral("is_expanded"), folder.isExpanded ? 1 : 0},
                                       {QStringLiteral("created_at"), nowMs()},
                                   });
}

// Inserts the item as it is (the caller has made sure it is new).
void BookmarkWrites::insertNewItemOn(SqliteConnection &c, const FolderItem &item)
{
    c.insert(FolderItem::table, {
                                    {QStringLiteral("folder_id"), item.folderId},
                                    {QStringLiteral("post_title"), item.postTitle},
                                    {QStringLiteral("author_name"), item.authorName},
                                    {QStringLiteral("post_id"), item.postId},
                                    {QStringLiteral("created_at"), nowMs()},
                                });
}

// Inserts the item unless its folder already holds the post. An item for a folder
// that is gone (deleted while a panel was open) would be an invisible orphan row,
// so that is skipped as well.
void BookmarkWrites::insertItemOn(SqliteConnection &c, const FolderItem &item)
{
    if (c.query(QStringLiteral(R"(SELECT 1 FROM "folders" WHERE "id" = ? LIMIT 1)"), {item.folderId}).isEmpty())
        return;
    if (!c.query(QStringLiteral(R"(SELECT 1 FROM "items" WHERE "folder_id" = ? AND "post_id" = ? LIMIT 1)"),
                 {item.folderId, item.postId})
             .isEmpty())
        return;
    insertNewItemOn(c, item);
}


// The items for these posts, in the order given; IDs the content database
// lacks are skipped. Read in one job on the content database, and only the
// title and the writer: a large import must not read thousands of bodies.
QCoro::Task<QList<FolderItem>> BookmarkWrites::lookUpItems(QList<qint64> postIds)
{
    if (postIds.isEmpty())
        co_return QList<FolderItem>{};
    DatabasePtr db = co_await Repo::dbMain();
    auto job = db->run([postIds](SqliteConnection &c) {
        QList<FolderItem> items;
        QHash<qint64, QString> authorNames;
        for (const qint64 postId : postIds) {
            const Rows rows = c.query(
                QStringLiteral("SELECT post_title, post_author FROM posts WHERE ID = ? LIMIT 1"), {postId});
            if (rows.isEmpty())
                continue;
            const qint64 authorId = rows.first().value(QStringLiteral("post_author")).toLongLong();
            auto name = authorNames.find(authorId);
            if (name == authorNames.end())
                name = authorNames.insert(authorId, Methods::_readAuthorOn(c, authorId).displayName);
            items << FolderItem{-1, -1, rows.first().value(QStringLiteral("post_title")).toString(), *name, postId};
        }
        return items;
    });
    co_return co_await std::move(job);
}

// Stores the folders in the order given, each with its items, in one
// transaction (one commit, not one per folder: a large import stays quick).
// Returns the new folder ids.
QCoro::Task<QList<qint64>> BookmarkWrites::storeFolders(QList<BookmarkWrites::PendingFolder> pending)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job = db->run([pending](SqliteConnection &c) {
        return c.transaction([&] {
            QList<qint64> ids;
            for (const PendingFolder &p : pending) {
                const qint64 folderId = insertFolderOn(c, p.folder);
                // The folder is new, so only the posts given here can clash:
                // tested in memory, not by a scan of "items" for each post.
                QSet<qint64> filed;
                for (FolderItem item : p.items) {
                    if (filed.contains(item.postId))
                        continue;
                    filed.insert(item.postId);
                    item.folderId = folderId;
                    insertNewItemOn(c, item);
                }
                ids << folderId;
            }
            return ids;
        });
    });
    co_return co_await std::move(job);
}

// Looks the posts up, then stores the folder and its items together.
QCoro::Task<qint64> BookmarkWrites::storeFolderWithPosts(Folder folder, QList<qint64> postIds)
{
    QList<FolderItem> items = co_await lookUpItems(postIds);
    const QList<qint64> ids = co_await storeFolders({PendingFolder{folder, items}});
    co_return ids.value(0, -1);
}
