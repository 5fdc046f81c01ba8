/*
 * Keeps a folded copy of the posts in SQLite tables beside them, with trigram indexes on top, and
 * turns a folded term into the SQL condition that finds its posts. prepare() starts or joins
 * build(), which reads posts in ID order, folds them on worker threads and writes each step in one
 * transaction. Triggers on `posts` note changed IDs in search_pending, and catchUpOn() indexes
 * those again. Progress lives in search_state, so a stopped build goes on from its last written
 * step. Conditions from matchingIds() and titleCandidates() name these tables, so they need a
 * connection on which isReadyOn() holds.
 */
#include "catalogue/search-index.h"

#include "base/log.h"
#include "bengali/fold.h"
#include "bengali/sound-key.h"
#include "body/html-tokens.h"
#include "catalogue/text-match.h"
#include "storage/connections.h"

#include <QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <sqlite3.h>

#include <memory>

namespace {

// Both FTS tables use external content: they hold only the trigram index, and their text stays in
// search_titles and search_bodies. SQLite does not keep the two in step, so the code below must
// write and delete on both sides. With detail='none' the index knows which rows hold a trigram but
// not where, so a match of several trigrams still needs a look at the text. The update trigger
// compares with IS NOT so that a change to or from NULL counts too, and notes both IDs when a post
// is renumbered.
constexpr const char *kSchema = R"sql(
CREATE TABLE search_titles (ID INTEGER PRIMARY KEY, date TEXT, type TEXT, author INTEGER, title TEXT, slug TEXT);
CREATE INDEX search_titles_date ON search_titles(date);
CREATE INDEX search_titles_author ON search_titles(author);
CREATE VIRTUAL TABLE search_title_fts USING fts5(title, slug, content='search_titles', content_rowid='ID',
  tokenize='trigram', detail='none', columnsize=0);
CREATE TABLE search_bodies (ID INTEGER PRIMARY KEY, body TEXT);
CREATE VIRTUAL TABLE search_body_fts USING fts5(body, content='search_bodies', content_rowid='ID',
  tokenize='trigram', detail='none', columnsize=0);
CREATE TABLE search_words (word TEXT PRIMARY KEY, key TEXT NOT NULL, docs INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX search_words_key ON search_words(key, docs);
CREATE TABLE search_pending (ID INTEGER PRIMARY KEY);
CREATE TRIGGER search_pending_insert AFTER INSERT ON posts BEGIN
  INSERT OR IGNORE INTO search_pending(ID) VALUES (new.ID);
END;
CREATE TRIGGER search_pending_delete AFTER DELETE ON posts BEGIN
  INSERT OR IGNORE INTO search_pending(ID) VALUES (old.ID);
END;
CREATE TRIGGER search_pending_update AFTER UPDATE ON posts
WHEN old.ID IS NOT new.ID OR old.post_title IS NOT new.post_title OR old.post_content IS NOT new.post_content
  OR old.post_name IS NOT new.post_name OR old.post_date IS NOT new.post_date OR old.post_type IS NOT new.post_type
  OR old.post_author IS NOT new.post_author
BEGIN
  INSERT OR IGNORE INTO search_pending(ID) VALUES (old.ID);
  INSERT OR IGNORE INTO search_pending(ID) VALUES (new.ID);
END;
)sql";

// Each statement has IF EXISTS, so this runs on a file without an index as well as on one with
// only some of the tables. search_state is not dropped here; setUp() empties it instead.
constexpr const char *kDrop = R"sql(
DROP TRIGGER IF EXISTS search_pending_insert;
DROP TRIGGER IF EXISTS search_pending_delete;
DROP TRIGGER IF EXISTS search_pending_update;
DROP TABLE IF EXISTS search_body_fts;
DROP TABLE IF EXISTS search_title_fts;
DROP TABLE IF EXISTS search_titles;
DROP TABLE IF EXISTS search_bodies;
DROP TABLE IF EXISTS search_words;
DROP TABLE IF EXISTS search_pending;
)sql";

// One post as read for the index, and as folded.
struct Source {
    // readSources() fills these fields by position, so their order has to follow the column list
    // in sourceColumns().
    qint64 id = 0;
    QString date, type, title, slug, body;
    qint64 author = 0;
};
struct Entry {
    qint64 id = 0;
    QString date, type, title, slug, body;
    qint64 author = 0;
    QStringList words; // distinct Bengali words of title and body
};

// Uses no connection and no shared state, since the build runs it on several worker threads at
// once. A word found twice in the title and once in the body is listed once, so that `docs` in
// search_words counts posts and not occurrences. Words of the slug are not listed.
Entry foldEntry(const Source &s)
{
    Entry e{s.id,     s.date, s.type, Bengali::fold(s.title), Bengali::fold(s.slug), Bengali::fold(SearchIndex::plainTextOf(s.body)),
            s.author, {}};
    QSet<QString> seen;
    for (const QString *text : {&e.title, &e.body}) {
        for (const QString &word : Bengali::wordsOf(*text)) {
            // removeEntry() repeats this test. The two must stay the same, or removing a post
            // would lower counts that adding it never raised.
            if (word.size() <= 64 && Bengali::hasBengaliLetter(word) && !seen.contains(word)) {
                seen.insert(word);
                e.words << word;
            }
        }
    }
    return e;
}

// A missing key gives an empty string, which equals neither the version nor "1" and reads as 0 for
// built_to. Absent state therefore means an index not yet built.
QString stateValue(SqliteConnection &c, const QString &key)
{
    const Rows rows = c.query(QStringLiteral("SELECT v FROM search_state WHERE k = ?"), {key});
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("v")).toString();
}

void setState(SqliteConnection &c, const QString &key, const QVariant &value)
{
    c.execute(QStringLiteral("INSERT OR REPLACE INTO search_state(k, v) VALUES (?, ?)"), {key, value});
}

bool hasTable(SqliteConnection &c, const QString &name)
{
    return !c.query(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?"), {name}).isEmpty();
}

// Makes the tables when they are missing or of another version; returns the
// last post ID indexed so far (-1: complete).
qint64 setUp(SqliteConnection &c)
{
    // One transaction covers the drop, the new tables and their state, so a failure halfway leaves
    // the former index as it was.
    return c.transaction([&c]() -> qint64 {
        // Made first because stateValue() reads from it in the very next condition.
        c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS search_state (k TEXT PRIMARY KEY, v)"));
        if (stateValue(c, QStringLiteral("version")) != QString::number(SearchIndex::kVersion) ||
            !hasTable(c, QStringLiteral("search_body_fts")) || !hasTable(c, QStringLiteral("search_title_fts"))) {
            c.executeScript(QString::fromUtf8(kDrop));
            c.executeScript(QStringLiteral("DELETE FROM search_state"));
            // The triggers exist from here on, before any post is read. A post changed after the
            // build has passed it is thus noted and picked up by the catch-up at the end.
            c.executeScript(QString::fromUtf8(kSchema));
            setState(c, QStringLiteral("version"), SearchIndex::kVersion);
            setState(c, QStringLiteral("built_to"), qint64(0));
        }
        if (stateValue(c, QStringLiteral("complete")) == QLatin1String("1"))
            return -1;
        return stateValue(c, QStringLiteral("built_to")).toLongLong();
    });
}

QList<Source> readSources(SqliteConnection &c, const QString &sql, const QVariantList &args)
{
    QList<Source> out;
    c.forEachRow(sql, args, [&out](sqlite3_stmt *s) {
        out.append({sqlite3_column_int64(s, 0), SqliteConnection::columnText(s, 1), SqliteConnection::columnText(s, 2),
                    SqliteConnection::columnText(s, 3), SqliteConnection::columnText(s, 4), SqliteConnection::columnText(s, 5),
                    sqlite3_column_int64(s, 6)});
    });
    return out;
}

const QString &sourceColumns()
{
    static const QString columns = QStringLiteral(
        "SELECT ID, post_date, post_type, post_title, post_name, post_content, post_author FROM posts ");
    return columns;
}

// Only the sign of `delta` matters: each word moves by one post. The words must be distinct within
// the post, as foldEntry() and removeEntry() make them.
void countWords(SqliteConnection &c, const QStringList &words, int delta)
{
    for (const QString &word : words) {
        if (delta > 0) {
            // The sound key depends on the word alone, so a word already present keeps its key and
            // only its count goes up.
            c.execute(QStringLiteral("INSERT INTO search_words(word, key, docs) VALUES (?, ?, 1) "
                                     "ON CONFLICT(word) DO UPDATE SET docs = docs + 1"),
                      {word, Bengali::soundKey(word)});
        } else {
            c.execute(QStringLiteral("UPDATE search_words SET docs = docs - 1 WHERE word = ?"), {word});
        }
    }
    // Words that no post holds any more are removed, so they cannot turn up in a lookup by sound
    // key.
    if (delta < 0)
        c.execute(QStringLiteral("DELETE FROM search_words WHERE docs <= 0"));
}

// One post at a time (catching up) writes its words and its title's index
// entries here; the build writes those once a step.
void writeEntry(SqliteConnection &c, const Entry &e, bool oneByOne = true)
{
    // A plain INSERT, which fails if the ID is already there: the post must be new to the index or
    // have gone through removeEntry() first.
    c.execute(QStringLiteral("INSERT INTO search_titles(ID, date, type, author, title, slug) VALUES (?, ?, ?, ?, ?, ?)"),
              {e.id, e.date, e.type, e.author, e.title, e.slug});
    if (oneByOne)
        c.execute(QStringLiteral("INSERT INTO search_title_fts(rowid, title, slug) VALUES (?, ?, ?)"), {e.id, e.title, e.slug});
    c.execute(QStringLiteral("INSERT INTO search_bodies(ID, body) VALUES (?, ?)"), {e.id, e.body});
    // The rowid must be the post's ID, because content_rowid makes FTS5 look up the text in
    // search_bodies by it.
    c.execute(QStringLiteral("INSERT INTO search_body_fts(rowid, body) VALUES (?, ?)"), {e.id, e.body});
    if (oneByOne)
        countWords(c, e.words, +1);
}

// The build's word counts, gathered off the screen's thread and written once a
// step (a post holds a few hundred words; one statement per word and post would
// be most of the build).
using WordCounts = QHash<QString, qint64>;

// Adds a whole step's count at once: a word stored with 5 posts and found in 3 posts of this step
// ends at 8.
void addCounts(SqliteConnection &c, const WordCounts &counts)
{
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        c.execute(QStringLiteral("INSERT INTO search_words(word, key, docs) VALUES (?, ?, ?) "
                                 "ON CONFLICT(word) DO UPDATE SET docs = docs + excluded.docs"),
                  {it.key(), Bengali::soundKey(it.key()), it.value()});
}

// Takes a post out of the index, with its words.
void removeEntry(SqliteConnection &c, qint64 id)
{
    // The stored folded text is read before anything is deleted, because the FTS5 'delete' command
    // must be given exactly the text that was indexed. Text folded anew from `posts` would be the
    // changed text and would leave the index inconsistent.
    const Rows old = c.query(QStringLiteral("SELECT t.title AS title, t.slug AS slug, b.body AS body FROM search_titles t "
                                            "JOIN search_bodies b ON b.ID = t.ID WHERE t.ID = ?"),
                             {id});
    // A post added since the last catch-up has no rows here yet, so there is nothing to take out.
    if (old.isEmpty())
        return;
    const QString title = old.first().value(QStringLiteral("title")).toString();
    const QString body = old.first().value(QStringLiteral("body")).toString();
    c.execute(QStringLiteral("INSERT INTO search_title_fts(search_title_fts, rowid, title, slug) VALUES ('delete', ?, ?, ?)"),
              {id, title, old.first().value(QStringLiteral("slug")).toString()});
    c.execute(QStringLiteral("INSERT INTO search_body_fts(search_body_fts, rowid, body) VALUES ('delete', ?, ?)"), {id, body});
    c.execute(QStringLiteral("DELETE FROM search_bodies WHERE ID = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM search_titles WHERE ID = ?"), {id});
    // The words are not stored per post, so they are worked out again from the folded title and
    // body, by the same rule as in foldEntry().
    QSet<QString> seen;
    QStringList words;
    for (const QString *text : {&title, &body})
        for (const QString &word : Bengali::wordsOf(*text))
            if (word.size() <= 64 && Bengali::hasBengaliLetter(word) && !seen.contains(word)) {
                seen.insert(word);
                words << word;
            }
    countWords(c, words, -1);
}

std::function<void(qint64, qint64)> &progressHook()
{
    static std::function<void(qint64, qint64)> hook;
    return hook;
}

// The build in progress, shared by every caller of prepare().
std::shared_ptr<QPromise<void>> &running()
{
    // Null while no build runs. It has no lock, so prepare() and the end of build() must run on
    // the same thread.
    static std::shared_ptr<QPromise<void>> promise;
    return promise;
}

// Holds its own reference to the promise, which keeps it alive across every suspension. An
// exception is logged and goes no further; built_to then still names the last step written, and
// the next call goes on from there.
QCoro::Task<> build(std::shared_ptr<QPromise<void>> done)
{
    try {
        DatabasePtr db = co_await Repo::dbMain();
        qint64 after = co_await db->run([](SqliteConnection &c) { return setUp(c); });
        // -1 means the index is complete and only the catch-up is left; 0 or more is the last ID
        // written.
        if (after >= 0) {
            const qint64 total = co_await db->run([](SqliteConnection &c) {
                const Rows rows = c.query(QStringLiteral("SELECT COUNT(*) AS n FROM posts"));
                return rows.first().value(QStringLiteral("n")).toLongLong();
            });
            // Posts written by an earlier run count as done, so the progress of a resumed build
            // does not start again from zero.
            qint64 doneCount = co_await db->run([after](SqliteConnection &c) {
                return c.query(QStringLiteral("SELECT COUNT(*) AS n FROM posts WHERE ID <= ?"), {after})
                    .first()
                    .value(QStringLiteral("n"))
                    .toLongLong();
            });
            while (true) {
                // Each step starts after the last ID seen, so gaps in the IDs do no harm. With
                // posts 1 to 1000 the steps end at 400, 800 and 1000, and the next read is empty
                // and ends the loop.
                const QList<Source> sources = co_await db->run([after](SqliteConnection &c) {
                    return readSources(c, sourceColumns() + QStringLiteral("WHERE ID > ? ORDER BY ID LIMIT ?"),
                                       {after, SearchIndex::kBuildStep});
                });
                if (sources.isEmpty())
                    break;
                // Folded away from both the screen's thread and the database's.
                QFuture<Entry> folding = QtConcurrent::mapped(sources, foldEntry);
                co_await qCoro(folding).waitForFinished();
                // The results come in the order of `sources`, so the first entry has the step's
                // lowest ID, which the title range below relies on.
                const QList<Entry> entries = folding.results();
                const WordCounts counts = co_await QtConcurrent::run([entries] {
                    WordCounts step;
                    for (const Entry &e : entries)
                        for (const QString &word : e.words)
                            ++step[word];
                    return step;
                });
                const qint64 last = sources.last().id;
                // Rows above the last step's are not in the index yet: they are
                // written without looking for an older copy.
                co_await db->run([entries, counts, last](SqliteConnection &c) {
                    // built_to is saved together with the rows it speaks for. If the step fails,
                    // neither is kept, and the retry does not run into IDs already inserted.
                    c.transaction([&]() {
                        for (const Entry &e : entries)
                            writeEntry(c, e, false);
                        // Copies just this step's titles into their index, after writeEntry() has
                        // stored them: for posts 401 to 800 the range is above 400 and up to 800.
                        c.execute(QStringLiteral("INSERT INTO search_title_fts(rowid, title, slug) SELECT ID, title, slug "
                                                 "FROM search_titles WHERE ID > ? AND ID <= ?"),
                                  {entries.first().id - 1, last});
                        addCounts(c, counts);
                        setState(c, QStringLiteral("built_to"), last);
                    });
                });
                after = last;
                doneCount += sources.size();
                if (progressHook())
                    progressHook()(doneCount, total);
            }
            co_await db->run([](SqliteConnection &c) { c.transaction([&c]() { setState(c, QStringLiteral("complete"), 1); }); });
        }
        // Has to come after `complete` is set, since catchUpOn() does nothing while the index is
        // not ready.
        co_await db->run([](SqliteConnection &c) { SearchIndex::catchUpOn(c); });
    } catch (const std::exception &e) {
        VELO_DEBUG << "search index not built: " << e.what();
    }
    // Outside the try block, so that callers waiting in prepare() are released after a failed
    // build too.
    done->finish();
    if (running() == done)
        running().reset();
}

// Any tag not in the list counts as a block, unknown ones and <br> included. So "a<br>b" becomes
// "a b", while "<b>a</b>b" stays one word, "ab".
bool isBlockTag(const QString &name)
{
    static const QSet<QString> inlineTags{QStringLiteral("a"),    QStringLiteral("b"),      QStringLiteral("i"),     QStringLiteral("u"),
                                          QStringLiteral("em"),   QStringLiteral("strong"), QStringLiteral("span"),  QStringLiteral("font"),
                                          QStringLiteral("sup"),  QStringLiteral("sub"),    QStringLiteral("small"), QStringLiteral("mark"),
                                          QStringLiteral("abbr"), QStringLiteral("strike"), QStringLiteral("s")};
    return !inlineTags.contains(name);
}

} // namespace

QCoro::Task<> SearchIndex::prepare()
{
    // A build already running is joined; then one more is run, which costs a
    // look at the state when the index is complete. The joined build may have
    // been started for a content file replaced since (a swapped file, a test's
    // fresh world), so it alone does not show that this file's index is ready.
    for (int round = 0; round < 2; ++round) {
        std::shared_ptr<QPromise<void>> promise = running();
        const bool started = !promise;
        if (started) {
            promise = std::make_shared<QPromise<void>>();
            promise->start();
            // Set before build() is called: a build that ended without suspending would clear it
            // itself, and setting it afterwards would leave a finished promise in place.
            running() = promise;
            build(promise);
        }
        QFuture<void> finished = promise->future();
        if (!finished.isFinished())
            co_await finished;
        // A caller that started the build is done after one round; one that joined goes round once
        // more and starts or joins another.
        if (started)
            co_return;
    }
}

void SearchIndex::setProgressHook(std::function<void(qint64, qint64)> hook)
{
    // An empty function turns the reports off, as build() tests the hook before each call.
    progressHook() = std::move(hook);
}

bool SearchIndex::isReadyOn(SqliteConnection &c)
{
    // Without this check the query in stateValue() would fail on a file that has no search_state
    // table.
    if (!hasTable(c, QStringLiteral("search_state")))
        return false;
    // Rows waiting in search_pending do not make this false; a search that needs them has to call
    // catchUpOn() first.
    return stateValue(c, QStringLiteral("version")) == QString::number(kVersion) &&
        stateValue(c, QStringLiteral("complete")) == QLatin1String("1");
}

qsizetype SearchIndex::catchUpOn(SqliteConnection &c)
{
    if (!isReadyOn(c))
        return 0;
    // The IDs are gathered before the work starts, because the loop deletes from the table they
    // are read from.
    QList<qint64> ids;
    c.forEachRow(QStringLiteral("SELECT ID FROM search_pending ORDER BY ID"), {},
                 [&ids](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, 0)); });
    if (ids.isEmpty())
        return 0;
    c.transaction([&]() {
        for (qint64 id : std::as_const(ids)) {
            // Old rows go out first, then the post is read as it is now. A deleted post gives no
            // row and simply stays out; a new one has nothing to remove.
            removeEntry(c, id);
            const QList<Source> now = readSources(c, sourceColumns() + QStringLiteral("WHERE ID = ?"), {id});
            if (!now.isEmpty())
                writeEntry(c, foldEntry(now.first()));
            // Part of the same transaction as the indexing, so after a failure the post is still
            // noted for the next time.
            c.execute(QStringLiteral("DELETE FROM search_pending WHERE ID = ?"), {id});
        }
    });
    return ids.size();
}

// Collects the text between tokens, `at` being the end of the last one. "<p>x</p><p>y</p>" becomes
// " x y ": each block tag adds a space unless the text already ends in one.
QString SearchIndex::plainTextOf(const QString &html)
{
    const PostHtml::Tokens tokens = PostHtml::tokenize(html);
    QString text;
    text.reserve(html.size());
    qsizetype at = 0;
    bool hidden = false; // inside <script> or <style>
    const auto takeText = [&](qsizetype end) {
        if (!hidden && end > at)
            text += PostHtml::decodeEntities(html.mid(at, end - at));
    };
    for (const PostHtml::Token &t : tokens.list) {
        takeText(t.start);
        at = t.end;
        // Tokens other than tags are skipped without a space, so a comment inside a word does not
        // split it.
        if (t.kind != PostHtml::Token::Tag)
            continue;
        if (t.name == QLatin1String("script") || t.name == QLatin1String("style"))
            hidden = !t.closing;
        if (isBlockTag(t.name) && !text.endsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
    }
    // Text from hiddenFrom on, when the tokenizer sets it, is left out.
    const qsizetype stop = tokens.hiddenFrom >= 0 ? tokens.hiddenFrom : html.size();
    takeText(std::max(at, qsizetype(0)) <= stop ? stop : at);
    return text;
}

std::optional<SearchIndex::Condition> SearchIndex::titleCandidates(const QString &foldedTerm)
{
    const std::optional<QString> query = TextMatch::trigramQuery(foldedTerm);
    if (!query)
        return std::nullopt;
    return Condition{QStringLiteral("SELECT rowid FROM search_title_fts WHERE search_title_fts MATCH ?"), {*query}};
}

// Joins two searches, titles with slugs and bodies, in one UNION. The arguments must be added in
// the order of the question marks: a term longer than one trigram gives query, term, term, query,
// term, while one too short for a trigram gives the term three times. Every branch for the bodies
// also closes the bracket opened by "ID IN (".
SearchIndex::Condition SearchIndex::matchingIds(const QString &foldedTerm)
{
    Condition m;
    // The trigram index narrows the titles first, and velo_contains then checks each candidate for
    // the whole term.
    if (const std::optional<Condition> named = titleCandidates(foldedTerm)) {
        m.sql = QStringLiteral("ID IN (SELECT ID FROM search_titles WHERE ID IN (") + named->sql +
            QStringLiteral(") AND (velo_contains(title, ?) OR velo_contains(slug, ?)) UNION ");
        m.args << named->args;
    } else {
        m.sql = QStringLiteral("ID IN (SELECT ID FROM search_titles NOT INDEXED WHERE velo_contains(title, ?) "
                               "OR velo_contains(slug, ?) UNION ");
    }
    m.args << foldedTerm << foldedTerm;
    if (const std::optional<QString> query = TextMatch::trigramQuery(foldedTerm)) {
        // Counted in code points, as the trigram tokenizer does; QString::size() would count a
        // character outside the basic plane as two.
        if (foldedTerm.toUcs4().size() == 3) {
            // The term is one trigram: the index's rows are exactly the matches.
            m.sql += QStringLiteral("SELECT rowid FROM search_body_fts WHERE search_body_fts MATCH ?)");
            m.args << *query;
        } else {
            // Holding all the trigrams does not prove that they stand together, so the stored body
            // is checked for the whole term.
            m.sql += QStringLiteral("SELECT b.ID FROM search_body_fts f JOIN search_bodies b ON b.ID = f.rowid "
                                    "WHERE search_body_fts MATCH ? AND velo_contains(b.body, ?))");
            m.args << *query << foldedTerm;
        }
    } else {
        // No trigram can be formed, so every stored body is looked through.
        m.sql += QStringLiteral("SELECT ID FROM search_bodies WHERE velo_contains(body, ?))");
        m.args << foldedTerm;
    }
    return m;
}
