/*
 * Lists the posts read lately as cards, each showing how far it was read and when. Both showing
 * the screen and a place saved while it is visible call reload(), which awaits
 * ReadingPlace::recent(), keeps the answer in m_entries and calls draw(). draw() builds a fresh
 * body for the scaffold from m_entries, so a theme change redraws without reading again. m_latest
 * numbers the reads, and an answer that is not the newest is dropped.
 */
#include "browse/page-recent.h"

#include "base/bengali-digits.h"
#include "post/post-ui.h"
#include "post/read-mark.h"
#include "shell/component-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QScrollArea>

#include <exception>

namespace {
// A function, not a constant, so the translation is looked up at each use.
QString kTitle()
{
    return QCoreApplication::translate("PageRecent", "সম্প্রতি পড়া");
}
}

PageRecent::PageRecent(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("pageRecent"));
    // Statistics (off until the reader keeps them), and clearing the list after asking.
    auto *stats = new xIconButton(m_theme, xIcons::dateRange, [this] { xRoute::pushNamed(this, QStringLiteral("/reading-stats")); });
    stats->setObjectName(QStringLiteral("recentStats"));
    stats->setAccessibleName(tr("পড়ার পরিসংখ্যান"));
    stats->setToolTip(stats->accessibleName());
    auto *clear = new xIconButton(m_theme, xIcons::deleteBin, [this] { askClear(); });
    clear->setObjectName(QStringLiteral("recentClear"));
    clear->setAccessibleName(tr("তালিকা মুছুন"));
    clear->setToolTip(clear->accessibleName());
    ScaffoldOptions options;
    options.actions = {stats, clear};
    // The blank widget holds the body's place until draw() sets the list.
    m_scaffold = new LoadingScaffold(m_theme, true, kTitle(), new QWidget, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    connect(m_theme, &ThemeProvider::changed, this, &PageRecent::draw);
    // A place written while this screen is up (leaving a post lands here).
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, [this] {
        // A hidden screen can skip the read, because showEvent() reads again when it comes back.
        if (isVisible())
            reload();
    });
}

QString PageRecent::progressText(const ReadingPlace &place)
{
    if (place.finished)
        return QCoreApplication::translate("PageRecent", "পড়া শেষ");
    // Rounded, then held to 0..99, so an unfinished post never claims 100: 0.454 gives 45, and
    // 0.997 rounds to 100 but shows 99.
    return t_num(qBound(0, qRound(place.progress * 100), 99)) + QCoreApplication::translate("PageRecent", "% পড়া");
}

void PageRecent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reload();
}

QCoro::Task<> PageRecent::reload()
{
    const quint64 request = ++m_latest;
    // The screen may be destroyed during the wait, and this pointer is then null.
    QPointer<PageRecent> self(this);
    QList<std::pair<ReadingPlace, Post>> entries;
    try {
        entries = co_await ReadingPlace::recent();
    } catch (const std::exception &) {
        // Shown as an empty list.
    }
    // self is tested first, since m_latest may only be read while the screen still exists.
    if (!self || request != m_latest)
        co_return;
    // Until this point the earlier cards stay up, so a repeated read does not flash the loading
    // state.
    m_entries = entries;
    m_loading = false;
    draw();
}

void PageRecent::draw()
{
    if (!m_theme)
        return;
    // Reached when the theme changes before the first answer has come.
    if (m_loading) {
        m_scaffold->setLoading(true);
        return;
    }
    auto *scroll = xUI::scrollArea(false);
    scroll->setObjectName(QStringLiteral("recentScroll"));
    scroll->setAccessibleName(kTitle());
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("recentList"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    if (m_entries.isEmpty()) {
        QLabel *empty = m_theme->getText(QCoreApplication::translate("PageRecent", "এখনো কিছু পড়া হয়নি"), QStringLiteral("p"),
                                         {.align = Qt::AlignHCenter});
        empty->setObjectName(QStringLiteral("recentEmpty"));
        column->addWidget(empty);
    }
    for (const auto &[place, post] : std::as_const(m_entries)) {
        const QString progress = progressText(place);
        CardTileOptions card;
        card.title = m_theme->getText(post.postTitle, QStringLiteral("h4"));
        QString writer = post.author.displayName;
        // Measured against the time of drawing, so the wording stays as it is until the next draw.
        const QString when = ReadMarkUi::lastRead(place.readAt, QDateTime::currentMSecsSinceEpoch());
        // Reads "writer · progress · when", and starts with the progress if the post has no writer
        // name.
        card.subtitle = m_theme->getText(
            (writer.isEmpty() ? progress : writer + QStringLiteral(" · ") + progress) + QStringLiteral(" · ") + when, QStringLiteral("p3"));
        const QPointer<PageRecent> self(this);
        // The tap keeps its own copy, because a later reload() replaces m_entries.
        const Post opened = post;
        card.onTap = [self, opened] {
            if (self)
                xRoute::single(self, opened);
        };
        auto *tile = new xCardTile(m_theme, card);
        tile->setObjectName(QStringLiteral("recentCard"));
        tile->tile()->setAccessibleName(PostUi::spokenSummary(post) + QStringLiteral(", ") + progress);
        column->addWidget(tile);
    }
    // Takes up the spare height so that a short list stays at the top.
    column->addStretch(1);
    scroll->setWidget(list);
    m_scaffold->setBody(scroll);
    m_scaffold->setLoading(false);
}

DialogConfirm *PageRecent::askClear()
{
    // The lambda captures nothing, so clearing can finish even if this screen is gone by then. It
    // answers true once the list is cleared and false if that threw.
    return ComponentConfirm::askDelete(this, m_theme, tr("সম্প্রতি পড়া তালিকা মুছে ফেলবেন? কোন লেখা পড়া শেষ, সে চিহ্ন থেকে যাবে।"),
                                       []() -> QCoro::Task<bool> {
                                           try {
                                               co_await ReadingPlace::clearRecent(); // the list reads itself again
                                           } catch (const std::exception &) {
                                               co_return false;
                                           }
                                           co_return true;
                                       });
}

QList<xCardTile *> PageRecent::cards() const
{
    // Finds the cards by the object name draw() gives them, so the two names must stay the same.
    QWidget *body = m_scaffold->body();
    return body ? body->findChildren<xCardTile *>(QStringLiteral("recentCard")) : QList<xCardTile *>{};
}
