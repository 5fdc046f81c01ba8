#include "bookmarks/folders.h"

#include "base/hex-color.h"
#include "base/log.h"
#include "base/notifier.h"
#include "catalogue/lookups.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The statements below run inside one worker job, so a test and the write that
// depends on it cannot interleave with another caller's.

// Stores the folder, renamed on a clash. `taken`, when given, holds every name in
// the table and is kept so; otherwise the table is asked.
qint64 insertFolderOn(SqliteConnection &c, const Folder &folder, QSet<QString> *taken = nullptr)
{
    QString name = folder.name;
    const bool clash = taken ? taken->contains(name)
                             : !c.query(QStringLiteral(R"(SELECT 1 FROM "folders" WHERE "name" = ? LIMIT 1)"), {name}).isEmpty();
    if (clash) {
        const QString suffix = QStringLiteral(" (another)");
        name += name.contains(QStringLiteral("(another)")) ? suffix + suffix : suffix;
    }
    if (taken)
        taken->insert(name);
    return c.insert(Folder::table, {
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("color_hex"), HexColor::toHex(folder.color)},
                                       {QStringLiteral("is_expanded"), folder.isExpanded ? 1 : 0},
                                       {QStringLiteral("created_at"), nowMs()},
                                   });
}

// A folder from its row (no items). A colour that does not read (a NULL, a damaged
// row) is shown in the default colour rather than hiding every folder; the file
// keeps what it has until the folder is edited.
Folder folderOf(const QVariantMap &row)
{
    Folder folder;
    folder.isExpanded = row.value(QStringLiteral("is_expanded")).toLongLong() == 1;
    folder.id = row.value(QStringLiteral("id")).toLongLong();
    folder.name = row.value(QStringLiteral("name")).toString();
    try {
        folder.color = HexColor::fromStored(row.value(QStringLiteral("color_hex")).toString());
    } catch (const HexFormatError &) {
        folder.color = Folder::kDefaultColor;
        folder.colorRepaired = true;
    }
    return folder;
}

// Inserts the item as it is (the caller has made sure it is new).
void insertNewItemOn(SqliteConnection &c, const FolderItem &item)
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
void insertItemOn(SqliteConnection &c, const FolderItem &item)
{
    if (c.query(QStringLiteral(R"(SELECT 1 FROM "folders" WHERE "id" = ? LIMIT 1)"), {item.folderId}).isEmpty())
        return;
    if (!c.query(QStringLiteral(R"(SELECT 1 FROM "items" WHERE "folder_id" = ? AND "post_id" = ? LIMIT 1)"),
                 {item.folderId, item.postId})
             .isEmpty())
        return;
    insertNewItemOn(c, item);
}

// Looks the posts up, then stores the folder and its items together.
QCoro::Task<qint64> storeFolderWithPosts(Folder folder, QList<qint64> postIds)
{
    folder.items = co_await Folder::_lookUpItems(postIds);
    const QList<qint64> ids = co_await Folder::_storeFolders({folder});
    co_return ids.value(0, -1);
}


struct DemoFolder {
    QString name;
    QRgb color;
    bool isExpanded;
    QList<qint64> postIds;
};

const QList<DemoFolder> &demoFolders()
{
    static const QList<DemoFolder> folders{
        {QStringLiteral(QT_TRANSLATE_NOOP("Folders", "শেকড়")), 0xFFF44336, true, {182, 231, 285, 174, 290, 3108}},
        {QStringLiteral(QT_TRANSLATE_NOOP("Folders", "ভালোবাসা বিভ্রাট")), 0xFF9C27B0, false, {226,  165,  6920, 227, 4818, 199,  239,
                                                                                              198,  3823, 5020, 250, 4865, 4620, 169,
                                                                                              4846, 3845, 278,  153, 280,  267,  214}},
        {QStringLiteral(QT_TRANSLATE_NOOP("Folders", "প্রিয় লেখাসমুহ")), 0xFF009688, false, {4154, 281, 161, 5349, 159, 5228, 192}},
    };
    return folders;
}

} // namespace

// ---- FolderItem ----

FolderItem FolderItem::fromMap(const QVariantMap &row, qint64 folderId)
{
    FolderItem item;
    item.id = row.value(QStringLiteral("id")).toLongLong();
    item.folderId = folderId;
    item.postTitle = row.value(QStringLiteral("post_title")).toString();
    item.authorName = row.value(QStringLiteral("author_name")).toString();
    item.postId = row.value(QStringLiteral("post_id")).toLongLong();
    return item;
}

QCoro::Task<> FolderItem::insert() const
{
    return _insert(*this);
}

QCoro::Task<> FolderItem::_insert(FolderItem item)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job = db->run([item](SqliteConnection &c) { c.transaction([&] { insertItemOn(c, item); }); });
    co_await std::move(job);
}

QCoro::Task<> FolderItem::remove() const
{
    return _remove(*this);
}

QCoro::Task<> FolderItem::_remove(FolderItem item)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const QVariantList args{item.id};
    co_await db->execute(QStringLiteral(R"(DELETE FROM "items" WHERE "id" = ?)"), args);
}

// ---- Folder: reading ----

QCoro::Task<QList<Folder>> Folder::getAll(std::optional<bool> forceGetItems, QList<qint64> specificIds)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    // Built on the worker in one job, items of every folder that needs them read in
    // one statement: thousands of folders cost no hop each and nothing on the UI thread.
    auto job = db->run([forceGetItems, specificIds](SqliteConnection &c) {
        // The four columns a folder is read from, straight from the statement.
        QString sql = QStringLiteral(R"(SELECT "id", "name", "color_hex", "is_expanded" FROM "folders")");
        QVariantList args;
        if (!specificIds.isEmpty()) {
            sql += QStringLiteral(R"( WHERE "id" IN (SELECT value FROM json_each(?)))");
            args << SqliteConnection::jsonIdArray(specificIds);
        }
        sql += QStringLiteral(" ORDER BY `id` DESC");
        QList<Folder> folders;
        QList<qint64> withItems;
        c.forEachRow(sql, args, [&](sqlite3_stmt *s) {
            folders << folderOf({{QStringLiteral("id"), SqliteConnection::columnValue(s, 0)},
                                 {QStringLiteral("name"), SqliteConnection::columnValue(s, 1)},
                                 {QStringLiteral("color_hex"), SqliteConnection::columnValue(s, 2)},
                                 {QStringLiteral("is_expanded"), SqliteConnection::columnValue(s, 3)}});
            if (forceGetItems.value_or(folders.constLast().isExpanded))
                withItems << folders.constLast().id;
        });
        if (withItems.isEmpty())
            return folders;
        QHash<qint64, QList<FolderItem>> items;
        c.forEachRow(QStringLiteral(R"(SELECT "id", "folder_id", "post_title", "author_name", "post_id" FROM "items")"
                                    R"( WHERE "folder_id" IN (SELECT value FROM json_each(?)) ORDER BY "id" DESC)"),
                     {SqliteConnection::jsonIdArray(withItems)}, [&items](sqlite3_stmt *s) {
                         FolderItem item;
                         item.id = sqlite3_column_int64(s, 0);
                         item.folderId = sqlite3_column_int64(s, 1);
                         item.postTitle = SqliteConnection::columnText(s, 2);
                         item.authorName = SqliteConnection::columnText(s, 3);
                         item.postId = sqlite3_column_int64(s, 4);
                         items[item.folderId].append(std::move(item));
                     });
        for (Folder &folder : folders) {
            if (forceGetItems.value_or(folder.isExpanded))
                folder.items = items.value(folder.id);
        }
        return folders;
    });
    co_return co_await std::move(job);
}

QCoro::Task<Folder> Folder::fromMap(QVariantMap row, std::optional<bool> forceGetItems)
{
    Folder folder = folderOf(row);
    if (forceGetItems.value_or(folder.isExpanded))
        folder.items = co_await _getItemsOf(folder.id);
    co_return folder;
}

QCoro::Task<QList<FolderItem>> Folder::_getItemsOf(qint64 folderId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const QVariantList args{folderId};
    const Rows rows =
        co_await db->rawQuery(QStringLiteral(R"(SELECT * FROM "items" WHERE "folder_id" = ? ORDER BY "id" DESC)"), args);
    QList<FolderItem> items;
    items.reserve(rows.size());
    for (const Row &row : rows)
        items << FolderItem::fromMap(row, folderId);
    co_return items;
}

QCoro::Task<AddBookmarkData> Folder::getAllForBookmarkAdd(qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    // One statement, so the flags belong to the same state as the folder list.
    const QVariantList args{postId};
    const Rows rows = co_await db->rawQuery(
        QStringLiteral(R"(SELECT f.*, EXISTS (SELECT 1 FROM "items" i WHERE i."folder_id" = f."id" AND i."post_id" = ?))"
                       R"( AS "_contains" FROM "folders" f ORDER BY f."id" DESC)"),
        args);
    AddBookmarkData data;
    data.postId = postId;
    for (const Row &row : rows) {
        data.folders << co_await fromMap(row, false);
        data.contains << (row.value(QStringLiteral("_contains")).toLongLong() != 0);
    }
    co_return data;
}

QCoro::Task<bool> Folder::postIdContainsInFolder(qint64 folderId, qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const QVariantList args{folderId, postId};
    const Rows rows = co_await db->rawQuery(
        QStringLiteral(R"(SELECT 1 FROM "items" WHERE "folder_id" = ? AND "post_id" = ? LIMIT 1)"), args);
    co_return !rows.isEmpty();
}

// ---- Folder: writing ----

QCoro::Task<qint64> Folder::insert() const
{
    return _insert(*this);
}

QCoro::Task<qint64> Folder::_insert(Folder folder)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job =
        db->run([folder](SqliteConnection &c) { return c.transaction([&] { return insertFolderOn(c, folder); }); });
    co_return co_await std::move(job);
}

QCoro::Task<> Folder::update(QString newName, QRgb newColor) const
{
    return _update(*this, newName, newColor);
}

QCoro::Task<> Folder::_update(Folder folder, QString newName, QRgb newColor)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const QVariantMap values{{QStringLiteral("name"), newName}, {QStringLiteral("color_hex"), HexColor::toHex(newColor)}};
    const QVariantList whereArgs{folder.id};
    co_await db->update(table, values, QStringLiteral(R"("id" = ?)"), whereArgs);
}

QCoro::Task<> Folder::remove() const
{
    return _remove(*this);
}

QCoro::Task<> Folder::_remove(Folder folder)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    // Items first, then the folder, in one transaction: no orphaned items are
    // left behind when the second statement fails.
    auto job = db->run([id = folder.id](SqliteConnection &c) {
        c.transaction([&] {
            c.execute(QStringLiteral(R"(DELETE FROM "items" WHERE "folder_id" = ?)"), {id});
            c.execute(QStringLiteral(R"(DELETE FROM "folders" WHERE "id" = ?)"), {id});
        });
    });
    co_await std::move(job);
}

QCoro::Task<> Folder::toggleExpand() const
{
    return _toggleExpand(*this);
}

QCoro::Task<> Folder::_toggleExpand(Folder folder)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const QVariantMap values{{QStringLiteral("is_expanded"), folder.isExpanded ? 0 : 1}};
    const QVariantList whereArgs{folder.id};
    co_await db->update(table, values, QStringLiteral(R"("id" = ?)"), whereArgs);
}

QCoro::Task<> Folder::toggleItem(qint64 postId) const
{
    return _toggleItem(*this, postId);
}

QCoro::Task<> Folder::_toggleItem(Folder folder, qint64 postId)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    // Deleting tells whether the post was there: test and removal are one statement.
    const QVariantList args{folder.id, postId};
    const qint64 removed =
        co_await db->execute(QStringLiteral(R"(DELETE FROM "items" WHERE "folder_id" = ? AND "post_id" = ?)"), args);
    if (removed > 0)
        co_return;
    const std::optional<Post> post = co_await Methods::getSingleByID(postId);
    if (!post)
        co_return;
    const FolderItem item{-1, folder.id, post->postTitle, post->author.displayName, postId};
    co_await item.insert();
}

// ---- Batch writes (demo folders, import) ----

// The items for these posts, in the order given; IDs the content database
// lacks are skipped. Read in one job on the content database, and only the
// title and the writer: a large import must not read thousands of bodies.
QCoro::Task<QList<FolderItem>> Folder::_lookUpItems(QList<qint64> postIds)
{
    const QList<QList<FolderItem>> items = co_await _lookUpItemsOfFolders({postIds});
    co_return items.value(0);
}

QCoro::Task<QList<QList<FolderItem>>> Folder::_lookUpItemsOfFolders(QList<QList<qint64>> postIds)
{
    qsizetype total = 0;
    for (const QList<qint64> &ids : std::as_const(postIds))
        total += ids.size();
    if (total == 0)
        co_return QList<QList<FolderItem>>(postIds.size());
    DatabasePtr db = co_await Repo::dbMain();
    auto job = db->run([postIds](SqliteConnection &c) {
        // Every post named, read once in one statement through the primary key.
        QSet<qint64> wanted;
        for (const QList<qint64> &ids : postIds) {
            for (const qint64 id : ids)
                wanted.insert(id);
        }
        struct Found {
            QString title;
            qint64 author;
        };
        QHash<qint64, Found> found;
        found.reserve(wanted.size());
        c.forEachRow(QStringLiteral("SELECT ID, post_title, post_author FROM posts WHERE ID IN (SELECT value FROM json_each(?))"),
                     {SqliteConnection::jsonIdArray(QList<qint64>(wanted.cbegin(), wanted.cend()))}, [&found](sqlite3_stmt *s) {
                         found.insert(sqlite3_column_int64(s, 0), Found{SqliteConnection::columnText(s, 1), sqlite3_column_int64(s, 2)});
                     });
        QHash<qint64, QString> authorNames;
        QList<QList<FolderItem>> out;
        out.reserve(postIds.size());
        for (const QList<qint64> &ids : postIds) {
            QList<FolderItem> items;
            for (const qint64 postId : ids) {
                const auto post = found.constFind(postId);
                if (post == found.constEnd())
                    continue;
                auto name = authorNames.find(post->author);
                if (name == authorNames.end())
                    name = authorNames.insert(post->author, Methods::_readAuthorOn(c, post->author).displayName);
                items << FolderItem{-1, -1, post->title, *name, postId};
            }
            out << items;
        }
        return out;
    });
    co_return co_await std::move(job);
}

// Stores the folders in the order given, each with its items, in one
// transaction (one commit, not one per folder: a large import stays quick).
// Returns the new folder ids.
QCoro::Task<QList<qint64>> Folder::_storeFolders(QList<Folder> folders)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    auto job = db->run([folders](SqliteConnection &c) {
        return c.transaction([&] {
            // The names already taken, read once: thousands of folders are tested
            // for a clash in memory, not by a scan of the table each.
            QSet<QString> taken;
            c.forEachRow(QStringLiteral(R"(SELECT "name" FROM "folders")"), {},
                         [&taken](sqlite3_stmt *s) { taken.insert(SqliteConnection::columnText(s, 0)); });
            QList<qint64> ids;
            for (const Folder &folder : folders) {
                const qint64 folderId = insertFolderOn(c, folder, &taken);
                // The folder is new, so only the posts given here can clash:
                // tested in memory, not by a scan of "items" for each post.
                QSet<qint64> filed;
                for (FolderItem item : folder.items) {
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

// ---- Demo folders ----

QCoro::Task<> Folder::insertDemoFolders()
{
    for (const DemoFolder &demo : demoFolders())
        // Named in the interface language of the moment they are made (then they are the reader's).
        co_await _insertDemoFolder(QCoreApplication::translate("Folders", demo.name.toUtf8().constData()), demo.color, demo.isExpanded,
                                   demo.postIds);
}

QCoro::Task<> Folder::_insertDemoFolder(QString name, QRgb color, bool isExpanded, QList<qint64> postIds)
{
    // Filed from the last to the first: items are listed newest first, so the
    // folder then shows them in the table's order.
    std::reverse(postIds.begin(), postIds.end());
    Folder folder;
    folder.name = name;
    folder.color = color;
    folder.isExpanded = isExpanded;
    co_await storeFolderWithPosts(folder, postIds);
}
