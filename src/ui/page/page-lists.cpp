/*
 * Shows a filterable list of titles, in which the filter box, the kind buttons and the constructor
 * all lead to one coroutine, `_load`. It numbers each request, puts up the indicator, waits for
 * the titles and, if no newer request was made meanwhile, hands them to the model behind the grid.
 * The kind on screen changes only together with its titles, and that change rebuilds the button
 * row, as a theme change does. Column count, spacing and side margins are worked out again on each
 * resize.
 */
#include "page/page-lists.h"

#include "catalogue/queries.h"
#include "components/input-box.h"
#include "components/loading-scaffold.h"
#include "settings/os-specific.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/content-grid.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <exception>

namespace {
const QString kTitle = QStringLiteral("তালিকাসমুহ");
// Each change of the text restarts the wait: keys at 0, 150 and 300 ms cause one load, at 500 ms.
constexpr int kTypingDelayMs = 200;
const char *const kKindProperty = "postType";
const char *const kCurrentProperty = "current";

QStringList listedKinds()
{
    // Without a configuration the list is empty and the row simply has no buttons.
    const SiteConfig *config = Site::configs();
    return config ? config->POST_TYPES_IN_LISTS_PAGE : QStringList{};
}
} // namespace

PageLists::PageLists(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("listsPage"));

    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("listsScroll"));
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("listsColumn"));
    auto *column = new QVBoxLayout(m_list);
    column->setSpacing(0);

    InputBoxOptions filterOptions;
    filterOptions.placeholder = QStringLiteral("Filter");
    // Made on every system but started on desktop only, so elsewhere it stays idle and
    // `typingTimer()` is still not null.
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
    m_filterBox->setAccessibleName(QStringLiteral("Filter"));
    // The text is read when the timer fires, not when it starts, so the load uses what the box
    // holds after the last key.
    connect(m_typing, &QTimer::timeout, this, [this] { _load(m_kind, m_filterBox->text()); });
    auto *filterHolder = new QWidget;
    auto *filterLayout = new QVBoxLayout(filterHolder);
    filterLayout->setContentsMargins(20, 20, 20, 20);
    filterLayout->addWidget(m_filterBox);
    column->addWidget(filterHolder);

    // Built before the first load: `m_kind` already starts as "post", so loading "post" below is
    // no change of kind and would not build the row.
    m_rows = _rows();
    column->addWidget(m_rows);

    m_indicator = xUI::loadingCenter(m_theme);
    m_indicator->setObjectName(QStringLiteral("listsLoading"));
    column->addWidget(m_indicator);

    m_model = new ContentListModel(this);
    m_grid = new ContentGridView(m_theme);
    m_grid->setModel(m_model);
    m_grid->setAccessibleName(QStringLiteral("Titles"));
    connect(m_grid, &QAbstractItemView::clicked, this, &PageLists::openRow);
    connect(m_grid, &QAbstractItemView::activated, this, &PageLists::openRow);
    column->addWidget(m_grid);
    // Takes up the spare height, so a short list stays at the top of the page.
    column->addStretch(1);
    m_scroll->setWidget(m_list);
    // Has to follow `setWidget`, which turns the automatic background fill on.
    m_list->setAutoFillBackground(false);

    m_scaffold = new LoadingScaffold(m_theme, false, kTitle, m_scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // The buttons take their colours from the palette while being built, so a new theme needs a
    // new row.
    connect(m_theme, &ThemeProvider::changed, this, &PageLists::rebuildRows);
    applyGrid();
    showState();
    _load(QStringLiteral("post"), QString());
}

PageLists::~PageLists() = default;

QWidget *PageLists::_rows()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("listsKinds"));
    auto *wrap = new WrapLayout(box, 0, 0, Qt::AlignHCenter);
    wrap->setContentsMargins(20, 0, 20, 0);
    const ColorPalette &pal = m_theme->palette();
    for (const QString &kind : listedKinds()) {
        // A kind without a display name is labelled with its own key.
        const QString name = Site::postTypeName(kind).value_or(kind);
        const bool current = kind == m_kind;
        QLabel *label = m_theme->getText(name, QStringLiteral("p"),
                                         {.align = Qt::AlignHCenter, .color = pal.textOnAccent});
        label->setWordWrap(false);
        // Lets clicks on the text fall through to the button around it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        InkOptions options;
        options.margin = QMargins(0, 0, 10, 5);
        options.padding = QMargins(10, 2, 10, 3);
        options.background = current ? pal.link : pal.accent;
        options.radius = 5;
        // The button passes on the last requested filter, not the text in the box, so text typed
        // but not yet loaded is left out. The highlight does not move here; it follows when the
        // titles arrive.
        auto *button = new xInk(m_theme, label, [this, kind] { _load(kind, m_filter); }, options);
        button->setObjectName(QStringLiteral("listsKind"));
        // `kindButton` and the focus handling in `rebuildRows` identify a button by this property,
        // since all buttons share one object name.
        button->setProperty(kKindProperty, kind);
        button->setFeedbackColors(pal.hoverCard, pal.link);
        button->setAccessibleName(name);
        button->setProperty(kCurrentProperty, current);
        button->setAccessibleDescription(current ? QStringLiteral("Shown") : QString());
        wrap->addWidget(button);
    }
    return box;
}

// Replaces the whole row, so pointers obtained earlier from `kindButton` or `kindButtons` are
// invalid afterwards.
void PageLists::rebuildRows()
{
    if (!m_rows)
        return;
    // Keep keyboard focus on the same kind across the rebuild.
    const QWidget *focused = focusWidget();
    // Empty when the focus is outside the row, for instance in the filter box; the focus is then
    // left where it is.
    const QString focusedKind = focused && m_rows->isAncestorOf(focused) ? focused->property(kKindProperty).toString()
                                                                          : QString();
    QWidget *rows = _rows();
    delete m_list->layout()->replaceWidget(m_rows, rows); // the item is ours to free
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

// Takes both strings by value because they must outlive the wait: the caller's copies may be gone
// by then, and `m_filter`, which a button passes in, may have been changed by a newer request.
QCoro::Task<> PageLists::_load(QString kind, QString filter)
{
    const QPointer<PageLists> self(this);
    // If request 4 is still waiting when 5 starts, `m_requests` is 5 and the answer to 4 is
    // dropped, even if it comes last. A failed older request is dropped the same way.
    const quint64 request = ++m_requests;
    m_loading = true;
    // The filter the kind buttons carry over: the one asked for last.
    m_filter = filter;
    showState();
    Content content;
    try {
        auto task = Methods::getContentForLists(kind, filter);
        content = co_await std::move(task);
    } catch (const std::exception &error) {
        // Shown as no match: a filter the database refuses (far too long, say)
        // matches no title either.
        qDebug() << "lists: titles of" << kind << "failed:" << error.what();
    }
    // A later request owns the screen now.
    if (!self || request != m_requests)
        co_return;
    // Reached by the latest request only, so the indicator stays until the newest answer is in.
    // `self` was tested first because the page, and `m_requests` with it, may have been destroyed
    // during the wait.
    m_loading = false;
    const bool kindChanged = kind != m_kind;
    // Kind, content and model change together without a wait in between, so the highlighted button
    // matches the titles in the grid.
    m_kind = kind;
    m_content = content;
    m_model->setContent(content);
    // A new filter alone leaves the row as it is, since nothing drawn there depends on it.
    if (kindChanged)
        rebuildRows();
    showState();
}

void PageLists::showState()
{
    // Exactly one of the two is shown; a reload hides the old titles rather than leaving them
    // under the indicator.
    m_indicator->setVisible(m_loading);
    m_grid->setVisible(!m_loading);
}

void PageLists::openRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    xRoute::singleById(this, index.data(ContentListModel::IdRole).toLongLong());
}

void PageLists::applyGrid()
{
    const SizeGrid grid = xSize::getSpaceGrid(this);
    // The grid takes whole pixels, so fractional spacings are rounded: 7.5 becomes 8.
    m_grid->setGrid(grid.columns, qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    const int side = qRound(grid.sidePadding);
    m_list->layout()->setContentsMargins(side, 0, side, 0);
}

void PageLists::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}
