/*
 * Shows how many new posts each kind has, and their sum on one shared drawer entry. countFor() and
 * entry() hand out hidden widgets; refresh() later fills them from a single query and shows those
 * whose number is above zero. It also runs whenever ReadingPlaceEvents reports a save, so the
 * numbers follow the reading. Colours go through restyle(), which refresh() repeats with the kind
 * it was last given.
 */
#include "browse/drawer-new-posts.h"

#include "base/bengali-digits.h"
#include "bookmarks/new-posts.h"
#include "bookmarks/reading-place.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QLabel>

#include <exception>

DrawerNewPosts::DrawerNewPosts(ThemeProvider *theme, QWidget *context, QObject *parent)
    : QObject(parent), m_theme(theme), m_context(context)
{
    // A new post read is new no more.
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, &DrawerNewPosts::refresh);
}

xTile *DrawerNewPosts::entry()
{
    if (m_entry)
        return m_entry;
    QLabel *title = m_theme->getText(tr("নতুন লেখা"), QStringLiteral("p"));
    title->setObjectName(QStringLiteral("drawerTitle"));
    m_entryCount = m_theme->getText(QString(), QStringLiteral("p2"));
    m_entryCount->setObjectName(QStringLiteral("drawerCount"));
    // The tap handler holds a guarded pointer to the context and not this object, so a tap after
    // the context is gone does nothing.
    const QPointer<QWidget> context = m_context;
    m_entry = new xTile(m_theme, title,
                        {.trailing = m_entryCount, .contentPadding = QMargins(24, 10, 16, 10), .borderRadius = 0, .onTap = [context] {
                             if (!context)
                                 return;
                             if (LoadingScaffold *scaffold = LoadingScaffold::of(context))
                                 scaffold->closeDrawer();
                             xRoute::pushNamed(context, QStringLiteral("/new-posts"));
                         }});
    m_entry->setObjectName(QStringLiteral("drawer-new-posts"));
    m_entry->hide();
    return m_entry;
}

// A label handed out after a refresh stays empty until the next one, since m_counts is not
// consulted here. A second call for the same kind replaces the first label in the hash, and the
// earlier one is no longer updated.
QLabel *DrawerNewPosts::countFor(const QString &kind)
{
    QLabel *label = m_theme->getText(QString(), QStringLiteral("p2"));
    label->setObjectName(QStringLiteral("drawerCount"));
    label->hide();
    m_labels.insert(kind, label);
    return label;
}

void DrawerNewPosts::restyle(const QString &currentKind)
{
    m_current = currentKind;
    if (!m_theme)
        return;
    const ColorPalette &pal = m_theme->palette();
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        if (QLabel *label = it.value()) {
            QPalette lp = label->palette();
            lp.setColor(QPalette::WindowText, it.key() == currentKind ? pal.textOnAccent : pal.text);
            label->setPalette(lp);
        }
    }
}

QCoro::Task<> DrawerNewPosts::refresh()
{
    const QPointer<DrawerNewPosts> self(this);
    QHash<QString, int> counts;
    try {
        counts = co_await NewPosts::countsByKind();
    } catch (const std::exception &) {
        // No counts: the drawer as before.
    }
    // The object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    m_counts = counts;
    int total = 0;
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        QLabel *label = it.value();
        if (!label)
            continue;
        const int n = counts.value(it.key());
        label->setText(n > 0 ? tr("%1 নতুন").arg(t_num(n)) : QString());
        label->setVisible(n > 0);
        if (QWidget *tile = label->parentWidget())
            tile->setAccessibleDescription(n > 0 ? tr("%1টি নতুন লেখা").arg(t_num(n)) : QString());
    }
    // Sums the answer and not the labels, so a kind without a label still counts: 3 and 2 new
    // posts give 5 on the entry.
    for (const int n : std::as_const(counts))
        total += n;
    if (m_entry) {
        m_entryCount->setText(t_num(total));
        m_entry->setAccessibleDescription(tr("%1টি নতুন লেখা").arg(t_num(total)));
        m_entry->setVisible(total > 0);
    }
    restyle(m_current);
    Q_EMIT refreshed();
}
