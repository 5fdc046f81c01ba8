/*
 * Lists matches for the text of a line edit and opens the one picked. m_shown and the rows are
 * replaced together and in the same order, so a row number is also an index into m_shown. Focus
 * passes between the two widgets: the event filter on the box hands Down to the list, and
 * keyPressEvent() hands it back.
 */
#include "browse/search-suggestions.h"

#include "catalogue/lookups.h"
#include "shell/router.h"
#include "theme/theme-provider.h"

#include <QKeyEvent>
#include <QLineEdit>

SearchSuggestions::SearchSuggestions(ThemeProvider *theme, QLineEdit *box, QWidget *parent) : QListWidget(parent), m_box(box), m_boxObject(box)
{
    setObjectName(QStringLiteral("searchSuggestions"));
    setAccessibleName(tr("খোঁজার পরামর্শ"));
    setFont(theme->font(QStringLiteral("p2")));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    hide();
    box->installEventFilter(this);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { openRow(row(item)); });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { openRow(row(item)); });
}

QCoro::Task<> SearchSuggestions::suggest(QString term)
{
    // Each call takes a number, even for an empty term. If calls 4 and 5 are both waiting,
    // m_latest is 5 and the answer to 4 is dropped whenever it comes; clearing the box likewise
    // outdates a request still under way.
    const quint64 request = ++m_latest;
    const QPointer<SearchSuggestions> self(this);
    QList<SearchSuggestion> found;
    if (!term.trimmed().isEmpty()) {
        try {
            found = co_await Methods::searchSuggestions(term, 8);
        } catch (const std::exception &) {
            found.clear(); // no list rather than a stale one
        }
    }
    if (!self || request != m_latest)
        co_return;
    m_shown = found;
    clear();
    for (const SearchSuggestion &s : std::as_const(m_shown)) {
        auto *item = new QListWidgetItem(s.kind == SearchSuggestion::Writer ? tr("লেখক: %1").arg(s.text) : s.text);
        item->setToolTip(s.kind == SearchSuggestion::Writer ? tr("এই লেখকের সব লেখা") : tr("লেখাটি খুলুন"));
        addItem(item);
    }
    setVisible(!m_shown.isEmpty());
    fitHeight();
}

void SearchSuggestions::fitHeight()
{
    const int rows = count();
    // The scroll bars are off, so the height has to hold every row. Rows are uniform, so the first
    // one's hint serves for all: 8 rows of 30 with no frame give 8 * 30 + 0 + 4 = 244.
    setFixedHeight(rows == 0 ? 0 : rows * sizeHintForRow(0) + 2 * frameWidth() + 4);
}

void SearchSuggestions::openRow(int row)
{
    // Also catches -1, which Enter passes when no row is current.
    if (row < 0 || row >= m_shown.size())
        return;
    // A copy, so that a later suggest() replacing m_shown cannot change the entry being opened.
    const SearchSuggestion s = m_shown.at(row);
    hide();
    if (s.kind == SearchSuggestion::Title) {
        xRoute::singleById(this, s.id);
        return;
    }
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine, while captures would end with the temporary lambda at the end of this statement.
    [](QPointer<SearchSuggestions> self, qint64 id) -> QCoro::Task<> {
        try {
            const Author writer = co_await Methods::getAuthor(id);
            if (self)
                co_await xRoute::author(self, writer);
        } catch (const std::exception &) {
            // a writer gone since the list was made: nothing to open
        }
    }(this, s.id);
}

bool SearchSuggestions::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses: the box sends other events while it is destroyed,
    // when it is no longer a line edit to compare with.
    if (event->type() == QEvent::KeyPress && watched == m_boxObject && isVisible() && count() > 0) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            setCurrentRow(0);
            setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void SearchSuggestions::keyPressEvent(QKeyEvent *event)
{
    // currentRow() is -1 when no row is current, so Up leaves the list then too.
    if ((event->key() == Qt::Key_Up && currentRow() <= 0) || event->key() == Qt::Key_Escape) {
        if (m_box)
            m_box->setFocus(Qt::TabFocusReason);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
