/*
 * Shows the unread posts a sync brought as one list of cards, with an app bar button that
 * dismisses them all. Each time the page is shown it calls reload, which stores the answer and has
 * draw replace the scaffold's body. A theme change draws the stored posts again without another
 * read. Dismissing ends in a reload, even when the dismissal throws, so the list is always read
 * afresh.
 */
#include "browse/page-new-posts.h"

#include "bookmarks/new-posts.h"
#include "browse/component-archive.h"
#include "shell/loading-scaffold.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"

#include <QBoxLayout>
#include <QLabel>

#include <exception>

PageNewPosts::PageNewPosts(ThemeProvider *theme, QWidget *parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("pageNewPosts"));
    auto *seen = new xIconButton(theme, xIcons::check, [this] { dismissAll(); });
    seen->setObjectName(QStringLiteral("newPostsSeen"));
    seen->setAccessibleName(tr("সবগুলো দেখা হয়েছে"));
    seen->setToolTip(seen->accessibleName());
    ScaffoldOptions options;
    options.actions = {seen};
    // The empty widget stands in until the first draw; listing returns null for it, as for the
    // "nothing new" box.
    m_scaffold = new LoadingScaffold(theme, true, tr("নতুন লেখা"), new QWidget, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    connect(theme, &ThemeProvider::changed, this, &PageNewPosts::draw);
}

void PageNewPosts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reload();
}

ComponentArchive *PageNewPosts::listing() const
{
    return qobject_cast<ComponentArchive *>(m_scaffold->body());
}

// Two calls in quick succession start two reads; the first then finds m_latest at 2 and its answer
// is dropped. A failed read leaves posts empty and is drawn like an empty answer.
QCoro::Task<> PageNewPosts::reload()
{
    const quint64 request = ++m_latest;
    const QPointer<PageNewPosts> self(this);
    QList<Post> posts;
    try {
        posts = co_await NewPosts::list();
    } catch (const std::exception &) {
        // Shown as nothing new.
    }
    if (!self || request != m_latest)
        co_return;
    m_posts = posts;
    m_loading = false;
    draw();
    Q_EMIT loaded();
}

QCoro::Task<> PageNewPosts::dismissAll()
{
    const QPointer<PageNewPosts> self(this);
    try {
        co_await NewPosts::dismissAll();
    } catch (const std::exception &) {
    }
    if (self)
        co_await self->reload();
}

void PageNewPosts::draw()
{
    // m_loading turns false with the first accepted answer, so a theme change before then doesn't
    // announce that nothing is new.
    if (!m_theme || m_loading)
        return;
    if (m_posts.isEmpty()) {
        QLabel *empty = m_theme->getText(tr("নতুন কিছু নেই"), QStringLiteral("p"), {.align = Qt::AlignHCenter});
        empty->setObjectName(QStringLiteral("newPostsEmpty"));
        empty->setContentsMargins(20, 40, 20, 20);
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->addWidget(empty);
        column->addStretch(1);
        m_scaffold->setBody(box);
    } else {
        const int n = int(m_posts.size());
        ArchiveOptions options;
        options.hidePagination = true;
        // No count line or footer: a list of its own, not a kind's listing.
        m_scaffold->setBody(new ComponentArchive(m_theme, Archive(std::nullopt, m_posts, 1, n, 1, 0), options));
    }
    m_scaffold->setLoading(false);
}
