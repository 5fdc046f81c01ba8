#pragma once

// A thin SQLite wrapper: one connection per file on its own worker thread.

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <exception>
#include <type_traits>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

using Row = QVariantMap;
using Rows = QList<QVariantMap>;

// Every SQLite failure surfaces as this exception at the co_await of the failing call.
class SqliteError : public std::runtime_error {
public:
    explicit SqliteError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Synchronous access to one open SQLite handle. It is only ever used on the
// connection's own worker thread (inside Database::run), so it needs no locking.
// Values are always bound; table and column names come from code or are checked
// against the table itself (insert/update) and quoted.
class SqliteConnection {
public:
    explicit SqliteConnection(sqlite3 *handle);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    Rows query(const QString &sql, const QVariantList &args = {});
    // Runs one statement and returns the number of rows it changed.
    qint64 execute(const QString &sql, const QVariantList &args = {});
    // Steps `sql` and hands each row to `row` as the statement itself, for readers of
    // many rows that need no map per row. `row` must not run other statements on
    // this connection (the statement cache could finalize the one being stepped).
    void forEachRow(const QString &sql, const QVariantList &args, const std::function<void(sqlite3_stmt *)> &row);
    // Runs a script of statements without parameters.
    void executeScript(const QString &sql);
    // Inserts a row; every key must be a column of the table. Returns the new rowid.
    qint64 insert(const QString &table, const QVariantMap &values);
    // Updates rows matching `where` (a fragment with ? placeholders); every key must
    // be a column of the table. Returns the number of changed rows.
    qint64 update(const QString &table, const QVariantMap &values, const QString &where,
                  const QVariantList &whereArgs);
    // The column names of a table, read from the table itself (cached).
    QStringList columnsOf(const QString &table);
    qint64 lastInsertRowId() const;

    // Runs `job` inside BEGIN IMMEDIATE ... COMMIT; rolls back and rethrows on failure.
    template<typename F>
    auto transaction(F &&job) -> decltype(job())
    {
        executeScript(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(job())>) {
                job();
                executeScript(QStringLiteral("COMMIT"));
            } else {
                auto result = job();
                executeScript(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    static QString quoteIdentifier(const QString &name);
    // A column of the current row as the value a row map holds for it.
    static QVariant columnValue(sqlite3_stmt *stmt, int column);
    // A text column of the current row.
    static QString columnText(sqlite3_stmt *stmt, int column);
    // The IDs as a JSON array, to bind as one value and read with json_each(?):
    // any number of them in one statement, clear of the limit on host parameters.
    static QString jsonIdArray(const QList<qint64> &ids);
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3_stmt *prepare(const QString &sql);
    void bindAll(sqlite3_stmt *stmt, const QVariantList &args, const QString &sql);
    void checkColumns(const QString &table, const QStringList &keys);
    void rollbackQuietly();
    [[noreturn]] void fail(const QString &what, const QString &sql = {});

    sqlite3 *m_db;
    QHash<QString, sqlite3_stmt *> m_statements;
    QHash<QString, QStringList> m_columns;
};

// Awaits one job on a worker pool and resumes the awaiting coroutine on its own
// thread's event loop. Lighter than a future and its watcher (the fixed cost of
// every statement): the job and its outcome share one block, and the worker
// hands the outcome back through a single queued call.
template<typename Outcome>
class WorkerJob {
    struct Shared {
        QMutex mutex;
        QObject *home = nullptr; // cleared when the awaiter goes away first
        std::optional<Outcome> outcome;
    };

public:
    WorkerJob(QThreadPool *pool, std::function<Outcome()> work) : m_pool(pool), m_work(std::move(work)) {}
    WorkerJob(const WorkerJob &) = delete;
    WorkerJob &operator=(const WorkerJob &) = delete;
    ~WorkerJob()
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->home = nullptr;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        m_shared->home = &m_home;
        m_pool->start([shared = m_shared, work = std::move(m_work), awaiting]() {
            std::optional<Outcome> outcome(work());
            QMutexLocker lock(&shared->mutex);
            shared->outcome = std::move(outcome);
            if (shared->home)
                QMetaObject::invokeMethod(shared->home, [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
        });
    }
    Outcome await_resume()
    {
        QMutexLocker lock(&m_shared->mutex);
        return std::move(*m_shared->outcome);
    }

private:
    QThreadPool *m_pool;
    std::function<Outcome()> m_work;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QObject m_home; // lives on the awaiting thread: the resumption is queued to it
};

// One open database file. Statements run one at a time on the connection's own
// worker thread and are awaited from the UI thread, so the event loop never blocks
// on SQLite and statements on one connection never interleave.
class Database : public std::enable_shared_from_this<Database> {
    struct Token {};

public:
    Database(Token, const QString &path);
    ~Database();

    // Opens (creating when missing) the file read-write. Within one process a
    // path that is already open yields the same connection. Throws SqliteError.
    static QCoro::Task<std::shared_ptr<Database>> open(QString path);
    // The next open() of the path makes a new connection (after the file was
    // replaced); holders of the old one keep it until they let go.
    static void forgetPath(const QString &path);

    QString path() const { return m_path; }

    // Runs `job(SqliteConnection&)` on the worker and returns its result. A job is
    // the unit for multi-statement steps that must not interleave with others.
    template<typename F>
    auto run(F job) -> QCoro::Task<std::invoke_result_t<F, SqliteConnection &>>
    {
        using R = std::invoke_result_t<F, SqliteConnection &>;
        // The job's exception crosses the thread as itself, so callers see its real type.
        using Outcome = std::variant<std::conditional_t<std::is_void_v<R>, std::monostate, R>, std::exception_ptr>;
        auto self = shared_from_this();
        // The job holds a plain pointer: `self` in this frame keeps the connection alive,
        // and the last reference must never be dropped on the worker itself.
        auto work = [conn = m_conn.get(), job = std::move(job)]() -> Outcome {
            try {
                if constexpr (std::is_void_v<R>) {
                    job(*conn);
                    return Outcome(std::in_place_index<0>);
                } else {
                    return Outcome(std::in_place_index<0>, job(*conn));
                }
            } catch (...) {
                return Outcome(std::in_place_index<1>, std::current_exception());
            }
        };
        Outcome outcome = co_await WorkerJob<Outcome>(&m_pool, std::move(work));
        if (outcome.index() == 1)
            std::rethrow_exception(std::get<1>(outcome));
        if constexpr (!std::is_void_v<R>)
            co_return std::move(std::get<0>(outcome));
    }

    QCoro::Task<Rows> rawQuery(QString sql, QVariantList args = {});
    QCoro::Task<qint64> insert(QString table, QVariantMap values);
    QCoro::Task<qint64> update(QString table, QVariantMap values, QString where, QVariantList whereArgs);
    // Runs one statement (UPDATE, DELETE, DDL ...) and returns the number of changed rows.
    QCoro::Task<qint64> execute(QString sql, QVariantList args = {});

private:
    QString m_path;
    QThreadPool m_pool;
    std::unique_ptr<SqliteConnection> m_conn;
};

using DatabasePtr = std::shared_ptr<Database>;
