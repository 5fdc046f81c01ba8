#pragma once

// A drawer entry (NavItem) and its kind.

#include <QString>

enum class NavItemType { archive, page, custom };

// One drawer entry.
struct NavItem {
    QString key;
    QString title;
    NavItemType type = NavItemType::archive;

    bool operator==(const NavItem &) const = default;
};
