/*
 * Runs SQL on SQLite files through one shared connection per path, each with its own one-thread
 * pool. The asynchronous Database methods pass copies of their arguments to a job, which calls the
 * matching SqliteConnection method. There a statement goes through prepare(), bindAll(), stepping
 * and a reset, in that order, and stays compiled in a cache for the next call with the same text.
 * Failures in these steps become SqliteError exceptions. The statement and column caches have no
 * lock, so a connection must be used by one thread at a time.
 */
#include "storage/database.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <sqlite3.h>

namespace {

// One connection per path within the process.
QMutex g_openMutex;
// Weak references, so the map keeps no connection open: once the last holder lets go, lock() gives
// null and the next open() makes a new one. Access needs g_openMutex.
QHash<QString, std::weak_ptr<Database>> g_open;

constexpr int kMaxCachedStatements = 64;

} // namespace

// The value is copied out, because SQLite's text and blob pointers hold only until the next step
// or reset. NULL becomes an invalid QVariant, which bindAll() turns back into NULL when the row is
// written elsewhere.
QVariant SqliteConnection::columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                          sqlite3_column_bytes(stmt, i));
    default:
        return {};
    }
}

QString SqliteConnection::columnText(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

// Gives [3,15] for the ids 3 and 15, and [] for an empty list. The reserve is an estimate; longer
// ids only make the buffer grow.
QString SqliteConnection::jsonIdArray(const QList<qint64> &ids)
{
    QByteArray text;
    text.reserve(ids.size() * 7 + 2);
    text += '[';
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += ',';
        text += QByteArray::number(ids.at(i));
    }
    text += ']';
    return QString::fromLatin1(text);
}

SqliteConnection::SqliteConnection(sqlite3 *handle) : m_db(handle) {}

SqliteConnection::~SqliteConnection()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

void SqliteConnection::fail(const QString &what, const QString &sql)
{
    QString message = what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!sql.isEmpty())
        message += QStringLiteral(" (") + sql.left(200) + QLatin1Char(')');
    throw SqliteError(message);
}

// The cache owns the statement and is keyed by the exact SQL text. Callers must not finalize it,
// nor keep it past a later prepare(), which may reset it or clear the cache.
sqlite3_stmt *SqliteConnection::prepare(const QString &sql)
{
    if (sqlite3_stmt *cached = m_statements.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr)
        != SQLITE_OK)
        fail(QStringLiteral("prepare failed"), sql);
    if (!stmt)
        throw SqliteError(QStringLiteral("empty statement"));
    // A full cache is emptied at once: the 65th distinct text finalizes the 64 before it and
    // starts over with one entry. This comes after the compile, so failing SQL leaves the cache
    // alone.
    if (m_statements.size() >= kMaxCachedStatements) {
        for (sqlite3_stmt *old : std::as_const(m_statements))
            sqlite3_finalize(old);
        m_statements.clear();
    }
    m_statements.insert(sql, stmt);
    return stmt;
}

void SqliteConnection::bindAll(sqlite3_stmt *stmt, const QVariantList &args, const QString &sql)
{
    // SQLite would treat a missing value as NULL without an error, so the count is checked first.
    if (args.size() != sqlite3_bind_parameter_count(stmt))
        throw SqliteError(QStringLiteral("expected %1 bound values, got %2 (%3)")
                              .arg(sqlite3_bind_parameter_count(stmt))
                              .arg(args.size())
                              .arg(sql.left(200)));
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &v = args.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Char:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                // SQLite integers are signed 64-bit. 9223372036854775808 is one above their
                // maximum and so goes in as a double, a type that cannot hold every such value
                // exactly; smaller values stay integers.
                if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                    rc = sqlite3_bind_double(stmt, index, v.toDouble());
                else
                    rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("bind failed"), sql);
    }
}

Rows SqliteConnection::query(const QString &sql, const QVariantList &args)
{
    sqlite3_stmt *stmt = prepare(sql);
    bindAll(stmt, args, sql);
    Rows rows;
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Rows are keyed by column name: if two result columns share one, the later value replaces
        // the earlier, so such columns need aliases.
        QVariantMap row;
        for (int i = 0; i < columns; ++i)
            row.insert(names.at(i), columnValue(stmt, i));
        rows.append(std::move(row));
    }
    // The reset comes before the error check, so a failed query does not leave the cached
    // statement active. The error message survives the reset.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("query failed"), sql);
    return rows;
}

// Hands the live statement to the callback for each row instead of building maps. The callback
// should only read columns; stepping and resetting belong to this loop.
void SqliteConnection::forEachRow(const QString &sql, const QVariantList &args,
                                  const std::function<void(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *stmt = prepare(sql);
    bindAll(stmt, args, sql);
    int rc;
    try {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
    } catch (...) {
        sqlite3_reset(stmt);
        throw;
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("query failed"), sql);
}

qint64 SqliteConnection::execute(const QString &sql, const QVariantList &args)
{
    sqlite3_stmt *stmt = prepare(sql);
    bindAll(stmt, args, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("statement failed"), sql);
    // Statements other than INSERT, UPDATE and DELETE leave this count unchanged, so after a
    // CREATE TABLE it still belongs to earlier work.
    return sqlite3_changes64(m_db);
}

// Runs several statements separated by semicolons, without bound values or the cache. It stops at
// the first error, and what ran before stays in effect unless a surrounding transaction is rolled
// back.
void SqliteConnection::executeScript(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw SqliteError(message + QStringLiteral(" (") + sql.left(200) + QLatin1Char(')'));
    }
}

void SqliteConnection::rollbackQuietly()
{
    // Autocommit is off only inside a transaction. SQLite ends the transaction itself after some
    // errors, and a ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// For example, a"b becomes "a""b".
QString SqliteConnection::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList SqliteConnection::columnsOf(const QString &table)
{
    auto it = m_columns.constFind(table);
    if (it != m_columns.constEnd())
        return *it;
    QStringList columns;
    // table_info takes the table name as a bound value, so no quoting is involved.
    for (const Row &row : query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        columns << row.value(QStringLiteral("name")).toString();
    if (columns.isEmpty())
        throw SqliteError(QStringLiteral("no such table: ") + table);
    m_columns.insert(table, columns);
    return columns;
}

void SqliteConnection::checkColumns(const QString &table, const QStringList &keys)
{
    const QStringList columns = columnsOf(table);
    for (const QString &key : keys) {
        // The comparison is case-sensitive, stricter than SQLite itself: "id" is refused when the
        // column is "ID".
        if (!columns.contains(key))
            throw SqliteError(QStringLiteral("table %1 has no column named %2").arg(table, key));
    }
}

qint64 SqliteConnection::insert(const QString &table, const QVariantMap &values)
{
    // QVariantMap keeps its keys sorted, so the same set of keys gives the same SQL text and
    // reuses the compiled statement.
    const QStringList keys = values.keys();
    checkColumns(table, keys);
    QStringList names, marks;
    QVariantList args;
    for (const QString &key : keys) {
        names << quoteIdentifier(key);
        marks << QStringLiteral("?");
        args << values.value(key);
    }
    const QString sql = keys.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    execute(sql, args);
    return sqlite3_last_insert_rowid(m_db);
}

// The condition is SQL text without the WHERE keyword, and its values are bound after the SET
// values. If it is empty, every row is updated. With nothing to set, the result is 0 and no SQL
// runs.
qint64 SqliteConnection::update(const QString &table, const QVariantMap &values, const QString &where,
                                const QVariantList &whereArgs)
{
    const QStringList keys = values.keys();
    if (keys.isEmpty())
        return 0;
    checkColumns(table, keys);
    QStringList sets;
    QVariantList args;
    for (const QString &key : keys) {
        sets << quoteIdentifier(key) + QStringLiteral("=?");
        args << values.value(key);
    }
    args << whereArgs;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdentifier(table), sets.join(QLatin1Char(',')));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return execute(sql, args);
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

Database::Database(Token, const QString &path) : m_path(path)
{
    // A single thread that never expires runs the jobs one at a time, which is what allows the
    // handle to be opened with SQLITE_OPEN_NOMUTEX.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

Database::~Database()
{
    // Queued jobs still hold the connection: let them finish before it closes.
    m_pool.waitForDone();
    m_conn.reset();
}

// Present holders keep their connection. The path must be spelled as it was for open(), because
// the map compares plain strings.
void Database::forgetPath(const QString &path)
{
    QMutexLocker lock(&g_openMutex);
    g_open.remove(path);
}

QCoro::Task<std::shared_ptr<Database>> Database::open(QString path)
{
    {
        // The lock ends with this block, since it must not be held across the co_await below.
        QMutexLocker lock(&g_openMutex);
        if (auto existing = g_open.value(path).lock())
            co_return existing;
    }
    auto db = std::make_shared<Database>(Token{}, path);
    // The job gets no shared owner: if it held the last one, the destructor would run on the pool
    // thread and wait for itself.
    Database *raw = db.get(); // the frame owns `db`; see Database::run
    QFuture<QString> opening = QtConcurrent::run(&db->m_pool, [raw, path]() -> QString {
        sqlite3 *handle = nullptr;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        if (rc != SQLITE_OK) {
            QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(handle);
            // An empty string means success to the awaiting code, so a failure needs some text.
            return message.isEmpty() ? QStringLiteral("cannot open") : message;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, 5000);
        raw->m_conn = std::make_unique<SqliteConnection>(handle);
        // Fail now, not at the first query, when the file is not a database.
        try {
            raw->m_conn->query(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        } catch (const std::exception &e) {
            raw->m_conn.reset();
            return QString::fromUtf8(e.what());
        }
        return {};
    });
    const QString error = co_await opening;
    if (!error.isEmpty())
        throw SqliteError(error);
    QMutexLocker lock(&g_openMutex);
    if (auto existing = g_open.value(path).lock())
        co_return existing; // another opening of the same path won the race
    g_open.insert(path, db);
    co_return db;
}

QCoro::Task<Rows> Database::rawQuery(QString sql, QVariantList args)
{
    co_return co_await run([sql, args](SqliteConnection &c) { return c.query(sql, args); });
}

QCoro::Task<qint64> Database::insert(QString table, QVariantMap values)
{
    co_return co_await run([table, values](SqliteConnection &c) { return c.insert(table, values); });
}

QCoro::Task<qint64> Database::update(QString table, QVariantMap values, QString where, QVariantList whereArgs)
{
    co_return co_await run(
        [table, values, where, whereArgs](SqliteConnection &c) { return c.update(table, values, where, whereArgs); });
}

// Takes one statement per call: prepare() compiles only the first one in the text.
QCoro::Task<qint64> Database::execute(QString sql, QVariantList args)
{
    co_return co_await run([sql, args](SqliteConnection &c) { return c.execute(sql, args); });
}
