/*
 * Builds a small SQLite file row by row over one open connection, and reads single columns back
 * with plain SQL. The constructor makes the tables and one writer; after that each added row is
 * one INSERT that goes through a shared binder. A failed write throws std::runtime_error, so a
 * test stops at the bad row. No transaction is opened, so a row is committed once its call
 * returns, and the separate read-only connection of the reader can see it while the fixture is
 * still open.
 */
#pragma once

// Hand-built content databases for catalogue tests that need exact shapes
// (a kind of five posts, an episode with an all-digit slug ...), and a direct
// reader that computes expected answers without going through the app's code.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <stdexcept>

// Texts are bound as text, everything else as integers.
inline void bindFixtureArgs(sqlite3_stmt *stmt, const QVariantList &args)
{
    // SQLite counts parameters from 1 and the list from 0, so args must stand in the order of the
    // question marks.
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &v = args.at(i);
        // An invalid QVariant takes the integer branch and is bound as 0, not as NULL.
        if (v.metaType().id() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is gone before the
            // statement is stepped. A null QString is bound as an empty text, which the NOT NULL
            // columns accept.
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
    }
}

struct FixturePost {
    qint64 id = 0;
    QString type = QStringLiteral("post");
    int serial = 0;
    QString name;
    QString title;
    QString content;
    qint64 author = 1;
    QString date; // empty: derived from the ID, so a higher ID is newer
};

class ContentFixture {
public:
    // Creates the content tables (the shipped file's layout) and one writer, ID 1.
    explicit ContentFixture(const QString &path)
    {
        // An existing file is opened without being emptied, and CREATE TABLE then throws if the
        // tables are there, so each fixture needs a new path.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot create fixture database");
        exec("CREATE TABLE posts (ID INTEGER PRIMARY KEY, post_date TEXT NOT NULL, post_modified TEXT NOT NULL,"
             " post_title TEXT NOT NULL, post_name TEXT NOT NULL, post_type TEXT NOT NULL,"
             " post_author INTEGER NOT NULL, post_serial INTEGER NOT NULL, post_estimated INTEGER NOT NULL,"
             " thumbnail_url TEXT NOT NULL DEFAULT '', original_content_link TEXT NOT NULL DEFAULT '',"
             " post_content TEXT NOT NULL);"
             "CREATE TABLE users (ID INTEGER PRIMARY KEY, display_name TEXT NOT NULL, user_nicename TEXT NOT NULL);"
             "CREATE TABLE postmeta (post_ID INTEGER PRIMARY KEY, meta_stringyfied TEXT);");
        // Matches the default author of FixturePost; adding ID 1 again throws on the primary key.
        addAuthor(1, QStringLiteral("আবদুল্লাহ আহমেদ"), QStringLiteral("abdullah-ahmed"));
    }
    ~ContentFixture() { sqlite3_close(m_db); }
    ContentFixture(const ContentFixture &) = delete;
    ContentFixture &operator=(const ContentFixture &) = delete;

    void addAuthor(qint64 id, const QString &displayName, const QString &nicename)
    {
        run("INSERT INTO users (ID, display_name, user_nicename) VALUES (?, ?, ?)", {id, displayName, nicename});
    }

    void addPost(const FixturePost &p)
    {
        // Minutes are ID % 60 and hours ID / 60 % 24: ID 125 gives 02:05:00. ID 1440 is back at
        // 00:00, so derived dates rise with the ID only up to 1439.
        const QString date = p.date.isEmpty()
            ? QStringLiteral("2020-01-01 %1:%2:00").arg(p.id / 60 % 24, 2, 10, QLatin1Char('0')).arg(p.id % 60, 2, 10, QLatin1Char('0'))
            : p.date;
        const QString name = p.name.isEmpty() ? QStringLiteral("slug-%1").arg(p.id) : p.name;
        const QString title = p.title.isEmpty() ? QStringLiteral("শিরোনাম %1").arg(p.id) : p.title;
        run("INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, post_author,"
            " post_serial, post_estimated, post_content) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 3, ?)",
            {p.id, date, date, title, name, p.type, p.author, p.serial, p.content});
    }

    // `count` posts of one kind with serials 1..count, IDs from `firstId` up.
    void addKind(const QString &type, int count, qint64 firstId)
    {
        // Five posts from ID 100 get IDs 100 to 104 and serials 1 to 5. The IDs must be unused; a
        // clash throws and leaves the earlier rows in place.
        for (int serial = 1; serial <= count; ++serial) {
            FixturePost p;
            p.id = firstId + serial - 1;
            p.type = type;
            p.serial = serial;
            addPost(p);
        }
    }

    void addMeta(qint64 postId, const QString &text)
    {
        run("INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (?, ?)", {postId, text});
    }

private:
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    void run(const char *sql, const QVariantList &args)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        bindFixtureArgs(stmt, args);
        const int rc = sqlite3_step(stmt);
        // Finalized before the check so that a failed step frees the statement too; the connection
        // still holds the error message.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db = nullptr;
};

// The first column of every row of a statement run straight on a database file.
inline QVariantList directColumn(const QString &path, const QString &sql, const QVariantList &args = {})
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, and it has to be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open database");
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        // Copied first, since the message belongs to the connection closed next.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(error);
    }
    bindFixtureArgs(stmt, args);
    QVariantList out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
            out << QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, 0));
        else
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}
