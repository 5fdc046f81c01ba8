#pragma once

// Small pieces every benchmark program uses.

#include <QList>

#include <algorithm>

// The median of the figures (0 for none): what the benchmarks quote.
inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}
