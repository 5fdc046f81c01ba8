// Highlights in the bookmark file: the step that adds their table to a file
// of the previous version, the store and its merge, the highlight state's
// import (all or nothing) and its finding highlights again after the content
// changed or lost a post.

#include "asset-ids.h"
#include "test-env.h"

#include "body/body-text.h"
#include "bookmarks/folders.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/highlight-provider.h"
#include "highlights/highlight-store.h"
#include "highlights/highlight-transfer.h"
#include "storage/connections.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

// The bookmark file as the previous version made it, with a folder, an item
// and a reading place in it.
void writePreviousVersionFile(const QString &path)
{
    sqlite3 *db = nullptr;
    QVERIFY(sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK);
    const char *statements[] = {
        R"(CREATE TABLE "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, "random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT)))",
        R"(CREATE TABLE "folders" ("id" INTEGER NOT NULL UNIQUE, "name" TEXT, "color_hex" TEXT, "is_expanded" INTEGER, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT)))",
        R"(CREATE TABLE "items" ("id" INTEGER NOT NULL UNIQUE, "folder_id" INTEGER NOT NULL, "post_title" TEXT, "author_name" TEXT, "post_id" INTEGER NOT NULL, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT)))",
        R"(CREATE TABLE "reading_places" ("post_id" INTEGER NOT NULL UNIQUE, "block" INTEGER NOT NULL, "offset" INTEGER NOT NULL, "progress" REAL, "finished" INTEGER, "read_at" INTEGER, PRIMARY KEY("post_id")))",
        R"(INSERT INTO "folders" ("name", "color_hex", "is_expanded", "created_at") VALUES ('শেকড়', '#fff44336', 1, 1600000000000))",
        R"(INSERT INTO "items" ("folder_id", "post_title", "author_name", "post_id", "created_at") VALUES (1, 'T', 'A', 182, 1600000000001))",
        R"(INSERT INTO "reading_places" VALUES (182, 3, 10, 0.5, 0, 1600000000002))",
    };
    for (const char *sql : statements)
        QVERIFY2(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(db));
    sqlite3_close(db);
}

QStringList tableDdl(const DatabasePtr &db)
{
    QStringList ddl;
    for (const Row &row : await(db->rawQuery(
             QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))))
        ddl << row.value(QStringLiteral("sql")).toString();
    return ddl;
}

Highlight at(const QString &text, const Post &post, const QString &quote, const QString &color = QStringLiteral("yellow"))
{
    const qsizetype start = text.indexOf(quote);
    Highlight h;
    h.postId = post.ID;
    h.color = color;
    h.postTitle = post.postTitle;
    h.authorName = post.author.displayName;
    h.postModified = post.postModified;
    return Anchoring::place(h, text, int(start), int(start + quote.size()));
}

// A stretch of the plain text from about `from` that the markup holds as it
// is (no tag or entity inside), so that a test can rewrite it there.
QString plainStretch(const QString &text, const QString &html, int from, int length)
{
    for (int i = from; i + length < text.size(); ++i) {
        const QString candidate = text.mid(i, length);
        if (candidate.trimmed() == candidate && !candidate.contains(QLatin1Char('\n')) && html.contains(candidate))
            return candidate;
    }
    return {};
}

bool sameHighlights(QList<Highlight> a, QList<Highlight> b)
{
    const auto key = [](const Highlight &h) { return std::tuple(h.postId, h.start, h.end, h.quote); };
    const auto byKey = [&](const Highlight &x, const Highlight &y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    for (Highlight &h : a)
        h.id = 0;
    for (Highlight &h : b)
        h.id = 0;
    return a == b;
}

} // namespace

class TstHighlightStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    Post m_post;
    QString m_text;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // A post with a few paragraphs of its own.
        const QList<qint64> ids = assetIds("SELECT ID FROM posts WHERE length(post_content) BETWEEN 1500 AND 6000 ORDER BY ID LIMIT 1");
        QVERIFY(!ids.isEmpty());
        m_post = *await(Methods::getSingleByID(ids.first()));
        m_text = BodyText::plainText(m_post.postContent);
        QVERIFY(m_text.size() > 200);
    }
    void cleanup() { m_env.reset(); }

    // A bookmark file of the previous version gains the highlights table and
    // keeps everything else: the tables as they were, the folders as the
    // folders code reads and exports them, the reading place.
    void schemaStepOnPreviousVersionFile()
    {
        QDir().mkpath(m_env->databasesDir());
        const QString path = QDir(m_env->databasesDir()).filePath(QStringLiteral("bookmark.db"));
        writePreviousVersionFile(path);
        QList<QString> before;
        {
            sqlite3 *raw = nullptr;
            QVERIFY(sqlite3_open(path.toUtf8().constData(), &raw) == SQLITE_OK);
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid", -1,
                               &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                before << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            sqlite3_close(raw);
        }
        DatabasePtr db = await(Repo::dbBookmark());
        const QStringList after = tableDdl(db);
        QCOMPARE(after.mid(0, before.size()), before);
        QVERIFY(after.value(before.size()).startsWith(QStringLiteral("CREATE TABLE \"highlights\"")));

        const QList<Folder> folders = await(Folder::getAll(true));
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, QStringLiteral("শেকড়"));
        QCOMPARE(await(Folder::getFoldersToExportJson(folders)),
                 QStringLiteral("[{\"name\":\"শেকড়\",\"color_hex\":\"#fff44336\",\"items\":[182]}]"));
        QCOMPARE(await(Repo::queryRowCount(db, QStringLiteral("reading_places"))).value_or(-1), 1);

        // Highlights are kept in it, and a later opening leaves them.
        const Highlight kept = await(HighlightStore::insert(at(m_text, m_post, m_text.mid(20, 30))));
        QVERIFY(kept.id > 0);
        Repo::resetForTests();
        QCOMPARE(tableDdl(await(Repo::dbBookmark())), after);
        QCOMPARE(await(HighlightStore::all()), QList<Highlight>{kept});
    }

    // A change of place never overwrites a colour or note written meanwhile,
    // and a merge adds only what is not there.
    void storeWritesAndMerges()
    {
        Highlight first = await(HighlightStore::insert(at(m_text, m_post, m_text.mid(10, 40))));
        Highlight second = await(HighlightStore::insert(at(m_text, m_post, m_text.mid(100, 25), QStringLiteral("blue"))));
        first.note = QStringLiteral("ভাবনা");
        first.changedAt += 10;
        await(HighlightStore::updateMark(first, HighlightStore::MarkPart::note));
        Highlight stale = first;
        stale.note.clear();
        stale.start += 1;
        await(HighlightStore::updatePlaces({stale}));
        QList<Highlight> all = await(HighlightStore::all());
        QCOMPARE(all.size(), 2);
        const Highlight read = all.at(all.at(0).id == first.id ? 0 : 1);
        QCOMPARE(read.note, QStringLiteral("ভাবনা"));
        QCOMPARE(read.start, first.start + 1);

        Highlight newer = second;
        newer.color = QStringLiteral("pink");
        newer.changedAt = second.changedAt + 1000;
        Highlight older = read;
        older.note = QStringLiteral("পুরোনো");
        older.changedAt = read.changedAt - 1000;
        Highlight fresh = at(m_text, m_post, m_text.mid(200, 12));
        const MergeOutcome outcome = await(HighlightStore::merge({newer, older, fresh, fresh}));
        QCOMPARE(outcome, (MergeOutcome{1, 1, 2}));
        all = await(HighlightStore::all());
        QCOMPARE(all.size(), 3);
        for (const Highlight &h : all) {
            if (h.id == second.id)
                QCOMPARE(h.color, QStringLiteral("pink"));
            if (h.id == first.id)
                QCOMPARE(h.note, QStringLiteral("ভাবনা"));
        }
    }

    // Export, then import into an empty store: the same highlights. An import
    // that does not read whole leaves the store as it was.
    void importRoundTripAndAllOrNothing()
    {
        HighlightProvider highlights;
        QVERIFY(waitUntil([&] { return !highlights.isLoading(); }));
        for (int i = 0; i < 5; ++i) {
            Highlight h = at(m_text, m_post, m_text.mid(30 * i + 5, 20), Highlight::COLORS().at(i % 4));
            h.note = i % 2 ? QStringLiteral("নোট ") + QString::number(i) : QString();
            QVERIFY(await(highlights.add(h)));
        }
        const QList<Highlight> made = highlights.all();
        const QByteArray json = HighlightTransfer::toJson(made, 1);

        DatabasePtr db = await(Repo::dbBookmark());
        await(db->execute(QStringLiteral(R"(DELETE FROM "highlights")")));
        await(highlights.load());
        QVERIFY(highlights.all().isEmpty());
        HighlightProvider::ImportResult result = await(highlights.importJson(json));
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.merged.added, 5);
        QVERIFY(sameHighlights(highlights.all(), made));
        // Again: nothing new, nothing twice.
        result = await(highlights.importJson(json));
        QCOMPARE(result.merged, (MergeOutcome{0, 0, 5}));
        QCOMPARE(highlights.all().size(), 5);

        // A file bad half way: refused whole.
        QByteArray broken = json;
        broken.replace("\"pink\"", "\"purple\"");
        result = await(highlights.importJson(broken));
        QVERIFY(!result.error.isEmpty());
        QVERIFY(sameHighlights(await(HighlightStore::all()), made));
    }

    // After the content changed a post (text before the highlight, the
    // highlighted text itself gone) or lost it, the state places the
    // highlights again, detaches what is gone and keeps the post's highlights.
    void foundAgainAfterTheContentChanged()
    {
        HighlightProvider highlights;
        QVERIFY(waitUntil([&] { return !highlights.isLoading(); }));
        const int from = int(m_text.size() / 2);
        const QString kept = plainStretch(m_text, m_post.postContent, from, 30);
        const QString lost = plainStretch(m_text, m_post.postContent, int(m_text.indexOf(kept, from)) + 60, 30);
        QVERIFY(!kept.isEmpty() && !lost.isEmpty());
        std::optional<Highlight> keptOne = await(highlights.add(at(m_text, m_post, kept)));
        std::optional<Highlight> lostOne = await(highlights.add(at(m_text, m_post, lost)));
        QVERIFY(keptOne && lostOne);

        // The site rewrote the post: a paragraph before, the second quote gone.
        QString content = m_post.postContent;
        content.prepend(QStringLiteral("<p>একটি নতুন অনুচ্ছেদ, সবার আগে।</p>"));
        QString lostHtml = lost;
        QVERIFY(content.contains(lostHtml));
        content.replace(lostHtml, QStringLiteral("অন্য কথা"));
        DatabasePtr main = await(Repo::dbMain());
        await(main->execute(QStringLiteral("UPDATE posts SET post_content = ?, post_modified = ? WHERE ID = ?"),
                            {content, QStringLiteral("2099-01-01 00:00:00"), m_post.ID}));
        await(highlights.checkAll());
        const QString newText = BodyText::plainText(content);
        const Highlight movedOne = *highlights.byId(keptOne->id);
        QVERIFY(!movedOne.detached);
        QVERIFY(movedOne.start > keptOne->start);
        QCOMPARE(newText.mid(movedOne.start, movedOne.end - movedOne.start), keptOne->quote);
        QCOMPARE(movedOne.postModified, QStringLiteral("2099-01-01 00:00:00"));
        const Highlight gone = *highlights.byId(lostOne->id);
        QVERIFY(gone.detached);
        QCOMPARE(gone.quote, lostOne->quote);
        QVERIFY(!highlights.isPostGone(m_post.ID));

        // The site deleted the post: its highlights stay, the post is marked.
        await(main->execute(QStringLiteral("DELETE FROM posts WHERE ID = ?"), {m_post.ID}));
        await(highlights.checkAll());
        QVERIFY(highlights.isPostGone(m_post.ID));
        QCOMPARE(highlights.forPost(m_post.ID).size(), 2);
        QCOMPARE(await(HighlightStore::all()).size(), 2);
    }
};

QTEST_MAIN(TstHighlightStore)
#include "tst_highlight_store.moc"
