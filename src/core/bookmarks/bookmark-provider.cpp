#include "bookmarks/bookmark-provider.h"

#include "base/log.h"
#include "base/notifier.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QPointer>

BookmarkProvider::BookmarkProvider(QObject *parent) : QObject(parent)
{
    load();
}

BookmarkProvider *BookmarkProvider::of()
{
    // Owned by the application object so it goes away with it.
    static QPointer<BookmarkProvider> instance;
    if (!instance)
        instance = new BookmarkProvider(QCoreApplication::instance());
    return instance;
}

QCoro::Task<> BookmarkProvider::load()
{
    QPointer<BookmarkProvider> self(this);
    QList<Folder> folders;
    try {
        folders = co_await Folder::getAll();
    } catch (const std::exception &e) {
        VELO_DEBUG << "BookmarkProvider.load failed:" << e.what();
        if (self && self->takeDamage())
            co_return;
        throw;
    }
    // The provider may have been destroyed while the folders were read.
    if (!self)
        co_return;
    m_folders = std::move(folders);
    m_isLoading = false;
    tellRepairedColours();
    Q_EMIT changed();
}

void BookmarkProvider::tellRepairedColours()
{
    if (m_toldRepair)
        return;
    for (const Folder &folder : std::as_const(m_folders)) {
        if (folder.colorRepaired) {
            m_toldRepair = true;
            Notify::toast(QStringLiteral("The colour of the folder \"") + folder.name.left(80) +
                              QStringLiteral("\" could not be read: it is shown in the default colour."),
                          3500);
            return;
        }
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
