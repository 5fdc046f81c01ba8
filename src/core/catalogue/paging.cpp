/*
 * Turns a page number into a row offset, 18 for page 3, and cuts long titles for cards.
 */
#include "catalogue/paging.h"

std::pair<int, int> Util::getPageAndOffset(int page, bool isShuffle)
{
    const int pageNumber = (isShuffle || page == 0) ? 1 : page;
    const int offset = (pageNumber >= 2 && !isShuffle) ? (pageNumber - 1) * 9 : 0;
    return {pageNumber, offset};
}

QString Util::maxString(const QString &text)
{
    if (text.size() <= 50)
        return text;
    return text.left(50) + QStringLiteral("...");
}
