/*
 * Hands out one shared placeholder search result, built on first use.
 */
#include "model/search-data.h"

const SearchData &SearchData::dummy()
{
    static const SearchData placeholder{Archive::dummy(), QString()};
    return placeholder;
}
