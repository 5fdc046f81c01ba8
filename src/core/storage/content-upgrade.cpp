/*
 * Copies into the new content file the rows that only the old one holds, table by table. Each
 * table is read whole from the old connection, then written in batches on the new connection's
 * worker thread, where every row is first looked up by its ID column. Rows the new file already
 * has are left as they are there.
 */
#include "storage/content-upgrade.h"

#include "base/log.h"
#include "base/notifier.h"
#include "storage/database.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// idColumn decides whether a row counts as already present; for postmeta that is the post's ID,
// not one of the row's own.
struct CarriedTable {
    const char *table;
    const char *idColumn;
};

constexpr CarriedTable kCarried[] = {{"posts", "ID"}, {"users", "ID"}, {"postmeta", "post_ID"}};

// The two files are opened by path, apart from the shared connection of the run.
QCoro::Task<DatabasePtr> openForUpgrade(QString path)
{
    // A failed opening becomes a null pointer, so the caller can test both files together.
    try {
        co_return co_await Database::open(path);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Error opening database: ") + QString::fromUtf8(e.what()));
    }
    co_return DatabasePtr{};
}

} // namespace

QCoro::Task<> Methods::upgradeDatabase(QString oldPath, QString newPath)
{
    DatabasePtr oldDb = co_await openForUpgrade(oldPath);
    DatabasePtr newDb = co_await openForUpgrade(newPath);
    if (!oldDb || !newDb) {
        VELO_DEBUG << "OldDb (" + oldPath + ") or newDB (" + newPath + ") is null, can't upgrade";
        co_return;
    }
    Notify::toast(QCoreApplication::translate("ContentUpgrade", "Upgrading database!"));
    qint64 counter = 0;
    for (const CarriedTable &carried : kCarried) {
        const QString table = QString::fromLatin1(carried.table);
        const QString idColumn = QString::fromLatin1(carried.idColumn);
        const Rows rows = co_await oldDb->rawQuery(QStringLiteral("SELECT * FROM ") + table);
        // Rows are written in batches of up to 1000, each one transaction on the new
        // file (a commit per row would make the upgrade take minutes); the progress
        // message still comes once for every 100th row visited.
        qsizetype next = 0;
        while (next < rows.size()) {
            // The counter runs on across tables, so batches end at multiples of 1000 rows visited
            // overall: after 2500 rows of one table, the next table's first batch holds at most
            // 500.
            const qsizetype room = 1000 - (counter % 1000);
            const Rows batch = rows.mid(next, std::min<qsizetype>(room, rows.size() - next));
            next += batch.size();
            auto writing = newDb->run([table, idColumn, batch](SqliteConnection &c) {
                const QString countSql = QStringLiteral("SELECT COUNT(*) AS c FROM %1 WHERE %2 = ?")
                                             .arg(SqliteConnection::quoteIdentifier(table),
                                                  SqliteConnection::quoteIdentifier(idColumn));
                return c.transaction([&] {
                    QStringList failedIds;
                    for (const Row &row : batch) {
                        const QString id = row.value(idColumn).toString();
                        const Rows count = c.query(countSql, {id});
                        if (count.value(0).value(QStringLiteral("c")).toLongLong() != 0)
                            continue;
                        // A zero rowid is only noted and the batch goes on, while an exception
                        // rolls back the whole batch.
                        if (c.insert(table, row) == 0)
                            failedIds << id;
                    }
                    return failedIds;
                });
            });
            // An exception from the batch is rethrown here and ends the upgrade; batches committed
            // earlier stay in the new file.
            const QStringList failed = co_await writing;
            for (const QString &id : failed)
                Log::print(QStringLiteral("failed to insert ") + id + QStringLiteral(" in ") + table + QStringLiteral(" table"));
            // Skipped rows count too, and counting follows the commit, so a full batch reports its
            // ten steps together.
            for (qsizetype i = 0; i < batch.size(); ++i) {
                if (++counter % 100 == 0) {
                    Notify::toast(QCoreApplication::translate("ContentUpgrade", "Upgrading database!"));
                    Log::print(QStringLiteral("databaseUpgrade, completed: ") + QString::number(counter));
                }
            }
        }
    }
    Notify::toast(QCoreApplication::translate("ContentUpgrade", "Database upgrade completed!"));
}
