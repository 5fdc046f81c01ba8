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

// Every match of the folded term, ranked.
QList<qint64> rankedIds(SqliteConnection &c, const QString &folded, const SearchFilter &filter, const QList<qint64> &writerIds,
                        std::optional<qint64> number)
{
    const SearchIndex::Condition kinds = kindsAndWriter(filter);
    const SearchIndex::Condition match = SearchIndex::matchingIds(folded);
    const QString writers = SqliteConnection::jsonIdArray(writerIds);
    const qint64 id = number.value_or(-1);
    const QString sql = QStringLiteral("SELECT ID FROM search_titles WHERE ") + kinds.sql +
        QStringLiteral(" AND (ID = ? OR author IN (SELECT value FROM json_each(?)) OR ") + match.sql +
        QStringLiteral(") ORDER BY CASE WHEN ID = ? THEN 0 WHEN velo_contains(title, ?) THEN 1 "
                       "WHEN author IN (SELECT value FROM json_each(?)) THEN 2 ELSE 3 END, date DESC");
    QVariantList args = kinds.args;
    args << id << writers;
    args << match.args;
    args << id << folded << writers;
    QList<qint64> ids;
    c.forEachRow(sql, args, [&ids](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, 0)); });
    return ids;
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
    const QList<qint64> ids = rankedIds(c, folded, filter, writerIds, number);
    const qsizetype offset = page >= 2 ? qsizetype(page - 1) * kArchivePageSize : 0;
    QList<Post> posts = postsOf(c, ids.mid(offset, kArchivePageSize));
    for (const Post &post : std::as_const(posts)) {
        if (std::optional<SearchSnippet> snippet = Methods::snippetOf(SearchIndex::plainTextOf(post.postContent), folded))
            out.snippets.insert(post.ID, *snippet);
    }
    out.data = SearchData::of(term, page, std::move(posts), int(ids.size()));

    // By sound: for a romanised term, or a Bengali one with less than a page of
    // matches (a misspelling); each other spelling costs a search of its own.
    if (page <= 1 && (Bengali::isRomanised(term) || ids.size() < kArchivePageSize)) {
        const QSet<qint64> exact(ids.cbegin(), ids.cend());
        QSet<qint64> taken;
        QList<qint64> shown;
        const QStringList alternatives = soundAlternatives(c, folded);
        for (const QString &word : alternatives) {
            for (qint64 id : rankedIds(c, word, filter, {}, std::nullopt)) {
                if (exact.contains(id) || taken.contains(id))
                    continue;
                taken.insert(id);
                if (shown.size() < kArchivePageSize) {
                    shown << id;
                    out.soundWordOf.insert(id, word);
                }
            }
        }
        out.soundTotal = int(taken.size());
        out.soundPosts = postsOf(c, shown);
        if (ids.isEmpty() && !alternatives.isEmpty())
            out.didYouMean = alternatives.first();
    }
    return out;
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
        co_return plain;
    }
    co_return co_await db->run([term, folded, page, filter](SqliteConnection &c) {
        return inOneRead(c, [&] { return searchOn(c, term, folded, page, filter); });
    });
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
                const Rows rows = c.query(QStringLiteral("SELECT p.ID AS id, p.post_title AS title FROM search_titles AS t "
                                                         "NOT INDEXED JOIN posts p ON p.ID = t.ID WHERE velo_contains(t.title, ?) "
                                                         "ORDER BY t.date DESC LIMIT ?"),
                                          {what, limit - out.size()});
                for (const Row &row : rows)
                    out << SearchSuggestion{SearchSuggestion::Title, row.value(QStringLiteral("title")).toString(),
                                            row.value(QStringLiteral("id")).toLongLong()};
            }
            return out;
        });
    });
}
