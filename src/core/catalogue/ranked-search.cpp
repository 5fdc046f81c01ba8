#include "catalogue/ranked-search.h"

#include "bengali/sound-key.h"
#include "catalogue/lookups.h"
#include "catalogue/paging.h"
#include "catalogue/queries.h"
#include "catalogue/search-index.h"
#include "catalogue/text-match.h"
#include "storage/connections.h"

#include <QSet>
#include <sqlite3.h>

#include <algorithm>

namespace {

// The statements of one search see one state of the file.
template <typename F> auto inOneRead(SqliteConnection &c, F job)
{
    c.executeScript(QStringLiteral("BEGIN"));
    try {
        auto result = job();
        c.executeScript(QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        try {
            c.executeScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

// "type IN (...) [AND author = ?]" for the filter.
SearchIndex::Condition kindsAndWriter(const SearchFilter &filter)
{
    QStringList kinds;
    for (const QString &kind : filter.kinds.isEmpty() ? Methods::searchedPostTypes() : filter.kinds)
        if (Methods::searchedPostTypes().contains(kind) && !kinds.contains(kind))
            kinds << kind;
    SearchIndex::Condition c;
    QStringList marks;
    for (const QString &kind : std::as_const(kinds)) {
        marks << QStringLiteral("?");
        c.args << kind;
    }
    c.sql = QStringLiteral("type IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    if (filter.authorId) {
        c.sql += QStringLiteral(" AND author = ?");
        c.args << *filter.authorId;
    }
    return c;
}

// Writers with posts whose folded name holds the folded term.
QList<Author> writersNamed(SqliteConnection &c, const QString &folded, int limit)
{
    QList<Author> writers;
    for (const Row &row : c.query(QStringLiteral("SELECT * FROM users ORDER BY display_name ASC"))) {
        const QString name = row.value(QStringLiteral("display_name")).toString();
        const QString nick = row.value(QStringLiteral("user_nicename")).toString();
        if (nick == QLatin1String("not-found"))
            continue;
        if (!Bengali::fold(name).contains(folded) && !Bengali::fold(nick).contains(folded))
            continue;
        Author writer = Author::fromMap(row);
        const Rows n = c.query(QStringLiteral("SELECT COUNT(*) AS n FROM search_titles WHERE author = ?"), {writer.ID});
        writer.postCount = n.first().value(QStringLiteral("n")).toLongLong();
        if (*writer.postCount > 0)
            writers << writer;
        if (writers.size() >= limit)
            break;
    }
    return writers;
}

// The front of the ranking: the post of that number, then title matches, then
// the named writers' posts, each newest first. Titles are short: all of them
// are read in one pass.
QList<qint64> frontIds(SqliteConnection &c, const QString &folded, const SearchFilter &filter, const QList<qint64> &writerIds,
                       std::optional<qint64> number)
{
    const SearchIndex::Condition kinds = kindsAndWriter(filter);
    const QString writers = SqliteConnection::jsonIdArray(writerIds);
    const qint64 id = number.value_or(-1);
    QString sql = QStringLiteral("SELECT ID FROM search_titles NOT INDEXED WHERE ") + kinds.sql;
    QVariantList args = kinds.args;
    if (const std::optional<SearchIndex::Condition> named = SearchIndex::titleCandidates(folded)) {
        // Only the titles the trigram index names are looked into, with the
        // post of that number and the writers' posts.
        sql = QStringLiteral("SELECT ID FROM search_titles WHERE ") + kinds.sql +
            QStringLiteral(" AND ID IN (SELECT ? UNION ") + named->sql +
            QStringLiteral(" UNION SELECT ID FROM search_titles WHERE author IN (SELECT value FROM json_each(?)))");
        args << id << named->args << writers;
    }
    sql += QStringLiteral(" AND (ID = ? OR velo_contains(title, ?) OR author IN (SELECT value FROM "
                          "json_each(?))) ORDER BY CASE WHEN ID = ? THEN 0 WHEN velo_contains(title, ?) "
                          "THEN 1 ELSE 2 END, date DESC");
    args << id << folded << writers << id << folded;
    QList<qint64> ids;
    c.forEachRow(sql, args, [&ids](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, 0)); });
    return ids;
}

// The rest: slug and body matches not in the front. A body is looked into only
// when the trigram index says it may hold the term (and not even then when the
// term is one trigram, whose rows are exactly the matches).
struct Rest {
    QString bodyCondition; // the body part as a condition on search_titles
    QVariantList bodyArgs;
    qint64 candidates = -1; // rows the trigram index names; -1: no index query (short term)
};

Rest restOf(SqliteConnection &c, const QString &folded)
{
    Rest r;
    const QString body = QStringLiteral("velo_contains((SELECT body FROM search_bodies b WHERE b.ID = search_titles.ID), ?)");
    if (const std::optional<QString> query = TextMatch::trigramQuery(folded)) {
        r.bodyCondition = QStringLiteral("ID IN (SELECT rowid FROM search_body_fts WHERE search_body_fts MATCH ?)");
        r.bodyArgs << *query;
        if (folded.toUcs4().size() != 3) {
            r.bodyCondition += QStringLiteral(" AND ") + body;
            r.bodyArgs << folded;
        }
        r.candidates = c.query(QStringLiteral("SELECT COUNT(*) AS n FROM search_body_fts WHERE search_body_fts MATCH ?"), {*query})
                           .first()
                           .value(QStringLiteral("n"))
                           .toLongLong();
    } else {
        r.bodyCondition = body;
        r.bodyArgs << folded;
    }
    return r;
}

QSet<qint64> restSet(SqliteConnection &c, const SearchFilter &filter, const QList<qint64> &front, const QString &folded);

// Up to `limit` of the rest from `offset`, newest first. When the index names
// many bodies (a common word), posts are read in date order and the reading
// stops once enough are found: only a few bodies are looked into. When it names
// fewer, all of them are looked into and the matches sorted.
QList<qint64> restIds(SqliteConnection &c, const SearchFilter &filter, const QList<qint64> &front, const QString &folded, qint64 limit,
                      qint64 offset)
{
    constexpr qint64 kFewCandidates = 12000;
    const Rest r = restOf(c, folded);
    QString sql;
    QVariantList args;
    if (r.candidates >= 0 && r.candidates <= kFewCandidates) {
        const QSet<qint64> found = restSet(c, filter, front, folded);
        sql = QStringLiteral("SELECT ID FROM search_titles WHERE ID IN (SELECT value FROM json_each(?)) "
                             "ORDER BY date DESC LIMIT ? OFFSET ?");
        args << SqliteConnection::jsonIdArray(QList<qint64>(found.cbegin(), found.cend()));
    } else {
        const SearchIndex::Condition kinds = kindsAndWriter(filter);
        sql = QStringLiteral("SELECT ID FROM search_titles INDEXED BY search_titles_date WHERE ") + kinds.sql +
            QStringLiteral(" AND ID NOT IN (SELECT value FROM json_each(?)) AND (velo_contains(slug, ?) OR (") + r.bodyCondition +
            QStringLiteral(")) ORDER BY date DESC LIMIT ? OFFSET ?");
        args << kinds.args << SqliteConnection::jsonIdArray(front) << folded << r.bodyArgs;
    }
    args << limit << offset;
    QList<qint64> ids;
    c.forEachRow(sql, args, [&ids](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, 0)); });
    return ids;
}

// Counted from the index's side: the bodies it names (looked into when the
// term is longer than a trigram) and the slugs, as sets of IDs, less the front
// and the posts the filter leaves out (few: pages and other kinds).
QSet<qint64> restSet(SqliteConnection &c, const SearchFilter &filter, const QList<qint64> &front, const QString &folded)
{
    QSet<qint64> found;
    const auto collect = [&c, &found](const QString &sql, const QVariantList &args) {
        c.forEachRow(sql, args, [&found](sqlite3_stmt *s) { found.insert(sqlite3_column_int64(s, 0)); });
    };
    if (const std::optional<SearchIndex::Condition> named = SearchIndex::titleCandidates(folded))
        collect(QStringLiteral("SELECT ID FROM search_titles WHERE ID IN (") + named->sql + QStringLiteral(") AND velo_contains(slug, ?)"),
                named->args + QVariantList{folded});
    else
        collect(QStringLiteral("SELECT ID FROM search_titles NOT INDEXED WHERE velo_contains(slug, ?)"), {folded});
    if (const std::optional<QString> query = TextMatch::trigramQuery(folded)) {
        if (folded.toUcs4().size() == 3)
            collect(QStringLiteral("SELECT rowid FROM search_body_fts WHERE search_body_fts MATCH ?"), {*query});
        else
            collect(QStringLiteral("SELECT b.ID FROM search_body_fts f JOIN search_bodies b ON b.ID = f.rowid "
                                   "WHERE search_body_fts MATCH ? AND velo_contains(b.body, ?)"),
                    {*query, folded});
    } else {
        collect(QStringLiteral("SELECT ID FROM search_bodies WHERE velo_contains(body, ?)"), {folded});
    }
    for (qint64 id : front)
        found.remove(id);
    const SearchIndex::Condition kinds = kindsAndWriter(filter);
    c.forEachRow(QStringLiteral("SELECT ID FROM search_titles WHERE NOT (") + kinds.sql + QLatin1Char(')'), kinds.args,
                 [&found](sqlite3_stmt *s) { found.remove(sqlite3_column_int64(s, 0)); });
    return found;
}

qint64 restCount(SqliteConnection &c, const SearchFilter &filter, const QList<qint64> &front, const QString &folded)
{
    return restSet(c, filter, front, folded).size();
}

struct RankedPage {
    QList<qint64> ids;
    std::optional<qint64> total; // when finding the page saw every match
};

RankedPage rankedPage(SqliteConnection &c, const QString &folded, const SearchFilter &filter, const QList<qint64> &writerIds,
                      std::optional<qint64> number, int page)
{
    const QList<qint64> front = frontIds(c, folded, filter, writerIds, number);
    const qint64 offset = page >= 2 ? qint64(page - 1) * kArchivePageSize : 0;
    RankedPage out;
    out.ids = front.mid(offset, kArchivePageSize);
    const qint64 wanted = kArchivePageSize - out.ids.size();
    const qint64 restOffset = std::max<qint64>(0, offset - front.size());
    // One more than the page needs: when it is not there, the total is known.
    const QList<qint64> rest = restIds(c, filter, front, folded, wanted + 1, restOffset);
    out.ids << rest.mid(0, wanted);
    if (rest.size() <= wanted)
        out.total = front.size() + restOffset + rest.size();
    return out;
}

// Words of the index that sound like each word of the term: for one word, the
// most used few; for several, one phrase of the best word for each.
QStringList soundAlternatives(SqliteConnection &c, const QString &folded)
{
    const QStringList words = Bengali::wordsOf(folded);
    if (words.isEmpty() || words.size() > 6)
        return {};
    const auto alike = [&c](const QString &word, int limit) {
        QStringList found;
        const QString key = Bengali::soundKey(word);
        if (key.isEmpty())
            return found;
        for (const Row &row : c.query(QStringLiteral("SELECT word FROM search_words WHERE key = ? "
                                                     "ORDER BY word = ? DESC, docs DESC LIMIT ?"),
                                      {key, word, limit}))
            found << row.value(QStringLiteral("word")).toString();
        return found;
    };
    if (words.size() == 1) {
        QStringList found = alike(words.first(), 4);
        found.removeAll(words.first());
        return found.mid(0, 3);
    }
    QStringList phrase;
    bool changed = false;
    for (const QString &word : words) {
        const QStringList best = alike(word, 1);
        if (best.isEmpty())
            return {};
        changed = changed || best.first() != word;
        phrase << best.first();
    }
    return changed ? QStringList{phrase.join(QLatin1Char(' '))} : QStringList{};
}

QList<Post> postsOf(SqliteConnection &c, const QList<qint64> &ids)
{
    QList<Post> posts;
    for (qint64 id : ids)
        posts << Methods::_queryPostsOn(c, QStringLiteral("SELECT * FROM posts WHERE ID = ?"), {id});
    return posts;
}

RankedSearch searchOn(SqliteConnection &c, const QString &term, const QString &folded, int page, const SearchFilter &filter)
{
    TextMatch::registerContains(c);
    RankedSearch out;
    out.ranked = true;
    const std::optional<qint64> number = Methods::postNumberOf(term);
    if (!filter.authorId)
        out.writers = writersNamed(c, folded, 20);
    QList<qint64> writerIds;
    for (const Author &w : std::as_const(out.writers))
        writerIds << w.ID;
    const RankedPage found = rankedPage(c, folded, filter, writerIds, number, page);
    QList<Post> posts = postsOf(c, found.ids);
    for (const Post &post : std::as_const(posts)) {
        if (std::optional<SearchSnippet> snippet = Methods::snippetOf(SearchIndex::plainTextOf(post.postContent), folded))
            out.snippets.insert(post.ID, *snippet);
    }
    out.total = found.total;
    out.data = SearchData::of(term, page, std::move(posts), int(found.total.value_or(0)));

    // By sound: for a romanised term, or a Bengali one with less than a page of
    // matches (a misspelling). A page of them at most, newest first per word.
    if (page <= 1 && (Bengali::isRomanised(term) || (found.total && *found.total < kArchivePageSize))) {
        const QSet<qint64> exact(found.ids.cbegin(), found.ids.cend());
        QList<qint64> shown;
        const QStringList alternatives = soundAlternatives(c, folded);
        for (const QString &word : alternatives) {
            if (shown.size() >= kArchivePageSize)
                break;
            for (qint64 id : rankedPage(c, word, filter, {}, std::nullopt, 1).ids) {
                if (exact.contains(id) || shown.contains(id) || shown.size() >= kArchivePageSize)
                    continue;
                shown << id;
                out.soundWordOf.insert(id, word);
            }
        }
        out.soundPosts = postsOf(c, shown);
        if (found.ids.isEmpty() && !alternatives.isEmpty())
            out.didYouMean = alternatives.first();
    }
    return out;
}

qint64 countOn(SqliteConnection &c, const QString &term, const QString &folded, const SearchFilter &filter)
{
    TextMatch::registerContains(c);
    QList<qint64> writerIds;
    if (!filter.authorId)
        for (const Author &w : writersNamed(c, folded, 20))
            writerIds << w.ID;
    const QList<qint64> front = frontIds(c, folded, filter, writerIds, Methods::postNumberOf(term));
    return front.size() + restCount(c, filter, front, folded);
}

} // namespace

std::optional<qint64> Methods::postNumberOf(const QString &term)
{
    const QString digits = Bengali::fold(term).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return std::nullopt;
    for (const QChar ch : digits)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return digits.toLongLong();
}

std::optional<SearchSnippet> Methods::snippetOf(const QString &plainText, const QString &term, qsizetype around)
{
    const QList<Bengali::Span> first = Bengali::findAll(plainText, term, 1);
    if (first.isEmpty())
        return std::nullopt;
    const Bengali::Span hit = first.first();
    // From a cluster boundary about `around` characters before the match to one
    // about as far after it, whitespace at the edges trimmed.
    qsizetype start = std::max<qsizetype>(0, hit.start - around);
    if (start > 0) {
        const qsizetype space = plainText.indexOf(QLatin1Char(' '), start);
        if (space >= 0 && space < hit.start)
            start = space + 1;
    }
    const qsizetype tail = std::min(plainText.size(), hit.start + hit.length + around);
    const QString after = Bengali::cutAtCluster(QStringView(plainText).mid(hit.start + hit.length), tail - hit.start - hit.length);
    SearchSnippet snippet;
    QString before = plainText.mid(start, hit.start - start);
    snippet.startsCut = start > 0;
    snippet.endsCut = hit.start + hit.length + after.size() < plainText.size();
    snippet.text = before + plainText.mid(hit.start, hit.length) + after;
    snippet.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    snippet.text = snippet.text.trimmed();
    snippet.marks = Bengali::findAll(snippet.text, term, 20);
    return snippet;
}

QCoro::Task<RankedSearch> Methods::rankedSearch(QString term, int page, SearchFilter filter)
{
    term = searchableTerm(term);
    const QString folded = Bengali::fold(term).trimmed();
    if (folded.isEmpty()) {
        RankedSearch none;
        none.ranked = true;
        none.data = SearchData::of(term, page, {}, 0);
        none.total = 0;
        co_return none;
    }
    DatabasePtr db = co_await Repo::dbMain();
    const bool ready = co_await db->run([](SqliteConnection &c) {
        if (!SearchIndex::isReadyOn(c))
            return false;
        SearchIndex::catchUpOn(c);
        return true;
    });
    if (!ready) {
        SearchIndex::prepare(); // not waited for: the plain search answers meanwhile
        RankedSearch plain;
        plain.data = co_await Methods::search(term, page);
        plain.total = plain.data.archive.totalPosts;
        co_return plain;
    }
    co_return co_await db->run([term, folded, page, filter](SqliteConnection &c) {
        return inOneRead(c, [&] { return searchOn(c, term, folded, page, filter); });
    });
}

QCoro::Task<int> Methods::rankedCount(QString term, SearchFilter filter)
{
    term = searchableTerm(term);
    const QString folded = Bengali::fold(term).trimmed();
    if (folded.isEmpty())
        co_return 0;
    DatabasePtr db = co_await Repo::dbMain();
    const std::optional<int> counted = co_await db->run([term, folded, filter](SqliteConnection &c) -> std::optional<int> {
        if (!SearchIndex::isReadyOn(c))
            return std::nullopt;
        SearchIndex::catchUpOn(c);
        return int(inOneRead(c, [&] { return countOn(c, term, folded, filter); }));
    });
    if (counted)
        co_return *counted;
    co_return co_await Methods::searchCount(term); // the index is not ready yet
}

QCoro::Task<QList<SearchSuggestion>> Methods::searchSuggestions(QString term, int limit)
{
    term = searchableTerm(term);
    const QString folded = Bengali::fold(term).trimmed();
    if (folded.isEmpty() || limit <= 0)
        co_return QList<SearchSuggestion>{};
    DatabasePtr db = co_await Repo::dbMain();
    co_return co_await db->run([folded, limit, term](SqliteConnection &c) {
        QList<SearchSuggestion> out;
        if (!SearchIndex::isReadyOn(c))
            return out;
        TextMatch::registerContains(c);
        return inOneRead(c, [&] {
            for (const Author &w : writersNamed(c, folded, limit))
                out << SearchSuggestion{SearchSuggestion::Writer, w.displayName, w.ID};
            QStringList lookFor{folded};
            if (Bengali::isRomanised(term))
                lookFor << soundAlternatives(c, folded).mid(0, 1);
            for (const QString &what : std::as_const(lookFor)) {
                if (out.size() >= limit)
                    break;
                // The titles the trigram index names; for a term shorter than
                // a trigram (most titles hold it), the newest first until enough.
                const std::optional<SearchIndex::Condition> named = SearchIndex::titleCandidates(what);
                QString sql = QStringLiteral("SELECT p.ID AS id, p.post_title AS title FROM search_titles AS t ");
                QVariantList args;
                if (named) {
                    sql += QStringLiteral("CROSS JOIN posts p ON p.ID = t.ID WHERE t.ID IN (") + named->sql + QStringLiteral(") AND ");
                    args << named->args;
                } else {
                    sql += QStringLiteral("INDEXED BY search_titles_date CROSS JOIN posts p ON p.ID = t.ID WHERE ");
                }
                sql += QStringLiteral("velo_contains(t.title, ?) ORDER BY t.date DESC LIMIT ?");
                args << what << limit - out.size();
                const Rows rows = c.query(sql, args);
                for (const Row &row : rows)
                    out << SearchSuggestion{SearchSuggestion::Title, row.value(QStringLiteral("title")).toString(),
                                            row.value(QStringLiteral("id")).toLongLong()};
            }
            return out;
        });
    });
}
