// The reading screen's bookmark button shows whether the post is filed in a folder.

#include "reading/page-single.h"

#include "bookmarks/bookmark-provider.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"

#include <exception>

void PageSingle::watchFiled()
{
    if (!m_bookmarks)
        return;
    connect(m_bookmarks, &BookmarkProvider::changed, this, [this] {
        // The add panel's answer for this post says it at once; any other
        // change (a folder removed, an import) is asked of the store.
        const std::optional<AddBookmarkData> &data = m_bookmarks->addBookmarkData();
        if (data && data->postId == m_post.ID)
            setFiled(data->contains.contains(true));
        else
            refreshFiled();
    });
    refreshFiled();
}

QCoro::Task<> PageSingle::refreshFiled()
{
    QPointer<PageSingle> self(this);
    const qint64 id = m_post.ID;
    const quint64 asked = ++m_filedAsked;
    bool filed = false;
    try {
        const AddBookmarkData data = co_await Folder::getAllForBookmarkAdd(id);
        filed = data.contains.contains(true);
    } catch (const std::exception &) {
        co_return; // the button stays as it was
    }
    // Only the latest question's answer counts.
    if (self && asked == self->m_filedAsked)
        self->setFiled(filed);
}

void PageSingle::setFiled(bool filed)
{
    m_filed = filed;
    showFiled();
}

void PageSingle::showFiled()
{
    auto *tile = m_body ? m_body->findChild<xCardTile *>(QStringLiteral("bookmarkTile")) : nullptr;
    if (!tile)
        return;
    const QString says = m_filed ? tr("ফোল্ডারে রাখা আছে: ফোল্ডার বদলান") : tr("ফোল্ডারে রাখুন");
    tile->tile()->setToolTip(says);
    tile->tile()->setAccessibleName(says);
    if (auto *icon = tile->findChild<xIcon *>())
        icon->setCodePoint(m_filed ? xIcons::bookmark : xIcons::bookmarkBorder);
}
