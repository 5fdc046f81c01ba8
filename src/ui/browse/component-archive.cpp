#include "browse/component-archive.h"

#include "base/bengali-digits.h"
#include "catalogue/paging.h"
#include "post/post-ui.h"
#include "post/read-mark.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "shell/velo-modals.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/masonry-layout.h"
#include "widgets/painting.h"
#include "widgets/tap-area.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// ---------------------------------------------------------------- CardArchive

namespace {
void addPiece(QVBoxLayout *column, QWidget *piece)
{
    if (piece)
        column->addWidget(piece);
}
} // namespace

CardArchive::CardArchive(ThemeProvider *theme, const Post &post, std::optional<ArchivePage> page, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_post(post)
{
    setObjectName(QStringLiteral("cardArchive"));
    theme = m_theme;
    const ColorPalette &pal = theme->palette();
    m_showsImage = !post.thumbnailUrl.isEmpty() && page != ArchivePage::episode && theme->loadImage();

    auto *outer = new QVBoxLayout(this);
    const QMargins shadow = boxShadowExtent(pal.boxShadowCard);
    outer->setContentsMargins(shadow.left(), shadow.top(), shadow.right(), qMax(kSpaceBelow, shadow.bottom()));
    m_tap = new xTapArea(theme);
    m_tap->setRadius(kRadius);
    m_tap->setBackground(pal.backgroundCard);
    m_tap->setOnTap([this] { open(); });
    m_tap->setToolTip(post.postTitle);
    m_tap->setAccessibleName(PostUi::spokenSummary(post));
    outer->addWidget(m_tap);

    auto *column = new QVBoxLayout(m_tap);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(0);
    const QPointer<ThemeProvider> th(theme);
    auto *title = new WrappedText(
        theme, Util::maxString(post.postTitle),
        [th] {
            QFont f = th->fontOfSize(th->fontSize() * 1.15, th->contentFont());
            f.setWeight(QFont::Bold);
            return f;
        },
        ThemeProvider::kTitleLineHeight);
    title->setObjectName(QStringLiteral("cardTitle"));
    title->setContentsMargins(20, 0, 20, 0);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);

    QWidget *image = PostUi::uiImage(post, !m_showsImage, theme);
    if (image) {
        column->addSpacing(15);
        column->addWidget(image);
    }
    addPiece(column, PostUi::uiAuthor(post, theme, this,
                                      {.page = page,
                                       .margin = QMargins(10, image ? 15 : 5, 10, 0),
                                       .padding = QMargins(10, 5, 10, 5),
                                       .mainAlign = Qt::AlignLeft}));
    if (QWidget *excerpt = PostUi::uiExcerpt(post, theme)) {
        excerpt->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(excerpt);
    }

    auto *meta = new QWidget;
    meta->setObjectName(QStringLiteral("cardMeta"));
    auto *wrap = new WrapLayout(meta, 10, 4);
    wrap->setContentsMargins(20, 0, 20, 0);
    wrap->addWidget(PostUi::uiDate(post, theme));
    if (QWidget *estimated = PostUi::uiEstimated(post, theme))
        wrap->addWidget(estimated);
    column->addWidget(meta);
    column->addWidget(PostUi::uiPostId(post, theme, this));

    connect(theme, &ThemeProvider::changed, this, [this] {
        m_tap->setBackground(m_theme->palette().backgroundCard);
        update();
    });
}

QString CardArchive::route() const
{
    return m_post.postType == QLatin1String("series") ? QStringLiteral("/single-series") : QStringLiteral("/single");
}

void CardArchive::open()
{
    const QVariant arg = QVariant::fromValue(ArgsPageSingle{m_post, m_findTerm});
    xRoute::pushNamed(this, route(), arg);
}

void CardArchive::setMark(const PostMark &mark)
{
    if (!m_mark)
        m_mark = new ReadMarkOverlay(m_theme, m_tap);
    m_mark->setMark(mark);
    m_mark->show();
}

PostMark CardArchive::mark() const
{
    return m_mark ? m_mark->mark() : PostMark{};
}

QCoro::Task<> CardArchive::markAll(QList<QPointer<CardArchive>> cards)
{
    QList<qint64> ids;
    for (const QPointer<CardArchive> &card : std::as_const(cards)) {
        if (card)
            ids << card->post().ID;
    }
    if (ids.isEmpty())
        co_return;
    QHash<qint64, PostMark> marks;
    try {
        marks = co_await ReadState::marksFor(ids);
    } catch (const std::exception &) {
        co_return;
    }
    for (const QPointer<CardArchive> &card : std::as_const(cards)) {
        if (card)
            card->setMark(marks.value(card->post().ID));
    }
}

void CardArchive::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(p, QRectF(m_tap->geometry()), kRadius, m_theme->palette().boxShadowCard);
}

// ---------------------------------------------------------------- PaginationButton

namespace {
// The round-cornered button face of one page number.
class PageFace : public xTapArea {
public:
    PageFace(ThemeProvider *theme, int number, bool current) : xTapArea(theme)
    {
        setObjectName(QStringLiteral("pageButton"));
        setMargin(QMargins(5, 5, 5, 5));
        // Palette fields: the buttons in the dialog of every page follow a change of theme.
        if (current)
            setBackground(&ColorPalette::accent);
        setFeedbackColors(&ColorPalette::accent, &ColorPalette::accent);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(5 + 10, 5 + 6, 5 + 10, 5 + 6);
        const PaletteRole ink = current ? &ColorPalette::textOnAccent : &ColorPalette::text;
        QWidget *label;
        if (number == 0) {
            auto *icon = new xIcon(theme, xIcons::shuffle, 22);
            icon->setColor(ink);
            label = icon;
            setToolTip(QCoreApplication::translate("ComponentArchive", "এলোমেলো"));
        } else {
            QLabel *text = theme->getText(number == -1 ? QStringLiteral("...") : t_num(number), QStringLiteral("p"),
                                          {.align = Qt::AlignHCenter, .colorRole = ink});
            text->setWordWrap(false);
            text->setMinimumWidth(16);
            label = text;
        }
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label, 0, Qt::AlignCenter);
    }
};

} // namespace

PaginationButton::PaginationButton(ThemeProvider *theme, int thePage, int currentPage, int maxPage,
                                   std::function<void(int)> onPageChange, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_thePage(thePage)
    , m_currentPage(currentPage)
    , m_maxPage(maxPage)
    , m_onPageChange(std::move(onPageChange))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_theButton(thePage));
}

QWidget *PaginationButton::_theButton(int number, std::function<void()> onTap)
{
    auto *face = new PageFace(m_theme, number, number == m_currentPage);
    const auto action = [this, number, onTap] {
        if (number == -1) {
            _showPageJump();
        } else if (m_onPageChange) {
            const auto onPageChange = m_onPageChange;
            onPageChange(number);
        }
        if (onTap)
            onTap();
    };
    face->setOnTap(action);
    if (!m_action)
        m_action = action;
    return face;
}

QWidget *PaginationButton::row(ThemeProvider *theme, const Archive &archive,
                               const std::function<void(int)> &onPageChange)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("pageButtons"));
    auto *wrap = new WrapLayout(row, 0, 0, Qt::AlignHCenter);
    wrap->setContentsMargins(20, 0, 20, 20);
    for (const int page : archive.pages)
        wrap->addWidget(new PaginationButton(theme, page, archive.currentPage, archive.maxPage, onPageChange));
    return row;
}

void PaginationButton::tap()
{
    if (m_action)
        m_action();
}

void PaginationButton::_showPageJump()
{
    auto *box = new DialogBox(m_theme);
    box->setObjectName(QStringLiteral("pageJump"));
    box->setFixedWidth(qMin(460, qMax(200, window()->width() - 40)));
    auto *wrap = new WrapLayout(box, 0, 0, Qt::AlignHCenter);
    wrap->setContentsMargins(20, 20, 20, 20);
    ModalSheet *sheet = ModalSheet::open(this, box);
    if (!sheet)
        return;
    const QPointer<ModalSheet> guard(sheet);
    for (int page = 1; page <= m_maxPage; ++page)
        wrap->addWidget(_theButton(page, [guard] {
            if (guard)
                guard->close();
        }));
    box->adjustSize();
    sheet->setContent(box);
}

// ---------------------------------------------------------------- ComponentArchive

ComponentArchive::ComponentArchive(ThemeProvider *theme, const Archive &archive, const ArchiveOptions &options,
                                   QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_archive(archive)
    , m_options(options)
{
    setObjectName(QStringLiteral("componentArchive"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!options.hasParentListView) {
        m_scroll = xUI::scrollArea(true);
        m_scroll->setObjectName(QStringLiteral("archiveScroll"));
        layout->addWidget(m_scroll);
    }
    build();
    connect(m_theme, &ThemeProvider::changed, this, [this] {
        const int offset = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
        build();
        if (m_scroll)
            QTimer::singleShot(0, m_scroll, [this, offset] { m_scroll->verticalScrollBar()->setValue(offset); });
    });
    // Once laid out, the list settles just below the count line (at the top
    // while a header is shown above it).
    if (m_scroll) {
        QTimer::singleShot(0, this,
                           [this] { xUI::scrollTop(m_scroll, m_options.header && !m_options.header->isHidden() ? 0 : kSettleOffset); });
    }
    // A header that shows up after the list settled is brought into view.
    if (m_options.header)
        m_options.header->installEventFilter(this);
    // Leaving a post lands here: its card shows how far it was read.
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, &ComponentArchive::markCards);
}

bool ComponentArchive::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_options.header && event->type() == QEvent::Show && m_scroll->verticalScrollBar()->value() <= kSettleOffset)
        QTimer::singleShot(0, m_scroll, [this] { xUI::scrollTop(m_scroll, 0); });
    return QWidget::eventFilter(watched, event);
}

void ComponentArchive::markCards()
{
    QList<QPointer<CardArchive>> shown;
    for (CardArchive *card : cards())
        shown << card;
    CardArchive::markAll(shown);
}

QList<CardArchive *> ComponentArchive::cards() const
{
    return m_gridBox ? m_gridBox->findChildren<CardArchive *>(Qt::FindDirectChildrenOnly) : QList<CardArchive *>{};
}

QList<PaginationButton *> ComponentArchive::pageButtons() const
{
    return m_pagesBox ? m_pagesBox->findChildren<PaginationButton *>(Qt::FindDirectChildrenOnly)
                      : QList<PaginationButton *>{};
}

void ComponentArchive::build()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("archiveList"));
    list->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(list);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    if (m_options.header)
        column->addWidget(m_options.header);
    const bool any = m_archive.totalPosts != 0;
    m_count = m_theme->getText(any ? m_archive.contentCountStr() : QString(), QStringLiteral("p"),
                               {.align = Qt::AlignHCenter});
    m_count->setObjectName(QStringLiteral("countLine"));
    m_count->setContentsMargins(0, 20, 0, 0);
    column->addWidget(m_count);

    m_gridBox = new QWidget;
    m_gridBox->setObjectName(QStringLiteral("cardGrid"));
    m_grid = new MasonryLayout(m_gridBox);
    const int shown = qMin<int>(m_archive.currentPagePostsCount, int(m_archive.posts.size()));
    for (int i = 0; i < shown; ++i)
        m_grid->addWidget(new CardArchive(m_theme, m_archive.posts.at(i), m_archive.archivePage));
    column->addWidget(m_gridBox);
    markCards();

    m_pagesBox = nullptr;
    if (!m_options.hidePagination && !m_archive.pages.isEmpty()) {
        m_pagesBox = PaginationButton::row(m_theme, m_archive, [this](int chosen) { choosePage(chosen); });
        column->addWidget(m_pagesBox);
    }
    m_footer = any ? xUI::getFooter(m_theme) : nullptr;
    if (m_footer)
        column->addWidget(m_footer);
    column->addStretch(1);

    // Columns and spacings before the scroll area first measures the list:
    // no line breaking at the widths of a one-column grid.
    QWidget *old = m_list;
    m_list = list;
    applyGrid();
    if (m_scroll) {
        delete m_scroll->takeWidget();
        m_scroll->setWidget(list);
        // The scroll area fills its content with the toolkit's window colour;
        // the screen's own background shows through instead.
        list->setAutoFillBackground(false);
    } else {
        auto *layout = static_cast<QVBoxLayout *>(this->layout());
        if (old) {
            delete layout->replaceWidget(old, list); // the item is ours to free
            delete old;
        } else {
            layout->addWidget(list);
        }
    }
}

void ComponentArchive::applyGrid()
{
    if (!m_grid)
        return;
    const SizeGrid grid = xSize::getSpaceGrid(this);
    m_grid->setColumns(qMax(1, grid.columns));
    m_grid->setSpacings(qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    m_grid->setContentsMargins(20, 20, 20, 20);
    const int side = qRound(grid.sidePadding);
    m_list->layout()->setContentsMargins(side, 0, side, 0);
}

void ComponentArchive::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}

void ComponentArchive::choosePage(int page)
{
    if (m_scroll)
        xUI::scrollTop(m_scroll);
    if (m_options.onPageChange) {
        const auto onPageChange = m_options.onPageChange;
        onPageChange(page);
    }
}
