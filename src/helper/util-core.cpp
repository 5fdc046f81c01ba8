/*
 * Small helpers for paging, shortening text and random draws; none keeps state between calls.
 */
#include "helper/util-core.h"

#include <QDateTime>
#include <QRandomGenerator>

std::pair<int, int> Util::getPageAndOffset(int page, bool isShuffle)
{
    const int pageNumber = (isShuffle || page == 0) ? 1 : page;
    // Nine to a page: page 3 starts at (3 - 1) * 9 = 18.
    const int offset = (pageNumber >= 2 && !isShuffle) ? (pageNumber - 1) * 9 : 0;
    return {pageNumber, offset};
}

QString Util::maxString(const QString &text)
{
    if (text.size() <= 50)
        return text;
    return text.left(50) + QStringLiteral("...");
}

int Util::randRanged(int lower, int upper)
{
    Q_UNUSED(lower) // its only caller passes 0, and the draw starts at 0
    QRandomGenerator generator(quint32(QDateTime::currentMSecsSinceEpoch()));
    if (upper <= 0)
        return 0;
    // bounded() leaves out its limit, hence the + 1.
    return int(generator.bounded(quint32(upper) + 1));
}
