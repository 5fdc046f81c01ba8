// The content sync end to end: the real HTTP client against the site simulator, the
// real content file in a temporary folder.

#include "site-sim-client.h"
#include "test-env.h"

#include "base/bengali-digits.h"
#include "bookmarks/new-posts.h"
#include "settings/const.h"
#include "storage/connections.h"
#include "sync/net.h"
#include "sync/sync-writes.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The rows below that speak of 5% or of 900 entries are worked out for this number: 5% is 50
// posts. Changing it means changing those rows.
constexpr int kFixturePosts = 1000;

// A complete posts row as the site would send it.
QJsonObject fullPost(qint64 id, qint64 author)
{
    // A well-formed row to be spoiled: the tests pass it through withKey() or leave out its
    // companions. With nothing spoiled it has a value for each column the tests compare, so a
    // refusal is due to the one thing that was changed.
    return QJsonObject{{QStringLiteral("ID"), id},
                       {QStringLiteral("post_date"), QStringLiteral("2031-01-01 00:00:00")},
                       {QStringLiteral("post_modified"), QStringLiteral("2031-01-01 00:00:00")},
                       {QStringLiteral("post_title"), QStringLiteral("Injected")},
                       {QStringLiteral("post_name"), QStringLiteral("injected")},
                       {QStringLiteral("post_type"), QStringLiteral("post")},
                       {QStringLiteral("post_author"), author},
                       {QStringLiteral("post_serial"), 1},
                       {QStringLiteral("post_estimated"), 1},
                       {QStringLiteral("thumbnail_url"), QString()},
                       {QStringLiteral("original_content_link"), QString()},
                       {QStringLiteral("post_content"), QStringLiteral("<p>x</p>")}};
}

QJsonObject fullAuthor(qint64 id)
{
    return QJsonObject{{QStringLiteral("ID"), id},
                       {QStringLiteral("display_name"), QStringLiteral("Injected Writer")},
                       {QStringLiteral("user_nicename"), QStringLiteral("injected-writer")}};
}

QJsonObject withKey(QJsonObject o, const QString &key, const QJsonValue &value)
{
    // insert() replaces a key that exists and adds one that does not, so the same helper can spoil
    // a value or bring in an unknown column. The object came by value, so the caller's stays as it
    // was.
    o.insert(key, value);
    return o;
}

// A server that answers every request with a status line and headers at once,
// then one byte of the body every `everyMs`: never silent long enough for a
// transfer timeout, never done.
class DripServer : public QTcpServer {
public:
    explicit DripServer(int everyMs)
    {
        // No port is named, so the system picks a free one and base() reads it back.
        listen(QHostAddress::LocalHost);
        m_timer.setInterval(everyMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QTcpSocket *s : std::as_const(m_clients))
                if (s->state() == QAbstractSocket::ConnectedState)
                    s->write(" ");
        });
        m_timer.start();
        QObject::connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting clients, so they are taken
            // until none is left.
            while (QTcpSocket *s = nextPendingConnection()) {
                m_clients << s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    // The promised 100000 bytes would take about 5000 seconds at one byte per 50
                    // ms. The opening bracket followed by spaces is unfinished JSON rather than
                    // wrong JSON, so the body gives no early reason to fail.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n[");
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    QTimer m_timer;
    QList<QPointer<QTcpSocket>> m_clients;
};

} // namespace

// Each test has two databases that start out equal: the app's content file, read through app() and
// appValue(), and the simulator's site.db, read and changed through simIds(), editOnSite() and
// SqlFile. A test changes the site, runs check(), calls waitIdle() for the work that goes on
// afterwards, and then compares rows, toasts and the ID lists the simulator was asked for.
class TstSync : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void editedNewAndDeletedPosts();
    void stampInAnotherFormatIsFetchedEveryTime();
    void distrustsShortChangeLists_data();
    void distrustsShortChangeLists();
    void changeListAgainstPostCount_data();
    void changeListAgainstPostCount();
    void announcesAtMostThirtyButFetchesAll();
    void messages_data();
    void messages();
    void badChangeListLeavesRowsIntact_data();
    void badChangeListLeavesRowsIntact();
    void badFetchWritesNoPartOfTheBadPost_data();
    void badFetchWritesNoPartOfTheBadPost();
    void oneBadEntryAmongGoodOnes();
    void failingCheckStartedWithoutWaiting();
    void slowAnswersAreWaitedFor();
    void drippingAnswerEndsAtTheDeadline();
    void offline_data();
    void offline();
    void renumbersKinds();
    void overlappingChecksWriteEachRowOnce();
    void bodyCharset_data();
    void bodyCharset();
    void downloadPdfOpensThePdfAddress();

private:
    bool check(bool showMsg, QString *error = nullptr);
    bool waitIdle();
    Rows app(const QString &sql, QVariantList args = {});
    QVariant appValue(const QString &sql, QVariantList args = {});
    QList<qint64> simIds(const QString &sql);
    // Gives posts a new title and stamp on the site's side.
    void editOnSite(const QList<qint64> &ids, const QString &title = QStringLiteral("Edited"));

    // Holds the fixture and the site's database. It is declared first and so destroyed last, after
    // the simulator and the environment that work with files made from it.
    QTemporaryDir m_dir;
    QString m_fixture;
    // The site's database, replaced by a new copy of the fixture before each test.
    QString m_simDb;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SiteSimProcess> m_sim;
    std::unique_ptr<RecordingNotifier> m_notes;
};

void TstSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = m_dir.filePath(QStringLiteral("fixture.db"));
    // Made once, since each test starts from a copy. All expected counts below start from its 1000
    // posts.
    QVERIFY(makeContentFixture(QStringLiteral(VELO_SMALL_ASSET_DB), m_fixture, kFixturePosts));
}

void TstSync::init()
{
    m_env = std::make_unique<TestEnv>(m_fixture);
    m_simDb = m_dir.filePath(QStringLiteral("site.db"));
    // QFile::copy does not overwrite, so the file left by the test before has to go first.
    QFile::remove(m_simDb);
    QVERIFY(QFile::copy(m_fixture, m_simDb));
    // A copy takes over the permissions of its source. Write access is set here because the tests
    // edit this file as the site's side.
    QFile(m_simDb).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_sim = std::make_unique<SiteSimProcess>(m_simDb);
    QVERIFY2(m_sim->port() != 0, "the site simulator did not start");
    Const::setApiBaseForTests(m_sim->base());
    // 0 means no override, not a limit of zero: tests that leave it at 0 still get their answers.
    Net::setTimeoutForTests(0);
    Net::setBodyLimitForTests(0);
    m_notes = std::make_unique<RecordingNotifier>();
    // The message about kept posts is told once a run, and all tests run in one process. Without
    // this, the first test to see it would silence it for those that follow.
    Net::forgetKeptToldForTests();
    // Provision the content file before the site side changes anything.
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::cleanup()
{
    // Fetches and renumbering may still be running when a test ends. They must be over before the
    // simulator and the content file are taken away from under them.
    QVERIFY(waitIdle());
    m_notes.reset();
    m_sim.reset();
    Const::setApiBaseForTests(QString());
    Net::setTimeoutForTests(0);
    Net::setBodyLimitForTests(0);
    m_env.reset();
}

// Turns the outcome of a check into a value: true when it ended normally, which includes being
// offline or getting an error status, and false when it threw, with the text of the exception in
// `error` if the caller wants it.
bool TstSync::check(bool showMsg, QString *error)
{
    try {
        await(Net::checkUpdates(showMsg));
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool TstSync::waitIdle()
{
    // A check may end while its fetch or the renumbering of serials goes on, so both counters must
    // reach 0. Gives up after 30 seconds and returns false, which callers turn into a failure.
    return waitUntil([] { return Net::_fetchesInFlight() == 0 && Methods::_serialUpdatesInFlight() == 0; }, 30000);
}

Rows TstSync::app(const QString &sql, QVariantList args)
{
    // Takes the app's own way to the content file, so the tests see what the app sees. The tests
    // also send their UPDATE statements through here.
    DatabasePtr db = await(Repo::dbMain());
    return await(db->rawQuery(sql, args));
}

QVariant TstSync::appValue(const QString &sql, QVariantList args)
{
    const Rows rows = app(sql, args);
    // Meant for queries with one column. Without a row the result is an invalid QVariant, which
    // reads as 0 or as empty text, so tests for a missing row ask for a COUNT instead.
    return rows.isEmpty() ? QVariant() : rows.first().first();
}

QList<qint64> TstSync::simIds(const QString &sql)
{
    // Reads the site's file directly, not through the simulator. IDs keep the order of the query,
    // which matters where a test compares them with the list that was fetched.
    SqlFile site(m_simDb);
    QList<qint64> ids;
    for (const QStringList &row : site.rows(sql))
        ids << row.first().toLongLong();
    return ids;
}

void TstSync::editOnSite(const QList<qint64> &ids, const QString &title)
{
    SqlFile site(m_simDb);
    for (qint64 id : ids) {
        // Changes the stamp along with the title, because the stamp is what the change list
        // carries: a new title alone would go unnoticed. The stamp is the same for all edits, so
        // tests can count the rows that arrived by it.
        QVERIFY2(site.exec(QStringLiteral("UPDATE posts SET post_title = ?, post_modified = '2031-02-03 04:05:06' WHERE ID = ?"),
                           {title, QString::number(id)}),
                 qPrintable(site.error()));
    }
}

void TstSync::editedNewAndDeletedPosts()
{
    const QList<qint64> edited = simIds(QStringLiteral("SELECT ID FROM posts WHERE post_type = 'history' ORDER BY ID LIMIT 3"));
    // Two posts out of 1000 are well within the 5% up to which missing posts are deleted.
    const QList<qint64> deleted = simIds(QStringLiteral("SELECT ID FROM posts WHERE post_type = 'pearl' ORDER BY ID LIMIT 2"));
    const int usersBefore = appValue(QStringLiteral("SELECT COUNT(*) FROM users")).toInt();
    editOnSite(edited);
    {
        // The braces end the connection to the site's file before the check starts.
        SqlFile site(m_simDb);
        QVERIFY(site.exec(QStringLiteral("INSERT INTO users VALUES (9001, 'নতুন লেখক', 'new-writer')")));
        QVERIFY(site.exec(QStringLiteral(
            "INSERT INTO posts VALUES (9100, '2031-01-01 10:00:00', '2031-01-02 10:00:00', 'নতুন লেখা', 'new-post', "
            "'history', 9001, 5, 7, 'https://img.example/a.jpg', '', '<p>নতুন</p>')")));
        QVERIFY(site.exec(QStringLiteral("INSERT INTO postmeta VALUES (9100, 'views=1;')")));
        for (qint64 id : deleted)
            QVERIFY(site.exec(QStringLiteral("DELETE FROM posts WHERE ID = ?"), {QString::number(id)}));
    }

    QVERIFY(check(false));
    // Three edited posts and one new one make 4; the two deleted ones are not announced.
    QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Updating 4 contents!")});
    QVERIFY(waitIdle());
    // All four are asked for in one request, in ID order.
    QCOMPARE(m_sim->fetchedIdLists(), (QList<QList<qint64>>{{edited.at(0), edited.at(1), edited.at(2), 9100}}));

    for (qint64 id : edited) {
        const Rows row = app(QStringLiteral("SELECT post_title, post_modified FROM posts WHERE ID = ?"), {id});
        QCOMPARE(row.value(0).value(QStringLiteral("post_title")).toString(), QStringLiteral("Edited"));
        QCOMPARE(row.value(0).value(QStringLiteral("post_modified")).toString(), QStringLiteral("2031-02-03 04:05:06"));
    }
    // The new post arrives whole; its serial may already be renumbered, so it is left out.
    SqlFile site(m_simDb);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE ID = 9100")).toInt(), 1);
    // Compares the new row with the site's column by column, as text.
    for (const char *column : {"post_date", "post_modified", "post_title", "post_name", "post_type", "post_author",
                               "post_estimated", "thumbnail_url", "post_content"}) {
        const QString sql = QStringLiteral("SELECT %1 FROM posts WHERE ID = 9100").arg(QLatin1String(column));
        QCOMPARE(appValue(sql).toString(), site.value(sql));
    }
    QCOMPARE(appValue(QStringLiteral("SELECT display_name FROM users WHERE ID = 9001")).toString(), QStringLiteral("নতুন লেখক"));
    QCOMPARE(appValue(QStringLiteral("SELECT meta_stringyfied FROM postmeta WHERE post_ID = 9100")).toString(), QStringLiteral("views=1;"));

    for (qint64 id : deleted)
        QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE ID = ?"), {id}).toInt(), 0);
    // 1000 - 2 deleted + 1 new = 999.
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts - 2 + 1);
    // Writers are never deleted by the sync.
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), usersBefore + 1);
    QCOMPARE(Net::lastReport().deleted, 2);
    // New to the reader: the post the sync added, not the ones it edited.
    QCOMPARE(await(NewPosts::countsByKind()), (QHash<QString, int>{{QStringLiteral("history"), 1}}));
    QCOMPARE(await(NewPosts::list()).value(0).ID, qint64(9100));
}

void TstSync::stampInAnotherFormatIsFetchedEveryTime()
{
    const qint64 id = simIds(QStringLiteral("SELECT ID FROM posts WHERE post_type = 'poem' ORDER BY ID LIMIT 1")).first();
    QString stamp = SqlFile(m_simDb).value(QStringLiteral("SELECT post_modified FROM posts WHERE ID = ?"), {QString::number(id)});
    // Puts a T between date and time in the announced stamp alone. The post itself still arrives
    // with a space, so after the fetch the stored text differs from the list again. The two are
    // compared as text, not as times, and the next check asks for the post once more.
    stamp.replace(QLatin1Char(' '), QLatin1Char('T'));
    QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"),
                             {{QStringLiteral("stamps"), QJsonObject{{QString::number(id), stamp}}}}));

    QVERIFY(check(false));
    QVERIFY(waitIdle());
    QVERIFY(check(false));
    QVERIFY(waitIdle());
    // One request per check, both for the same single post.
    QCOMPARE(m_sim->fetchedIdLists(), (QList<QList<qint64>>{{id}, {id}}));
    QCOMPARE(m_notes->toasts, (QStringList{QStringLiteral("Updating 1 contents!"), QStringLiteral("Updating 1 contents!")}));
}

void TstSync::distrustsShortChangeLists_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("postsLeft");
    QTest::addColumn<bool>("fetched");
    // Just below the border the list is ignored as a whole: the check ends normally, but the
    // edited post is not fetched either.
    QTest::newRow("899 entries: nothing deleted or fetched") << 899 << kFixturePosts << false;
    // The 100 posts it lacks are a tenth of the library: kept (see changeListAgainstPostCount).
    QTest::newRow("900 entries: the edit fetched") << 900 << kFixturePosts << true;
}

void TstSync::distrustsShortChangeLists()
{
    QFETCH(int, entries);
    QFETCH(int, postsLeft);
    QFETCH(bool, fetched);
    // The lowest ID is edited so that it is still among the entries when the list is cut short.
    const qint64 edited = simIds(QStringLiteral("SELECT MIN(ID) FROM posts")).first();
    editOnSite({edited});
    QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("limit"), entries}}));

    // Asks for the message on purpose: with 899 entries the check must not claim that everything
    // is up to date.
    QVERIFY(check(true));
    QVERIFY(waitIdle());
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), postsLeft);
    QCOMPARE(m_sim->fetchedIdLists().size(), fetched ? 1 : 0);
    QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {edited}).toString() == QLatin1String("Edited"),
             fetched);
    // 1000 posts less 900 listed leaves 100 kept, and that message comes before the one about the
    // update.
    const QStringList toasts = fetched ? QStringList{SyncOutcome::keptText(100), QStringLiteral("Updating 1 contents!")} : QStringList{};
    QCOMPARE(m_notes->toasts, toasts);
}

// A check deletes the local posts the site's list lacks only while they are at most
// 5% of the library: a cut-off or hostile list deletes nothing, is logged, told once,
// and what changed is fetched as usual.
void TstSync::changeListAgainstPostCount_data()
{
    QTest::addColumn<QString>("list");
    // What n counts depends on the list: unknown IDs sent, entries left after the cut, or posts
    // deleted on the site.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("postsAfter");
    QTest::addColumn<int>("kept");
    // 900 entries are enough to get past the check for short lists. None of them is a local post,
    // so all 1000 are missing from the list and all are kept.
    QTest::newRow("900 ids the file lacks") << "unknown" << 900 << kFixturePosts << kFixturePosts;
    QTest::newRow("cut off after 900 of 1000") << "cut" << 900 << kFixturePosts << 100;
    // 950 entries leave 50 missing, which is exactly 5% and still deleted. The last row has 51 and
    // keeps them all, so the border itself belongs to deleting.
    QTest::newRow("cut off after 950 of 1000: 5%, deleted") << "cut" << 950 << 950 << 0;
    QTest::newRow("3 removed on the site") << "removed" << 3 << kFixturePosts - 3 << 0;
    QTest::newRow("50 removed on the site: 5%") << "removed" << 50 << kFixturePosts - 50 << 0;
    QTest::newRow("51 removed on the site: over 5%") << "removed" << 51 << kFixturePosts << 51;
}

void TstSync::changeListAgainstPostCount()
{
    QFETCH(QString, list);
    QFETCH(int, n);
    QFETCH(int, postsAfter);
    QFETCH(int, kept);
    const qint64 edited = simIds(QStringLiteral("SELECT MIN(ID) FROM posts")).first();
    editOnSite({edited});
    if (list == QLatin1String("unknown")) {
        QJsonArray strangers;
        for (int i = 0; i < n; ++i)
            strangers.append(QJsonObject{{QStringLiteral("i"), 500000 + i}, {QStringLiteral("p"), QStringLiteral("2031-01-01 00:00:00")}});
        // The limit of 0 drops the real entries, so the strangers are all that is sent.
        QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("limit"), 0}, {QStringLiteral("append"), strangers}}));
    } else if (list == QLatin1String("cut")) {
        QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("limit"), n}}));
    } else {
        // Deletes from the highest ID down, which leaves the edited post, the one with the lowest
        // ID, on the site.
        QVERIFY(SqlFile(m_simDb).exec(QStringLiteral("DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT ?)"),
                                      {QString::number(n)}));
    }

    // Told once a run: the second check says nothing more.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(check(false));
        QVERIFY(waitIdle());
        // Holds in both rounds. Posts that were kept are still missing from the list the second
        // time, so they are counted as kept again although no toast tells of them.
        QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), postsAfter);
        QCOMPARE(SyncCheck::lastOutcome().kept, kept);
    }
    // Read after both checks. The edit has to arrive even when the missing posts were kept; with
    // the unknown list the post is not in the list at all, so nothing is asked of it.
    const QString unchanged = appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {edited}).toString();
    if (list != QLatin1String("unknown")) // the edit of a listed post arrives either way
        QCOMPARE(unchanged, QStringLiteral("Edited"));
    // Picks out the toasts about kept posts, since the edit brings its own "Updating" toast.
    const QStringList keptToasts = m_notes->toasts.filter(QStringLiteral("কোনোটি মোছা হয়নি"));
    QCOMPARE(keptToasts, kept ? QStringList{SyncOutcome::keptText(kept)} : QStringList{});
    QCOMPARE(appValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TstSync::announcesAtMostThirtyButFetchesAll()
{
    // A stretch from the middle of the library: the first ten posts are skipped and the next 45
    // edited.
    const QList<qint64> edited = simIds(QStringLiteral("SELECT ID FROM posts ORDER BY ID LIMIT 45 OFFSET 10"));
    QCOMPARE(edited.size(), 45);
    editOnSite(edited);

    QVERIFY(check(false));
    // The number in the toast stops at 30. The request below still names all 45 posts, so the
    // limit is one of wording and not of work.
    QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Updating 30 contents!")});
    QVERIFY(waitIdle());
    QCOMPARE(m_sim->fetchedIdLists(), QList<QList<qint64>>{edited});
    // (Stamps, not titles: the renumbering retitles gallery and poster items.)
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_modified = '2031-02-03 04:05:06'")).toInt(), 45);
}

void TstSync::messages_data()
{
    QTest::addColumn<QString>("siteState");
    QTest::addColumn<bool>("showUpdatedMsg");
    QTest::addColumn<QStringList>("toasts");
    // "unchanged" needs no preparation: the site's file is then still the copy that init() made.
    QTest::newRow("nothing changed, quiet") << "unchanged" << false << QStringList{};
    QTest::newRow("nothing changed, asked") << "unchanged" << true << QStringList{QStringLiteral("Every content is updated already!")};
    // An empty list is not taken as good news. It brings no message even when asked, and the local
    // posts all stay.
    QTest::newRow("empty list, asked") << "empty" << true << QStringList{};
    QTest::newRow("one changed, quiet") << "changed" << false << QStringList{QStringLiteral("Updating 1 contents!")};
    QTest::newRow("one changed, asked") << "changed" << true << QStringList{QStringLiteral("Updating 1 contents!")};
}

void TstSync::messages()
{
    QFETCH(QString, siteState);
    QFETCH(bool, showUpdatedMsg);
    QFETCH(QStringList, toasts);
    if (siteState == QLatin1String("empty"))
        QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("body"), QStringLiteral("[]")}}));
    if (siteState == QLatin1String("changed"))
        editOnSite(simIds(QStringLiteral("SELECT MAX(ID) FROM posts")));

    QVERIFY(check(showUpdatedMsg));
    QVERIFY(waitIdle());
    QCOMPARE(m_notes->toasts, toasts);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::badChangeListLeavesRowsIntact_data()
{
    // `behaviour` is what the simulator is told to do with the change list, and `fails` is whether
    // the check throws. A 0 for the time-out or the body limit leaves the usual value in place.
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<qint64>("bodyLimit");
    QTest::addColumn<bool>("fails");
    const QString stamp = QStringLiteral("2020-01-01 00:00:00");
    // Puts one bad entry behind the otherwise good list. The rows that use it show that a single
    // malformed entry makes the whole list count for nothing.
    auto appended = [](const QJsonValue &v) { return QJsonObject{{QStringLiteral("append"), QJsonArray{v}}}; };

    // An error status ends the check quietly, whereas a body that cannot be used makes it throw.
    QTest::newRow("status 500") << QJsonObject{{QStringLiteral("status"), 500}} << 0 << qint64(0) << false;
    QTest::newRow("status 404") << QJsonObject{{QStringLiteral("status"), 404}} << 0 << qint64(0) << false;
    QTest::newRow("not JSON") << QJsonObject{{QStringLiteral("body"), QStringLiteral("<html>busy</html>")}} << 0 << qint64(0) << true;
    QTest::newRow("object, not array") << QJsonObject{{QStringLiteral("body"), QStringLiteral("{\"i\":1,\"p\":\"x\"}")}} << 0
                                       << qint64(0) << true;
    QTest::newRow("entry not an object") << appended(77) << 0 << qint64(0) << true;
    QTest::newRow("i as text") << appended(QJsonObject{{QStringLiteral("i"), QStringLiteral("77")}, {QStringLiteral("p"), stamp}})
                               << 0 << qint64(0) << true;
    QTest::newRow("i fractional") << appended(QJsonObject{{QStringLiteral("i"), 1.5}, {QStringLiteral("p"), stamp}}) << 0
                                  << qint64(0) << true;
    QTest::newRow("i missing") << appended(QJsonObject{{QStringLiteral("p"), stamp}}) << 0 << qint64(0) << true;
    QTest::newRow("p as number") << appended(QJsonObject{{QStringLiteral("i"), 77}, {QStringLiteral("p"), 20200101}}) << 0
                                 << qint64(0) << true;
    QTest::newRow("p missing") << appended(QJsonObject{{QStringLiteral("i"), 77}}) << 0 << qint64(0) << true;
    QTest::newRow("never answers") << QJsonObject{{QStringLiteral("hang"), true}} << 300 << qint64(0) << true;
    // The list has 999 entries. Their 19-character stamps alone come to 18981 bytes, far over the
    // limit of 4096.
    QTest::newRow("larger than the limit") << QJsonObject{} << 0 << qint64(4096) << true;
}

void TstSync::badChangeListLeavesRowsIntact()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, timeoutMs);
    QFETCH(qint64, bodyLimit);
    QFETCH(bool, fails);
    // A good list would delete one post and fetch another.
    const QList<qint64> ids = simIds(QStringLiteral("SELECT ID FROM posts ORDER BY ID LIMIT 2"));
    editOnSite({ids.at(0)});
    QVERIFY(SqlFile(m_simDb).exec(QStringLiteral("DELETE FROM posts WHERE ID = ?"), {QString::number(ids.at(1))}));
    QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), behaviour));
    Net::setTimeoutForTests(timeoutMs);
    Net::setBodyLimitForTests(bodyLimit);

    QString error;
    // `fails` is the opposite of what check() returns, hence the negation.
    QCOMPARE(!check(true, &error), fails);
    QVERIFY(waitIdle());
    // The message was asked for, so this also shows that a bad list is never reported as "updated
    // already".
    QCOMPARE(m_notes->toasts, QStringList{});
    QCOMPARE(m_sim->fetchedIdLists().size(), 0);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
    // Together with the count above this shows that neither half of the good part was carried out:
    // no deletion and no edit.
    QVERIFY(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {ids.at(0)}).toString() != QLatin1String("Edited"));
}

void TstSync::badFetchWritesNoPartOfTheBadPost_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("timeoutMs");
    // Sets apart two kinds of trouble. When the whole answer is unusable, the edit is not written,
    // and `failures` counts the fetch unless the site sent an error status. When one entry is bad,
    // the edit is written and `skipped` counts the entry.
    QTest::addColumn<bool>("editWritten");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("skipped");
    // The bad entry goes behind the good one for the edited post, so writing the good one and
    // refusing the other can be told apart.
    auto appended = [](const QJsonValue &v) { return QJsonObject{{QStringLiteral("append"), QJsonArray{v}}}; };
    const QString post = QStringLiteral("post"), author = QStringLiteral("author"), meta = QStringLiteral("post_meta");

    QTest::newRow("status 500") << QJsonObject{{QStringLiteral("status"), 500}} << 0 << false << 0 << 0;
    QTest::newRow("not JSON") << QJsonObject{{QStringLiteral("body"), QStringLiteral("nope")}} << 0 << false << 1 << 0;
    QTest::newRow("truncated") << QJsonObject{{QStringLiteral("truncate"), 40}} << 0 << false << 1 << 0;
    // The change list before it must still arrive in time on a slow (instrumented) run.
    QTest::newRow("never answers") << QJsonObject{{QStringLiteral("hang"), true}} << 2000 << false << 1 << 0;
    // A malformed entry costs only itself: the good post before it is written.
    QTest::newRow("entry without author") << appended(QJsonObject{{post, fullPost(9500, 9501)}}) << 0 << true << 0 << 1;
    // The author here is well formed, so the row also shows that a writer is not stored when his
    // post is refused.
    QTest::newRow("post is an array") << appended(QJsonObject{{post, QJsonArray{1}}, {author, fullAuthor(9501)}}) << 0
                                      << true << 0 << 1;
    QTest::newRow("meta is text") << appended(QJsonObject{{post, fullPost(9500, 9501)}, {author, fullAuthor(9501)}, {meta, QStringLiteral("x")}})
                                  << 0 << true << 0 << 1;
    // An object has no place in a text column, so the value is refused along with its whole post.
    QTest::newRow("nested value") << appended(QJsonObject{{post, withKey(fullPost(9500, 9501), QStringLiteral("post_title"), QJsonObject{})},
                                                          {author, fullAuthor(9501)}})
                                  << 0 << true << 0 << 1;
    QTest::newRow("post without ID") << appended(QJsonObject{{post, withKey(fullPost(9500, 9501), QStringLiteral("ID"), QJsonValue::Null)},
                                                             {author, fullAuthor(9501)}})
                                     << 0 << true << 0 << 1;
    // A row naming a column the table lacks: nothing of that post is written.
    QTest::newRow("unknown column in post") << appended(QJsonObject{{post, withKey(fullPost(9500, 9501), QStringLiteral("bogus"), 1)},
                                                                    {author, fullAuthor(9501)}})
                                            << 0 << true << 0 << 1;
    // Here the post is good and its author is not: the key is no column of the users table. The
    // two are stored together or not at all, so post 9500 must be missing too.
    QTest::newRow("unknown column in author") << appended(QJsonObject{{post, fullPost(9500, 9501)},
                                                                      {author, withKey(fullAuthor(9501), QStringLiteral("ID\" = 1; --"), 1)}})
                                              << 0 << true << 0 << 1;
}

void TstSync::badFetchWritesNoPartOfTheBadPost()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, timeoutMs);
    QFETCH(bool, editWritten);
    QFETCH(int, failures);
    QFETCH(int, skipped);
    const qint64 edited = simIds(QStringLiteral("SELECT MIN(ID) FROM posts")).first();
    editOnSite({edited});
    QVERIFY(m_sim->configure(QStringLiteral("get_posts"), behaviour));
    Net::setTimeoutForTests(timeoutMs);
    // The counter runs on through all tests, so the difference is what counts.
    const int failedBefore = Net::_failedFetches();
    const int usersBefore = appValue(QStringLiteral("SELECT COUNT(*) FROM users")).toInt();

    QVERIFY(check(false));
    // The toast is built from the change list, so it appears even when the fetch then fails.
    QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Updating 1 contents!")});
    QVERIFY(waitIdle());
    QCOMPARE(Net::_failedFetches() - failedBefore, failures);
    QCOMPARE(SyncCheck::lastOutcome().skipped, skipped);
    QCOMPARE(SyncCheck::lastOutcome().fetched, editWritten ? 1 : 0);
    QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {edited}).toString() == QLatin1String("Edited"),
             editWritten);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE ID = 9500")).toInt(), 0);
    // An author written before his post was refused would show up here.
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), usersBefore);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::oneBadEntryAmongGoodOnes()
{
    const QList<qint64> edited = simIds(QStringLiteral("SELECT ID FROM posts WHERE post_type = 'poem' ORDER BY ID LIMIT 3"));
    QCOMPARE(edited.size(), 3);
    editOnSite(edited);
    // The bad entry is the middle one. Stopping at it would lose the third post, and undoing the
    // whole batch would lose the first.
    const qint64 bad = edited.at(1);
    const QString oldTitle = appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {bad}).toString();
    // Replaces the entry for this ID with one whose post is an array and which has no author.
    QVERIFY(m_sim->configure(QStringLiteral("get_posts"),
                             {{QStringLiteral("replace"),
                               QJsonObject{{QString::number(bad), QJsonObject{{QStringLiteral("post"), QJsonArray{1}}}}}}}));

    QVERIFY(check(false));
    QVERIFY(waitIdle());
    // The posts on both sides of the bad entry are written; the bad one keeps its old
    // row whole.
    for (qint64 id : {edited.at(0), edited.at(2)})
        QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {id}).toString(), QStringLiteral("Edited"));
    const Rows badRow = app(QStringLiteral("SELECT post_title, post_modified FROM posts WHERE ID = ?"), {bad});
    QCOMPARE(badRow.value(0).value(QStringLiteral("post_title")).toString(), oldTitle);
    // The old stamp must stay as well. It is what makes the next check see the post as changed and
    // ask for it again.
    QVERIFY(badRow.value(0).value(QStringLiteral("post_modified")).toString() != QLatin1String("2031-02-03 04:05:06"));
    const SyncOutcome outcome = SyncCheck::lastOutcome();
    QCOMPARE(outcome.result, SyncOutcome::Result::Updated);
    // 3 changed = 2 fetched + 1 skipped.
    QCOMPARE(outcome.changed, 3);
    QCOMPARE(outcome.fetched, 2);
    QCOMPARE(outcome.skipped, 1);
    QCOMPARE(appValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // The next check asks for the skipped post alone, and gets it.
    QVERIFY(m_sim->configure(QStringLiteral("get_posts"), {}));
    QVERIFY(check(false));
    QVERIFY(waitIdle());
    QCOMPARE(m_sim->fetchedIdLists(), (QList<QList<qint64>>{edited, {bad}}));
    QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {bad}).toString(), QStringLiteral("Edited"));
}

void TstSync::failingCheckStartedWithoutWaiting()
{
    // As the boot task starts it: the task is dropped, its error must go nowhere.
    QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("body"), QStringLiteral("[{\"i\": \"1\"}]")}}));
    // The task is discarded at once, so nobody is there to catch the error that the text in "i"
    // causes.
    Net::checkUpdates(false);
    // With no task to wait for, the simulator's request log tells when the check has got as far as
    // asking for the list.
    QVERIFY(waitUntil([this] { return m_sim->requests().contains(QStringLiteral("/v1/app/post_update_dates?site=velo")); }));
    QTest::qWait(200); // let the answer arrive and the check end
    QCOMPARE(m_notes->toasts, QStringList{});
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::slowAnswersAreWaitedFor()
{
    const qint64 edited = simIds(QStringLiteral("SELECT MAX(ID) FROM posts")).first();
    editOnSite({edited});
    // Delays each step of a check by 300 ms. The time-outs are left alone here, so the usual ones
    // must allow for it.
    for (const QString &endpoint : {QStringLiteral("updates"), QStringLiteral("post_update_dates"), QStringLiteral("get_posts")})
        QVERIFY(m_sim->configure(endpoint, {{QStringLiteral("delay_ms"), 300}}));

    QVERIFY(check(false));
    QVERIFY(waitIdle());
    QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {edited}).toString(), QStringLiteral("Edited"));
}

void TstSync::drippingAnswerEndsAtTheDeadline()
{
    // A byte every 50 ms never leaves the 400 ms of silence that the transfer time-out needs, so
    // it is the deadline of 800 ms for the whole request that must end it.
    DripServer drip(50);
    Const::setApiBaseForTests(drip.base());
    Net::setTimeoutForTests(400);
    Net::setDeadlineForTests(800);
    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY(!check(false, &error));
    // cleanup() resets the time-out and the body limit but not the deadline. It is reset before
    // the checks that follow, because a failing one would leave the test here.
    Net::setDeadlineForTests(0);
    // This word in the message shows that the deadline ended the request and not some other error.
    QVERIFY2(error.contains(QLatin1String("within")), qPrintable(error));
    // Far more than the 800 ms, to leave room for a slow machine, yet far less than the whole body
    // would take.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_notes->toasts, QStringList{});
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::offline_data()
{
    QTest::addColumn<bool>("showUpdatedMsg");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("at start") << false << QStringList{};
    QTest::newRow("asked for") << true << QStringList{QStringLiteral("No internet connection!")};
}

void TstSync::offline()
{
    QFETCH(bool, showUpdatedMsg);
    QFETCH(QStringList, toasts);
    // The ending .invalid is reserved and never resolves, so the lookup fails with or without a
    // real connection.
    Const::setApiBaseForTests(QStringLiteral("http://nonexistent.invalid/"));
    QCOMPARE(await(Net::hasInternet(false)), false);
    // Being offline is not an error: the check ends normally, and only a user who asked for it is
    // told.
    QVERIFY(check(showUpdatedMsg));
    QCOMPARE(m_notes->toasts, toasts);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
}

void TstSync::renumbersKinds()
{
    // Spoil the numbering the site's check must repair.
    app(QStringLiteral("UPDATE posts SET post_serial = 99 WHERE post_type = 'poem'"));
    // The titles and names of these two kinds are made from the serial, so they are spoiled too
    // and must be rebuilt.
    app(QStringLiteral("UPDATE posts SET post_title = 'x', post_name = 'x' WHERE post_type IN ('gallery', 'poster')"));
    // Serves as the counterexample: "episode" is not a renumbered kind, so its wrong number has to
    // survive.
    const qint64 episode = appValue(QStringLiteral("SELECT MIN(ID) FROM posts WHERE post_type = 'episode'")).toLongLong();
    app(QStringLiteral("UPDATE posts SET post_serial = 77 WHERE ID = ?"), {episode});

    // Nothing has changed on the site, so no post is fetched. The renumbering must happen all the
    // same.
    QVERIFY(check(false));
    QVERIFY(waitIdle());

    // The oldest poem gets 1, the next 2 and so on, so the serials read in date order must equal
    // the position plus one.
    const Rows poems = app(QStringLiteral("SELECT post_serial FROM posts WHERE post_type = 'poem' ORDER BY post_date ASC"));
    QVERIFY(poems.size() > 12);
    for (qsizetype i = 0; i < poems.size(); ++i)
        QCOMPARE(poems.at(i).value(QStringLiteral("post_serial")).toLongLong(), i + 1);
    for (const QString &kind : Methods::renumberedKinds()) {
        // As many different serials as rows, from 1 up to that number, leaves no room for a gap or
        // a repeat. Serials 1, 1, 3 would fail, with three rows but two different values.
        const Rows r = app(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT post_serial) AS d, MIN(post_serial) AS lo, "
                                          "MAX(post_serial) AS hi FROM posts WHERE post_type = ?"),
                           {kind});
        const qint64 n = r.first().value(QStringLiteral("n")).toLongLong();
        // Makes sure the fixture has posts of this kind at all.
        QVERIFY2(n > 0, qPrintable(kind));
        QCOMPARE(r.first().value(QStringLiteral("d")).toLongLong(), n);
        QCOMPARE(r.first().value(QStringLiteral("lo")).toLongLong(), 1);
        QCOMPARE(r.first().value(QStringLiteral("hi")).toLongLong(), n);
    }
    const Rows twelfth = app(QStringLiteral("SELECT post_title, post_name FROM posts WHERE post_type = 'gallery' AND post_serial = 12"));
    QCOMPARE(twelfth.size(), 1);
    // The title holds the serial in Bengali digits, the name the same number in ASCII digits.
    QCOMPARE(twelfth.first().value(QStringLiteral("post_title")).toString(), QStringLiteral("১২"));
    QCOMPARE(twelfth.first().value(QStringLiteral("post_name")).toString(), QStringLiteral("12"));
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type IN ('gallery', 'poster') AND post_title = 'x'")).toInt(), 0);
    // Kinds outside the list keep their numbers.
    QCOMPARE(appValue(QStringLiteral("SELECT post_serial FROM posts WHERE ID = ?"), {episode}).toInt(), 77);
}

void TstSync::overlappingChecksWriteEachRowOnce()
{
    {
        SqlFile site(m_simDb);
        QVERIFY(site.exec(QStringLiteral("INSERT INTO users VALUES (9001, 'Writer', 'writer')")));
        // Five new posts, 9100 to 9104, all by the same new writer, so each answer brings that
        // writer five times.
        for (int id = 9100; id < 9105; ++id) {
            QVERIFY(site.exec(QStringLiteral("INSERT INTO posts VALUES (?, '2031-01-01 10:00:00', '2031-01-01 10:00:00', 't', "
                                             "'n', 'post', 9001, 1, 1, '', '', '<p></p>')"),
                              {QString::number(id)}));
            QVERIFY(site.exec(QStringLiteral("INSERT INTO postmeta VALUES (?, 'views=1;')"), {QString::number(id)}));
        }
    }
    // Held fetch answers make both checks ask for the same posts before either writes.
    QVERIFY(m_sim->configure(QStringLiteral("get_posts"), {{QStringLiteral("delay_ms"), 1000}}));
    const int failedBefore = Net::_failedFetches();

    // Both checks are started before either is awaited, so they run interleaved on the one event
    // loop.
    QCoro::Task<> first = Net::checkUpdates(false);
    QCoro::Task<> second = Net::checkUpdates(false);
    // A task can be moved but not copied, so it is handed over to await().
    await(std::move(first));
    await(std::move(second));
    QVERIFY(waitIdle());

    // Two full requests prove that the checks really overlapped. Had the second come after the
    // first had written, it would have found nothing to ask for.
    QCOMPARE(m_sim->fetchedIdLists(), (QList<QList<qint64>>{{9100, 9101, 9102, 9103, 9104}, {9100, 9101, 9102, 9103, 9104}}));
    // The second write meets rows that are already there, and that must not count as a failed
    // fetch.
    QCOMPARE(Net::_failedFetches(), failedBefore);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM posts WHERE ID BETWEEN 9100 AND 9104")).toInt(), 5);
    // Plain inserts would leave ten rows here; each post must end up with one.
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM postmeta WHERE post_ID BETWEEN 9100 AND 9104")).toInt(), 5);
    QCOMPARE(appValue(QStringLiteral("SELECT COUNT(*) FROM users WHERE ID = 9001")).toInt(), 1);
}

void TstSync::bodyCharset_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::newRow("utf-8") << "utf-8" << QStringLiteral("নতুন শিরোনাম") << QStringLiteral("নতুন শিরোনাম");
    // Uses only letters that Latin-1 has. Read as UTF-8 these bytes would not give the title back,
    // so the row shows that the named charset is followed.
    QTest::newRow("latin-1") << "latin1" << QStringLiteral("Café Noël") << QStringLiteral("Café Noël");
    // Without a usable charset the bytes are read as UTF-8, the encoding of JSON.
    QTest::newRow("none named") << "none" << QStringLiteral("Café") << QStringLiteral("Café");
    QTest::newRow("none named, Bengali") << "none" << QStringLiteral("নতুন শিরোনাম") << QStringLiteral("নতুন শিরোনাম");
    // A charset name nobody knows is treated like none at all and does not make the fetch fail.
    QTest::newRow("unknown charset") << "x-no-such-charset" << QStringLiteral("Café") << QStringLiteral("Café");
}

void TstSync::bodyCharset()
{
    QFETCH(QString, charset);
    QFETCH(QString, title);
    QFETCH(QString, stored);
    const qint64 edited = simIds(QStringLiteral("SELECT MAX(ID) FROM posts")).first();
    editOnSite({edited}, title);
    QVERIFY(m_sim->configure(QStringLiteral("get_posts"), {{QStringLiteral("charset"), charset}}));
    // The list is sent in the same charset, so both answers have to be decoded by it.
    QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("charset"), charset}}));

    QVERIFY(check(false));
    QVERIFY(waitIdle());
    // Reads the title back from the app's file, so it has gone through the site's encoding, the
    // client's decoding and the database.
    QCOMPARE(appValue(QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), {edited}).toString(), stored);
}

void TstSync::downloadPdfOpensThePdfAddress()
{
    QStringList opened;
    // Collects the address instead of starting a browser. The list is local, so the opener is
    // taken out again right after the call.
    Net::setUrlOpener([&opened](QString address) { opened << address; });
    Post post;
    post.ID = simIds(QStringLiteral("SELECT MIN(ID) FROM posts")).first();
    Net::downloadPDF(post);
    Net::setUrlOpener({});
    // The base address already ends in a slash, so the path is joined without one.
    QCOMPARE(opened, QStringList{m_sim->base() + QStringLiteral("v1/pdf/") + QString::number(post.ID)});
    // Fetches the same path from the simulator, which shows that the address leads to a real PDF:
    // such a file starts with these five characters.
    const auto pdf = m_sim->get(QStringLiteral("v1/pdf/") + QString::number(post.ID));
    QVERIFY(pdf && pdf->startsWith("%PDF-"));
}

// Supplies main() and runs the private slots as tests. A class with Q_OBJECT in a .cpp file also
// needs its generated .moc file included after it.
QTEST_MAIN(TstSync)
#include "tst_sync.moc"
