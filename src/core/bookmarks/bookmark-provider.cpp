/*
 * Keeps the folder list and the add panel's answer in memory, filling both by coroutines that read
 * the store and then emit changed(). Reads of folders go through one helper that tells a damaged
 * file from other failures, which are rethrown to the awaiting caller. Since the provider may be
 * destroyed at any suspension, each coroutine holds a guarded pointer and tests it before touching
 * members again.
 */
#include "bookmarks/bookmark-provider.h"

#include "base/log.h"
#include "base/notifier.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

BookmarkProvider::BookmarkProvider(QObject *parent) : QObject(parent)
{
    load();
}

BookmarkProvider *BookmarkProvider::of()
{
    // Owned by the application object so it goes away with it.
    static QPointer<BookmarkProvider> instance;
    // The guarded pointer turns null when the application object deletes the instance, so a
    // dangling address is not returned.
    if (!instance)
        instance = new BookmarkProvider(QCoreApplication::instance());
    return instance;
}

QCoro::Task<std::optional<QList<Folder>>> BookmarkProvider::readFolders(QList<qint64> ids)
{
    QPointer<BookmarkProvider> self(this);
    try {
        co_return co_await Folder::getAll(std::nullopt, ids);
    } catch (const std::exception &e) {
        VELO_DEBUG << "BookmarkProvider: reading the folders failed:" << e.what();
        if (self && self->takeDamage())
            co_return std::nullopt;
        throw;
    }
}

QCoro::Task<> BookmarkProvider::load()
{
    QPointer<BookmarkProvider> self(this);
    std::optional<QList<Folder>> folders = co_await readFolders({});
    // The provider may have been destroyed while the folders were read.
    if (!self || !folders)
        co_return;
    m_folders = std::move(*folders);
    m_isLoading = false;
    tellRepairedColours();
    Q_EMIT changed();
}

void BookmarkProvider::tellRepairedColours()
{
    if (m_toldRepair)
        return;
    // Stops at the first repaired folder, so several damaged colours still give a single toast.
    for (const Folder &folder : std::as_const(m_folders)) {
        if (folder.colorRepaired) {
            m_toldRepair = true;
            Notify::toast(QCoreApplication::translate("BookmarkProvider", "\"%1\" ফোল্ডারের রং পড়া গেল না: এটি সাধারণ রঙে দেখানো হচ্ছে।")
                              .arg(folder.name.left(80)),
                          3500);
            return;
        }
    }
}

QCoro::Task<> BookmarkProvider::reloadFolders(QList<qint64> ids)
{
    // readFolders() takes an empty list to mean every folder, so an empty request must end here.
    if (ids.isEmpty())
        co_return;
    QPointer<BookmarkProvider> self(this);
    std::optional<QList<Folder>> fresh = co_await readFolders(ids);
    if (!self || !fresh)
        co_return;
    QHash<qint64, Folder> byId;
    for (Folder &folder : *fresh)
        byId.insert(folder.id, std::move(folder));
    QList<Folder> folders;
    folders.reserve(m_folders.size());
    // Walks the held list, not the fresh one, to keep its order: with 5, 4, 3 held and 4 reread
    // but gone, 5, 3 remain. An id not already held is not added.
    for (const Folder &folder : std::as_const(m_folders)) {
        if (!ids.contains(folder.id))
            folders << folder;
        else if (const auto it = byId.constFind(folder.id); it != byId.constEnd())
            folders << *it;
    }
    m_folders = std::move(folders);
    tellRepairedColours();
    Q_EMIT changed();
}

QCoro::Task<> BookmarkProvider::toggleExpand(Folder folder)
{
    QPointer<BookmarkProvider> self(this);
    const bool open = !folder.isExpanded;
    QList<FolderItem> items;
    if (open)
        items = co_await Folder::_getItemsOf(folder.id);
    if (!self)
        co_return;
    // Searched by id only after the read, because another load may have replaced the list
    // meanwhile.
    for (Folder &shown : m_folders) {
        if (shown.id == folder.id) {
            shown.isExpanded = open;
            shown.items = open ? items : QList<FolderItem>{};
            Q_EMIT changed();
            break;
        }
    }
    try {
        // `folder` still carries the old flag, and the store writes its opposite, which equals
        // `open`.
        co_await folder.toggleExpand();
    } catch (...) {
        // Started without waiting, as C++ forbids co_await inside a catch handler.
        if (self)
            reloadFolders({folder.id}); // what the store holds
        throw;
    }
}

QCoro::Task<> BookmarkProvider::loadAddBookmarkData(qint64 postId)
{
    QPointer<BookmarkProvider> self(this);
    std::optional<AddBookmarkData> data;
    try {
        data = co_await Folder::getAllForBookmarkAdd(postId);
    } catch (const std::exception &e) {
        VELO_DEBUG << "BookmarkProvider.loadAddBookmarkData failed:" << e.what();
        if (self && self->takeDamage())
            co_return;
        throw;
    }
    if (!self)
        co_return;
    m_addBookmarkData = std::move(data);
    Q_EMIT changed();
}

bool BookmarkProvider::takeDamage()
{
    if (!Repo::isBookmarkDamaged())
        return false;
    // Computed before the flags change, so repeated failures on the same damaged file do not
    // notify again.
    const bool news = !m_damaged || m_isLoading;
    m_damaged = true;
    m_damagedPath = Repo::damagedBookmarkPath();
    m_isLoading = false;
    m_folders.clear();
    m_addBookmarkData.reset();
    if (news)
        Q_EMIT changed();
    return true;
}
