/*
 * Holds a row of kind chips and a list of writers, and turns their state into a search filter when
 * asked. Nothing is cached: filter() and searchesMine() read the controls at the time of the call,
 * and a change only runs m_changed so that the owner can read them again. The writer list starts
 * with its entry for every writer and is filled later by a background load.
 */
#include "browse/search-filters.h"

#include "base/bengali-digits.h"
#include "catalogue/queries.h"
#include "site/site-config.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/painting.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPainter>
#include <QPointer>

namespace {
// A combo box whose keyboard focus shows as the ring
// every other control of the screens shows.
class RingedCombo : public QComboBox {
public:
    explicit RingedCombo(ThemeProvider *theme) : m_theme(theme) { }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The combo paints itself first so that the ring lies on top; without a theme it stays a
        // plain combo.
        QComboBox::paintEvent(event);
        if (!hasFocus() || !m_theme)
            return;
        QPainter painter(this);
        paintFocusRing(painter, QRectF(rect()), 3, m_theme->palette(), palette().color(QPalette::Button));
    }

private:
    QPointer<ThemeProvider> m_theme;
};
} // namespace

SearchFilters::SearchFilters(ThemeProvider *theme, std::function<void()> changed, QWidget *parent)
    : QWidget(parent), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("searchFilters"));
    // The empty value stands for every kind, and filter() relies on that.
    QList<std::pair<QString, QString>> choices{{QString(), tr("সব")}};
    for (const QString &kind : Methods::searchedPostTypes())
        choices.append({kind, Site::postTypeName(kind).value_or(kind)});
    choices.append({kMine, tr("আমার হাইলাইট ও নোটে")});
    m_kinds = new xChoiceChips(theme, choices, [this](const QString &) {
        // The writer list is disabled, not reset, so its choice is still there when a post kind is
        // picked again.
        m_writers->setEnabled(!searchesMine());
        if (m_changed)
            m_changed();
    });
    m_kinds->setObjectName(QStringLiteral("searchKinds"));
    m_kinds->setAccessibleName(tr("কোন ধরনের লেখায় খোঁজা হবে"));
    m_kinds->setCurrent(QString());

    m_writers = new RingedCombo(theme);
    m_writers->setObjectName(QStringLiteral("searchWriterFilter"));
    m_writers->setAccessibleName(tr("লেখক বেছে নিন"));
    m_writers->setFont(theme->font(QStringLiteral("p2")));
    // -1 stands for every writer; filter() takes only values from 0 up as a writer's ID.
    m_writers->addItem(tr("সব লেখক"), QVariant::fromValue<qint64>(-1));
    connect(m_writers, &QComboBox::currentIndexChanged, this, [this] {
        if (m_changed)
            m_changed();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 10);
    column->setSpacing(8);
    column->addWidget(m_kinds);
    auto *row = new QHBoxLayout;
    row->addWidget(m_writers);
    row->addStretch(1);
    column->addLayout(row);
    loadWriters();
}

QCoro::Task<> SearchFilters::loadWriters()
{
    const QPointer<SearchFilters> self(this);
    QList<Author> writers;
    try {
        writers = co_await Methods::getAuthors(QString());
    } catch (const std::exception &) {
        co_return; // the filter stays at every writer
    }
    if (!self)
        co_return;
    // Filling the list is not a choice by the reader, so it must not reach m_changed. Entries are
    // appended, which leaves the current one in place.
    const QSignalBlocker quiet(m_writers);
    for (const Author &writer : writers)
        m_writers->addItem(writer.displayName + QStringLiteral(" (") + t_num(writer.postCount.value_or(0)) + QLatin1Char(')'),
                           QVariant::fromValue<qint64>(writer.ID));
}

// A chip for kind K and writer 7 give kinds {K} and authorId 7; a control left at "all" leaves its
// field at the default. With kMine the kinds also stay unset, so the result looks like a search of
// every kind and callers have to ask searchesMine() as well.
SearchFilter SearchFilters::filter() const
{
    SearchFilter filter;
    const QString kind = m_kinds->current();
    if (!kind.isEmpty() && kind != kMine)
        filter.kinds = {kind};
    const qint64 writer = m_writers->currentData().toLongLong();
    if (writer >= 0)
        filter.authorId = writer;
    return filter;
}

bool SearchFilters::searchesMine() const
{
    return m_kinds->current() == kMine;
}
