/*
 * Builds the writers screen: a filter box over a grid of cards, drawn from the last answer kept in
 * the members. A filter goes through filterBy() to getAuthors(), which runs the query, records the
 * outcome and calls draw(). draw() builds new results each time and may itself call getAuthors()
 * when there is no writer to show. The two therefore call each other, and m_waiting, m_noWriters
 * and m_failed are what stops the loop. A theme change redraws from the same stored state.
 */
#include "browse/page-author-list.h"

#include "base/bengali-digits.h"
#include "browse/component-input-list.h"
#include "catalogue/queries.h"
#include "settings/os-specific.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"
#include "widgets/failure-line.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/phonetic-input.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

#include <exception>

namespace {
// A function and not a constant, so the translation is looked up when the screen is built, not at
// static initialisation.
QString kTitle()
{
    return QCoreApplication::translate("PageAuthorList", "লেখকগণ");
}
constexpr int kTypingDelayMs = 200;
} // namespace

PageAuthorList::PageAuthorList(ThemeProvider *theme, AuthorsQuery query, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_query(query ? std::move(query) : AuthorsQuery(&Methods::getAuthors))
{
    setObjectName(QStringLiteral("pageAuthorList"));

    InputBoxOptions options;
    options.placeholder = QCoreApplication::translate("PageAuthorList", "Filter");
    options.escapeClears = true;
    // Each change restarts the single-shot timer, so changes at 0, 150 and 300 ms lead to one
    // query at about 500 ms, with the text the box holds by then. Elsewhere m_typing stays null
    // and only a submit filters.
    if (OS::isDesktop()) {
        m_typing = new QTimer(this);
        m_typing->setSingleShot(true);
        m_typing->setInterval(kTypingDelayMs);
        connect(m_typing, &QTimer::timeout, this, [this] { filterBy(m_input->text()); });
        options.onValueChange = [this](const QString &) { m_typing->start(); };
    } else {
        options.onSubmitted = [this](const QString &text) { filterBy(text); };
    }
    m_input = new InputBox1(m_theme, options);
    xUI::limitTermField(m_input->controller(), m_theme);
    m_input->setObjectName(QStringLiteral("authorFilter"));
    m_input->controller()->setAccessibleName(QCoreApplication::translate("PageAuthorList", "লেখক ছাঁকুন"));

    m_list = new InputListColumn(m_input);
    PhoneticInput::attach(m_input->controller(), m_input);
    m_list->setObjectName(QStringLiteral("authorList"));
    m_list->scrollArea()->setObjectName(QStringLiteral("authorScroll"));

    m_scaffold = new LoadingScaffold(m_theme, false, kTitle(), m_list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    connect(m_theme, &ThemeProvider::changed, this, &PageAuthorList::draw);
    draw();
}

PageAuthorList::~PageAuthorList() = default;

// draw() and the retry button call getAuthors() directly instead, so the note about a filter that
// matched nobody survives their requests.
void PageAuthorList::filterBy(const QString &filter)
{
    // A new filter from the reader: the note about an earlier one goes.
    m_noMatch.clear();
    getAuthors(filter);
}

QCoro::Task<> PageAuthorList::getAuthors(QString filter)
{
    // Answers may arrive out of order. If request 5 starts while 4 is running, the answer to 4
    // finds m_latest at 5 and is dropped, leaving m_waiting and m_loading to request 5.
    const quint64 request = ++m_latest;
    ++m_requests;
    // Set before draw() is called below: with an empty list, draw() would otherwise start another
    // request from inside this one.
    m_waiting = true;
    if (!m_loading) {
        m_loading = true;
        draw();
    }
    const QPointer<PageAuthorList> self(this);
    QList<Author> writers;
    bool failed = false;
    try {
        auto running = m_query(filter);
        writers = co_await std::move(running);
    } catch (const std::exception &error) {
        qDebug() << "writers: the list failed:" << error.what();
        failed = true;
    }
    if (!self || request != m_latest)
        co_return; // a newer filter has taken over
    m_waiting = false;
    m_loading = false;
    // m_authors is left as it was, and m_failed is set before drawing so that an empty list does
    // not send the same request again at once.
    if (failed) {
        // The writers shown stay, under a line that says what failed.
        m_failed = filter;
        draw();
        co_return;
    }
    m_failed.reset();
    // Only an unfiltered answer can prove that there are no writers; without this flag draw()
    // would repeat that query after every empty answer.
    m_noWriters = filter.isEmpty() && writers.isEmpty();
    // An unfiltered answer leaves the note alone. When "xyz" matches nobody, m_noMatch becomes
    // "xyz", draw() finds the list empty and asks for all writers, and their answer is drawn under
    // the note about "xyz".
    if (!filter.isEmpty())
        m_noMatch = writers.isEmpty() ? filter : QString();
    m_authors = writers;
    draw();
}

void PageAuthorList::draw()
{
    if (!m_theme)
        return;
    // An empty list asks for every writer again (so a filter that matches
    // nobody brings the whole list back), unless that is what just came back
    // empty, is already on its way, or has just failed (the reader tries again).
    if (m_authors.isEmpty() && !m_waiting && !m_noWriters && !m_failed)
        getAuthors(QString());

    QWidget *results;
    // Stays null while the spinner is shown, and cards() then returns an empty list.
    m_grid = nullptr;
    if (m_loading) {
        results = xUI::loadingCenter(m_theme);
        results->setObjectName(QStringLiteral("authorsLoading"));
    } else {
        results = new QWidget;
        results->setObjectName(QStringLiteral("authorResults"));
        auto *column = new QVBoxLayout(results);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // A failure takes precedence over the no-match note, so at most one line stands above the
        // grid. m_failed is an optional because an empty filter can fail too, and must still count
        // as a failure.
        if (m_failed) {
            const QPointer<PageAuthorList> self(this);
            const QString filter = *m_failed;
            column->addWidget(new FailureLine(m_theme, QCoreApplication::translate("PageAuthorList", "লেখকদের আনা গেল না।"), [self, filter] {
                if (self)
                    self->getAuthors(filter);
            }));
        } else if (!m_noMatch.isEmpty()) {
            column->addWidget(emptyStateLine(
                m_theme, quotedFilter(m_noMatch) + QCoreApplication::translate("PageAuthorList", " - কোন লেখক মেলেনি, সব লেখক:"),
                QStringLiteral("authorsNoMatch")));
        }
        auto *gridBox = new QWidget;
        gridBox->setObjectName(QStringLiteral("authorGrid"));
        column->addWidget(gridBox);
        m_grid = new MasonryLayout(gridBox);
        for (const Author &writer : std::as_const(m_authors)) {
            const QString count = t_num(writer.postCount.value_or(0));
            CardTileOptions card;
            card.title = m_theme->getText(writer.displayName, QStringLiteral("h4"));
            card.trailing = m_theme->getText(count, QStringLiteral("p"), {.fontWeight = QFont::Bold});
            const QPointer<PageAuthorList> self(this);
            // The writer is captured by value, so the card does not depend on m_authors, which the
            // next answer replaces.
            card.onTap = [self, writer] {
                if (self)
                    xRoute::author(self, writer);
            };
            auto *tile = new xCardTile(m_theme, card);
            tile->setObjectName(QStringLiteral("authorCard"));
            tile->tile()->setAccessibleName(writer.displayName + QStringLiteral(", ") + count);
            tile->tile()->setToolTip(writer.displayName);
            m_grid->addWidget(tile);
        }
    }
    m_list->setResults(results, m_grid);
}

QList<xCardTile *> PageAuthorList::cards() const
{
    QWidget *grid = m_grid ? m_grid->parentWidget() : nullptr;
    return grid ? grid->findChildren<xCardTile *>(Qt::FindDirectChildrenOnly) : QList<xCardTile *>{};
}

// Reads the line from the widgets on show, not from the state, so it is empty while the spinner
// has taken their place.
QString PageAuthorList::noticeText() const
{
    QWidget *results = m_list->results();
    if (!results)
        return {};
    if (const auto *failed = results->findChild<FailureLine *>())
        return failed->message();
    if (const auto *line = results->findChild<QLabel *>(QStringLiteral("authorsNoMatch")))
        return line->text();
    return {};
}

bool PageAuthorList::isTypingTimerActive() const
{
    return m_typing && m_typing->isActive();
}

QScrollArea *PageAuthorList::scrollArea() const
{
    return m_list->scrollArea();
}
