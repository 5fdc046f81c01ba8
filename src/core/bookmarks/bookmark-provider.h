#pragma once

// The bookmark state: every folder, loaded once and kept in step with the store.

#include "bookmarks/folders.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

// The bookmark state shared by the screens: every folder (for the bookmarks
// screen) and which folders hold the post last asked about (for the add panel).
// Loads may overlap; each stores its own answer when it completes and notifies,
// so the one completing last wins. Values are replaced whole, never edited.
class BookmarkProvider : public QObject {
    Q_OBJECT

public:
    // Starts load() at once. Tests make their own; the app uses of().
    explicit BookmarkProvider(QObject *parent = nullptr);

    // The one instance of the run, created on first use.
    static BookmarkProvider *of();

    // True until the first load has completed.
    bool isLoading() const { return m_isLoading; }
    // All folders newest first; items only for expanded folders.
    const QList<Folder> &folders() const { return m_folders; }
    // The folders and presence flags for the post last loaded, or nothing yet.
    const std::optional<AddBookmarkData> &addBookmarkData() const { return m_addBookmarkData; }

    // True once a load found the bookmark file damaged: no folders can be read
    // or stored for the rest of the run, and screens offer no changes.
    bool isDamaged() const { return m_damaged; }
    // Where the damaged file is, for the reader; empty unless damaged.
    const QString &damagedPath() const { return m_damagedPath; }

    // A failed load leaves the state as it was and fails the task; one that
    // finds the file damaged ends loading, sets isDamaged() and notifies.
    QCoro::Task<> load();
    // Reads these folders again and puts them in place of what the state holds
    // (a folder that is gone leaves it), then notifies: one folder opened or
    // closed costs one folder's read, not every folder's.
    QCoro::Task<> reloadFolders(QList<qint64> ids);
    // Opens a closed folder or closes an open one. The state shows it as soon as the
    // folder's posts are read, before the store's write has reached the disk (the
    // write is what a tap would otherwise wait for); a write that fails puts the
    // stored state back and fails the task.
    QCoro::Task<> toggleExpand(Folder folder);
    QCoro::Task<> loadAddBookmarkData(qint64 postId);

Q_SIGNALS:
    void changed();

private:
    // After a failed load: true (and notified) when the failure was the damaged file.
    bool takeDamage();
    // Folder::getAll (every folder when ids is empty); a damaged file ends it with
    // nothing after takeDamage(), any other failure is thrown.
    QCoro::Task<std::optional<QList<Folder>>> readFolders(QList<qint64> ids);
    // Says once a run that a folder's stored colour did not read.
    void tellRepairedColours();

    bool m_isLoading = true;
    bool m_damaged = false;
    bool m_toldRepair = false;
    QString m_damagedPath;
    QList<Folder> m_folders;
    std::optional<AddBookmarkData> m_addBookmarkData;
};
