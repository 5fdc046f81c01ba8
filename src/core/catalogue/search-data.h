#pragma once

// Search results and the term that produced them.

#include "catalogue/archive.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One page of search results and the term that produced it.
struct SearchData {
    Archive archive;
    QString searchTxt;

    // The placeholder shown before the first search: no results, no term.
    static const SearchData &dummy();
    // Page `page` (from 1) of the results for `term`: its posts and the number
    // of all matches.
    static SearchData of(const QString &term, int page, QList<Post> posts, int total);

    bool operator==(const SearchData &) const = default;
};
Q_DECLARE_METATYPE(SearchData)

// The posts of one page of results, found without going over every match:
// `total` is there only when finding them reached the last match anyway.
struct SearchPage {
    QList<Post> posts;
    std::optional<int> total;
};
