#pragma once

// Bookmark folders and the posts filed in them (the bookmark store).

#include "base/notifier.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QRgb>
#include <QString>
#include <QVariantMap>

#include <optional>

// A post filed in a folder (a row of "items"). Title and author are copies taken
// when the post was filed; later edits of the post do not reach them.
struct FolderItem {
    qint64 id = -1; // -1 until stored
    qint64 folderId = -1;
    QString postTitle;
    QString authorName;
    qint64 postId = 0;

    static inline const QString table = QStringLiteral("items");

    static FolderItem fromMap(const QVariantMap &row, qint64 folderId);

    // Files the post unless the folder already holds it (or the folder no longer
    // exists). Test and insertion are one step, so a double tap stores one row.
    QCoro::Task<> insert() const;
    // Deletes this item's row. ("delete" is a C++ keyword.)
    QCoro::Task<> remove() const;

    bool operator==(const FolderItem &) const = default;

private:
    static QCoro::Task<> _insert(FolderItem item);
    static QCoro::Task<> _remove(FolderItem item);
};

struct AddBookmarkData;
struct FolderImport;

// What one import stored: its folders, the posts filed in them, and the post
// numbers that name no post here (left out).
struct ImportSummary {
    bool complete = false;
    qsizetype folders = 0;
    qsizetype posts = 0;
    qsizetype unknownPostIds = 0;
};

// A bookmark folder (a row of "folders").
// The member operations copy the record into the task, so a caller may start one
// without waiting and let the record go. None of them changes the record: reload.
struct Folder {
    qint64 id = -1; // -1 until stored
    QString name;
    QRgb color = 0;
    bool isExpanded = false;
    QList<FolderItem> items; // newest first; empty unless loaded
    // The stored colour did not read (a NULL or damaged row): `color` is kDefaultColor.
    bool colorRepaired = false;

    static inline const QString table = QStringLiteral("folders");
    // The colour a folder whose stored colour does not read is shown in (cyan).
    static constexpr QRgb kDefaultColor = 0xFF00BCD4;

    // Folders newest first. Items are loaded when `forceGetItems` is true, or when
    // it is absent and the folder is expanded. A non-empty `specificIds` restricts
    // the list to those folders.
    static QCoro::Task<QList<Folder>> getAll(std::optional<bool> forceGetItems = std::nullopt,
                                             QList<qint64> specificIds = {});
    // Every folder (without items) and whether each holds the post.
    static QCoro::Task<AddBookmarkData> getAllForBookmarkAdd(qint64 postId);
    // Builds the record from a "folders" row, loading items as getAll describes.
    // A stored colour that does not read gives kDefaultColor and colorRepaired.
    static QCoro::Task<Folder> fromMap(QVariantMap row, std::optional<bool> forceGetItems = std::nullopt);
    static QCoro::Task<QList<FolderItem>> _getItemsOf(qint64 folderId);
    static QCoro::Task<bool> postIdContainsInFolder(qint64 folderId, qint64 postId);

    // Stores name, colour and expanded flag; returns the new id. A name already
    // taken gets " (another)" appended once ("... (another)" names get it twice);
    // the new name is not tested again.
    QCoro::Task<qint64> insert() const;
    // Rewrites name and colour (no clash test).
    QCoro::Task<> update(QString newName, QRgb newColor) const;
    // Deletes the folder and its items together. ("delete" is a C++ keyword.)
    QCoro::Task<> remove() const;
    // Stores the opposite of this record's `isExpanded`, stale or not.
    QCoro::Task<> toggleExpand() const;
    // Takes the post out of this folder if it is there, else files it (a post
    // missing from the content database is not filed).
    QCoro::Task<> toggleItem(qint64 postId) const;

    // The three built-in folders with their posts (posts missing from the
    // content database are left out).
    // For the demo folders and the import: the items for these posts, in the
    // order given (IDs the content database lacks are skipped), and storing
    // folders each with its items in one transaction; returns the new ids.
    static QCoro::Task<QList<FolderItem>> _lookUpItems(QList<qint64> postIds);
    // The same for several folders at once, in one read of the content database:
    // `result[i]` holds the items of `postIds[i]`.
    static QCoro::Task<QList<QList<FolderItem>>> _lookUpItemsOfFolders(QList<QList<qint64>> postIds);
    static QCoro::Task<QList<qint64>> _storeFolders(QList<Folder> folders);

    static QCoro::Task<> insertDemoFolders();
    static QCoro::Task<> _insertDemoFolder(QString name, QRgb color, bool isExpanded, QList<qint64> postIds);

    // The export text of these folders in the list's order: a compact JSON array
    // of {"name","color_hex","items"} objects, members in that order.
    static QCoro::Task<QString> getFoldersToExportJson(QList<Folder> folders);
    // What one import takes at most; a text over any of them imports nothing and
    // the toast names the limit.
    static constexpr qsizetype kMaxImportFolders = 10'000;
    static constexpr qsizetype kMaxImportPostIds = 100'000;
    static constexpr qsizetype kMaxImportNameLength = 200;
    // Imports an export text; true when all of it was imported. Problems are
    // reported by toast where the user must be told, and stop the import at the
    // folder where they are found: the folders before it are stored (together,
    // in one transaction), existing folders are never touched. Database
    // failures throw, and then nothing of this import is stored.
    static QCoro::Task<bool> importFolders(QString text);
    // The same, telling how much came in: what the screen says after an import.
    static QCoro::Task<ImportSummary> importFoldersCounted(QString text);
    // A name's length as an import limits it: in letters as the reader sees
    // them (an emoji or a conjunct is one), not in UTF-16 units.
    static qsizetype nameLength(const QString &name);
    // Reads an import text without touching the store: what importFolders would
    // store (up to the first bad element) and tell the user. Each folder's post
    // numbers come once each, in the order first named; numbers too large to be a
    // post's are left out. Safe to run on any thread.
    static FolderImport _readImportText(const QString &text);

    bool operator==(const Folder &) const = default;

private:
    static QCoro::Task<> _toggleExpand(Folder folder);
    static QCoro::Task<> _remove(Folder folder);
    static QCoro::Task<> _update(Folder folder, QString newName, QRgb newColor);
    static QCoro::Task<qint64> _insert(Folder folder);
    static QCoro::Task<> _toggleItem(Folder folder, qint64 postId);
};

// Which folders hold one post: `contains[i]` belongs to `folders[i]`.
struct AddBookmarkData {
    QList<Folder> folders; // newest first, without items
    QList<bool> contains;
    // The post asked about, so a screen can tell an answer for another post
    // (loads may overlap and the last to complete wins).
    qint64 postId = 0;

    bool operator==(const AddBookmarkData &) const = default;
};

// An import text as read: the folders up to the first bad element, each with
// the post IDs it names (`postIds[i]` belongs to `folders[i]`).
struct FolderImport {
    QList<Folder> folders; // name and colour; not stored, no items
    QList<QList<qint64>> postIds;
    qsizetype tooLargePostIds = 0; // numbers no post can have, left out
    bool complete = true; // false when the text is not all good folders
    QString toast;        // what the user is told, or empty
    int toastMs = Notifier::kDefaultToastMs;
    QString error;        // why the text was refused, for the debug log
};

Q_DECLARE_METATYPE(FolderItem)
Q_DECLARE_METATYPE(Folder)
Q_DECLARE_METATYPE(AddBookmarkData)
