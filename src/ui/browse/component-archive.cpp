/*
 * Shows an archive of posts as cards in a masonry grid, with a count line, page buttons and a
 * footer. ComponentArchive::build() makes the whole list from the Archive and swaps it in, at the
 * start and again on a theme change, while a resize only sets columns and spacing anew. Cards
 * appear without read marks and get them from an asynchronous look-up. A tapped page number
 * travels from PaginationButton through choosePage() to the owner's onPageChange, and "..." opens
 * a dialog whose buttons take the same path.
 */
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

#include <QCoreApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// ---------------------------------------------------------------- CardArchive

namespace {
// Lets a builder's result be passed on unchecked: a null piece adds nothing to the column.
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
    // An archive of episodes shows no images, nor does a theme provider set not to load them. With
    // no page given, the comparison with episode is true, so the image is allowed.
    m_showsImage = !post.thumbnailUrl.isEmpty() && page != ArchivePage::episode && theme->loadImage();

    auto *outer = new QVBoxLayout(this);
    const QMargins shadow = boxShadowExtent(pal.boxShadowCard);
    // The shadow is painted by this widget around m_tap, so the margins must leave room for it or
    // it would be cut off. Below, the larger of the two distances is used, not their sum.
    outer->setContentsMargins(shadow.left(), shadow.top(), shadow.right(), qMax(kSpaceBelow, shadow.bottom()));
    m_tap = new xTapArea(theme);
    m_tap->setRadius(kRadius);
    m_tap->setBackground(pal.backgroundCard);
    // The whole card is one tap area; the pieces marked transparent for the mouse below let their
    // taps fall through to it.
    m_tap->setOnTap([this] { open(); });
    m_tap->setToolTip(post.postTitle);
    m_tap->setAccessibleName(PostUi::spokenSummary(post));
    outer->addWidget(m_tap);

    auto *column = new QVBoxLayout(m_tap);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(0);
    const QPointer<ThemeProvider> th(theme);
    // The font is passed as a function that reads the provider when called: bold, and 1.15 times
    // the reading size, so a size of 20 gives 23.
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
    m_title = title;

    // The second argument is the opposite of m_showsImage. When no widget comes back, the gap of
    // 15 above it is left out as well.
    QWidget *image = PostUi::uiImage(post, !m_showsImage, theme);
    if (image) {
        column->addSpacing(15);
        column->addWidget(image);
    }
    // The space above the writer depends on what precedes it: 15 under an image, 5 straight under
    // the title.
    QWidget *author = PostUi::uiAuthor(post, theme, this,
                                       {.page = page,
                                        .margin = QMargins(10, image ? 15 : 5, 10, 0),
                                        .padding = QMargins(10, 5, 10, 5),
                                        .mainAlign = Qt::AlignLeft});
    addPiece(column, author);
    // The writer's piece may be a tap area itself or merely contain one. Either is kept for the
    // card's menu, and null means that there is nothing to tap.
    m_authorTap = author ? qobject_cast<xTapArea *>(author) ? qobject_cast<xTapArea *>(author) : author->findChild<xTapArea *>()
                         : nullptr;
    // Remembered in m_excerpt because setSnippet() hides it while a snippet takes its place.
    if (QWidget *excerpt = PostUi::uiExcerpt(post, theme)) {
        excerpt->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(excerpt);
        m_excerpt = excerpt;
    }
    m_snippet = new QLabel;
    m_snippet->setObjectName(QStringLiteral("cardSnippet"));
    // The text is read as markup, so whoever calls setSnippet() must already have escaped any
    // literal angle brackets and ampersands.
    m_snippet->setTextFormat(Qt::RichText);
    m_snippet->setWordWrap(true);
    m_snippet->setContentsMargins(20, 6, 20, 10);
    m_snippet->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_snippet->setFont(theme->font(QStringLiteral("p2")));
    // Takes no room in the column until setSnippet() brings a text.
    m_snippet->hide();
    column->addWidget(m_snippet);

    auto *meta = new QWidget;
    meta->setObjectName(QStringLiteral("cardMeta"));
    auto *wrap = new WrapLayout(meta, 10, 4);
    wrap->setContentsMargins(20, 0, 20, 0);
    wrap->addWidget(PostUi::uiDate(post, theme));
    if (QWidget *estimated = PostUi::uiEstimated(post, theme))
        wrap->addWidget(estimated);
    column->addWidget(meta);
    QWidget *postId = PostUi::uiPostId(post, theme, this);
    column->addWidget(postId);
    // Found in the same way as the writer's tap area, for the menu entry that copies the short
    // link.
    m_postIdTap = qobject_cast<xTapArea *>(postId) ? qobject_cast<xTapArea *>(postId) : postId->findChild<xTapArea *>();
    // One Tab stop per card: its writer and its number are reached by the
    // card's menu (the Menu key, a right click), still tapped by the mouse.
    for (xTapArea *inner : m_tap->findChildren<xTapArea *>())
        inner->setFocusPolicy(Qt::NoFocus);

    // The background was copied from the palette, so it is set again here; update() repaints the
    // shadow, whose colours paintEvent() reads afresh.
    connect(theme, &ThemeProvider::changed, this, [this] {
        m_tap->setBackground(m_theme->palette().backgroundCard);
        update();
    });
}

void CardArchive::markInTitle(const QString &term)
{
    // Searches the title as it is shown, which may be a shortened one, so that the marks fit the
    // drawn text. An empty term clears them.
    m_title->setMarks(term.isEmpty() ? QList<Bengali::Span>{} : Bengali::findAll(m_title->text(), term, 20));
}

// Offers by menu what the mouse can tap on the card: the post, its writer and its number. The last
// two have no Tab stop of their own.
void CardArchive::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from going on to the parent widgets.
    event->accept();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cardMenu"));
    // A new menu is made for each request, so it has to free itself when closed or they would pile
    // up as children of the card.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(m_post.postTitle);
    if (m_theme)
        menu->setFont(m_theme->fontOfSize(15));
    const QPointer<CardArchive> self(this);
    menu->addAction(tr("খুলুন"), this, [self] {
        if (self)
            self->open();
    })->setObjectName(QStringLiteral("openPost"));
    // Offered only where tapping the writer does something.
    if (m_authorTap && m_authorTap->hasTapAction()) {
        // The entry runs the area's own tap action. The pointer is guarded because the choice
        // comes after this method has returned.
        const QPointer<xTapArea> writer(m_authorTap);
        menu->addAction(tr("লেখকের সব লেখা: %1").arg(m_post.author.displayName), this, [writer] {
            if (writer)
                writer->tap();
        })->setObjectName(QStringLiteral("openWriter"));
    }
    if (m_postIdTap) {
        const QPointer<xTapArea> number(m_postIdTap);
        menu->addAction(tr("পোস্ট নম্বর %1-এর ছোট লিংক কপি করুন").arg(t_num(m_post.ID)), this, [number] {
            if (number)
                number->tap();
        })->setObjectName(QStringLiteral("copyShortLink"));
    }
    // A request from the keyboard carries no useful pointer position, so the menu opens at the
    // middle of the card.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : m_tap->mapToGlobal(m_tap->rect().center());
    // popup() returns at once, which is why the menu is on the heap and not a local object.
    menu->popup(at);
}

// Shows a snippet in place of the excerpt; an empty text hides the snippet and brings the excerpt
// back.
void CardArchive::setSnippet(const QString &richText)
{
    if (!m_snippet)
        return;
    m_snippet->setText(richText);
    // The colour is copied from the theme on each call and goes through the label's palette, as
    // the text itself carries markup.
    QPalette palette = m_snippet->palette();
    if (m_theme)
        palette.setColor(QPalette::WindowText, m_theme->palette().text);
    m_snippet->setPalette(palette);
    m_snippet->setVisible(!richText.isEmpty());
    if (m_excerpt)
        m_excerpt->setVisible(richText.isEmpty());
}

QString CardArchive::snippet() const
{
    return m_snippet ? m_snippet->text() : QString();
}

// Only a post of type "series" has its own page; every other type opens as a single post.
QString CardArchive::route() const
{
    return m_post.postType == QLatin1String("series") ? QStringLiteral("/single-series") : QStringLiteral("/single");
}

void CardArchive::open()
{
    // The whole post and m_findTerm travel as the argument, whichever of the two routes is chosen.
    const QVariant arg = QVariant::fromValue(ArgsPageSingle{m_post, m_findTerm});
    xRoute::pushNamed(this, route(), arg);
}

void CardArchive::setMark(const PostMark &mark)
{
    // The overlay is made with the first mark and then reused, so a card that was never marked has
    // none and mark() returns a default one.
    if (!m_mark)
        m_mark = new ReadMarkOverlay(m_theme, m_tap);
    m_mark->setMark(mark);
    m_mark->show();
}

PostMark CardArchive::mark() const
{
    return m_mark ? m_mark->mark() : PostMark{};
}

// Marks many cards with one look-up. The list is taken by value, so the coroutine keeps it over
// the wait, and its guarded pointers show which cards were deleted meanwhile.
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
        // The cards keep the marks they had; a failed look-up changes nothing on screen.
        co_return;
    }
    for (const QPointer<CardArchive> &card : std::as_const(cards)) {
        // Checked a second time, as a card may have gone during the look-up. A post without an
        // entry gets a default PostMark, which replaces an older mark.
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
    // Painted on the card itself, around the geometry of m_tap. Qt paints children after their
    // parent, so the tap area covers what falls beneath it.
    paintBoxShadows(p, QRectF(m_tap->geometry()), kRadius, m_theme->palette().boxShadowCard);
}

// ---------------------------------------------------------------- PaginationButton

namespace {
// The round-cornered button face of one page number.
class PageFace : public xTapArea {
public:
    // Two numbers are not pages: 0 is the shuffle button, shown as an icon, and -1 is "...", which
    // opens the dialog.
    PageFace(ThemeProvider *theme, int number, bool current) : xTapArea(theme)
    {
        setObjectName(QStringLiteral("pageButton"));
        setMargin(QMargins(5, 5, 5, 5));
        // Palette fields: the buttons in the dialog of every page follow a change of theme.
        if (current)
            setBackground(&ColorPalette::accent);
        // Hover and the keyboard's focus tint the face lightly: only the
        // current page is filled with the accent.
        setFeedbackColors(&ColorPalette::hoverCard, &ColorPalette::accent);
        auto *layout = new QHBoxLayout(this);
        // The first part of each sum repeats the outer margin of 5, so the label sits 10 from the
        // face's sides and 6 from its top and bottom.
        layout->setContentsMargins(5 + 10, 5 + 6, 5 + 10, 5 + 6);
        // A pointer to a palette field and not a colour, so the label takes its ink from the
        // palette in force.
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
            // Keeps a button with one narrow digit from becoming too slim.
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

// Makes the face for this button and also those of the dialog. onTap is an extra step after the
// main action; the dialog uses it to close itself.
QWidget *PaginationButton::_theButton(int number, std::function<void()> onTap)
{
    auto *face = new PageFace(m_theme, number, number == m_currentPage);
    const auto action = [this, number, onTap] {
        if (number == -1) {
            _showPageJump();
        } else if (m_onPageChange) {
            // Called through a copy: the owner may rebuild the list in answer, which would delete
            // this button and the stored function while it runs.
            const auto onPageChange = m_onPageChange;
            onPageChange(number);
        }
        if (onTap)
            onTap();
    };
    face->setOnTap(action);
    // Only the first face made, the one from the constructor, sets the action that tap() runs; the
    // dialog's faces come later and leave it alone.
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
    // The order of archive.pages is the order on screen, and its entries may include the special
    // numbers 0 and -1.
    for (const int page : archive.pages)
        wrap->addWidget(new PaginationButton(theme, page, archive.currentPage, archive.maxPage, onPageChange));
    return row;
}

void PaginationButton::tap()
{
    // Runs the same action as a tap on the visible face.
    if (m_action)
        m_action();
}

// Makes a face for every page, measures them all, lays them out in equal cells and then moves the
// keyboard to the current page.
void PaginationButton::_showPageJump()
{
    auto *box = new DialogBox(m_theme);
    box->setObjectName(QStringLiteral("pageJump"));
    box->setAccessibleName(tr("পৃষ্ঠা বেছে নিন (মোট %1টি পৃষ্ঠা)").arg(t_num(m_maxPage)));
    // Between 200 and 460 wide, otherwise 40 less than the window: a window of 375 gives 335, one
    // of 1000 gives 460.
    box->setFixedWidth(qMin(460, qMax(200, window()->width() - 40)));
    auto *frame = new QVBoxLayout(box);
    frame->setContentsMargins(20, 20, 20, 20);
    // Many pages scroll inside the box, which stays within the window.
    QScrollArea *scroll = xUI::scrollArea(true);
    scroll->setObjectName(QStringLiteral("pageJumpScroll"));
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Opened before the faces are made, since each face closes the dialog through a pointer to
    // this sheet.
    ModalSheet *sheet = ModalSheet::open(this, box);
    if (!sheet)
        return;
    // Choosing a page can take the sheet away before the closing step runs; the pointer is then
    // null and the step does nothing.
    const QPointer<ModalSheet> guard(sheet);
    QList<QWidget *> faces;
    QSize cell;
    for (int page = 1; page <= m_maxPage; ++page) {
        QWidget *face = _theButton(page, [guard] {
            if (guard)
                guard->close();
        });
        face->setAccessibleName(page == m_currentPage ? tr("পৃষ্ঠা %1, এখন খোলা").arg(t_num(page))
                                                      : tr("পৃষ্ঠা %1").arg(t_num(page)));
        // The size hint is right only once the style has been applied, which would otherwise wait
        // until the widget is shown.
        face->ensurePolished();
        // Ends up as the greatest width and the greatest height of all faces, not necessarily from
        // the same one.
        cell = cell.expandedTo(face->sizeHint());
        faces << face;
    }
    // An even grid: every page the same size, as many to a row as fit.
    const int columns = qMax(1, (box->width() - 40 - 12) / qMax(1, cell.width()));
    // The column count leaves out the frame's margins of 40 and 12 more. A box of 460 with cells
    // 60 wide has room for 408 / 60, so 6 columns, and the eighth face (i = 7) goes to row 1,
    // column 1.
    for (int i = 0; i < faces.size(); ++i) {
        faces.at(i)->setFixedSize(cell);
        grid->addWidget(faces.at(i), i / columns, i % columns);
    }
    // One empty column after the last takes the spare width, so the cells stay together on the
    // left and do not spread.
    grid->setColumnStretch(columns, 1);
    // Rounds up so that a part-filled row counts: 20 pages in 6 columns give 25 / 6, so 4 rows.
    const int rows = int((faces.size() + columns - 1) / columns);
    holder->setFixedHeight(rows * cell.height());
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false); // the box's own colour shows through
    scroll->viewport()->setAutoFillBackground(false);
    // As tall as the grid, but at most the window's height less 120 and never under one row. With
    // cells 44 high in a window of 600, 4 rows take 176, while 30 rows would need 1320 and get
    // 480.
    scroll->setFixedHeight(qMin(rows * cell.height(), qMax(cell.height(), window()->height() - 120)));
    frame->addWidget(scroll);
    scroll->show(); // at once, not on the next turn: the keyboard goes in now
    box->adjustSize();
    // Handed over again now that the grid is in place and the box has its final size.
    sheet->setContent(box);
    // Esc (or a tap outside) comes back to "...".
    if (auto *face = findChild<xTapArea *>())
        sheet->setFocusAfter(face);
    // The keyboard starts on the page now shown (the first on a shuffle page).
    QWidget *start = faces.value(qBound(0, m_currentPage - 1, int(faces.size()) - 1));
    // Pages count from 1 and the list from 0, so page 7 is index 6. start is null when there are
    // no faces at all.
    if (start) {
        start->setFocus(Qt::TabFocusReason);
        scroll->ensureWidgetVisible(start);
    }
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
    // Inside a parent that scrolls there is no scroll area here. m_scroll then stays null, and the
    // code that scrolls has to test for it.
    if (!options.hasParentListView) {
        m_scroll = xUI::scrollArea(true);
        m_scroll->setObjectName(QStringLiteral("archiveScroll"));
        layout->addWidget(m_scroll);
    }
    build();
    connect(m_theme, &ThemeProvider::changed, this, [this] {
        // Read before build(), which replaces the scrolled content and with it the position.
        const int offset = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
        build();
        // Put back on the next turn of the event loop, when the new list has been laid out; before
        // that the scroll bar's range may be too short and would cut the value. With m_scroll as
        // context the call is dropped if the scroll area is gone.
        if (m_scroll)
            QTimer::singleShot(0, m_scroll, [this, offset] { m_scroll->verticalScrollBar()->setValue(offset); });
    });
    // Once laid out, the list settles at the top, the count line (or a
    // header above it) in sight.
    if (m_scroll) {
        // A visible header means position 0; without one, or with a hidden one, the list starts at
        // kSettleOffset.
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
    // Only while the list is still at or above its settling place, so a reader who has scrolled
    // further is not pulled back. It waits one turn so that the header has its room in the layout.
    if (m_scroll && watched == m_options.header && event->type() == QEvent::Show && m_scroll->verticalScrollBar()->value() <= kSettleOffset)
        QTimer::singleShot(0, m_scroll, [this] { xUI::scrollTop(m_scroll, 0); });
    // The event is only watched here; the base class decides the result, so the header still gets
    // it.
    return QWidget::eventFilter(watched, event);
}

// Looks up all cards again and not just the one whose post was left. build() uses it too, for the
// first marks.
void ComponentArchive::markCards()
{
    QList<QPointer<CardArchive>> shown;
    for (CardArchive *card : cards())
        shown << card;
    CardArchive::markAll(shown);
}

QList<CardArchive *> ComponentArchive::cards() const
{
    // Looks only at direct children of the current grid, so it follows each rebuild; before the
    // first one there is no grid and the list is empty.
    return m_gridBox ? m_gridBox->findChildren<CardArchive *>(Qt::FindDirectChildrenOnly) : QList<CardArchive *>{};
}

QList<PaginationButton *> ComponentArchive::pageButtons() const
{
    return m_pagesBox ? m_pagesBox->findChildren<PaginationButton *>(Qt::FindDirectChildrenOnly)
                      : QList<PaginationButton *>{};
}

// Builds the new list completely and only then swaps out the old one. The members for the count
// line, grid, page buttons and footer point into the new list from here on.
void ComponentArchive::build()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("archiveList"));
    list->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(list);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    // The header is the same widget on every build. Adding it here moves it out of the old list,
    // which has to happen before that list is deleted or the header would go with it.
    if (m_options.header)
        column->addWidget(m_options.header);
    const bool any = m_archive.totalPosts != 0;
    // With no posts the line stays in place but empty, and the footer further down is left out.
    m_count = m_theme->getText(any ? m_archive.contentCountStr() : QString(), QStringLiteral("p"),
                               {.align = Qt::AlignHCenter});
    m_count->setObjectName(QStringLiteral("countLine"));
    m_count->setContentsMargins(0, 20, 0, 0);
    column->addWidget(m_count);

    m_gridBox = new QWidget;
    m_gridBox->setObjectName(QStringLiteral("cardGrid"));
    m_grid = new MasonryLayout(m_gridBox);
    // The smaller of the stated count and the posts really held keeps the index in range: a count
    // of 10 with 7 posts gives 7 cards.
    const int shown = qMin<int>(m_archive.currentPagePostsCount, int(m_archive.posts.size()));
    for (int i = 0; i < shown; ++i)
        m_grid->addWidget(new CardArchive(m_theme, m_archive.posts.at(i), m_archive.archivePage));
    column->addWidget(m_gridBox);
    // m_gridBox already points to the new grid, so the look-up covers the new cards although the
    // old list still exists.
    markCards();

    // The old box is about to be deleted; pageButtons() takes null to mean that there are no
    // buttons.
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
    // Set before applyGrid(), which puts the side margins on the layout of m_list.
    m_list = list;
    applyGrid();
    if (m_scroll) {
        // takeWidget() passes ownership to the caller, so the old list is freed here; on the first
        // build it returns null, which delete accepts.
        delete m_scroll->takeWidget();
        m_scroll->setWidget(list);
        // The scroll area fills its content with the toolkit's window colour;
        // the screen's own background shows through instead.
        list->setAutoFillBackground(false);
    } else {
        auto *layout = static_cast<QVBoxLayout *>(this->layout());
        if (old) {
            // Replacing keeps the list's place in the layout.
            delete layout->replaceWidget(old, list); // the item is ours to free
            delete old;
        } else {
            layout->addWidget(list);
        }
    }
}

// Sets columns, spacings and margins from the grid that xSize gives for this widget. The cards
// stay and are only arranged anew, so it can run on every resize.
void ComponentArchive::applyGrid()
{
    if (!m_grid)
        return;
    const SizeGrid grid = xSize::getSpaceGrid(this);
    // A grid needs at least one column, whatever the size rules return.
    m_grid->setColumns(qMax(1, grid.columns));
    m_grid->setSpacings(qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    m_grid->setContentsMargins(20, 20, 20, 20);
    const int side = qRound(grid.sidePadding);
    // Set on the whole list, so the header, count line, page buttons and footer are drawn in along
    // with the cards.
    m_list->layout()->setContentsMargins(side, 0, side, 0);
}

void ComponentArchive::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}

void ComponentArchive::choosePage(int page)
{
    // Scrolled before the owner is told, because its answer may replace this widget.
    if (m_scroll)
        xUI::scrollTop(m_scroll);
    if (m_options.onPageChange) {
        // A copy for the same reason: the function stays alive while it runs, even if the owner
        // deletes this widget and m_options with it.
        const auto onPageChange = m_options.onPageChange;
        onPageChange(page);
    }
}
