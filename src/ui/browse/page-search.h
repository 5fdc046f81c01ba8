#pragma once

// The search screen ("/search").

#include "catalogue/ranked-search.h"
#include "catalogue/search-data.h"

#include <QHash>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CardArchive;
class HighlightProvider;
class SearchFilters;
class InputBox1;
class InputListColumn;
class LoadingScaffold;
class MasonryLayout;
class PaginationButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ThemeProvider;

// Searches titles, bodies and slugs of every kind of post and shows the
// matches nine to a page. A search runs on submit and, on desktops, 200 ms
// after the last change of the term. Only the answer to the latest search is
// shown: a slow answer for an older term never replaces a newer one.
// The cards of a page are shown as soon as they are found; counting every
// match can take longer, and the count line and the page buttons follow.
// A failed search says so in one line with a button to try again, over what
// was shown before; a failed count keeps the cards it came with.
class PageSearch : public QWidget {
    Q_OBJECT
public:
    // A query that answers with the page and its count together.
    using SearchQuery = std::function<QCoro::Task<SearchData>(QString term, int page)>;
    // The search in two steps: a page's posts (with the total when finding them
    // saw every match), then, when the total did not come with them, the count.
    using PageQuery = std::function<QCoro::Task<SearchPage>(QString term, int page)>;
    using CountQuery = std::function<QCoro::Task<int>(QString term)>;

    // Without a query, the catalogue's search in two steps.
    explicit PageSearch(ThemeProvider *theme, SearchQuery query = {}, QWidget *parent = nullptr);
    PageSearch(ThemeProvider *theme, PageQuery pageQuery, CountQuery countQuery, QWidget *parent = nullptr);
    // The screen of the route: the index's ranked search, with the writers the
    // term names, the words found by sound and "did you mean"; until the index
    // is built (it starts building now) the plain search answers.
    // With `highlights`, the reader's highlights and notes can be searched too.
    struct Ranked {};
    PageSearch(ThemeProvider *theme, Ranked, HighlightProvider *highlights = nullptr, QWidget *parent = nullptr);
    ~PageSearch() override;

    // The index's answer behind the shown page, when it gave one.
    std::optional<RankedSearch> rankedAnswer() const;
    // The kind, writer and "my highlights and notes" filters (route's screen only).
    SearchFilters *filters() const { return m_filters; }

    QString title() const { return m_title; }
    const SearchData &searchData() const { return m_data; }
    // A search is running (until its count is known).
    bool isLoading() const { return m_loading; }
    // The cards of the running search are shown; its count is still to come.
    bool isCounting() const { return m_counting; }
    LoadingScaffold *scaffold() const { return m_scaffold; }
    InputBox1 *input() const { return m_input; }
    QScrollArea *scrollArea() const;
    // The heading as shown (empty when there is none or while loading).
    QString headingText() const;
    // The line of a failed search or count, empty when there is none.
    QString failureText() const;
    QList<CardArchive *> cards() const;
    QList<PaginationButton *> pageButtons() const;
    bool isTypingTimerActive() const;

    // Runs the search for `term` and `page` (from 1); an empty or blank term
    // clears the results.
    QCoro::Task<> _search(QString term, int page);
    // "'term' - সর্বমোট ২৩টি কনটেন্ট পাওয়া গিয়েছে", or empty before any search.
    QString _resultTitle() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void drawResults();
    // Only the count line and the page buttons, under the cards already shown.
    void drawCount();
    QWidget *countLine();
    QWidget *headingLine();
    QWidget *pageButtonRow();
    void choosePage(int page);
    QCoro::Task<SearchPage> rankedPage(QString term, int page);
    QCoro::Task<int> rankedTotal(QString term);
    // The posts of the reader's highlights and notes that hold the term, the
    // latest changed first.
    QList<qint64> minePostIds(const QString &term) const;
    QCoro::Task<SearchPage> minePage(QString term, int page);
    void searchInstead(const QString &term);

    QPointer<ThemeProvider> m_theme;
    PageQuery m_pageQuery;
    CountQuery m_countQuery;
    SearchData m_data;
    QString m_title;
    bool m_loading = false;
    bool m_counting = false;
    // Numbers the searches; an answer is shown only when it is the latest's.
    quint64 m_latest = 0;
    // The search that failed last, to try again; only its count when its
    // cards came.
    struct Failure {
        QString term;
        int page = 1;
        bool countOnly = false;
    };
    std::optional<Failure> m_failure;
    bool m_focused = false;
    QTimer *m_typing = nullptr; // desktops only
    LoadingScaffold *m_scaffold = nullptr;
    InputListColumn *m_list = nullptr;
    InputBox1 *m_input = nullptr;
    QVBoxLayout *m_column = nullptr; // of the shown results
    QWidget *m_heading = nullptr;
    QWidget *m_gridBox = nullptr;
    MasonryLayout *m_grid = nullptr;
    QWidget *m_pagesBox = nullptr;
    // The index's answers by term and page, for what is drawn beside the cards.
    QHash<QString, RankedSearch> m_rankedAnswers;
    SearchFilters *m_filters = nullptr;
    QPointer<HighlightProvider> m_highlights;
};
