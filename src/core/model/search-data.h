#pragma once

#include "model/archive.h"

#include <QMetaType>
#include <QString>

// One page of search results and the term that produced it.
struct SearchData {
    Archive archive;
    QString searchTxt;

    // The placeholder shown before the first search: no results, no term.
    static const SearchData &dummy();

    bool operator==(const SearchData &) const = default;
};
Q_DECLARE_METATYPE(SearchData)
