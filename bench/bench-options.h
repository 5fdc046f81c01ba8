#pragma once

// Options the benchmarks share, so that bench_growth can run each of them on
// another content file and collect their key figures:
//   --asset PATH  the content file to measure (default: the shipped one)
//   --growth      measure only the figures of the growth table, and print each
//                 as a line "growth <key> <value>"
// Other arguments are left for the benchmark itself, in order.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

struct BenchOptions {
    QString asset = QStringLiteral(VELO_ASSET_DB);
    bool growth = false;
    QStringList rest;

    BenchOptions(int argc, char **argv)
    {
        for (int i = 1; i < argc; ++i) {
            const QByteArray arg(argv[i]);
            if (arg == "--asset" && i + 1 < argc)
                asset = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
            else if (arg == "--growth")
                growth = true;
            else
                rest << QString::fromLocal8Bit(argv[i]);
        }
    }
};

// One figure for bench_growth's table.
inline void growthFigure(const char *key, double value)
{
    std::printf("growth %s %.3f\n", key, value);
    std::fflush(stdout);
}
