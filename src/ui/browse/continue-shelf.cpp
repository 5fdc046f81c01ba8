/*
 * Shows the posts left unfinished as a foldable row of small cards. reload() reads them from the
 * store in a coroutine, keeps them in m_entries and calls draw(), which makes the row anew;
 * folding and theme changes call draw() alone, without a query. Removing a card changes the store,
 * not the row: the saved signal then leads back to reload(). The shelf is visible when its owner
 * allows it and there is at least one entry.
 */
#include "browse/continue-shelf.h"

#include "base/bengali-digits.h"
#include "catalogue/paging.h"
#include "post/post-ui.h"
#include "post/read-mark.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/tap-area.h"
#include "widgets/wrap-layout.h"

#include <QBoxLayout>
#include <QLabel>

#include <exception>

namespace {
// With the gaps of 12 set in draw(), three cards side by side need 3 × 210 + 2 × 12 = 654 of row
// width.
constexpr int kItemWidth = 210;
}

ContinueShelf::ContinueShelf(ThemeProvider *theme, QWidget *parent) : QWidget(parent), m_theme(theme), m_folded(UserPref::shelfFolded())
{
    setObjectName(QStringLiteral("continueShelf"));
    setAccessibleName(tr("পড়া চালিয়ে যান"));
    hide(); // until there is something unfinished
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 16, 20, 0);
    m_column->setSpacing(8);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    m_heading = theme->getText(tr("পড়া চালিয়ে যান"), QStringLiteral("h4"));
    m_heading->setObjectName(QStringLiteral("shelfHeading"));
    head->addWidget(m_heading, 1);
    // The arrow given here is a first value; draw() sets the icon, spoken name and tooltip to fit
    // the fold state.
    m_fold = new xIconButton(
        theme, xIcons::arrowUp, [this] { setFolded(!m_folded); }, 22, std::nullopt);
    m_fold->setObjectName(QStringLiteral("shelfFold"));
    head->addWidget(m_fold);
    m_column->addLayout(head);

    connect(theme, &ThemeProvider::changed, this, &ContinueShelf::draw);
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, &ContinueShelf::reload);
    // At once, so that its query runs beside the first page's.
    reload();
}

void ContinueShelf::setFolded(bool folded)
{
    m_folded = folded;
    // Stored as a preference, which the constructor reads, so a new shelf starts folded or open as
    // this one was left.
    UserPref::setShelfFolded(folded);
    draw();
}

void ContinueShelf::setShowable(bool showable)
{
    // Remembered as well as applied, because draw() checks it again when entries arrive later.
    m_showable = showable;
    setVisible(m_showable && !m_entries.isEmpty());
}

QCoro::Task<> ContinueShelf::reload()
{
    // Numbers this read so that a late answer cannot overwrite a newer one. If reads 4 and 5
    // overlap, read 4 finds m_latest at 5 and drops its result.
    const quint64 request = ++m_latest;
    const QPointer<ContinueShelf> self(this);
    QList<ShelfEntry> entries;
    try {
        entries = co_await ReadState::shelf();
    } catch (const std::exception &) {
        // A store that cannot be read: no shelf, the listing as before.
    }
    // The shelf may have been destroyed during the wait, so self is tested before m_latest, which
    // is a member, is read.
    if (!self || request != m_latest)
        co_return;
    m_entries = entries;
    draw();
    // Sent after an empty or failed read too, but not for a read that was overtaken.
    Q_EMIT loaded();
}

void ContinueShelf::draw()
{
    if (!m_theme)
        return;
    // A folded shelf stays visible with its heading, or there would be no button to open it again.
    setVisible(m_showable && !m_entries.isEmpty());
    m_fold->icon()->setCodePoint(m_folded ? xIcons::arrowDown : xIcons::arrowUp);
    m_fold->setAccessibleName(m_folded ? tr("পড়া চালিয়ে যান খুলুন") : tr("পড়া চালিয়ে যান ভাঁজ করুন"));
    m_fold->setToolTip(m_fold->accessibleName());
    // The cards are children of the row and go with it. If the shelf is folded or empty, m_row
    // stays null, which items() and removeButtons() answer with an empty list.
    delete m_row;
    m_row = nullptr;
    if (m_folded || m_entries.isEmpty())
        return;
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("shelfRow"));
    auto *wrap = new WrapLayout(m_row, 12, 12);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const ShelfEntry &entry : std::as_const(m_entries))
        wrap->addWidget(entryWidget(entry));
    m_column->addWidget(m_row);
}

// Builds one card as a single tap area with a remove button inside. The labels let mouse events
// through, so a press on the text reaches the card, while the button keeps its own presses.
QWidget *ContinueShelf::entryWidget(const ShelfEntry &entry)
{
    auto *item = new xTapArea(m_theme);
    item->setObjectName(QStringLiteral("shelfItem"));
    item->setRadius(10);
    item->setBackground(&ColorPalette::backgroundCard);
    item->setBorderColor(&ColorPalette::border); // on the screen's own colour it needs an edge
    item->setFixedWidth(kItemWidth);
    const QString left = ReadMarkUi::minutesLeft(entry.minutesLeft);
    const QString read = ReadMarkUi::spoken({ReadMark::started, entry.place.progress, false, 0});
    item->setAccessibleName(entry.post.postTitle);
    item->setAccessibleDescription(entry.post.author.displayName + QStringLiteral(", ") + read + QStringLiteral(", ") + left);
    item->setToolTip(entry.post.postTitle);
    const QPointer<ContinueShelf> self(this);
    // The tap holds its own copy of the post, because the entry belongs to m_entries, which the
    // next reload() replaces.
    const Post post = entry.post;
    item->setOnTap([self, post] {
        if (self)
            xRoute::single(self, post); // the post opens at its kept place
    });

    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(12, 10, 6, 10);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    QLabel *title = m_theme->getText(Util::maxString(entry.post.postTitle), QStringLiteral("p"), {.fontWeight = QFont::Bold});
    title->setObjectName(QStringLiteral("shelfTitle"));
    title->setWordWrap(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(title, 1, Qt::AlignTop);
    const qint64 id = entry.post.ID;
    auto *remove = new xIconButton(
        m_theme, xIcons::close,
        [self, id] {
            if (self)
                self->takeOff(id);
        },
        16, std::nullopt);
    remove->setObjectName(QStringLiteral("shelfRemove"));
    remove->setAccessibleName(tr("%1 তাক থেকে সরান").arg(entry.post.postTitle));
    remove->setToolTip(tr("তাক থেকে সরান"));
    top->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(top);
    if (!entry.post.author.displayName.isEmpty()) {
        QLabel *writer = m_theme->getText(entry.post.author.displayName, QStringLiteral("p3"));
        writer->setObjectName(QStringLiteral("shelfWriter"));
        writer->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(writer);
    }
    auto *line = new ReadProgressLine(m_theme);
    line->setProgress(entry.place.progress);
    column->addWidget(line);
    QLabel *time = m_theme->getText(left, QStringLiteral("p3"));
    time->setObjectName(QStringLiteral("shelfTimeLeft"));
    time->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(time);
    return item;
}

// Uses no member after the wait, so it needs no guard against the shelf's end. If the store fails,
// the error is swallowed and the card stays.
QCoro::Task<> ContinueShelf::takeOff(qint64 postId)
{
    try {
        co_await ReadState::takeOffShelf(postId); // the shelf reads itself again on the signal
    } catch (const std::exception &) {
    }
}

QList<xTapArea *> ContinueShelf::items() const
{
    return m_row ? m_row->findChildren<xTapArea *>(QStringLiteral("shelfItem")) : QList<xTapArea *>{};
}

QList<xIconButton *> ContinueShelf::removeButtons() const
{
    return m_row ? m_row->findChildren<xIconButton *>(QStringLiteral("shelfRemove")) : QList<xIconButton *>{};
}
