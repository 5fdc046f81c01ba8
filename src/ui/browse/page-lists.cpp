/*
 * Loads the titles of one kind through an asynchronous query and lays them out in a grid under a
 * filter box and a row of kind buttons. The constructor builds the widgets and then starts the
 * first load; later loads come from the filter box, the kind buttons and the retry line, and they
 * go through _load as well. Each load takes a number from m_requests, and an answer whose number
 * is no longer the latest is dropped. An accepted answer puts its read marks in the model, then
 * its titles, and showState decides what is visible.
 */
#include "browse/page-lists.h"

#include "catalogue/queries.h"
#include "post/read-mark.h"
#include "settings/os-specific.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/content-grid.h"
#include "widgets/failure-line.h"
#include "widgets/input-box.h"
#include "widgets/modal-layer.h"
#include "widgets/phonetic-input.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <exception>

namespace {
QString kTitle()
{
    return QCoreApplication::translate("PageLists", "তালিকাসমুহ");
}
// The timer restarts with each change: keys at 0, 150 and 300 ms lead to one load, at about 500
// ms.
constexpr int kTypingDelayMs = 200;
const char *const kKindProperty = "postType";
const char *const kCurrentProperty = "current";

QStringList listedKinds()
{
    const SiteConfig *config = Site::configs();
    return config ? config->POST_TYPES_IN_LISTS_PAGE : QStringList{};
}
} // namespace

// An empty std::function tests false and gives way to the catalogue's query. The closing _load
// runs up to its first suspension inside the constructor and calls showState, so the widgets it
// touches must exist by then.
PageLists::PageLists(ThemeProvider *theme, ListsQuery query, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_query(query ? std::move(query) : ListsQuery(&Methods::getContentForLists))
{
    setObjectName(QStringLiteral("listsPage"));

    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("listsScroll"));
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("listsColumn"));
    auto *column = new QVBoxLayout(m_list);
    column->setSpacing(0);

    InputBoxOptions filterOptions;
    filterOptions.placeholder = QCoreApplication::translate("PageLists", "Filter");
    filterOptions.escapeClears = true;
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(kTypingDelayMs);
    if (OS::isDesktop()) {
        // Typing filters once the keys rest; Enter adds nothing.
        filterOptions.onValueChange = [this](const QString &) { m_typing->start(); };
    } else {
        filterOptions.onSubmitted = [this](const QString &text) { _load(m_kind, text); };
    }
    m_filterBox = new InputBox1(m_theme, filterOptions);
    xUI::limitTermField(m_filterBox->controller(), m_theme);
    m_filterBox->setObjectName(QStringLiteral("listsFilter"));
    m_filterBox->setAccessibleName(QCoreApplication::translate("PageLists", "Filter"));
    // The kind asked for last, even when its titles have not come yet.
    connect(m_typing, &QTimer::timeout, this, [this] { _load(m_wantedKind, m_filterBox->text()); });
    // Back from a post: its title shows how far it was read.
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, [this] {
        if (m_content && !m_loading)
            readMarks(*m_content, true);
    });
    auto *filterHolder = new QWidget;
    auto *filterLayout = new QVBoxLayout(filterHolder);
    filterLayout->setContentsMargins(20, 20, 20, 20);
    filterLayout->addWidget(m_filterBox);
    PhoneticInput::attach(m_filterBox->controller(), m_filterBox);
    column->addWidget(filterHolder);

    m_rows = _rows();
    column->addWidget(m_rows);

    m_indicator = xUI::loadingCenter(m_theme);
    m_indicator->setObjectName(QStringLiteral("listsLoading"));
    column->addWidget(m_indicator);
    // Holds at most one failure line. showState takes a non-empty layout here as the sign that the
    // last load failed.
    m_failure = new QWidget;
    m_failure->setLayout(new QVBoxLayout);
    m_failure->layout()->setContentsMargins(0, 10, 0, 0);
    column->addWidget(m_failure);
    m_empty = emptyStateLine(m_theme, QString(), QStringLiteral("listsEmpty"));
    column->addWidget(m_empty);

    m_model = new ContentListModel(this);
    m_grid = new ContentGridView(m_theme);
    m_grid->setModel(m_model);
    m_grid->setAccessibleName(QCoreApplication::translate("PageLists", "শিরোনামগুলো"));
    // A click, Enter and (where the platform opens items on one click) both
    // at once: openRow takes the first and lets the second go.
    connect(m_grid, &QAbstractItemView::clicked, this, &PageLists::openRow);
    connect(m_grid, &QAbstractItemView::activated, this, &PageLists::openRow);
    column->addWidget(m_grid);
    column->addStretch(1);
    m_scroll->setWidget(m_list);
    // setWidget turns the widget's background fill on, so it is turned off after that call, not
    // before.
    m_list->setAutoFillBackground(false);

    m_scaffold = new LoadingScaffold(m_theme, false, kTitle(), m_scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    connect(m_theme, &ThemeProvider::changed, this, &PageLists::rebuildRows);
    applyGrid();
    showState();
    _load(QStringLiteral("post"), QString());
}

PageLists::~PageLists() = default;

// Highlights m_kind, the kind of the titles shown, not the one still loading. The kind and the
// highlight are also stored as properties on each button, which is where kindButton and
// isKindHighlighted look them up.
QWidget *PageLists::_rows()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("listsKinds"));
    auto *wrap = new WrapLayout(box, 0, 0, Qt::AlignHCenter);
    wrap->setContentsMargins(20, 0, 20, 0);
    const ColorPalette &pal = m_theme->palette();
    for (const QString &kind : listedKinds()) {
        const QString name = Site::postTypeName(kind).value_or(kind);
        const bool current = kind == m_kind;
        QLabel *label = m_theme->getText(name, QStringLiteral("p"),
                                         {.align = Qt::AlignHCenter, .color = pal.textOnAccent});
        label->setWordWrap(false);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        InkOptions options;
        options.margin = QMargins(0, 0, 10, 5);
        options.padding = QMargins(10, 2, 10, 3);
        options.background = current ? pal.link : pal.accent;
        options.radius = 5;
        auto *button = new xInk(
            m_theme, label, [this, kind] { tapKind(kind); }, options);
        button->setObjectName(QStringLiteral("listsKind"));
        button->setProperty(kKindProperty, kind);
        button->setFeedbackColors(pal.hoverCard, pal.link);
        button->setAccessibleName(name);
        button->setProperty(kCurrentProperty, current);
        button->setAccessibleDescription(current ? QCoreApplication::translate("PageLists", "দেখানো হচ্ছে") : QString());
        wrap->addWidget(button);
    }
    return box;
}

// Colours and highlight are set when a button is made, so a theme change or a new kind swaps in a
// whole new row. The neighbour in the tab order is looked up while the old row still stands, and
// the old row is deleted only after the new one is in place.
void PageLists::rebuildRows()
{
    if (!m_rows)
        return;
    // Keep keyboard focus on the same kind across the rebuild.
    const QWidget *focused = focusWidget();
    const QString focusedKind = focused && m_rows->isAncestorOf(focused) ? focused->property(kKindProperty).toString()
                                                                          : QString();
    QWidget *rows = _rows();
    QWidget *before = xFocus::stopBefore(m_rows);
    delete m_list->layout()->replaceWidget(m_rows, rows); // the item is ours to free
    rows->show(); // at once: the layout would show it on its next turn, and Tab skips it until then
    xFocus::chainAfter(before, rows); // Tab goes from the filter to the kinds, as before
    delete m_rows;
    m_rows = rows;
    if (!focusedKind.isEmpty()) {
        if (xInk *button = kindButton(focusedKind))
            button->setFocus(Qt::OtherFocusReason);
    }
}

QList<xInk *> PageLists::kindButtons() const
{
    return m_rows ? m_rows->findChildren<xInk *>(QStringLiteral("listsKind"), Qt::FindDirectChildrenOnly)
                  : QList<xInk *>{};
}

xInk *PageLists::kindButton(const QString &kind) const
{
    for (xInk *button : kindButtons()) {
        if (button->property(kKindProperty).toString() == kind)
            return button;
    }
    return nullptr;
}

bool PageLists::isKindHighlighted(const QString &kind) const
{
    const xInk *button = kindButton(kind);
    return button && button->property(kCurrentProperty).toBool();
}

void PageLists::tapKind(const QString &kind)
{
    // On desktops the text in the box is what the reader typed last, even
    // while its timer still runs: the kind comes with it, and the timer has
    // nothing left to do.
    if (OS::isDesktop()) {
        m_typing->stop();
        _load(kind, m_filterBox->text());
    } else {
        // Elsewhere the kind is combined with the filter last asked for, so text typed but not
        // submitted is left out.
        _load(kind, m_filter);
    }
}

// The arguments are taken by value because the coroutine still reads them after it has been
// suspended. If request 1 is still waiting when request 2 starts, m_requests is 2; whichever
// answer comes first, the one numbered 1 fails the comparison and leaves the screen alone.
QCoro::Task<> PageLists::_load(QString kind, QString filter)
{
    const QPointer<PageLists> self(this);
    const quint64 request = ++m_requests;
    m_loading = true;
    // The filter the kind buttons carry over: the one asked for last.
    m_filter = filter;
    // Set at once, while m_kind waits for success: after a failure the highlighted button still
    // matches the titles on screen.
    m_wantedKind = kind;
    showState();
    Content content;
    bool failed = false;
    try {
        auto task = m_query(kind, filter);
        content = co_await std::move(task);
    } catch (const std::exception &error) {
        qDebug() << "lists: titles of" << kind << "failed:" << error.what();
        failed = true;
    }
    // One query for the marks, in place before the titles are laid out.
    if (!failed && self && request == m_requests)
        co_await readMarks(content);
    // A later request owns the screen now.
    if (!self || request != m_requests)
        co_return;
    m_loading = false;
    auto *layout = static_cast<QVBoxLayout *>(m_failure->layout());
    // takeAt gives up the item but leaves its widget alive, so both are deleted. This runs after a
    // success and a failure alike, so lines don't pile up.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (failed) {
        // The titles shown stay, under a line that says what failed.
        const QPointer<PageLists> page(this);
        auto *line = new FailureLine(m_theme, QCoreApplication::translate("PageLists", "শিরোনামগুলো আনা গেল না।"), [page, kind, filter] {
            if (page)
                page->_load(kind, filter);
        });
        layout->addWidget(line);
        xFocus::chainAfter(xFocus::stopBefore(m_failure), line); // "Try again" after the kinds
        showState();
        co_return;
    }
    // Compared before m_kind is overwritten. A new filter for the same kind keeps the buttons, and
    // with them any keyboard focus they hold.
    const bool kindChanged = kind != m_kind;
    m_kind = kind;
    m_content = content;
    m_shownFilter = filter;
    m_model->setContent(content);
    if (kindChanged)
        rebuildRows();
    showState();
}

// Asks for the marks of all the titles in one call; if that throws, the model receives an empty
// set. _load awaits this before setContent and needs no relayout, while a saved reading place asks
// for one because the titles are already laid out.
QCoro::Task<> PageLists::readMarks(Content content, bool relayout)
{
    const QPointer<PageLists> self(this);
    QList<qint64> ids;
    ids.reserve(content.dataArr.size());
    for (const ContentData &entry : std::as_const(content.dataArr))
        ids << entry.ID;
    QHash<qint64, PostMark> marks;
    try {
        marks = co_await ReadState::marksFor(ids);
    } catch (const std::exception &) {
        // Titles without marks.
    }
    if (!self)
        co_return;
    QHash<qint64, TitleMark> shown;
    // A started post passes on its progress; one in another state gets -1.0 there but keeps its
    // label and spoken text.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        shown.insert(it.key(), {it->state == ReadMark::started ? it->progress : -1.0, ReadMarkUi::label(*it), ReadMarkUi::spoken(*it)});
    m_model->setMarks(shown, relayout);
}

// Derives visibility from m_loading, m_content and the failure layout, so it must run after a
// change to them. If the very first load fails, m_content has no value and the failure line shows
// without the empty line; if a later one fails over an empty list, both show.
void PageLists::showState()
{
    const bool failed = m_failure->layout()->count() > 0;
    const bool empty = !m_loading && m_content && m_content->dataArr.isEmpty();
    m_indicator->setVisible(m_loading);
    m_failure->setVisible(!m_loading && failed);
    m_grid->setVisible(!m_loading && !empty);
    if (empty) {
        const QString filter = m_shownFilter.trimmed();
        static_cast<QLabel *>(m_empty)->setText(filter.isEmpty() ? QCoreApplication::translate("PageLists", "এখানে কোন শিরোনাম নেই")
                                                                 : quotedFilter(filter) +
                                                        QCoreApplication::translate("PageLists", " - কোন শিরোনাম মেলেনি"));
        m_empty->setAccessibleName(static_cast<QLabel *>(m_empty)->text());
    }
    m_empty->setVisible(empty);
}

FailureLine *PageLists::failureLine() const
{
    QLayoutItem *item = m_failure->layout()->itemAt(0);
    return item ? qobject_cast<FailureLine *>(item->widget()) : nullptr;
}

QString PageLists::emptyText() const
{
    // isVisibleTo ignores whether the page itself is on screen, so the text is reported for a
    // hidden page too.
    return m_empty->isVisibleTo(this) ? static_cast<QLabel *>(m_empty)->text() : QString();
}

// m_opening is set before the first suspension, so the second of two signals for one click finds
// it true and returns. The post number is read from the index up front, since a model index may go
// stale once the model changes.
QCoro::Task<> PageLists::openRow(QModelIndex index)
{
    if (!index.isValid() || m_opening)
        co_return;
    const QPointer<PageLists> self(this);
    m_opening = true;
    // Ends when the reading screen is closed (or at once when nothing opened).
    co_await xRoute::singleById(this, index.data(ContentListModel::IdRole).toLongLong());
    if (self)
        m_opening = false;
}

// Columns, gaps and side margins are worked out again at each resize, and rounded because layouts
// take whole pixels.
void PageLists::applyGrid()
{
    const SizeGrid grid = xSize::getSpaceGrid(this);
    m_grid->setGrid(grid.columns, qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    const int side = qRound(grid.sidePadding);
    m_list->layout()->setContentsMargins(side, 0, side, 0);
}

void PageLists::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}
