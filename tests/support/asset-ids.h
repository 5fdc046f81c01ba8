#pragma once

// Post ids picked from the small content asset by a query of the test's own.

#include <QList>

#include <sqlite3.h>

// The first column of every row of `sql` run on the small asset.
inline QList<qint64> assetIds(const char *sql)
{
    sqlite3 *db = nullptr;
    QList<qint64> ids;
    if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ids << sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ids;
}
