// Shuffle pages: each kind walks through a stored random permutation of its
// serials, nine at a time, oldest group first, with a quick random group while a
// new permutation is being stored.

#include "content-fixture.h"
#include "test-env.h"

#include "catalogue/queries.h"
#include "catalogue/shuffle.h"
#include "storage/connections.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Runs the shuffle page and the draws beneath it against temporary content files, and compares
// what they return with the rows left in the randoms table. A test first sets up m_env, mostly
// through useKindOf, since the catalogue calls and the helpers work on the environment's
// databases. storeGroup plants rows by hand and storedGroups reads them back in id order, so the
// first one read is the next to be consumed. A request changes the table, so the order of reads
// and requests within a test matters. After a test, cleanup waits for pending deletions before the
// environment goes.
class TstShuffle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void storesOnePermutationPerCycle_data();
    void storesOnePermutationPerCycle();
    void cycleConsumesOldestGroupFirst();
    void smallKindIsListedWholeInGroupOrder();
    void quickGroupIsNeverDeleted();
    void groupsInFlightAreDistinct();
    void storedOrderTextIsNeverRun_data();
    void storedOrderTextIsNeverRun();
    void quickDraws_data();
    void quickDraws();
    void shufflePageOfTheShippedContent();

private:
    // A content file with `count` posts of kind "post" (serials 1..count); the
    // environment uses it as the shipped asset.
    void useKindOf(int count);

    // Keeps the generated content files for the whole run. It is declared before m_env so that it
    // is destroyed after it, when no environment uses the files any more.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv> m_env;
};

namespace {

// A copy of one row, detached from the table, so a test can still compare against a group after a
// request has consumed it.
struct StoredGroup {
    qint64 id;
    // Serials joined by a comma and a space, in drawing order.
    QString random;
    // The same order as the opening of an SQL CASE expression, from serial to rank, without its
    // END.
    QString orderBy;
};

// Sorting by id puts the oldest group first, which lets tests use positions in the list as the
// expected order of consumption.
QList<StoredGroup> storedGroups(const QString &postType = QStringLiteral("post"))
{
    DatabasePtr db = await(Repo::dbBookmark());
    QList<StoredGroup> groups;
    const Rows rows =
        await(db->rawQuery(QStringLiteral("SELECT * FROM randoms WHERE post_type = ? ORDER BY id"), {postType}));
    for (const Row &row : rows) {
        groups << StoredGroup{row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("random")).toString(),
                              row.value(QStringLiteral("order_by")).toString()};
    }
    return groups;
}

// Writes the texts as given, without checking that they agree with each other, so tests can store
// repeated serials or malformed entries.
void storeGroup(const QString &postType, const QString &random, const QString &orderBy, std::optional<qint64> id = {})
{
    DatabasePtr db = await(Repo::dbBookmark());
    QVariantMap row{{QStringLiteral("post_type"), postType},
                    {QStringLiteral("random"), random},
                    {QStringLiteral("order_by"), orderBy}};
    // Without an id the column is left out of the insert and the database assigns one.
    if (id)
        row.insert(QStringLiteral("id"), *id);
    await(db->insert(QStringLiteral("randoms"), row));
}

// Keeps the order of the posts, so comparing the result with a group checks the sequence as well
// as the members.
QList<int> serialsOf(const QList<Post> &posts)
{
    QList<int> serials;
    for (const Post &p : posts)
        serials << p.postSerial;
    return serials;
}

// Meant for well-formed groups: toInt turns an unreadable part into 0, which would then fail the
// tests' check that serials start at 1.
QList<int> parse(const QString &random)
{
    QList<int> serials;
    for (const QString &part : random.split(QStringLiteral(", ")))
        serials << part.toInt();
    return serials;
}

} // namespace

void TstShuffle::cleanup()
{
    // Nothing to wait for when a test ended before it had an environment.
    if (!m_env)
        return;
    // Deletions of consumed groups are not awaited by the draws; let them finish
    // before the environment's folder goes away.
    DatabasePtr db = await(Repo::dbBookmark());
    // The job does nothing; awaiting it is the point. This relies on the connection running jobs
    // in the order they were handed over, so that earlier deletions are done when it returns.
    const auto nothing = [](SqliteConnection &) {};
    await(db->run(nothing));
    m_env.reset();
}

void TstShuffle::useKindOf(int count)
{
    // The old environment is gone before the next one is built, so two never exist side by side.
    m_env.reset();
    const QString path = m_dir.filePath(QStringLiteral("content-%1.db").arg(count));
    // The name carries the count, so tests asking for the same size, such as 20, share one file
    // and it is filled only once.
    if (!QFile::exists(path)) {
        ContentFixture fixture(path);
        fixture.addKind(QStringLiteral("post"), count, 1);
        // A second kind in the same file shows whether work on "post" leaks into others.
        fixture.addKind(QStringLiteral("poem"), 30, 1000);
    }
    m_env = std::make_unique<TestEnv>(path);
}

// The expected rows are total / 9 rounded down: 20 posts give 2 groups holding 18 serials, and 5
// posts give none.
void TstShuffle::storesOnePermutationPerCycle_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("rows");

    QTest::newRow("5 posts: no full group") << 5 << 0;
    QTest::newRow("9 posts: one group of all nine") << 9 << 1;
    QTest::newRow("20 posts: two groups, two serials left over") << 20 << 2;
    QTest::newRow("27 posts: three groups") << 27 << 3;
}

void TstShuffle::storesOnePermutationPerCycle()
{
    QFETCH(int, total);
    QFETCH(int, rows);
    useKindOf(total);

    // The first shuffle finds nothing stored: it is served a quick group and stores a permutation.
    const Archive first = await(Methods::getArchive(0, QStringLiteral("post")));
    QCOMPARE(first.currentPage, 0);
    QCOMPARE(first.totalPosts, total);
    // A quick group may draw a serial twice, so a kind above nine shows up to nine posts.
    if (total <= 9)
        QCOMPARE(first.posts.size(), total);
    else
        QVERIFY(first.posts.size() >= 1 && first.posts.size() <= 9);
    // The list of page numbers starts with 0, the shuffle page itself.
    QCOMPARE(first.pages.first(), 0);

    const QList<StoredGroup> groups = storedGroups();
    QCOMPARE(groups.size(), rows);
    // Exactly nine numbers: one, then eight more, each after a comma and a space.
    static const QRegularExpression randomFormat(QStringLiteral("^\\d+(, \\d+){8}$"));
    // Shared by all groups of the permutation, so a serial repeated in a later group is caught
    // too.
    QSet<int> seen;
    for (const StoredGroup &group : groups) {
        QVERIFY2(randomFormat.match(group.random).hasMatch(), qPrintable(group.random));
        const QList<int> serials = parse(group.random);
        // Rebuilds the order text from the serials. A group starting "4, 2" must give "CASE
        // post_serial WHEN 4 THEN 0 WHEN 2 THEN 1" and so on.
        QString orderBy = QStringLiteral("CASE post_serial");
        for (int rank = 0; rank < serials.size(); ++rank)
            orderBy += QStringLiteral(" WHEN %1 THEN %2").arg(serials.at(rank)).arg(rank);
        QCOMPARE(group.orderBy, orderBy);
        for (int serial : serials) {
            QVERIFY(serial >= 1 && serial <= total);
            QVERIFY2(!seen.contains(serial), "a serial appears twice in one permutation");
            seen.insert(serial);
        }
    }
    // With 20 posts this is 18; the two serials left over belong to no group.
    QCOMPARE(seen.size(), rows * 9);
    // Other kinds are untouched.
    QVERIFY(storedGroups(QStringLiteral("poem")).isEmpty());
}

void TstShuffle::cycleConsumesOldestGroupFirst()
{
    useKindOf(20);
    await(Methods::getArchive(0, QStringLiteral("post"))); // quick group; stores two
    // Taken before the groups are consumed, because each page request below removes one of them.
    const QList<StoredGroup> cycle = storedGroups();
    QCOMPARE(cycle.size(), 2);

    for (int i = 0; i < 2; ++i) {
        const Archive page = await(Methods::getArchive(0, QStringLiteral("post")));
        // A kind above nine posts shows exactly the group's posts, in the group's order.
        QCOMPARE(serialsOf(page.posts), parse(cycle.at(i).random));
        QCOMPARE(page.currentPagePostsCount, 9);
        // One group fewer after each page: 1 left after the first pass, 0 after the second.
        QCOMPARE(storedGroups().size(), 1 - i);
    }

    // All consumed: the next request starts a new cycle.
    await(Methods::getArchive(0, QStringLiteral("post")));
    const QList<StoredGroup> next = storedGroups();
    QCOMPARE(next.size(), 2);
    // Ids must go on rising although the table was emptied in between; otherwise sorting by id
    // would no longer sort by age.
    QVERIFY(next.first().id > cycle.last().id);
}

void TstShuffle::smallKindIsListedWholeInGroupOrder()
{
    useKindOf(5);
    // A group drawn with repeats: 3 twice, then 1. Serials it lacks rank first.
    storeGroup(QStringLiteral("post"), QStringLiteral("3, 3, 1"),
               QStringLiteral("CASE post_serial WHEN 3 THEN 0 WHEN 3 THEN 1 WHEN 1 THEN 2"));

    const Archive page = await(Methods::getArchive(0, QStringLiteral("post")));
    const QList<int> serials = serialsOf(page.posts);
    QCOMPARE(serials.size(), 5);
    // 2, 4 and 5 have no rank, so their order among themselves is open and only the set is
    // compared.
    QCOMPARE(QSet<int>(serials.begin(), serials.begin() + 3), (QSet<int>{2, 4, 5}));
    // A repeated serial counts at its first mention and is listed once: 3 has rank 0 and 1 has
    // rank 2.
    QCOMPARE(serials.mid(3), (QList<int>{3, 1}));
    // Five posts fill a single page, so only page 1 follows the shuffle page.
    QCOMPARE(page.pages, (QList<int>{0, 1}));
    QVERIFY(storedGroups().isEmpty());

    // Without a stored group it is still listed whole, and nothing gets stored.
    const QList<int> quick = serialsOf(await(Methods::getArchive(0, QStringLiteral("post"))).posts);
    QCOMPARE(QSet<int>(quick.begin(), quick.end()), (QSet<int>{1, 2, 3, 4, 5}));
    QVERIFY(storedGroups().isEmpty());
}

void TstShuffle::quickGroupIsNeverDeleted()
{
    // Five posts never fill a group, so both draws below have to be quick ones.
    useKindOf(5);
    // A row whose id is the quick group's marker must survive quick draws.
    storeGroup(QStringLiteral("poem"), QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9"),
               QStringLiteral("CASE post_serial WHEN 1 THEN 0"), -1);

    for (int i = 0; i < 2; ++i) {
        // The planted row belongs to "poem", so a draw for "post" does not pick it. Only a
        // deletion by the id -1 could remove it.
        const xRandom group = await(xRandom::postSerials(QStringLiteral("post"), 5));
        QCOMPARE(group.id, -1);
        // Nine serials drawn from five posts must contain repeats.
        QCOMPARE(group.serials().size(), 9);
    }
    QCOMPARE(storedGroups(QStringLiteral("poem")).size(), 1);
}

void TstShuffle::groupsInFlightAreDistinct()
{
    useKindOf(27);
    // Fills the table directly, so no quick group takes part and both draws find stored rows.
    await(xRandom::_insertNewRandomPostSerials(QStringLiteral("post"), 27));
    QCOMPARE(storedGroups().size(), 3);

    // Both requests are under way before either has its group.
    QCoro::Task<xRandom> a = xRandom::postSerials(QStringLiteral("post"), 27);
    QCoro::Task<xRandom> b = xRandom::postSerials(QStringLiteral("post"), 27);
    const xRandom first = await(std::move(a));
    const xRandom second = await(std::move(b));
    // A positive id means a stored group; a quick one would carry -1.
    QVERIFY(first.id > 0 && second.id > 0);
    QVERIFY(first.id != second.id);
    QCOMPARE(storedGroups().size(), 1);

    // The same for two shuffle pages requested together.
    await(xRandom::_insertNewRandomPostSerials(QStringLiteral("post"), 27));
    // A row from the first half is still there, so the rows are read again instead of assuming a
    // count. The page requested first must get the oldest.
    const QList<StoredGroup> groups = storedGroups();
    QCoro::Task<Archive> pageA = Methods::getArchive(0, QStringLiteral("post"));
    QCoro::Task<Archive> pageB = Methods::getArchive(0, QStringLiteral("post"));
    QCOMPARE(serialsOf(await(std::move(pageA)).posts), parse(groups.at(0).random));
    QCOMPARE(serialsOf(await(std::move(pageB)).posts), parse(groups.at(1).random));
    QCOMPARE(storedGroups().size(), groups.size() - 2);
}

void TstShuffle::storedOrderTextIsNeverRun_data()
{
    QTest::addColumn<QString>("random");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QList<int>>("expected");

    // The serials come from the random text alone: the CASE text ranks only serial 1, yet 4, 2, 17
    // are expected.
    QTest::newRow("statement in order_by") << "4, 2, 17"
                                           << "CASE post_serial WHEN 1 THEN 0 END; DROP TABLE posts; --"
                                           << QList<int>{4, 2, 17};
    // "7x" is dropped whole, not read as 7, and the last entry is too large for an int.
    QTest::newRow("unparsable entries left out") << "abc, 4, , 7x, 2, 9999999999999"
                                                 << "CASE post_serial WHEN 4 THEN 0" << QList<int>{4, 2};
    // A stored group without a usable serial gives an empty page; no quick group replaces it.
    QTest::newRow("nothing parsable") << "x; DELETE FROM posts" << "CASE post_serial" << QList<int>{};
}

void TstShuffle::storedOrderTextIsNeverRun()
{
    QFETCH(QString, random);
    QFETCH(QString, orderBy);
    QFETCH(QList<int>, expected);
    useKindOf(20);
    storeGroup(QStringLiteral("post"), random, orderBy);

    const Archive page = await(Methods::getArchive(0, QStringLiteral("post")));
    QCOMPARE(serialsOf(page.posts), expected);
    // The count still being 20 shows that neither the posts table nor its rows were touched.
    QCOMPARE(page.totalPosts, 20);
    QCOMPARE(await(Methods::getArchive(1, QStringLiteral("post"))).totalPosts, 20);
}

void TstShuffle::quickDraws_data()
{
    QTest::addColumn<int>("total");
    // The smallest range: nine draws that can only give 1.
    QTest::newRow("one post") << 1;
    QTest::newRow("five posts") << 5;
    QTest::newRow("a large kind") << 2080;
}

void TstShuffle::quickDraws()
{
    QFETCH(int, total);
    const QList<int> serials = xRandom::_quickPostSerials(total);
    QCOMPARE(serials.size(), 9);
    for (int serial : serials)
        QVERIFY(serial >= 1 && serial <= total);
    // Turning serials into a group and reading them back must keep order and repeats.
    QCOMPARE(xRandom::fromSerials(serials).serials(), serials);
    // With no posts there is no valid serial, so the draw is empty instead of nine long.
    QVERIFY(xRandom::_quickPostSerials(0).isEmpty());
}

void TstShuffle::shufflePageOfTheShippedContent()
{
    m_env.reset();
    m_env = std::make_unique<TestEnv>();
    // Counted straight from the file, so the expected numbers do not depend on the catalogue code
    // under test.
    const int total = int(directColumn(QStringLiteral(VELO_SMALL_ASSET_DB),
                                       QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type = 'post'"))
                              .value(0)
                              .toLongLong());
    // From 19 posts on there are at least three pages, which the page list expected below needs.
    QVERIFY(total > 18);
    await(Methods::getArchive(0, QStringLiteral("post")));
    const QList<StoredGroup> groups = storedGroups();
    QCOMPARE(groups.size(), total / 9);

    const Archive page = await(Methods::getArchive(0, QStringLiteral("post")));
    QCOMPARE(serialsOf(page.posts), parse(groups.first().random));
    // (total + 8) / 9 rounds up, so a last page that is only partly filled counts: 20 posts give
    // 28 / 9 = 3. The entry -1 stands between the leading pages and the last one.
    QCOMPARE(page.pages, (QList<int>{0, 1, 2, -1, (total + 8) / 9}));
    for (const Post &post : page.posts)
        QCOMPARE(post.postType, QStringLiteral("post"));
}

// No widgets are used here, so a core application with its event loop is enough.
QTEST_GUILESS_MAIN(TstShuffle)
#include "tst_shuffle.moc"
