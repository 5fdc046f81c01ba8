/*
 * Runs searches and draws their results, with `m_data`, `m_title` and `m_loading` as the state
 * behind each drawing. Submitted text, the typing timer on desktop systems and the page buttons
 * all go through `_search`, which numbers its requests so that only the newest may change the
 * results. `drawResults` builds heading, cards and page buttons afresh from that state and gives
 * them to the list column. State must therefore be set before it is called, and a theme change can
 * redraw without searching again.
 */
#include "page/page-search.h"

#include "components/InputBox1.h"
#include "components/component-archive.h"
#include "components/component-input-list.h"
#include "components/loading-scaffold.h"
#include "helper/global.h"
#include "helper/methods-db-catalogue.h"
#include "helper/os-specific.h"
#include "helper/ui.h"
#include "model/post-ui.h"
#include "provider/theme-provider.h"
#include "widgets/masonry-layout.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

#include <exception>

namespace {
const QString kTitle = QStringLiteral("Search");
constexpr int kTypingDelayMs = 200;

QString pageTitle(int page)
{
    // Pages 0 and 1 get the bare title; page 3 gets its number in front of it.
    return page < 2 ? kTitle : QString(QStringLiteral("পৃষ্ঠা ") + t_num(page) + QStringLiteral(" - Search"));
}

// A term of nothing but spaces would match nearly every body: it clears instead.
bool isBlank(const QString &term)
{
    return term.trimmed().isEmpty();
}
} // namespace

// A null theme falls back to the shared provider and an empty `query` to the catalogue search, so
// a caller can supply its own search function.
PageSearch::PageSearch(ThemeProvider *theme, SearchQuery query, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme ? theme : ThemeProvider::of())
    , m_query(query ? std::move(query) : SearchQuery(&Methods::search))
    , m_data(SearchData::dummy())
    , m_title(kTitle)
{
    setObjectName(QStringLiteral("pageSearch"));

    InputBoxOptions options;
    options.placeholder = QStringLiteral("Enter a search term");
    options.onSubmitted = [this](const QString &text) {
        // The submitted term is searched now; a pending timer would only repeat it.
        if (m_typing)
            m_typing->stop();
        _search(text, 1);
    };
    // Other systems get no timer and search on submit only, which is why code outside this block
    // tests `m_typing` for null.
    if (OS::isDesktop()) {
        m_typing = new QTimer(this);
        m_typing->setSingleShot(true);
        m_typing->setInterval(kTypingDelayMs);
        connect(m_typing, &QTimer::timeout, this, [this] { _search(m_input->text(), 1); });
        options.onValueChange = [this](const QString &) { m_typing->start(); };
    }
    m_input = new InputBox1(m_theme, options);
    m_input->setObjectName(QStringLiteral("searchInput"));
    m_input->controller()->setAccessibleName(options.placeholder);

    m_list = new InputListColumn(m_input);
    m_list->setObjectName(QStringLiteral("searchList"));
    m_list->scrollArea()->setObjectName(QStringLiteral("searchScroll"));

    ScaffoldOptions scaffold;
    scaffold.actions = {xUI::btnSettings(this)};
    m_scaffold = new LoadingScaffold(m_theme, false, m_title, m_list, scaffold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Needs `m_list`, which receives the drawn results, so it cannot come earlier.
    drawResults();
    connect(m_theme, &ThemeProvider::changed, this, &PageSearch::drawResults);
}

PageSearch::~PageSearch() = default;

QString PageSearch::_resultTitle() const
{
    // No term means no search to report on, and the heading stays empty.
    if (m_data.searchTxt.isEmpty())
        return {};
    return QLatin1Char('\'') + m_data.searchTxt + QStringLiteral("' - সর্বমোট ") + t_num(m_data.archive.totalPosts)
        + QStringLiteral("টি কনটেন্ট পাওয়া গিয়েছে");
}

QCoro::Task<> PageSearch::_search(QString term, int page)
{
    // Counted before the blank test so that clearing outdates a running search too: if search 7 is
    // waiting and the box is cleared, the clearing becomes 8 and the answer to 7 is dropped.
    const quint64 request = ++m_latest;
    if (isBlank(term)) {
        m_data = SearchData::dummy();
        m_title = kTitle;
        m_loading = false;
        m_scaffold->setTitle(m_title);
        drawResults();
        co_return;
    }
    const QPointer<PageSearch> self(this);
    m_loading = true;
    // `m_data` still holds the previous results here, so their cards and page buttons stay below
    // the indicator until the answer comes.
    drawResults();

    SearchData data;
    try {
        auto running = m_query(term, page);
        data = co_await std::move(running);
    } catch (const std::exception &error) {
        // The term is kept in the substitute result, so the heading still appears after a failure
        // instead of vanishing as it does for a blank term.
        qDebug() << "search: page" << page << "failed:" << error.what();
        // Nothing found is what the reader sees; the indicator must not stay.
        data = SearchData{Archive(ArchivePage::search, {}, page, 0, 0, 0), term};
    }
    // `self` is tested first: the page may have been destroyed during the wait, and `m_latest`
    // with it.
    if (!self || request != m_latest)
        co_return; // a newer search (or a clearing) has taken over
    m_data = data;
    m_title = pageTitle(page);
    m_loading = false;
    m_scaffold->setTitle(m_title);
    drawResults();
}

void PageSearch::drawResults()
{
    // Without a theme nothing can be built, and the earlier results stay in place.
    if (!m_theme)
        return;
    auto *results = new QWidget;
    results->setObjectName(QStringLiteral("searchResults"));
    auto *column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (m_loading) {
        // `m_heading` holds either this indicator or the result text; `headingText` tells them
        // apart by type.
        m_heading = xUI::loadingCenter(m_theme);
        m_heading->setObjectName(QStringLiteral("searchLoading"));
    } else {
        const QPointer<ThemeProvider> th(m_theme);
        // Wraps anywhere: a pasted term may be one very long word.
        auto *heading = new WrappedText(m_theme, _resultTitle(), [th] { return th->font(QStringLiteral("h4")); },
                                        PostUi::kBengaliLineHeight);
        heading->setContentsMargins(20, 0, 20, 0);
        heading->setVisible(!m_data.searchTxt.isEmpty());
        m_heading = heading;
        m_heading->setObjectName(QStringLiteral("searchHeading"));
    }
    column->addWidget(m_heading);

    const Archive &archive = m_data.archive;
    m_gridBox = new QWidget;
    m_gridBox->setObjectName(QStringLiteral("cardGrid"));
    m_grid = new MasonryLayout(m_gridBox);
    // The stated count may exceed the posts delivered: 20 stated with 12 present gives 12 cards,
    // and `at(i)` stays in range.
    const int shown = qMin<int>(archive.currentPagePostsCount, int(archive.posts.size()));
    for (int i = 0; i < shown; ++i)
    {
        auto *card = new CardArchive(m_theme, archive.posts.at(i), ArchivePage::search);
        card->setFindTerm(m_data.searchTxt); // the post opens with the term found
        m_grid->addWidget(card);
    }
    column->addWidget(m_gridBox);

    m_pagesBox = new QWidget;
    m_pagesBox->setObjectName(QStringLiteral("pageButtons"));
    auto *wrap = new WrapLayout(m_pagesBox, 0, 0, Qt::AlignHCenter);
    wrap->setContentsMargins(20, 0, 20, 20);
    for (const int page : archive.pages)
        wrap->addWidget(new PaginationButton(m_theme, page, archive.currentPage, archive.maxPage,
                                             [this](int chosen) { choosePage(chosen); }));
    // An empty box is hidden rather than left out, so `pageButtons()` still has a box to search
    // and returns an empty list.
    m_pagesBox->setVisible(!archive.pages.isEmpty());
    column->addWidget(m_pagesBox);

    // From here on `m_gridBox`, `m_pagesBox` and `m_heading` belong to the new results, so lists
    // taken from `cards()` or `pageButtons()` before a drawing no longer describe the screen.
    m_list->setResults(results, m_grid);
}

void PageSearch::choosePage(int page)
{
    xUI::scrollTop(m_list->scrollArea());
    // Uses the term of the results on show, not the text in the box, which may have been edited
    // since; the page numbers belong to that term.
    _search(m_data.searchTxt, page);
}

QString PageSearch::headingText() const
{
    // The cast gives null while the indicator is in the heading's place, so a running search
    // reports no heading.
    const auto *text = qobject_cast<const WrappedText *>(m_heading);
    return text && !m_data.searchTxt.isEmpty() ? text->text() : QString();
}

QList<CardArchive *> PageSearch::cards() const
{
    return m_gridBox ? m_gridBox->findChildren<CardArchive *>(Qt::FindDirectChildrenOnly) : QList<CardArchive *>{};
}

QList<PaginationButton *> PageSearch::pageButtons() const
{
    return m_pagesBox ? m_pagesBox->findChildren<PaginationButton *>(Qt::FindDirectChildrenOnly)
                      : QList<PaginationButton *>{};
}

bool PageSearch::isTypingTimerActive() const
{
    return m_typing && m_typing->isActive();
}

void PageSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ready to type on arrival.
    if (!m_focused) {
        // Set once and never reset here, so showing the page again leaves the focus alone.
        m_focused = true;
        // A zero delay puts the focus change after the current show event. With `m_input` as
        // context the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, m_input, [input = QPointer<InputBox1>(m_input)] {
            if (input)
                input->controller()->setFocus(Qt::OtherFocusReason);
        });
    }
}

QScrollArea *PageSearch::scrollArea() const
{
    return m_list->scrollArea();
}
