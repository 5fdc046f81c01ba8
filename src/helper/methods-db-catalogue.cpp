#include "helper/methods-db-catalogue.h"

#include "helper/util-core.h"
#include "model/random.h"
#include "repo/repo.h"

#include <QRegularExpression>

#include <cmath>

// Each operation does its database work as one job on the connection's worker
// (the count, the page and the writers of its posts together), so a page costs
// one thread hop instead of one per statement. The outcome is the same as reading
// statement by statement: writers are read per post, in row order, and a post
// whose writer is missing fails the whole request.

namespace {

const QStringList &searchedPostTypes()
{
    static const QStringList types{QStringLiteral("post"),   QStringLiteral("poster"),    QStringLiteral("history"),
                                   QStringLiteral("gallery"), QStringLiteral("pearl"),    QStringLiteral("series"),
                                   QStringLiteral("episode"), QStringLiteral("parenting"), QStringLiteral("poem"),
                                   QStringLiteral("drive")};
    return types;
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

int maxPageOf(qint64 total)
{
    return int(std::ceil(double(total) / kArchivePageSize));
}

// --- worker side: these run inside Database::run jobs ---

// The writer as Methods::getAuthor reads it.
Author readAuthor(SqliteConnection &c, qint64 id)
{
    const Rows rows = c.query(QStringLiteral(R"(SELECT * FROM "users" WHERE "ID" = ? LIMIT 1)"), {id});
    if (rows.isEmpty())
        throw SqliteError(QStringLiteral("no writer with ID %1").arg(id));
    return Author::fromMap(rows.first());
}

QList<Post> readPosts(SqliteConnection &c, const Rows &rows)
{
    QList<Post> posts;
    posts.reserve(rows.size());
    for (const Row &row : rows)
        posts << Post::fromMapWithAuthor(row, readAuthor(c, row.value(QStringLiteral("post_author")).toLongLong()));
    return posts;
}

// The statement Repo::queryRowCount runs for `posts`.
qint64 countPosts(SqliteConnection &c, const BoundSql &condition)
{
    const Rows rows = c.query(QStringLiteral(R"(SELECT COUNT(*) AS c FROM "posts" )") + condition.sql, condition.args);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("c")).toLongLong();
}

struct PageRead {
    qint64 total = 0;
    QList<Post> posts;
};

// A newest-first page under `condition`.
QCoro::Task<PageRead> readNewestPage(DatabasePtr db, BoundSql condition, int offset)
{
    const auto job = [condition, offset](SqliteConnection &c) {
        PageRead read;
        read.total = countPosts(c, condition);
        QVariantList args = condition.args;
        args << kArchivePageSize << offset;
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts ") + condition.sql
                                      + QStringLiteral(" ORDER BY post_date DESC LIMIT ? OFFSET ?"),
                                  args);
        read.posts = readPosts(c, rows);
        return read;
    };
    co_return co_await db->run(job);
}

// A shuffle page: the next group of the kind's stored permutation.
QCoro::Task<Archive> shufflePage(DatabasePtr db, QString postType, std::optional<ArchivePage> kind)
{
    const BoundSql condition{QStringLiteral("WHERE post_type = ?"), {postType}};
    const auto counting = [condition](SqliteConnection &c) { return countPosts(c, condition); };
    const qint64 total = co_await db->run(counting);
    if (total == 0) // nothing to draw from
        co_return Archive(kind, {}, 0, 0, 0, 0, postType);

    const xRandom group = co_await xRandom::postSerials(postType, int(total));
    const QList<int> serials = group.serials();
    QString sql = QStringLiteral("SELECT * FROM posts ") + condition.sql;
    QVariantList args = condition.args;
    // A kind of nine or fewer is listed whole, in the group's order.
    if (total > kArchivePageSize) {
        sql += QStringLiteral(" AND post_serial IN (") + placeholders(serials.size()) + QLatin1Char(')');
        for (int serial : serials)
            args << serial;
    }
    // The group's ranking, rebuilt from its serials with bound values (the stored
    // order_by text is never run): rows in the group's order, rows whose serial
    // the group lacks (rank NULL) first.
    if (!group.orderBy.isEmpty() && !serials.isEmpty()) {
        sql += QStringLiteral(" ORDER BY CASE post_serial");
        for (qsizetype rank = 0; rank < serials.size(); ++rank) {
            sql += QStringLiteral(" WHEN ? THEN ") + QString::number(rank);
            args << serials.at(rank);
        }
        sql += QStringLiteral(" END");
    } else {
        sql += QStringLiteral(" ORDER BY post_date DESC");
    }
    sql += QStringLiteral(" LIMIT ?");
    args << kArchivePageSize;

    const auto reading = [sql, args](SqliteConnection &c) { return readPosts(c, c.query(sql, args)); };
    const QList<Post> posts = co_await db->run(reading);
    co_return Archive(kind, posts, 0, int(posts.size()), maxPageOf(total), int(total), postType);
}

QCoro::Task<std::optional<Post>> neighbour(BoundSql statement)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto job = [statement](SqliteConnection &c) -> std::optional<Post> {
        const Rows rows = c.query(statement.sql, statement.args);
        if (rows.isEmpty())
            return std::nullopt;
        return readPosts(c, rows.mid(0, 1)).first();
    };
    co_return co_await db->run(job);
}

} // namespace

BoundSql Methods::_getSearchLike(const QString &term)
{
    // "contains t anywhere" is one LIKE '%t%' per column: the stricter forms
    // '%t' and 't%' select nothing more, and each costs another pass over the body.
    const QString pattern = QLatin1Char('%') + term + QLatin1Char('%');
    return {QStringLiteral("post_title LIKE ? OR post_content LIKE ? OR post_name LIKE ?"), {pattern, pattern, pattern}};
}

QCoro::Task<Archive> Methods::getArchive(int page, QString postType)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto known = ArchivePages().constFind(postType);
    const std::optional<ArchivePage> kind =
        known == ArchivePages().constEnd() ? std::nullopt : std::optional<ArchivePage>(*known);
    if (page == 0)
        co_return co_await shufflePage(db, postType, kind);

    const auto [pageNumber, offset] = Util::getPageAndOffset(page, false);
    const BoundSql condition{QStringLiteral("WHERE post_type = ?"), {postType}};
    const PageRead read = co_await readNewestPage(db, condition, offset);
    co_return Archive(kind, read.posts, pageNumber, int(read.posts.size()), maxPageOf(read.total), int(read.total),
                      postType);
}

QCoro::Task<Archive> Methods::getArchive(int page, Author author)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto [pageNumber, offset] = Util::getPageAndOffset(page, false);
    const BoundSql condition{QStringLiteral("WHERE post_author = ?"), {author.ID}};
    const PageRead read = co_await readNewestPage(db, condition, offset);
    co_return Archive(ArchivePage::author, read.posts, pageNumber, int(read.posts.size()), maxPageOf(read.total),
                      int(read.total), std::nullopt, author);
}

BoundSql Methods::_queryOfNextAndPrevPost(int postSerial, const QString &postType, const QString &postName,
                                          bool isNext)
{
    BoundSql q{QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND post_serial = ?"),
               {postType, isNext ? postSerial + 1 : postSerial - 1}};
    if (postType == QLatin1String("episode")) {
        // Episodes of one series share their slug once the digits are gone.
        static const QRegularExpression digits(QStringLiteral("[0-9]+"));
        QString seriesKey = postName;
        seriesKey.remove(digits);
        q.sql += QStringLiteral(" AND post_name LIKE ?");
        q.args << QString(QLatin1Char('%') + seriesKey + QLatin1Char('%'));
    }
    q.sql += QStringLiteral(" LIMIT 1");
    return q;
}

QCoro::Task<std::optional<Post>> Methods::nextPost(int postSerial, QString postType, QString postName)
{
    co_return co_await neighbour(_queryOfNextAndPrevPost(postSerial, postType, postName, true));
}

QCoro::Task<std::optional<Post>> Methods::prevPost(int postSerial, QString postType, QString postName)
{
    co_return co_await neighbour(_queryOfNextAndPrevPost(postSerial, postType, postName, false));
}

QCoro::Task<Archive> Methods::getEpisodes(QString seriesSlug)
{
    DatabasePtr db = co_await Repo::dbMain();
    const QString metaPattern = QStringLiteral("%series_slug=") + seriesSlug + QLatin1Char('%');
    // The posts are selected through the meta rows in SQL rather than by binding
    // each ID, so a series with any number of episodes stays one statement.
    const auto job = [metaPattern](SqliteConnection &c) -> std::optional<QList<Post>> {
        const Rows meta = c.query(
            QStringLiteral("SELECT EXISTS(SELECT 1 FROM postmeta WHERE meta_stringyfied LIKE ?) AS e"), {metaPattern});
        if (meta.value(0).value(QStringLiteral("e")).toLongLong() == 0)
            return std::nullopt;
        const Rows rows = c.query(QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND ID IN "
                                                 "(SELECT post_ID FROM postmeta WHERE meta_stringyfied LIKE ?) "
                                                 "ORDER BY post_date ASC"),
                                  {QStringLiteral("episode"), metaPattern});
        return readPosts(c, rows);
    };
    const std::optional<QList<Post>> episodes = co_await db->run(job);
    if (!episodes)
        co_return Archive::dummy();
    const int count = int(episodes->size());
    co_return Archive(ArchivePage::episode, *episodes, 1, count, 1, count);
}

QCoro::Task<SearchData> Methods::search(QString term, int page)
{
    DatabasePtr db = co_await Repo::dbMain();
    const BoundSql match = _getSearchLike(term);
    BoundSql condition{QStringLiteral("WHERE post_type IN (") + placeholders(searchedPostTypes().size())
                           + QStringLiteral(") AND (") + match.sql + QLatin1Char(')'),
                       {}};
    for (const QString &type : searchedPostTypes())
        condition.args << type;
    condition.args << match.args;
    const int offset = page >= 2 ? (page - 1) * kArchivePageSize : 0;

    // One pass over the table finds every match (the total) in the scan's own
    // order (by ID, made explicit); the page is then read by ID. Counting and
    // paging separately would scan the bodies twice.
    const auto job = [condition, offset](SqliteConnection &c) {
        const Rows ids = c.query(QStringLiteral("SELECT ID FROM posts ") + condition.sql + QStringLiteral(" ORDER BY ID"),
                                 condition.args);
        PageRead out;
        out.total = ids.size();
        Rows rows;
        for (qsizetype i = offset; i < ids.size() && rows.size() < kArchivePageSize; ++i)
            rows << c.query(QStringLiteral("SELECT * FROM posts WHERE ID = ?"), {ids.at(i).value(QStringLiteral("ID"))});
        out.posts = readPosts(c, rows);
        return out;
    };
    const PageRead read = co_await db->run(job);
    const Archive archive(ArchivePage::search, read.posts, page, int(read.posts.size()), maxPageOf(read.total),
                          int(read.total));
    co_return SearchData{archive, term};
}

QCoro::Task<Content> Methods::getContentForLists(QString postType, QString filter)
{
    DatabasePtr db = co_await Repo::dbMain();
    QString sql = QStringLiteral("SELECT ID, post_title, post_author FROM posts WHERE post_type = ?");
    QVariantList args{postType};
    if (!filter.isEmpty()) {
        const BoundSql match = _getSearchLike(filter);
        sql += QStringLiteral(" AND (") + match.sql + QLatin1Char(')');
        args << match.args;
    }
    sql += QStringLiteral(" ORDER BY post_date DESC");
    const auto job = [sql, args](SqliteConnection &c) {
        Content content;
        for (const Row &row : c.query(sql, args)) {
            const Author writer = readAuthor(c, row.value(QStringLiteral("post_author")).toLongLong());
            content.dataArr << ContentData{row.value(QStringLiteral("post_title")).toString(),
                                           row.value(QStringLiteral("ID")).toLongLong(), writer.displayName};
        }
        content.contentCount = int(content.dataArr.size());
        return content;
    };
    co_return co_await db->run(job);
}

QCoro::Task<QList<Author>> Methods::getAuthors(QString filter)
{
    DatabasePtr db = co_await Repo::dbMain();
    QString sql = QStringLiteral("SELECT * FROM users");
    QVariantList args;
    if (!filter.isEmpty()) {
        const QString pattern = QLatin1Char('%') + filter + QLatin1Char('%');
        sql += QStringLiteral(" WHERE display_name LIKE ? OR user_nicename LIKE ?");
        args << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY display_name ASC");
    const auto job = [sql, args](SqliteConnection &c) {
        QList<Author> writers;
        for (const Row &row : c.query(sql, args)) {
            Author writer = Author::fromMap(row);
            writer.postCount = countPosts(c, {QStringLiteral("WHERE post_author = ?"), {writer.ID}});
            if (*writer.postCount > 0)
                writers << writer;
        }
        return writers;
    };
    co_return co_await db->run(job);
}
