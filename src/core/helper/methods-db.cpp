/*
 * Reads authors and posts from the main database. The public coroutines await Repo::dbMain() and
 * hand a single job to run(), so a post and its writer come from the same job on the same
 * connection. A post whose writer has no row cannot be read: the SqliteError from _readAuthorOn
 * reaches the caller.
 */
#include "helper/methods-db.h"

#include "helper/log.h"
#include "helper/notifier.h"
#include "repo/repo.h"

Author Methods::_readAuthorOn(SqliteConnection &c, qint64 id)
{
    const Rows rows = c.query(QStringLiteral("SELECT * FROM users WHERE ID = ? LIMIT 1"), {id});
    if (rows.isEmpty())
        throw SqliteError(QStringLiteral("no writer with ID %1").arg(id));
    return Author::fromMap(rows.first());
}

QList<Post> Methods::_readPostsOn(SqliteConnection &c, const Rows &rows)
{
    QList<Post> posts;
    posts.reserve(rows.size());
    // One author query per post row; the first missing writer throws and drops the posts already
    // read.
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
    DatabasePtr db = co_await Repo::dbMain();
    auto reading = db->run([condition, args](SqliteConnection &c) -> std::optional<Post> {
        // `condition` is pasted into the SQL, so it must be fixed text with ? marks; values belong
        // in `args`, in the order of the marks.
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts WHERE ") + condition + QStringLiteral(" LIMIT 1"), args);
        if (rows.isEmpty())
            return std::nullopt;
        return Methods::_readPostsOn(c, rows).first();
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
    co_return co_await singlePost(QStringLiteral("post_type = ? AND post_name = ?"), QVariantList{postType, slug});
}

