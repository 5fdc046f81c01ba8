#pragma once

// Small pieces every benchmark program uses.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

// The median of the figures (0 for none): what the benchmarks quote.
inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

// The post with the longest body in a content file (0 if it cannot be read).
inline qint64 longestBodyId(const char *file)
{
    sqlite3 *db = nullptr;
    qint64 id = 0;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID FROM posts ORDER BY length(CAST(post_content AS BLOB)) DESC LIMIT 1", -1,
                           &stmt, nullptr);
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            id = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return id;
}

// Runs the event loop until `done` holds or `limitMs` has passed.
inline void spin(const std::function<bool()> &done, int limitMs = 20000)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
