#include "catalogue/queries.h"

#include "bengali/fold.h"
#include "catalogue/lookups.h"
#include "catalogue/paging.h"
#include "catalogue/search-index.h"
#include "catalogue/shuffle.h"
#include "catalogue/text-match.h"
#include "storage/connections.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Each operation does its database work as one job on the connection's worker
// (the count, the page and the writers of its posts together), so a page costs
// one thread hop instead of one per statement. The outcome is the same as reading
// statement by statement: writers are read per post, in row order, and a post
// whose writer is missing fails the whole request.

namespace {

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

// Wraps a job so that its statements run as one read transaction: the file is
// locked and checked for changes once instead of once per statement, and the
// count and the page come from the same snapshot.
template<typename F>
auto asOneRead(F job)
{
    return [job](SqliteConnection &c) {
        c.execute(QStringLiteral("BEGIN")); // (prepared once, like every statement here)
        try {
            auto result = job(c);
            c.execute(QStringLiteral("COMMIT"));
            return result;
        } catch (...) {
            try {
                c.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
    };
}

// The statement Repo::queryRowCount runs for `posts`.
qint64 countPosts(SqliteConnection &c, const BoundSql &condition)
{
    const Rows rows = c.query(QStringLiteral(R"(SELECT COUNT(*) AS c FROM "posts" )") + condition.sql, condition.args);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("c")).toLongLong();
}

// The content file ships a trigram index of the searched columns, kept in step
// with posts by triggers (older or hand-made files may lack it). It only narrows
// a search to candidate rows; the LIKE condition still decides each one, so the
// answer is the same with or without it.
bool hasTrigramIndex(SqliteConnection &c)
{
    return !c.query(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'posts_trigram'"))
                .isEmpty();
}

// `term` for a LIKE pattern with ESCAPE '\': its %, _ and \ stand for themselves.
QString likeEscaped(const QString &term)
{
    QString escaped;
    escaped.reserve(term.size() + 8);
    for (const QChar ch : term) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return escaped;
}

// `condition` narrowed to the posts whose title, body or slug contains `term`.
BoundSql matching(SqliteConnection &c, BoundSql condition, QString term)
{
    term = Methods::searchableTerm(term);
    TextMatch::registerContains(c);
    const BoundSql like = Methods::_getSearchLike(term);
    condition.sql += QStringLiteral(" AND (") + like.sql + QLatin1Char(')');
    condition.args << like.args;
    const std::optional<QString> query = TextMatch::trigramQuery(term);
    if (query && hasTrigramIndex(c)) {
        condition.sql += QStringLiteral(" AND ID IN (SELECT rowid FROM posts_trigram WHERE posts_trigram MATCH ?)");
        condition.args << *query;
    }
    return condition;
}

struct PageRead {
    qint64 total = 0;
    QList<Post> posts;
};

// A newest-first page under `condition`.
QCoro::Task<PageRead> readNewestPage(DatabasePtr db, BoundSql condition, int offset)
{
    const auto job = asOneRead([condition, offset](SqliteConnection &c) {
        PageRead read;
        read.total = countPosts(c, condition);
        QVariantList args = condition.args;
        args << kArchivePageSize << offset;
        read.posts = Methods::_queryPostsOn(c, QStringLiteral("SELECT * FROM posts ") + condition.sql
                                                   + QStringLiteral(" ORDER BY post_date DESC LIMIT ? OFFSET ?"),
                                               args);
        return read;
    });
    co_return co_await db->run(job);
}

// The page of a shuffle group: the posts holding the group's serials (a kind of
// nine or fewer is listed whole), ranked by the group.
BoundSql shuffleStatement(const QString &postType, qint64 total, const xRandom &group)
{
    const QList<int> serials = group.serials();
    BoundSql q{QStringLiteral("SELECT * FROM posts WHERE post_type = ?"), {postType}};
    if (total > kArchivePageSize) {
        q.sql += QStringLiteral(" AND post_serial IN (") + placeholders(serials.size()) + QLatin1Char(')');
        for (int serial : serials)
            q.args << serial;
    }
    // The ranking is rebuilt from the group's serials with bound values; the stored
    // order_by text is never run. Rows in the group's order; rows whose serial the
    // group lacks rank NULL, which comes first.
    if (!group.orderBy.isEmpty() && !serials.isEmpty()) {
        q.sql += QStringLiteral(" ORDER BY CASE post_serial");
        for (qsizetype rank = 0; rank < serials.size(); ++rank) {
            q.sql += QStringLiteral(" WHEN ? THEN ") + QString::number(rank);
            q.args << serials.at(rank);
        }
        q.sql += QStringLiteral(" END");
    } else {
        q.sql += QStringLiteral(" ORDER BY post_date DESC");
    }
    q.sql += QStringLiteral(" LIMIT ?");
    q.args << kArchivePageSize;
    return q;
}

// A shuffle page: the next group of the kind's stored permutation. The group is
// claimed first, so that the count, the page and its writers are one job; when no
// group is stored, the quick group is drawn from the count inside that job and
// the new permutation is stored afterwards, in the background. The claimed group
// is deleted once the page has been read.
QCoro::Task<Archive> shufflePage(DatabasePtr db, QString postType, std::optional<ArchivePage> kind)
{
    const xRandomClaim claim = co_await xRandom::claimOldestGroup(postType);
    const std::optional<xRandom> stored = claim.group;
    const auto job = asOneRead([postType, stored](SqliteConnection &c) {
        PageRead read;
        read.total = countPosts(c, {QStringLiteral("WHERE post_type = ?"), {postType}});
        if (read.total == 0) // nothing to draw from
            return read;
        const xRandom group = stored ? *stored : xRandom::fromSerials(xRandom::_quickPostSerials(int(read.total)));
        const BoundSql page = shuffleStatement(postType, read.total, group);
        read.posts = Methods::_queryPostsOn(c, page.sql, page.args);
        return read;
    });
    const PageRead read = co_await db->run(job);
    if (!stored && read.total > 0)
        xRandom::startFill(postType, int(read.total));
    co_return Archive(kind, read.posts, 0, int(read.posts.size()), maxPageOf(read.total), int(read.total), postType);
}

QCoro::Task<std::optional<Post>> neighbour(BoundSql statement)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto job = asOneRead([statement](SqliteConnection &c) -> std::optional<Post> {
        const QList<Post> posts = Methods::_queryPostsOn(c, statement.sql, statement.args);
        if (posts.isEmpty())
            return std::nullopt;
        return posts.first();
    });
    co_return co_await db->run(job);
}

// The kinds a search goes over.
BoundSql searchedKinds()
{
    BoundSql kinds{QStringLiteral("WHERE post_type IN (") + placeholders(Methods::searchedPostTypes().size()) + QLatin1Char(')'), {}};
    for (const QString &type : Methods::searchedPostTypes())
        kinds.args << type;
    return kinds;
}

qint64 searchOffset(int page)
{
    return page >= 2 ? (qint64(page) - 1) * kArchivePageSize : 0;
}

// The IDs of the posts matching `term`, in the order of a plain scan of the
// table (by ID, made explicit); only the first `limit` when one is given. A
// common word matches tens of thousands of posts: only their IDs are kept.
QList<qint64> matchingIds(SqliteConnection &c, const QString &term, std::optional<qint64> limit)
{
    BoundSql condition = matching(c, searchedKinds(), term);
    QString sql = QStringLiteral("SELECT ID FROM posts ") + condition.sql + QStringLiteral(" ORDER BY ID");
    if (limit) {
        sql += QStringLiteral(" LIMIT ?");
        condition.args << *limit;
    }
    QList<qint64> ids;
    c.forEachRow(sql, condition.args, [&ids](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, 0)); });
    return ids;
}

// The posts of `ids` from `offset` on, a page at most.
QList<Post> postsAt(SqliteConnection &c, const QList<qint64> &ids, qint64 offset)
{
    QList<Post> posts;
    for (qsizetype i = offset; i < ids.size() && posts.size() < kArchivePageSize; ++i)
        posts << Methods::_queryPostsOn(c, QStringLiteral("SELECT * FROM posts WHERE ID = ?"), {ids.at(i)});
    return posts;
}

} // namespace

const QStringList &Methods::searchedPostTypes()
{
    static const QStringList types{QStringLiteral("post"),    QStringLiteral("poster"),    QStringLiteral("history"),
                                   QStringLiteral("gallery"), QStringLiteral("pearl"),     QStringLiteral("series"),
                                   QStringLiteral("episode"), QStringLiteral("parenting"), QStringLiteral("poem"),
                                   QStringLiteral("drive")};
    return types;
}

QString Methods::searchableTerm(const QString &term)
{
    QString cut = term;
    const qsizetype nul = cut.indexOf(QChar(0));
    if (nul >= 0)
        cut.truncate(nul);
    if (cut.size() > kMaxTermLength) {
        cut.truncate(kMaxTermLength);
        if (cut.back().isHighSurrogate()) // never half a letter
            cut.chop(1);
    }
    return cut;
}

bool Methods::isTermCut(const QString &term)
{
    const qsizetype nul = term.indexOf(QChar(0));
    return (nul >= 0 ? nul : term.size()) > kMaxTermLength;
}

QString Methods::termCutMessage()
{
    return QStringLiteral("Only the first %1 characters are looked for.").arg(kMaxTermLength);
}

BoundSql Methods::_getSearchLike(const QString &term)
{
    // "contains t anywhere" is one LIKE '%t%' per column: the stricter forms
    // '%t' and 't%' select nothing more, and each costs another pass over the body.
    // The short columns come first, so a title or slug match skips the body.
    const bool asciiLetters = std::any_of(term.cbegin(), term.cend(), [](QChar ch) {
        return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
    });
    // Without ASCII letters (a Bengali word), LIKE '%t%' holds exactly when the text
    // holds the term's bytes: LIKE folds nothing but ASCII letters, and the term's
    // % and _ are escaped. velo_contains (registered by `matching`) finds them many
    // times faster than LIKE's letter-by-letter match, and a common word has to be
    // checked in tens of thousands of bodies. (A NUL would end the LIKE pattern
    // early; searchableTerm cuts there, this is a second guard.)
    if (!asciiLetters && !term.contains(QChar(0)))
        return {QStringLiteral("velo_contains(post_title, ?) OR velo_contains(post_name, ?) OR velo_contains(post_content, ?)"),
                {term, term, term}};
    // Escaped, the pattern has two wildcards whatever the term holds, and the term's
    // length is capped (searchableTerm) far below SQLite's limit on patterns.
    const QString pattern = QLatin1Char('%') + likeEscaped(term) + QLatin1Char('%');
    return {QStringLiteral("post_title LIKE ? ESCAPE '\\' OR post_name LIKE ? ESCAPE '\\' OR post_content LIKE ? ESCAPE '\\'"),
            {pattern, pattern, pattern}};
}

QCoro::Task<Archive> Methods::getArchive(int page, QString postType)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto known = ArchivePages().constFind(postType);
    const std::optional<ArchivePage> kind =
        known == ArchivePages().constEnd() ? std::nullopt : std::optional<ArchivePage>(*known);
    if (page == 0 && !Repo::isBookmarkDamaged()) {
        std::optional<Archive> shuffled;
        try {
            shuffled = co_await shufflePage(db, postType, kind);
        } catch (const SqliteError &) {
            // Shuffle orders live in the bookmark file: without it, newest first.
            if (!Repo::isBookmarkDamaged())
                throw;
        }
        if (shuffled)
            co_return std::move(*shuffled);
    }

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
    const auto job = asOneRead([metaPattern](SqliteConnection &c) -> std::optional<QList<Post>> {
        const Rows meta = c.query(
            QStringLiteral("SELECT EXISTS(SELECT 1 FROM postmeta WHERE meta_stringyfied LIKE ?) AS e"), {metaPattern});
        if (meta.value(0).value(QStringLiteral("e")).toLongLong() == 0)
            return std::nullopt;
        return Methods::_queryPostsOn(c, QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND ID IN "
                                                        "(SELECT post_ID FROM postmeta WHERE meta_stringyfied LIKE ?) "
                                                        "ORDER BY post_date ASC"),
                                      {QStringLiteral("episode"), metaPattern});
    });
    const std::optional<QList<Post>> episodes = co_await db->run(job);
    if (!episodes)
        co_return Archive::dummy();
    const int count = int(episodes->size());
    co_return Archive(ArchivePage::episode, *episodes, 1, count, 1, count);
}

QCoro::Task<SearchData> Methods::search(QString term, int page)
{
    term = searchableTerm(term); // the term shown is the one searched
    DatabasePtr db = co_await Repo::dbMain();
    const qint64 offset = searchOffset(page);
    // One pass finds every match (the total); the page is then read by ID.
    // Counting and paging separately would go over the bodies twice.
    const auto job = asOneRead([term, offset](SqliteConnection &c) {
        const QList<qint64> ids = matchingIds(c, term, std::nullopt);
        return PageRead{ids.size(), postsAt(c, ids, offset)};
    });
    const PageRead read = co_await db->run(job);
    co_return SearchData::of(term, page, read.posts, int(read.total));
}

QCoro::Task<SearchPage> Methods::searchPage(QString term, int page)
{
    DatabasePtr db = co_await Repo::dbMain();
    const qint64 offset = searchOffset(page);
    // The matches are tested in order until the page is full and one more is
    // seen: a common word stops after a few dozen rows. When the last match
    // comes sooner, every match has been seen and the total is known.
    const qint64 enough = offset + kArchivePageSize + 1;
    const auto job = asOneRead([term, offset, enough](SqliteConnection &c) {
        const QList<qint64> ids = matchingIds(c, term, enough);
        SearchPage found;
        found.posts = postsAt(c, ids, offset);
        if (ids.size() < enough)
            found.total = int(ids.size());
        return found;
    });
    co_return co_await db->run(job);
}

QCoro::Task<int> Methods::searchCount(QString term)
{
    DatabasePtr db = co_await Repo::dbMain();
    const auto job = asOneRead([term](SqliteConnection &c) {
        return int(countPosts(c, matching(c, searchedKinds(), term)));
    });
    co_return co_await db->run(job);
}

QCoro::Task<Content> Methods::getContentForLists(QString postType, QString filter)
{
    filter = searchableTerm(filter);
    DatabasePtr db = co_await Repo::dbMain();
    co_await db->run([](SqliteConnection &c) { SearchIndex::catchUpOn(c); });
    const auto job = asOneRead([postType, filter](SqliteConnection &c) {
        BoundSql condition{QStringLiteral("WHERE post_type = ?"), {postType}};
        const QString folded = Bengali::fold(filter);
        if (!filter.isEmpty() && SearchIndex::isReadyOn(c)) {
            // Any encoding of the filter's letters, in the title, slug or body text.
            TextMatch::registerContains(c);
            const SearchIndex::Condition m = SearchIndex::matchingIds(folded);
            condition.sql += QStringLiteral(" AND ") + m.sql;
            condition.args << m.args;
        } else if (!filter.isEmpty()) {
            condition = matching(c, condition, filter);
        }
        // A kind can hold tens of thousands of titles: they are read straight from
        // the statement, and each writer is read once for the whole list (a missing
        // one still fails the request, as reading it per title would).
        struct Title {
            qint64 id;
            QString title;
            qint64 author;
        };
        QList<Title> titles;
        c.forEachRow(QStringLiteral("SELECT ID, post_title, post_author FROM posts ") + condition.sql
                         + QStringLiteral(" ORDER BY post_date DESC"),
                     condition.args, [&titles](sqlite3_stmt *s) {
                         titles.append({sqlite3_column_int64(s, 0),
                                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                                                          sqlite3_column_bytes(s, 1)),
                                        sqlite3_column_int64(s, 2)});
                     });
        QHash<qint64, QString> writers;
        Content content;
        content.dataArr.reserve(titles.size());
        for (const Title &t : std::as_const(titles)) {
            auto writer = writers.constFind(t.author);
            if (writer == writers.constEnd())
                writer = writers.insert(t.author, Methods::_readAuthorOn(c, t.author).displayName);
            content.dataArr << ContentData{t.title, t.id, *writer};
        }
        content.contentCount = int(content.dataArr.size());
        return content;
    });
    co_return co_await db->run(job);
}

QCoro::Task<QList<Author>> Methods::getAuthors(QString filter)
{
    DatabasePtr db = co_await Repo::dbMain();
    // The writers are few: their names are folded here and compared with the
    // folded filter, so any encoding of the same letters matches.
    const QString folded = Bengali::fold(searchableTerm(filter));
    const auto job = asOneRead([folded](SqliteConnection &c) {
        QList<Author> writers;
        for (const Row &row : c.query(QStringLiteral("SELECT * FROM users ORDER BY display_name ASC"))) {
            if (!folded.isEmpty() && !Bengali::fold(row.value(QStringLiteral("display_name")).toString()).contains(folded) &&
                !Bengali::fold(row.value(QStringLiteral("user_nicename")).toString()).contains(folded))
                continue;
            Author writer = Author::fromMap(row);
            writer.postCount = countPosts(c, {QStringLiteral("WHERE post_author = ?"), {writer.ID}});
            if (*writer.postCount > 0)
                writers << writer;
        }
        return writers;
    });
    co_return co_await db->run(job);
}
