#pragma once

// The site configuration: kinds, their Bengali names and flags, the drawer's entries.

#include "site/nav-item.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Everything specific to one site's kinds of post.
struct SiteConfig {
    QStringList POST_TYPES_IN_LISTS_PAGE;
    QList<QPair<QString, QString>> POST_TYPE_NAMES; // post type -> display name, in table order
    QStringList SHOW_POST_SERIALS;
    QStringList SHOW_POST_ESTIMATED;
    QList<NavItem> NAV_ITEMS;
};

namespace Site {
// Every site's configuration by site key (built once on first use).
const QHash<QString, SiteConfig> &_configs();
// The active site's configuration; null when the active key has no entry.
const SiteConfig *configs();
// Post type -> display name of the active site.
const QHash<QString, QString> &postTypeNames();
// The display name of a post type, or nothing for a kind not in the table.
std::optional<QString> postTypeName(const QString &postType);
// A kind's or drawer entry's name in the interface language.
QString shownName(const QString &name);
const QList<NavItem> &navItems();
}
