#pragma once

#include "model/bookmark.h"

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

    // A failed load leaves the state as it was and fails the task.
    QCoro::Task<> load();
    QCoro::Task<> loadAddBookmarkData(qint64 postId);

Q_SIGNALS:
    void changed();

private:
    bool m_isLoading = true;
    QList<Folder> m_folders;
    std::optional<AddBookmarkData> m_addBookmarkData;
};
