#include "reading/page-single.h"

#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "catalogue/queries.h"
#include "highlights/highlight-provider.h"
#include "post/html-view.h"
#include "post/post-ui.h"
#include "reading/component-author-box.h"
#include "reading/component-find-bar.h"
#include "reading/highlight-layer.h"
#include "reading/post-content.h"
#include "reading/post-print.h"
#include "reading/reading-progress.h"
#include "settings/os-specific.h"
#include "shell/app-bar.h"
#include "shell/links.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "sync/net.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/modal-layer.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QtMath>

#include <exception>
#include <memory>
#include <utility>

namespace {

// `content` inside the given margins, placed by `align` (0: full width).
QWidget *padded(QWidget *content, const QMargins &margin, Qt::Alignment align = {})
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margin);
    layout->setSpacing(0);
    layout->addWidget(content, 0, align);
    return box;
}

// A centred row that wraps: a gap, the date, a gap, the reading time.
QWidget *dateRow(const Post &post, ThemeProvider *theme)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("dateRow"));
    auto *layout = new WrapLayout(row, 10, 4, Qt::AlignHCenter);
    // The leading gap of 10 sits in the left margin.
    layout->setContentsMargins(30, 0, 20, 0);
    if (QWidget *date = PostUi::uiDate(post, theme))
        layout->addWidget(date);
    if (QWidget *estimated = PostUi::uiEstimated(post, theme))
        layout->addWidget(estimated);
    return row;
}

// The icon of a half-width tile, centred in its title place.
QWidget *tileIcon(ThemeProvider *theme, char32_t glyph)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new xIcon(theme, glyph, 24, theme->palette().link), 0, Qt::AlignCenter);
    return holder;
}

constexpr int kScrollBarWidth = 10;
// Left and right of the body, also when the window is narrower than the column.
constexpr int kBodyMargin = 10;
// The place is written this long after scrolling stops (and on leaving).
constexpr int kPlacePauseMs = 1500;
} // namespace

PageSingle::PageSingle(const Post &post, ThemeProvider *theme, BookmarkProvider *bookmarks,
                       HighlightProvider *highlights, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_bookmarks(bookmarks)
    , m_highlights(highlights)
    , m_post(post)
{
    setObjectName(QStringLiteral("pageSingle"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    auto *share = new xIconButton(m_theme, xIcons::share, [this] {
        // Desktops have no share sheet: the text goes to the clipboard.
        Util::copyToCB(this, m_theme, m_post.shareText(), {.snackMsg = QCoreApplication::translate("PageSingle", "URL copied in clipboard!")});
    });
    share->setObjectName(QStringLiteral("share"));
    share->setToolTip(QCoreApplication::translate("PageSingle", "শেয়ার"));
    auto *copy = new xIconButton(m_theme, xIcons::copy, [this] {
        Util::copyToCB(this, m_theme, m_post.copyText(), {.snackMsg = QCoreApplication::translate("PageSingle", "Full content copied!")});
    });
    copy->setObjectName(QStringLiteral("copy"));
    copy->setToolTip(QCoreApplication::translate("PageSingle", "কপি"));
    auto *print = new xIconButton(m_theme, xIcons::print, [this] { printPost(); });
    print->setObjectName(QStringLiteral("print"));
    print->setToolTip(QCoreApplication::translate("PageSingle", "প্রিন্ট বা PDF হিসেবে রাখুন (Ctrl+P)"));
    m_appBar = Util::defaultAppBar(m_theme, m_post.postTitle, {m_listen = listenButton(), share, copy, print, xUI::btnSettings(m_theme)});
    frame->addWidget(m_appBar);

    FindBar::Sources sources;
    sources.titleText = m_post.postTitle;
    sources.title = [this]() -> QLabel * { return m_body ? m_body->findChild<QLabel *>(QStringLiteral("postTitle")) : nullptr; };
    sources.body = [this] {
        // In the body's order (a piece that stood in joins its group last).
        QList<HtmlView *> views;
        if (m_content)
            for (QWidget *piece : m_content->pieces())
                if (auto *view = qobject_cast<HtmlView *>(piece))
                    views << view;
        return views;
    };
    sources.reveal = [this](QWidget *widget, const QRect &rect) {
        if (!m_body)
            return;
        const QPoint at = widget->mapTo(m_body, rect.center());
        m_scrolling = true;
        m_scroll->ensureVisible(at.x(), at.y(), 0, m_scroll->viewport()->height() / 3);
        m_scrolling = false;
    };
    // Closing find puts the reader back in the post, where Space scrolls.
    sources.focusAfter = [this] { focusBody(); };
    m_find = new FindBar(m_theme, sources);
    frame->addWidget(m_find);

    m_scroll = xUI::scrollArea(false);
    m_scroll->setObjectName(QStringLiteral("singleScroll"));
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setAccessibleName(tr("পোস্টের লেখা"));
    frame->addWidget(m_scroll, 1);
    frame->insertWidget(1, new ReadingProgress(m_theme, m_post, m_scroll, this)); // under the app bar

    const auto addKey = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { m_find->open(); });
    addKey(QKeySequence(Qt::Key_F3), [this] { m_find->isVisible() ? m_find->next() : m_find->open(); });
    addKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { m_find->isVisible() ? m_find->previous() : m_find->open(); });
    addHighlightKeys();
    // The post scrolls by Page Down, Page Up and the arrows whatever holds the
    // focus (the back button, a link), as by Space; a text field or a list
    // keeps its keys.
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Up})
        addKey(QKeySequence(key), [this, key] { scrollKey(key); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPost(); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { savePdf(); });

    connect(m_theme, &ThemeProvider::changed, this, &PageSingle::build);
    connect(m_theme, &ThemeProvider::pageChanged, this, &PageSingle::applyPage);
    build();

    // Scrolling writes the place once it pauses, never on every step.
    m_placePause = new QTimer(this);
    m_placePause->setSingleShot(true);
    m_placePause->setInterval(kPlacePauseMs);
    connect(m_placePause, &QTimer::timeout, this, &PageSingle::savePlace);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        // What comes into sight is never a stand-in.
        realizeInSight();
        if (m_scrolling)
            return;
        m_hold = {}; // the reader has moved on
        if (m_placeRestored)
            m_placePause->start();
    });
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        realizeInSight();
        if (m_hold)
            QTimer::singleShot(0, this, [this] {
                if (m_hold)
                    m_hold();
            });
    });
    restorePlace();
    watchFiled();
}

void PageSingle::focusBody()
{
    if (m_scroll)
        m_scroll->setFocus(Qt::OtherFocusReason);
}

void PageSingle::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    rebuildReleased();
    // The post opens with the focus in it, not on Back (which Space would
    // press); a dialog still open over the window keeps it.
    if (!std::exchange(m_shownOnce, true) && !ModalLayer::topmost(window()))
        focusBody();
}

PageSingle::~PageSingle()
{
    savePlace();
}

bool PageSingle::event(QEvent *event)
{
    // A text field or a list keeps these keys: claimed for it, they never
    // reach the scrolling shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        const bool scrolls = press->modifiers() == Qt::NoModifier &&
            (key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_Up);
        QWidget *focus = QApplication::focusWidget();
        if (scrolls && (xRoute::isTextInput(focus) || qobject_cast<QAbstractItemView *>(focus))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PageSingle::scrollKey(int key)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // A page keeps a tenth of the last screen in sight; a line is about one of the body's.
    const int page = qMax(1, m_scroll->viewport()->height() * 9 / 10);
    const int line = qMax(bar->singleStep(), 40);
    const int step = key == Qt::Key_PageDown ? page : key == Qt::Key_PageUp ? -page : key == Qt::Key_Down ? line : -line;
    bar->setValue(bar->value() + step);
}

void PageSingle::hideEvent(QHideEvent *event)
{
    // Covered by another screen or the window closing: the place is kept now.
    savePlace();
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &PageSingle::releaseBody);
}

AddBookmarkPanel *PageSingle::_bookmark(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                        const Post &post)
{
    return AddBookmarkPanel::open(context, theme, bookmarks, post);
}

bool PageSingle::openNeighbour(bool next)
{
    const qint64 id = m_neighbourIds[next ? 1 : 0];
    if (id <= 0)
        return false;
    xRoute::singleById(this, id);
    return true;
}

void PageSingle::findOnOpen(const QString &term)
{
    if (term.trimmed().isEmpty())
        return;
    m_revealFind = true;
    m_find->open(term.trimmed());
    if (m_content && m_content->isComplete())
        QTimer::singleShot(0, this, [this] {
            m_revealFind = false;
            m_find->revealCurrent();
            holdFor([this] { m_find->revealCurrent(); });
        });
}

void PageSingle::holdFor(std::function<void()> show)
{
    // Held while late pieces and pictures settle, until the reader scrolls.
    m_hold = std::move(show);
    QTimer::singleShot(kPlacePauseMs, this, [this] { m_hold = {}; });
}

QPrintDialog *PageSingle::printPost()
{
    return PostPrint::openPrintDialog(this, m_post, m_theme);
}

QFileDialog *PageSingle::savePdf()
{
    return PostPrint::saveAsPdf(this, m_post, m_theme);
}

void PageSingle::fileIntoFolders()
{
    _bookmark(this, m_theme, m_bookmarks, m_post);
}

void PageSingle::build()
{
    // A body given up is drawn again (in the appearance of then) when shown.
    if (!m_theme || m_released)
        return;
    ++m_builds;
    // The column is laid out at the width it will have, so that the body is
    // measured once: the window's width less a scroll bar (long posts have one).
    int viewportWidth = m_scroll->viewport()->width();
    if (!isVisible() || viewportWidth <= 0) {
        // Not yet on the stack: the root window's width.
        const SizeSingle fromWindow = xSize::getSpaceSingle(parentWidget() ? static_cast<QWidget *>(this) : nullptr);
        viewportWidth = qRound(fromWindow.width + 2 * fromWindow.sidePadding) - kScrollBarWidth;
    }
    const SizeSingle size = columnSize(viewportWidth);

    const int scrolled = m_scroll->verticalScrollBar()->value();
    QWidget *body = buildBody(qRound(size.width));
    if (QWidget *old = m_scroll->takeWidget())
        delete old;
    m_body = body;
    showFiled();
    // Laid out first at the width it will have, margins included: a stand-in
    // width would lay every piece of the body out once more.
    if (m_scroll->viewport()->width() != viewportWidth) {
        m_scroll->resize(viewportWidth + m_scroll->verticalScrollBar()->sizeHint().width(), m_scroll->height());
        m_scroll->viewport()->resize(viewportWidth, m_scroll->viewport()->height());
    }
    applyWidth();
    m_scroll->setWidget(body);
    if (m_find)
        m_find->refresh();
    if (m_content)
        m_highlightLayer = new HighlightLayer(m_content, m_post, m_highlights, m_theme, this, m_scroll);
    if (m_content) {
        connect(m_content, &PostContentColumn::aboutToRealize, this, &PageSingle::takeAnchor);
        connect(m_content, &PostContentColumn::realized, this, &PageSingle::keepAnchor);
        connect(m_content, &PostContentColumn::completed, this, [this] {
            m_find->refresh();
            if (m_revealHighlight)
                QTimer::singleShot(0, this, &PageSingle::revealHighlight);
            if (m_revealFind)
                QTimer::singleShot(0, this, [this] {
                    m_revealFind = false;
                    m_find->revealCurrent();
                    holdFor([this] { m_find->revealCurrent(); });
                });
        });
    }
    body->setAutoFillBackground(false); // setWidget() turned it on; the screen paints the card colour
    applyWidth();
    // A redraw after a theme or font change keeps the reader's place, once
    // the new body is tall enough again (it arrives a piece at a time).
    if (scrolled > 0) {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        bar->setValue(scrolled);
        if (bar->value() != scrolled) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(bar, &QScrollBar::rangeChanged, body, [bar, scrolled, connection](int, int max) {
                bar->setValue(qMin(scrolled, max));
                if (max >= scrolled)
                    disconnect(*connection);
            });
        }
    }

    // A slim bar in the theme's colours: the platform's light bar glares on
    // the dark themes.
    QColor handle = m_theme->palette().text;
    handle.setAlpha(0x50);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: %3px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 40px;"
                       " margin: 2px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(m_theme->palette().backgroundCard.name(QColor::HexArgb), handle.name(QColor::HexArgb))
            .arg(kScrollBarWidth));
    update();
}

QWidget *PageSingle::buildBody(int columnWidth)
{
    ThemeProvider *theme = m_theme;
    const Post &post = m_post;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("singleBody"));
    page->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_halfTiles.clear();

    // 1. Kind and serial.
    if (QWidget *serial = PostUi::uiPostSerial(post, theme))
        column->addWidget(padded(serial, QMargins(20, 10, 20, 0)));

    // 2. Title: the content font at 1.3 times the content size.
    QLabel *title = theme->getText(post.postTitle, QStringLiteral("h2"),
                                   {.align = Qt::AlignHCenter,
                                    .fontFamily = theme->contentFont(),
                                    .fontSize = theme->fontSize() * 1.3,
                                    .fontWeight = QFont::Bold,
                                    .lineHeight = ThemeProvider::kTitleLineHeight});
    title->setObjectName(QStringLiteral("postTitle"));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(padded(title, QMargins(20, 5, 20, 0)));
    column->addWidget(new EpisodeLine(theme, post)); // nothing unless an episode of a series

    // 3. Author row.
    PostUi::AuthorOptions authorOptions;
    authorOptions.margin = QMargins(0, 5, 0, 5);
    authorOptions.padding = QMargins(10, 10, 10, 10);
    if (QWidget *author = PostUi::uiAuthor(post, theme, this, authorOptions)) {
        author->setObjectName(QStringLiteral("authorRow"));
        column->addWidget(author, 0, Qt::AlignHCenter);
    }

    // 4. Date and reading time.
    column->addWidget(dateRow(post, theme));

    // 5. Post number with its short link.
    PostUi::PostIdOptions idOptions;
    idOptions.mainAlign = Qt::AlignHCenter;
    idOptions.margin = QMargins(0, 5, 0, 5);
    idOptions.padding = QMargins(10, 10, 10, 10);
    if (QWidget *id = PostUi::uiPostId(post, theme, this, idOptions))
        column->addWidget(id, 0, Qt::AlignHCenter);

    // 6. Picture.
    const bool hideImage = post.thumbnailUrl.isEmpty() || !theme->loadImage();
    PostUi::ImageOptions imageOptions;
    const QString imageUrl = post.thumbnailUrl;
    imageOptions.onTap = [this, imageUrl] { Util::onImageTap(this, m_theme, imageUrl); };
    imageOptions.onLongPress = [this, imageUrl] { Util::onImageLongTap(this, m_theme, imageUrl); };
    if (QWidget *image = PostUi::uiImage(post, hideImage, theme, imageOptions)) {
        image->setObjectName(QStringLiteral("postImage"));
        column->addWidget(image);
    }

    // 7. PDF and bookmark tiles, side by side.
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("actionTiles"));
    auto *tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(10, 10, 10, 10);
    tileRow->setSpacing(0);
    const auto addTile = [&](const QString &name, const QString &tip, char32_t glyph, std::function<void()> onTap) {
        CardTileOptions options;
        options.title = tileIcon(theme, glyph);
        options.onTap = std::move(onTap);
        auto *tile = new xCardTile(theme, options);
        tile->setObjectName(name);
        tile->tile()->setToolTip(tip);
        tile->setFixedWidth(qMax(0, columnWidth / 2 - 10));
        m_halfTiles << tile;
        tileRow->addWidget(tile);
    };
    tileRow->addStretch(1);
    addTile(QStringLiteral("pdfTile"), QCoreApplication::translate("PageSingle", "PDF ডাউনলোড"), xIcons::pdf, [post] { Net::downloadPDF(post); });
    addTile(QStringLiteral("bookmarkTile"), QCoreApplication::translate("PageSingle", "ফোল্ডারে রাখুন"), xIcons::bookmarkBorder, [this] { _bookmark(this, m_theme, m_bookmarks, m_post); });
    tileRow->addStretch(1);
    column->addWidget(tiles);

    // 8. Body.
    PostContentColumn *content = uiPostContent(post, theme, this, qMax(0, columnWidth - 2 * kBodyMargin));
    m_content = content;
    column->addWidget(padded(content, QMargins(kBodyMargin, 0, kBodyMargin, 10)));

    // 9. Author box.
    column->addWidget(padded(new AuthorBox(post, theme), QMargins(20, 20, 20, 20)));

    // 10, 11. Previous and next posts, once found.
    for (const bool next : {false, true}) {
        auto *slot = new QWidget;
        slot->setObjectName(next ? QStringLiteral("nextSlot") : QStringLiteral("previousSlot"));
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(slot);
        _loadNeighbour(next, slot);
    }

    // 12. Footer.
    column->addWidget(xUI::getFooter(theme));
    column->addStretch(1);
    return page;
}

QCoro::Task<> PageSingle::_loadNeighbour(bool next, QPointer<QWidget> slot)
{
    QPointer<PageSingle> self(this);
    const Post post = m_post;
    std::optional<Post> found;
    try {
        auto lookup = next ? Methods::nextPost(post.postSerial, post.postType, post.postName)
                           : Methods::prevPost(post.postSerial, post.postType, post.postName);
        found = co_await std::move(lookup);
    } catch (const std::exception &) {
        co_return; // its place stays empty
    }
    // A redraw meanwhile has replaced the slot.
    if (!self || !slot || !found || !self->m_theme)
        co_return;
    ThemeProvider *theme = self->m_theme;
    const Qt::Alignment align = next ? Qt::AlignLeft : Qt::AlignRight;
    CardTileOptions options;
    options.title = theme->getText(found->postTitle, QStringLiteral("p"), {.align = align});
    options.subtitle = theme->getText(next ? QStringLiteral("Next") : QStringLiteral("Previous"), QStringLiteral("p3"),
                                      {.align = align});
    auto *icon = new xIcon(theme, next ? xIcons::next : xIcons::previous, 24, theme->palette().text);
    (next ? options.trailing : options.leading) = icon;
    const qint64 id = found->ID;
    self->m_neighbourIds[next ? 1 : 0] = id;
    QWidget *anchor = slot.data();
    options.onTap = [anchor, id] { xRoute::singleById(anchor, id); };
    auto *card = new xCardTile(theme, options);
    card->setObjectName(next ? QStringLiteral("nextPost") : QStringLiteral("previousPost"));
    slot->layout()->addWidget(padded(card, next ? QMargins(20, 0, 20, 20) : QMargins(20, 20, 20, 20)));
}

void PageSingle::applyWidth()
{
    if (!m_body)
        return;
    const int viewportWidth = m_scroll->viewport()->width();
    if (viewportWidth <= 0)
        return;
    const SizeSingle size = columnSize(viewportWidth);
    const int side = qRound(size.sidePadding);
    m_body->layout()->setContentsMargins(side, 0, viewportWidth - side - qRound(size.width), 0);
    for (const QPointer<QWidget> &tile : std::as_const(m_halfTiles)) {
        if (tile)
            tile->setFixedWidth(qMax(0, qRound(size.width) / 2 - 10));
    }
}

SizeSingle PageSingle::columnSize(int viewportWidth) const
{
    return xSize::getSpaceSingle(double(viewportWidth), m_theme ? m_theme->page().maxColumnWidth()
                                                                : xSize::_maxWidthSingle);
}

void PageSingle::applyPage()
{
    if (!m_theme || !m_body)
        return;
    // The sentence at the top of the view stays there however the lines move.
    const ReadingPlace place = currentPlace();
    const bool keep = m_scroll->verticalScrollBar()->value() > 0 && !place.finished;
    const int viewportWidth = m_scroll->viewport()->width();
    if (m_content && viewportWidth > 0) {
        const int top = m_scroll->verticalScrollBar()->value() - m_content->mapTo(m_body, QPoint(0, 0)).y();
        m_content->restyle(qMax(0, qRound(columnSize(viewportWidth).width) - 2 * kBodyMargin), top,
                           top + m_scroll->viewport()->height());
    }
    applyWidth();
    if (keep) {
        showPlace(place.block, place.offset);
        // The runs out of sight follow in later turns and change height: the
        // sentence stays at the top until they have, or the reader scrolls.
        holdFor([this, place] { showPlace(place.block, place.offset); });
    }
    update();
}

void PageSingle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

bool PageSingle::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport narrows when the scroll bar appears.
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        applyWidth();
        if (m_content && m_content->hasStandIns())
            QTimer::singleShot(0, this, &PageSingle::realizeInSight);
    }
    return QWidget::eventFilter(watched, event);
}

void PageSingle::paintEvent(QPaintEvent *)
{
    if (m_theme)
        QPainter(this).fillRect(rect(), m_theme->palette().backgroundCard);
}
