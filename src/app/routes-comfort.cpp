/*
 * Registers four screens that ignore their route argument. Each builder captures its own copy of
 * states, since it runs long after this call has returned, and asks for the shared objects only
 * then.
 */
#include "routes.h"

#include "browse/page-new-posts.h"
#include "browse/page-reading-stats.h"
#include "browse/page-recent.h"
#include "highlights/page-highlights.h"

void AppRoutes::addComfortRoutes(Table &table, States states)
{
    table.insert(QStringLiteral("/recent"), [states](const QVariant &) -> QWidget * { return new PageRecent(states.theme()); });
    table.insert(QStringLiteral("/new-posts"), [states](const QVariant &) -> QWidget * { return new PageNewPosts(states.theme()); });
    table.insert(QStringLiteral("/reading-stats"), [states](const QVariant &) -> QWidget * { return new PageReadingStats(states.theme()); });
    table.insert(QStringLiteral("/highlights"), [states](const QVariant &) -> QWidget * {
        return new PageHighlights(states.theme(), states.highlights());
    });
}
