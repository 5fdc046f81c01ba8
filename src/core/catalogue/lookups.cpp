/*
 * Looks up single posts and writers in the content database and turns post rows into posts with
 * their writers filled in. A lookup waits for the database and then runs one job on its
 * connection, so a post and its writer are read in the same trip. There _queryPostsOn steps
 * through the statement and afterwards asks _readAuthorOn for the writers. A post that is not
 * found gives an empty optional, but a missing writer throws and fails the whole read.
 */
#include "catalogue/lookups.h"

#include "base/log.h"
#include "base/notifier.h"
#include "storage/connections.h"

#include <QHash>
#include <sqlite3.h>

#include <limits>

namespace {

// Columns of the current row read by name, each converted as a row map's value
// would be (a missing column reads as nothing).
class ColumnReader {
public:
    // Maps column names to positions once, so later reads need no name search. The keys are views
    // of the names SQLite holds, not copies, so a reader must not outlive its statement.
    explicit ColumnReader(sqlite3_stmt *s) : m_stmt(s)
    {
        const int count = sqlite3_column_count(s);
        for (int i = 0; i < count; ++i)
            m_index.insert(QLatin1String(sqlite3_column_name(s, i)), i);
    }
    // Gives -1 for a column the statement lacks; the readers below turn that into empty text or 0,
    // so callers need no check of their own.
    int indexOf(QLatin1String name) const { return m_index.value(name, -1); }

    QString text(int i) const
    {
        if (i < 0)
            return {};
        // Text is decoded straight from SQLite's buffer, with the byte count given so that a NUL
        // inside does not end it early. Other storage types take the slower way through a variant.
        if (sqlite3_column_type(m_stmt, i) == SQLITE_TEXT)
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                     sqlite3_column_bytes(m_stmt, i));
        return SqliteConnection::columnValue(m_stmt, i).toString();
    }
    qint64 integer(int i) const
    {
        if (i < 0)
            return 0;
        if (sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER)
            return sqlite3_column_int64(m_stmt, i);
        return SqliteConnection::columnValue(m_stmt, i).toLongLong();
    }
    int smallInteger(int i) const
    {
        // An integer is narrowed directly only when it fits an int. Larger values, and values
        // stored as another type, go through the variant conversion instead.
        if (i >= 0 && sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER) {
            const qint64 v = sqlite3_column_int64(m_stmt, i);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return int(v);
        }
        return i < 0 ? 0 : SqliteConnection::columnValue(m_stmt, i).toInt();
    }

private:
    sqlite3_stmt *m_stmt;
    QHash<QLatin1String, int> m_index;
};

} // namespace

Author Methods::_readAuthorOn(SqliteConnection &c, qint64 id)
{
    // Stays empty when the query yields no row, which tells a missing writer from one whose fields
    // are all blank.
    std::optional<Author> found;
    c.forEachRow(QStringLiteral("SELECT * FROM users WHERE ID = ? LIMIT 1"), {id}, [&found](sqlite3_stmt *s) {
        const ColumnReader row(s);
        Author a;
        a.ID = row.integer(row.indexOf(QLatin1String("ID")));
        a.displayName = row.text(row.indexOf(QLatin1String("display_name")));
        a.userNicename = row.text(row.indexOf(QLatin1String("user_nicename")));
        found = a;
    });
    if (!found)
        throw SqliteError(QStringLiteral("no writer with ID %1").arg(id));
    return *found;
}

QList<Post> Methods::_queryPostsOn(SqliteConnection &c, const QString &sql, const QVariantList &args)
{
    // The two lists grow together: writers.at(i) is the writer ID of posts.at(i), kept aside until
    // the statement has finished.
    QList<Post> posts;
    QList<qint64> writers;
    std::optional<ColumnReader> columns;
    struct Places {
        int id, date, title, modified, type, author, serial, estimated, thumbnail, link, content, name;
    } at{};
    c.forEachRow(sql, args, [&](sqlite3_stmt *s) {
        // Every row of a statement has the same columns, so the positions are looked up at the
        // first row and reused. With no rows nothing is looked up, and the result is an empty
        // list.
        if (!columns) {
            columns.emplace(s);
            const auto of = [&](const char *name) { return columns->indexOf(QLatin1String(name)); };
            at = {of("ID"),          of("post_date"),      of("post_title"),    of("post_modified"),
                  of("post_type"),   of("post_author"),    of("post_serial"),   of("post_estimated"),
                  of("thumbnail_url"), of("original_content_link"), of("post_content"), of("post_name")};
        }
        const ColumnReader &row = *columns;
        Post p;
        p.ID = row.integer(at.id);
        p.postDate = row.text(at.date);
        p.postTitle = row.text(at.title);
        p.postModified = row.text(at.modified);
        p.postType = row.text(at.type);
        p.postSerial = row.smallInteger(at.serial);
        p.postEstimated = row.smallInteger(at.estimated);
        p.thumbnailUrl = row.text(at.thumbnail);
        p.originalContentLink = row.text(at.link);
        p.postContent = row.text(at.content);
        p.postName = row.text(at.name);
        posts << std::move(p);
        writers << row.integer(at.author);
    });
    // Writers are read after the statement is done (it must not be disturbed
    // while stepping), each once per call.
    QHash<qint64, Author> read;
    // For posts by writers 7, 3 and 7 this runs two writer queries, and the third post takes its
    // writer from the hash. The iterator is used before the next insert, which could invalidate
    // it.
    for (qsizetype i = 0; i < posts.size(); ++i) {
        auto writer = read.constFind(writers.at(i));
        if (writer == read.constEnd())
            writer = read.insert(writers.at(i), _readAuthorOn(c, writers.at(i)));
        posts[i].author = *writer;
    }
    return posts;
}

QList<Post> Methods::_readPostsOn(SqliteConnection &c, const Rows &rows)
{
    QList<Post> posts;
    posts.reserve(rows.size());
    // The rows are already in memory here, so a writer can be read in the middle of the loop. Each
    // row costs one writer query, even when the writer repeats.
    for (const Row &row : rows)
        posts << Post::fromMapWithAuthor(row, _readAuthorOn(c, row.value(QStringLiteral("post_author")).toLongLong()));
    return posts;
}

QCoro::Task<Author> Methods::getAuthor(qint64 id)
{
    DatabasePtr db = co_await Repo::dbMain();
    auto reading = db->run([id](SqliteConnection &c) { return _readAuthorOn(c, id); });
    co_return co_await reading;
}

namespace {

// At most one post under `condition`, read with its writer in one job.
QCoro::Task<std::optional<Post>> singlePost(QString condition, QVariantList args)
{
    // The condition becomes part of the SQL text, so it must be fixed text with ? marks; the
    // values travel in args, in the order of the marks.
    DatabasePtr db = co_await Repo::dbMain();
    // The job holds its own copies of the condition and values, so it does not depend on the
    // caller's variables while it runs.
    auto reading = db->run([condition, args](SqliteConnection &c) -> std::optional<Post> {
        const QList<Post> posts =
            Methods::_queryPostsOn(c, QStringLiteral("SELECT * FROM posts WHERE ") + condition + QStringLiteral(" LIMIT 1"), args);
        if (posts.isEmpty())
            return std::nullopt;
        return posts.first();
    });
    co_return co_await reading;
}

} // namespace

QCoro::Task<std::optional<Post>> Methods::getSingleByID(qint64 id)
{
    co_return co_await singlePost(QStringLiteral("ID = ?"), QVariantList{id});
}

QCoro::Task<std::optional<Post>> Methods::getSingle(QString postType, QString slug)
{
    // The values follow the order of the marks: kind first, then slug.
    co_return co_await singlePost(QStringLiteral("post_type = ? AND post_name = ?"), QVariantList{postType, slug});
}

