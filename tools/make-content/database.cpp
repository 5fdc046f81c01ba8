/*
 * Writes a catalogue and its generated post bodies into a new SQLite file. Rows go in first,
 * inside a single transaction, followed by the indexes, the trigram search table and the planner
 * statistics, and a compaction after the commit finishes the file. The small helpers turn every
 * SQLite error code into an exception, which writeDatabase converts into its returned message.
 * Bound strings are passed by pointer rather than copied, so each row's text has to stay alive
 * until that row has been stepped.
 */
#include "database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace velo::content {

namespace {

// The app reads these tables by name; indexes follow the app's lookups
// (lists by kind and date or serial, slug lookups, a writer's posts).
constexpr const char *kSchema = R"sql(
CREATE TABLE posts (
  ID INTEGER PRIMARY KEY, post_date TEXT NOT NULL, post_modified TEXT NOT NULL,
  post_title TEXT NOT NULL, post_name TEXT NOT NULL, post_type TEXT NOT NULL,
  post_author INTEGER NOT NULL, post_serial INTEGER NOT NULL, post_estimated INTEGER NOT NULL,
  thumbnail_url TEXT NOT NULL DEFAULT '', original_content_link TEXT NOT NULL DEFAULT '',
  post_content TEXT NOT NULL);
CREATE TABLE users (ID INTEGER PRIMARY KEY, display_name TEXT NOT NULL, user_nicename TEXT NOT NULL);
CREATE TABLE postmeta (post_ID INTEGER PRIMARY KEY, meta_stringyfied TEXT);
)sql";

// Built after the rows are in: cheaper than maintaining them row by row. The
// kind-and-date index also carries the title and writer, so the content lists
// read every title of a kind from the index alone, without visiting the rows
// (whose bodies spread them over the whole file).
constexpr const char *kIndexes = R"sql(
CREATE INDEX posts_type_date ON posts(post_type, post_date, post_title, post_author);
CREATE INDEX posts_type_serial ON posts(post_type, post_serial);
CREATE INDEX posts_type_name ON posts(post_type, post_name);
CREATE INDEX posts_author_date ON posts(post_author, post_date);
-- The sync compares every post's stamp and looks for posts the site no longer
-- has at each start: this small index answers both without reading the rows.
CREATE INDEX posts_modified ON posts(post_modified);

-- Search pre-selection: a trigram index of the searched columns (the app still
-- applies its LIKE condition to every candidate), kept in step with posts by
-- triggers so the sync's writes need not know about it. Only changes to the
-- indexed columns re-index a row (the serial renumbering does not). It records
-- only which rows hold a trigram, not where (detail none) nor column sizes: the
-- app asks for rows holding every trigram of the term, which needs neither, and
-- the index is then a seventh of the size.
CREATE VIRTUAL TABLE posts_trigram USING fts5(post_title, post_content, post_name,
  content='posts', content_rowid='ID', tokenize='trigram', detail='none', columnsize=0);
INSERT INTO posts_trigram(posts_trigram) VALUES ('rebuild');
CREATE TRIGGER posts_trigram_insert AFTER INSERT ON posts BEGIN
  INSERT INTO posts_trigram(rowid, post_title, post_content, post_name)
    VALUES (new.ID, new.post_title, new.post_content, new.post_name);
END;
CREATE TRIGGER posts_trigram_delete AFTER DELETE ON posts BEGIN
  INSERT INTO posts_trigram(posts_trigram, rowid, post_title, post_content, post_name)
    VALUES ('delete', old.ID, old.post_title, old.post_content, old.post_name);
END;
CREATE TRIGGER posts_trigram_update AFTER UPDATE OF ID, post_title, post_content, post_name ON posts
WHEN old.ID IS NOT new.ID OR old.post_title IS NOT new.post_title
  OR old.post_content IS NOT new.post_content OR old.post_name IS NOT new.post_name
BEGIN
  INSERT INTO posts_trigram(posts_trigram, rowid, post_title, post_content, post_name)
    VALUES ('delete', old.ID, old.post_title, old.post_content, old.post_name);
  INSERT INTO posts_trigram(rowid, post_title, post_content, post_name)
    VALUES (new.ID, new.post_title, new.post_content, new.post_name);
END;
)sql";

struct CloseDb {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Carries an SQLite error from the helpers up to writeDatabase, which catches this type alone.
// Other exceptions, such as std::bad_alloc, pass through to its caller.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Three codes count as success: SQLITE_OK from calls such as bind and reset, and SQLITE_DONE or
// SQLITE_ROW from a step. The message belongs to the connection's latest call, so check must run
// before another call replaces it.
void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Failure(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Runs a whole script, stopping at its first failing statement. The SQL itself labels the error,
// so a failure in the schema reports the full script before SQLite's message.
void exec(sqlite3 *db, const char *sql)
{
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

Statement prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused, here once per
    // row. On an error s stays null, so throwing leaks nothing.
    check(db, sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), sql);
    return Statement(s);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must stay alive and
// unchanged until the row is stepped. The length is in bytes, and parameter positions start at 1.
void bindText(sqlite3 *db, sqlite3_stmt *s, int at, const std::string &text)
{
    check(db, sqlite3_bind_text64(s, at, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8), "bind");
}

void bindInt(sqlite3 *db, sqlite3_stmt *s, int at, std::int64_t value)
{
    check(db, sqlite3_bind_int64(s, at, value), "bind");
}

// Inserts the bound row and makes the statement ready for the next one. A reset keeps the old
// bindings, so callers must bind every parameter again before the next step.
void step(sqlite3 *db, sqlite3_stmt *s)
{
    check(db, sqlite3_step(s), "insert");
    check(db, sqlite3_reset(s), "reset");
}

// Reading time in minutes at about a thousand characters a minute.
int estimatedMinutes(const std::string &body)
{
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the top bits 10, so skipping them counts code points. The
    // Bengali word মা takes six bytes but adds 2.
    for (const unsigned char c : body)
        chars += (c & 0xC0) != 0x80;
    // Integer division rounds down: 999 characters give 0 minutes and 2,500 give 2.
    return static_cast<int>(chars / 1000);
}

} // namespace

// The counters in stats are added to and never cleared, so the caller should pass a fresh object.
// After a failure they cover the rows written up to that point.
std::string writeDatabase(const std::string &path, const Catalogue &catalogue, const BodyWriter &bodies,
                          WriteStats &stats)
{
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open can still return a handle, which holds the error message and must be closed,
    // so it gets its owner before the result is tested.
    Db db(raw);
    if (opened != SQLITE_OK)
        return "cannot open " + path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");

    try {
        // Pages of 16 KB keep almost every body on its row's own page instead of a
        // chain of overflow pages, so a search that reads thousands of bodies reads
        // each in place (the app maps the file) rather than assembling it page by
        // page; single-row lookups cost the same as with small pages.
        exec(db.get(), "PRAGMA page_size=16384;");
        // A scratch file until it is renamed into place: no journal needed.
        exec(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        exec(db.get(), "BEGIN");
        exec(db.get(), kSchema);

        {
            Statement insert = prepare(db.get(), "INSERT INTO users (ID, display_name, user_nicename) VALUES (?1, ?2, ?3)");
            for (const User &u : catalogue.users) {
                bindInt(db.get(), insert.get(), 1, u.id);
                bindText(db.get(), insert.get(), 2, u.displayName);
                bindText(db.get(), insert.get(), 3, u.niceName);
                step(db.get(), insert.get());
                ++stats.users;
            }
        }
        {
            Statement insert = prepare(db.get(),
                "INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, post_author,"
                " post_serial, post_estimated, thumbnail_url, original_content_link, post_content)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
            Statement meta = prepare(db.get(), "INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (?1, ?2)");
            for (const Post &p : catalogue.posts) {
                // These three locals live until the end of the iteration because the insert refers
                // to their memory until it is stepped.
                const std::string body = bodies.write(p);
                const std::string published = formatTimestamp(p.published);
                const std::string modified = formatTimestamp(p.modified);
                sqlite3_stmt *s = insert.get();
                bindInt(db.get(), s, 1, p.id);
                bindText(db.get(), s, 2, published);
                bindText(db.get(), s, 3, modified);
                bindText(db.get(), s, 4, p.title);
                bindText(db.get(), s, 5, p.name);
                bindText(db.get(), s, 6, p.type);
                bindInt(db.get(), s, 7, p.author);
                bindInt(db.get(), s, 8, p.serial);
                bindInt(db.get(), s, 9, estimatedMinutes(body));
                bindText(db.get(), s, 10, p.thumbnail);
                bindText(db.get(), s, 11, p.originalLink);
                bindText(db.get(), s, 12, body);
                step(db.get(), s);
                // A post without meta gets no row at all, while an empty but present string does
                // get one.
                if (p.meta) {
                    bindInt(db.get(), meta.get(), 1, p.id);
                    bindText(db.get(), meta.get(), 2, *p.meta);
                    step(db.get(), meta.get());
                }
                ++stats.posts;
                stats.bodyBytes += body.size();
                // The strict comparison keeps the first post on a tie: bodies of 3,000, 5,000 and
                // 5,000 bytes record the second post's ID.
                if (body.size() > stats.longestBody) {
                    stats.longestBody = body.size();
                    stats.longestBodyId = p.id;
                }
            }
        }

        exec(db.get(), kIndexes);
        // Runs after the indexes exist so that the statistics cover them.
        exec(db.get(), "ANALYZE");
        exec(db.get(), "COMMIT");
        // VACUUM is refused inside a transaction, so it follows COMMIT. Because ID is an INTEGER
        // PRIMARY KEY, the rewrite keeps the row IDs that the trigram index refers to.
        exec(db.get(), "VACUUM");
    } catch (const Failure &e) {
        return e.what();
    }
    // Closing by hand exposes the result, which the deleter would discard. SQLite refuses to close
    // while a statement is still open; the blocks above have already finalized theirs.
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return "cannot close " + path;
    return {};
}

} // namespace velo::content
