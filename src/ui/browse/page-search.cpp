/*
 * Turns a typed term into a column of a count line, a card grid and page buttons. The work sits
 * behind two callables: m_pageQuery finds the posts of a page, and m_countQuery gives the total
 * when the first did not; the constructors differ in what they put there. _search() numbers each
 * run in m_latest and drops an answer whose number is no longer current. drawResults() builds the
 * column anew from m_data, while drawCount() swaps only the count line and the page buttons inside
 * it. For the ranked screen, rankedPage() also stores its answers, and drawResults() takes the
 * extras and snippets from them.
 */
#include "browse/page-search.h"

#include "base/bengali-digits.h"
#include "bengali/fold.h"
#include "browse/component-archive.h"
#include "browse/component-input-list.h"
#include "browse/search-extras.h"
#include "browse/search-filters.h"
#include "browse/search-suggestions.h"
#include "catalogue/lookups.h"
#include "catalogue/paging.h"
#include "catalogue/queries.h"
#include "catalogue/search-index.h"
#include "highlights/highlight-provider.h"
#include "post/post-ui.h"
#include "settings/os-specific.h"
#include "shell/loading-scaffold.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/failure-line.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/modal-layer.h"
#include "widgets/phonetic-input.h"
#include "widgets/spinner.h"
#include "widgets/tiles.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QDebug>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {
QString kTitle() { return QCoreApplication::translate("PageSearch", "Search"); }
constexpr int kTypingDelayMs = 200;

QString pageTitle(int page)
{
    // Page 1 has the bare title; page 2 gives "পৃষ্ঠা ২ - Search".
    return page < 2 ? kTitle() : QString(QCoreApplication::translate("PageSearch", "পৃষ্ঠা ") + t_num(page) + QCoreApplication::translate("PageSearch", " - Search"));
}

// A term of nothing but spaces would match nearly every body: it clears instead.
bool isBlank(const QString &term)
{
    return term.trimmed().isEmpty();
}

// A query answering with page and count together, as the first of two steps
// whose second is never needed.
QCoro::Task<SearchPage> wholeAnswer(PageSearch::SearchQuery query, QString term, int page)
{
    const SearchData data = co_await query(std::move(term), page);
    const Archive &archive = data.archive;
    // The total is always set here, even when it is 0, so _search() does not go on to the counting
    // step.
    co_return SearchPage{archive.posts.mid(0, archive.currentPagePostsCount), archive.totalPosts};
}

PageSearch::PageQuery pageQueryOf(PageSearch::SearchQuery query)
{
    if (!query)
        return &Methods::searchPage;
    // A plain lambda, not a coroutine: its capture is needed only until wholeAnswer() has copied
    // the query.
    return [query](QString term, int page) { return wholeAnswer(query, std::move(term), page); };
}
} // namespace

PageSearch::PageSearch(ThemeProvider *theme, SearchQuery query, QWidget *parent)
    : PageSearch(theme, pageQueryOf(query), query ? CountQuery() : CountQuery(&Methods::searchCount), parent)
{
}

namespace {
QString answerKey(const QString &term, int page)
{
    // The separator keeps term and page apart: without it, "ab" on page 12 and "ab1" on page 2
    // would both give "ab12".
    return term + QChar(0x1F) + QString::number(page);
}
} // namespace

PageSearch::PageSearch(ThemeProvider *theme, Ranked, HighlightProvider *highlights, QWidget *parent)
    : PageSearch(theme, PageQuery(), CountQuery(), parent)
{
    m_highlights = highlights;
    m_pageQuery = [this](QString term, int page) { return rankedPage(std::move(term), page); };
    m_countQuery = [this](QString term) { return rankedTotal(std::move(term)); };
    // A changed filter starts again at page 1, since the old page number may lie past the end of
    // the new matches.
    m_filters = new SearchFilters(m_theme, [this] {
        if (!isBlank(m_input->text()))
            _search(m_input->text(), 1);
    });
    if (!m_highlights) // nothing of the reader's to search
        if (QWidget *mine = m_filters->kinds()->chip(SearchFilters::kMine))
            mine->hide();
    auto *suggestions = new SearchSuggestions(m_theme, m_input->controller());
    connect(m_input->controller(), &QLineEdit::textChanged, suggestions, [suggestions](const QString &text) { suggestions->suggest(text); });
    connect(m_input->controller(), &QLineEdit::returnPressed, suggestions, &QWidget::hide);
    if (auto *box = m_input->parentWidget() ? qobject_cast<QBoxLayout *>(m_input->parentWidget()->layout()) : nullptr) {
        box->addWidget(suggestions);
        box->addWidget(m_filters);
    }
    SearchIndex::prepare(); // not waited for: built in steps while the screen is used
}

QCoro::Task<SearchPage> PageSearch::rankedPage(QString term, int page)
{
    // The reader's own highlights are searched apart from the index, and leave nothing in
    // m_rankedAnswers.
    if (m_filters && m_filters->searchesMine())
        co_return co_await minePage(std::move(term), page);
    const QPointer<PageSearch> self(this);
    // Taken before the wait, so this run keeps the filter it started with.
    const SearchFilter filter = m_filters ? m_filters->filter() : SearchFilter{};
    RankedSearch answer = co_await Methods::rankedSearch(term, page, filter);
    // The answer is still returned when the screen is gone; only storing it needs the screen.
    if (self) {
        // Bounds the store: it grows to nine answers, and the next one empties it and goes in
        // alone.
        if (m_rankedAnswers.size() > 8)
            m_rankedAnswers.clear();
        m_rankedAnswers.insert(answerKey(term, page), answer);
    }
    const Archive &archive = answer.data.archive;
    // The total may be absent here, in which case _search() asks rankedTotal() for it.
    co_return SearchPage{archive.posts, answer.total};
}

QCoro::Task<int> PageSearch::rankedTotal(QString term)
{
    if (m_filters && m_filters->searchesMine())
        co_return int(minePostIds(term).size());
    co_return co_await Methods::rankedCount(std::move(term), m_filters ? m_filters->filter() : SearchFilter{});
}

QList<qint64> PageSearch::minePostIds(const QString &term) const
{
    QList<qint64> ids;
    // Term, quote and note are all folded the same way, so they are compared in one form.
    const QString folded = Bengali::fold(term).trimmed();
    // An empty term has to stop here, because contains() is true for an empty string and every
    // highlight would match.
    if (!m_highlights || folded.isEmpty())
        return ids;
    QList<Highlight> found;
    for (const Highlight &h : m_highlights->all())
        if (Bengali::fold(h.quote).contains(folded) || Bengali::fold(h.note).contains(folded))
            found << h;
    // Stable, so highlights changed at the same moment keep the order all() gave them.
    std::stable_sort(found.begin(), found.end(), [](const Highlight &a, const Highlight &b) { return a.changedAt > b.changedAt; });
    // A post counts once, at its latest change: highlights changed at 30 (post 7), 20 (post 4) and
    // 10 (post 7) give 7, 4.
    for (const Highlight &h : std::as_const(found))
        if (!ids.contains(h.postId))
            ids << h.postId;
    return ids;
}

QCoro::Task<SearchPage> PageSearch::minePage(QString term, int page)
{
    // The only use of the members, made before the first wait, so the rest can run on without the
    // screen.
    const QList<qint64> ids = minePostIds(term);
    const int offset = Util::getPageAndOffset(page, false).second;
    SearchPage found;
    // Counts the posts on all pages, not just the slice loaded below.
    found.total = int(ids.size());
    // A page past the end gives an empty slice and so no posts.
    for (qint64 id : ids.mid(offset, kArchivePageSize)) {
        if (std::optional<Post> post = co_await Methods::getSingleByID(id))
            found.posts << *post;
    }
    co_return found;
}

std::optional<RankedSearch> PageSearch::rankedAnswer() const
{
    // Looked up by the term and page in m_data, not by the input, which may already hold newer
    // text.
    const auto found = m_rankedAnswers.constFind(answerKey(m_data.searchTxt, m_data.archive.currentPage));
    // An answer can be stored without being ranked; it then counts as none, and the cards are
    // drawn plain.
    if (found == m_rankedAnswers.constEnd() || !found->ranked)
        return std::nullopt;
    return *found;
}

// Searches a term picked from the extras beside the cards, as if it had been typed and submitted.
void PageSearch::searchInstead(const QString &term)
{
    if (m_typing)
        m_typing->stop();
    {
        // Without this, the new text would fire textChanged and bring up suggestions for a term
        // that is already being searched.
        const QSignalBlocker quiet(m_input->controller());
        m_input->controller()->setText(term);
    }
    _search(term, 1);
}

PageSearch::PageSearch(ThemeProvider *theme, PageQuery pageQuery, CountQuery countQuery, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_pageQuery(std::move(pageQuery))
    , m_countQuery(std::move(countQuery))
    , m_data(SearchData::dummy())
    , m_title(kTitle())
{
    setObjectName(QStringLiteral("pageSearch"));

    InputBoxOptions options;
    options.placeholder = QCoreApplication::translate("PageSearch", "Enter a search term");
    options.escapeClears = true;
    options.onSubmitted = [this](const QString &text) {
        // The submitted term is searched now; a pending timer would only repeat it.
        if (m_typing)
            m_typing->stop();
        _search(text, 1);
    };
    // Each change restarts the single-shot timer, so only a pause in typing searches: keys at 0,
    // 100 and 250 ms lead to one search, at 450 ms. The text is read when the timer fires, not
    // when the key was pressed.
    if (OS::isDesktop()) {
        m_typing = new QTimer(this);
        m_typing->setSingleShot(true);
        m_typing->setInterval(kTypingDelayMs);
        connect(m_typing, &QTimer::timeout, this, [this] { _search(m_input->text(), 1); });
        options.onValueChange = [this](const QString &) { m_typing->start(); };
    }
    m_input = new InputBox1(m_theme, options);
    xUI::limitTermField(m_input->controller(), m_theme);
    m_input->setObjectName(QStringLiteral("searchInput"));
    m_input->controller()->setAccessibleName(options.placeholder);

    m_list = new InputListColumn(m_input);
    m_list->setObjectName(QStringLiteral("searchList"));
    PhoneticInput::attach(m_input->controller(), m_input);
    m_list->scrollArea()->setObjectName(QStringLiteral("searchScroll"));

    ScaffoldOptions scaffold;
    scaffold.actions = {xUI::btnSettings(m_theme)};
    m_scaffold = new LoadingScaffold(m_theme, false, m_title, m_list, scaffold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Comes after m_list and the scaffold are built, since it hands its widgets to m_list. It also
    // sets m_column, without which drawCount() does nothing.
    drawResults();
    connect(m_theme, &ThemeProvider::changed, this, &PageSearch::drawResults);
}

PageSearch::~PageSearch() = default;

QString PageSearch::_resultTitle() const
{
    if (m_data.searchTxt.isEmpty())
        return {};
    return QLatin1Char('\'') + m_data.searchTxt + QCoreApplication::translate("PageSearch", "' - সর্বমোট ") + t_num(m_data.archive.totalPosts)
        + QCoreApplication::translate("PageSearch", "টি কনটেন্ট পাওয়া গিয়েছে");
}

QCoro::Task<> PageSearch::_search(QString term, int page)
{
    // Numbered before anything else, so that clearing the term also discards a search still
    // running.
    const quint64 request = ++m_latest;
    m_counting = false;
    m_failure.reset();
    term = Methods::searchableTerm(term); // the heading names what was looked for
    if (isBlank(term)) {
        m_data = SearchData::dummy();
        m_title = kTitle();
        m_loading = false;
        m_scaffold->setTitle(m_title);
        drawResults();
        co_return;
    }
    const QPointer<PageSearch> self(this);
    // m_data is left alone here, so the cards of the search before stay up under the spinner.
    m_loading = true;
    drawResults();

    SearchPage found;
    bool cardsShown = false;
    bool failed = false;
    try {
        auto running = m_pageQuery(term, page);
        found = co_await std::move(running);
        // Tests whether a total came at all; a known total of 0 skips the counting.
        if (!found.total) {
            if (!self || request != m_latest)
                co_return; // a newer search (or a clearing) has taken over
            // The cards now; the count line and the page buttons when known.
            m_data = SearchData::of(term, page, found.posts, 0);
            m_title = pageTitle(page);
            m_counting = true;
            m_scaffold->setTitle(m_title);
            drawResults();
            cardsShown = true;
            // Stays 0 without a count query, and the maximum below then falls back to the posts
            // shown.
            int total = 0;
            if (m_countQuery) {
                auto counting = m_countQuery(term);
                total = co_await std::move(counting);
            }
            // The content may have changed between the two steps: never fewer
            // than the matches shown.
            const int offset = Util::getPageAndOffset(page, false).second;
            // With an offset of 18 and 4 posts on the page, a count of 20 is raised to 22.
            found.total = std::max(total, offset + int(found.posts.size()));
        }
    } catch (const std::exception &error) {
        qDebug() << "search: page" << page << "failed:" << error.what();
        // Only noted here, because the check below must first make sure this search is still the
        // latest.
        failed = true;
    }
    if (!self || request != m_latest)
        co_return; // a newer search (or a clearing) has taken over
    m_loading = false;
    m_counting = false;
    if (failed) {
        // Said in a line with a button to try again, over what was shown:
        // the cards of this term when only their count failed, else the
        // results of the search before.
        m_failure = Failure{term, page, cardsShown};
        if (cardsShown)
            drawCount();
        else
            drawResults();
        co_return;
    }
    // Set again with the real total, which the heading and the page buttons are drawn from.
    m_data = SearchData::of(term, page, found.posts, *found.total);
    m_title = pageTitle(page);
    m_scaffold->setTitle(m_title);
    // The cards are already up, so redrawing only the count line and buttons keeps them, and the
    // focus on them, in place.
    if (cardsShown)
        drawCount();
    else
        drawResults();
}

// Gives the line for the current state: spinner while loading, then failure, then heading. The
// widget has no parent yet; the caller puts it into the column.
QWidget *PageSearch::countLine()
{
    QWidget *line = nullptr;
    const QPointer<ThemeProvider> th(m_theme);
    const auto font = [th] { return th->font(QStringLiteral("h4")); };
    if (m_loading) {
        line = xUI::loadingCenter(m_theme);
        line->setObjectName(QStringLiteral("searchLoading"));
        if (m_counting) {
            // Over the cards of this search: as tall as the line it stands
            // for, so that the cards stay where they are when the count comes.
            const int height = WrappedText(m_theme, QStringLiteral("'"), font, PostUi::kBengaliLineHeight).heightForWidth(1000);
            line->setObjectName(QStringLiteral("searchCounting"));
            // Margins would leave the spinner less room than the fixed height set next.
            line->layout()->setContentsMargins(0, 0, 0, 0);
            line->setFixedHeight(height);
            // Shrinks a spinner taller than the line and never enlarges one: 40 in a line of 30
            // becomes 30.
            if (auto *spinner = line->findChild<xSpinner *>())
                spinner->setFixedSize(std::min(height, spinner->width()), std::min(height, spinner->height()));
        }
    } else if (m_failure) {
        // Copied, because the retry calls _search(), which resets m_failure while the button's
        // lambda is still using these values.
        const Failure failure = *m_failure;
        const QPointer<PageSearch> self(this);
        auto *failed = new FailureLine(
            m_theme, failure.countOnly ? QCoreApplication::translate("PageSearch", "মিলগুলো গোনা গেল না।") : QCoreApplication::translate("PageSearch", "খোঁজা গেল না।"),
            [self, failure] {
                if (self)
                    self->_search(failure.term, failure.page);
            });
        // No heading here: the data was stored with a total of 0 while the count was pending, and
        // the heading would state that as the result.
        if (failure.countOnly)
            return failed;
        // Over the heading of the results still shown.
        line = new QWidget;
        line->setObjectName(QStringLiteral("searchFailed"));
        auto *column = new QVBoxLayout(line);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(failed);
        column->addWidget(headingLine());
    } else {
        line = headingLine();
    }
    return line;
}

QWidget *PageSearch::headingLine()
{
    // Wraps anywhere: a pasted term may be one very long word.
    const QPointer<ThemeProvider> th(m_theme);
    auto *heading = new WrappedText(
        m_theme, _resultTitle(), [th] { return th->font(QStringLiteral("h4")); }, PostUi::kBengaliLineHeight);
    heading->setContentsMargins(20, 0, 20, 0);
    // Only ever hidden here: showing a widget that has no parent yet would open
    // it as a window of its own for a moment, taking the keyboard focus with it.
    if (m_data.searchTxt.isEmpty())
        heading->hide();
    // headingText() finds the heading by this name when it sits inside the failure column.
    heading->setObjectName(QStringLiteral("searchHeading"));
    return heading;
}

QWidget *PageSearch::pageButtonRow()
{
    QWidget *row = PaginationButton::row(m_theme, m_data.archive, [this](int chosen) { choosePage(chosen); });
    if (m_data.archive.pages.isEmpty())
        row->hide(); // not shown before it has a parent (see headingLine)
    return row;
}

void PageSearch::drawResults()
{
    if (!m_theme)
        return;
    auto *results = new QWidget;
    results->setObjectName(QStringLiteral("searchResults"));
    // From here on the members point into the new column, so drawCount() and the accessors work on
    // what was drawn last.
    m_column = new QVBoxLayout(results);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_heading = countLine();
    m_column->addWidget(m_heading);
    const std::optional<RankedSearch> ranked = rankedAnswer(); // of the data drawn
    const auto instead = [self = QPointer<PageSearch>(this)](QString term) {
        if (self)
            self->searchInstead(term);
    };
    // Writers go above the cards; words found by sound go below the page buttons.
    if (ranked && SearchExtras::hasAny(*ranked, SearchExtras::Part::Writers))
        m_column->addWidget(new SearchExtras(m_theme, *ranked, SearchExtras::Part::Writers, instead));

    const Archive &archive = m_data.archive;
    m_gridBox = new QWidget;
    m_gridBox->setObjectName(QStringLiteral("cardGrid"));
    m_grid = new MasonryLayout(m_gridBox);
    // The smaller of the two numbers, so at(i) stays in range even if the stated count exceeds the
    // posts held.
    const int shown = qMin<int>(archive.currentPagePostsCount, int(archive.posts.size()));
    QList<QPointer<CardArchive>> cards;
    for (int i = 0; i < shown; ++i)
    {
        auto *card = new CardArchive(m_theme, archive.posts.at(i), ArchivePage::search);
        card->setFindTerm(m_data.searchTxt); // the post opens with the term found
        if (ranked) {
            card->markInTitle(m_data.searchTxt);
            const auto snippet = ranked->snippets.constFind(archive.posts.at(i).ID);
            // A post without a snippet keeps the text its card came with.
            if (snippet != ranked->snippets.constEnd())
                card->setSnippet(SearchExtras::snippetHtml(*snippet));
        }
        m_grid->addWidget(card);
        cards << card;
    }
    m_column->addWidget(m_gridBox);
    CardArchive::markAll(cards); // how far each result was read, in one query

    m_pagesBox = pageButtonRow();
    m_column->addWidget(m_pagesBox);
    if (ranked && SearchExtras::hasAny(*ranked, SearchExtras::Part::BySound))
        m_column->addWidget(new SearchExtras(m_theme, *ranked, SearchExtras::Part::BySound, instead));

    m_list->setResults(results, m_grid);
}

// Swaps the two parts that depend on the total and leaves the grid untouched, so the cards do not
// move or load again.
void PageSearch::drawCount()
{
    if (!m_theme || !m_column)
        return;
    // The first parameter is a reference to the member pointer, so the last assignment makes
    // m_heading or m_pagesBox point at the new widget.
    const auto replace = [this](QWidget *&shown, QWidget *fresh) {
        // Must be asked before the swap, while the old widget still has its place in the Tab
        // order.
        QWidget *before = xFocus::stopBefore(shown);
        delete m_column->replaceWidget(shown, fresh); // the item is ours to free
        xFocus::chainAfter(before, fresh); // and in its place for Tab
        fresh->show(); // at once: Tab skips it until the layout's next turn
        // In the old one's place among its siblings too: a screen reader reads
        // them in that order, and the count line comes before the cards.
        fresh->stackUnder(shown);
        // The old widget goes only now, since stackUnder() needs it as a sibling of the new one.
        shown->hide();
        shown->deleteLater();
        shown = fresh;
    };
    replace(m_heading, countLine());
    replace(m_pagesBox, pageButtonRow());
}

void PageSearch::choosePage(int page)
{
    xUI::scrollTop(m_list->scrollArea());
    // Uses the term of the results on show, so text edited since does not change what is being
    // paged through.
    _search(m_data.searchTxt, page);
}

QString PageSearch::headingText() const
{
    // The heading is either m_heading itself or, after a failed search, a child of it. findChild()
    // looks only below a widget, hence the second try.
    const auto *text = m_heading ? m_heading->findChild<WrappedText *>(QStringLiteral("searchHeading")) : nullptr;
    if (!text)
        text = qobject_cast<const WrappedText *>(m_heading);
    return text && !m_data.searchTxt.isEmpty() && !m_loading ? text->text() : QString();
}

QString PageSearch::failureText() const
{
    // A failed count is the line itself; a failed search has it inside a column, over the heading.
    const auto *line = qobject_cast<const FailureLine *>(m_heading);
    if (!line && m_heading)
        line = m_heading->findChild<FailureLine *>();
    return line ? line->message() : QString();
}

QList<CardArchive *> PageSearch::cards() const
{
    // Direct children only, as the grid box is the parent of the cards themselves.
    return m_gridBox ? m_gridBox->findChildren<CardArchive *>(Qt::FindDirectChildrenOnly) : QList<CardArchive *>{};
}

QList<PaginationButton *> PageSearch::pageButtons() const
{
    return m_pagesBox ? m_pagesBox->findChildren<PaginationButton *>(Qt::FindDirectChildrenOnly)
                      : QList<PaginationButton *>{};
}

bool PageSearch::isTypingTimerActive() const
{
    // Without the desktop timer this is simply false.
    return m_typing && m_typing->isActive();
}

void PageSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ready to type on arrival.
    if (!m_focused) {
        m_focused = true;
        // Put off to the next turn of the event loop, when the showing has finished.
        QTimer::singleShot(0, m_input, [input = QPointer<InputBox1>(m_input)] {
            // Not once the screen is gone again (a quick back): the focus is below by then.
            if (input && input->isVisible())
                input->controller()->setFocus(Qt::OtherFocusReason);
        });
    }
}

QScrollArea *PageSearch::scrollArea() const
{
    return m_list->scrollArea();
}
