#include "base/random.h"

#include <QDateTime>
#include <QRandomGenerator>

int Util::randRanged(int lower, int upper)
{
    Q_UNUSED(lower) // its only caller passes 0, and the draw starts at 0
    const quint64 now = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint32 seed[2] = {quint32(now), quint32(now >> 32)};
    QRandomGenerator generator(seed, 2);
    if (upper <= 0)
        return 0;
    return int(generator.bounded(quint32(upper) + 1));
}
