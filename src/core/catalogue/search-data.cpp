/*
 * Builds search result values: a shared empty placeholder, and a page whose page count is worked
 * out from the total.
 */
#include "catalogue/search-data.h"

#include <cmath>

const SearchData &SearchData::dummy()
{
    static const SearchData placeholder{Archive::dummy(), QString()};
    return placeholder;
}

SearchData SearchData::of(const QString &term, int page, QList<Post> posts, int total)
{
    const int shown = int(posts.size());
    // Rounding up counts a part-filled last page; no matches give 0 pages.
    const int maxPage = int(std::ceil(double(total) / kArchivePageSize));
    return SearchData{Archive(ArchivePage::search, std::move(posts), page, shown, maxPage, total), term};
}
