// Listings page by page: the page buttons and count line of a page, and the
// newest-first pages of a kind and of a writer read from a real content file.

#include "content-fixture.h"
#include "test-env.h"

#include "catalogue/archive.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "storage/connections.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks the paging arithmetic on archives built by hand, then compares pages fetched through
// Methods::getArchive with what the database holds. For the fetched pages the expected IDs come
// from separate SQL on the content file, sorted newest first and cut into slices of nine. The
// small asset serves the ordinary pages, while generated files supply empty kinds and a post
// without a writer. A test that reads content creates its TestEnv before the first query, and a
// generated file must be finished before that.
class TstArchive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data();
    void pages();
    void contentCountStr_data();
    void contentCountStr();
    void dummyIsEmpty();

    void kindPages_data();
    void kindPages();
    void writerPages_data();
    void writerPages();
    void listingWithoutPosts_data();
    void listingWithoutPosts();
    void missingWriterFailsThePage();
};

namespace {

// Turns the name in a data row into the page kind. Writer, search and episode listings are matched
// by hand and an empty name means no kind. Any other name goes through the ArchivePages table,
// where an unlisted one gives the table's default value and not nullopt, so a caller that may pass
// such a name has to ask contains() first.
std::optional<ArchivePage> kindOf(const QString &name)
{
    if (name == QLatin1String("author"))
        return ArchivePage::author;
    if (name == QLatin1String("search"))
        return ArchivePage::search;
    if (name == QLatin1String("episode"))
        return ArchivePage::episode;
    if (name.isEmpty())
        return std::nullopt;
    return ArchivePages().value(name);
}

// Wraps the IDs in variants so that a page can be compared directly with the column directColumn
// returns.
QVariantList idsOf(const QList<Post> &posts)
{
    QVariantList ids;
    for (const Post &p : posts)
        ids << QVariant::fromValue<qint64>(p.ID);
    return ids;
}

} // namespace

void TstArchive::pages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<int>("totalPosts");
    QTest::addColumn<QList<int>>("expected");

    // A kind with 100 posts has 12 pages.
    QTest::newRow("shuffle page") << "post" << 0 << 100 << QList<int>{0, 1, 2, -1, 12};
    // In the expected lists 0 is the shuffle button and -1 a gap. The numbers shown are page 1,
    // the last page and up to two neighbours on each side of the current page.
    QTest::newRow("page 1") << "post" << 1 << 100 << QList<int>{0, 1, 2, 3, -1, 12};
    QTest::newRow("page 3") << "post" << 3 << 100 << QList<int>{0, 1, 2, 3, 4, 5, -1, 12};
    QTest::newRow("page 4") << "post" << 4 << 100 << QList<int>{0, 1, 2, 3, 4, 5, 6, -1, 12};
    // The neighbours of page 6 are 4 to 8, which leaves a gap on both sides. For page 4 they are 2
    // to 6 and join up with page 1, so only the right gap remains.
    QTest::newRow("page 6") << "post" << 6 << 100 << QList<int>{0, 1, -1, 4, 5, 6, 7, 8, -1, 12};
    QTest::newRow("page 9") << "post" << 9 << 100 << QList<int>{0, 1, -1, 7, 8, 9, 10, 11, 12};
    // The neighbours would be 9 to 13 and are cut off at page 12.
    QTest::newRow("page 11") << "post" << 11 << 100 << QList<int>{0, 1, -1, 9, 10, 11, 12};
    QTest::newRow("last page") << "poem" << 12 << 100 << QList<int>{0, 1, -1, 10, 11, 12};
    // 20 posts make (20 + 8) / 9 = 3 pages. Writer and search listings have no shuffle button,
    // whereas a listing of unknown kind does.
    QTest::newRow("writer, 20 posts") << "author" << 1 << 20 << QList<int>{1, 2, 3};
    QTest::newRow("writer, 5 posts") << "author" << 1 << 5 << QList<int>{1};
    QTest::newRow("kind of 5 posts") << "gallery" << 1 << 5 << QList<int>{0, 1};
    QTest::newRow("search, 10 matches") << "search" << 1 << 10 << QList<int>{1, 2};
    QTest::newRow("episodes of a series") << "episode" << 1 << 7 << QList<int>{0, 1};
    QTest::newRow("unknown kind") << "" << 1 << 30 << QList<int>{0, 1, 2, 3, 4};
    // Without posts there are no buttons at all, not even the shuffle button that other listings
    // of this kind have.
    QTest::newRow("empty listing") << "post" << 1 << 0 << QList<int>{};
    QTest::newRow("empty shuffle") << "post" << 0 << 0 << QList<int>{};
}

void TstArchive::pages()
{
    QFETCH(QString, kind);
    QFETCH(int, currentPage);
    QFETCH(int, totalPosts);
    QFETCH(QList<int>, expected);

    // Division by nine, rounded up: 9 posts give 17 / 9 = 1 page, 10 give 18 / 9 = 2, and none
    // give 0.
    const int maxPage = (totalPosts + 8) / 9;
    // The post list stays empty because the buttons follow from the kind and the numbers alone.
    const Archive archive(kindOf(kind), {}, currentPage, 0, maxPage, totalPosts);
    QCOMPARE(archive.pages, expected);
}

void TstArchive::contentCountStr_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("totalPosts");
    QTest::addColumn<QString>("expected");

    QTest::newRow("post") << "post" << 123 << QStringLiteral("মুলপাতায় সর্বমোট কনটেন্টঃ ১২৩টি");
    QTest::newRow("series") << "series" << 7 << QStringLiteral("সিরিজে সর্বমোট কনটেন্টঃ ৭টি");
    QTest::newRow("parenting") << "parenting" << 40 << QStringLiteral("প্যারেন্টীং-এ সর্বমোট কনটেন্টঃ ৪০টি");
    // Episode, writer and search listings leave out the name of a kind, and episodes have a noun
    // of their own. The count is written in Bengali digits, a zero included.
    QTest::newRow("episodes") << "episode" << 12 << QStringLiteral("সর্বমোট পর্বঃ ১২টি");
    QTest::newRow("writer") << "author" << 61 << QStringLiteral("সর্বমোট কনটেন্টঃ ৬১টি");
    QTest::newRow("search") << "search" << 0 << QStringLiteral("সর্বমোট কনটেন্টঃ ০টি");
}

void TstArchive::contentCountStr()
{
    QFETCH(QString, kind);
    QFETCH(int, totalPosts);
    QFETCH(QString, expected);

    const std::optional<ArchivePage> page = kindOf(kind);
    // The post type is passed only for names in the table, matching fetched archives, where a
    // kind's listing has one and a writer's has none.
    const bool listsKind = ArchivePages().contains(kind);
    const Archive archive(page, {}, 1, 0, (totalPosts + 8) / 9, totalPosts,
                          listsKind ? std::optional<QString>(kind) : std::nullopt);
    QCOMPARE(archive.contentCountStr(), expected);
}

void TstArchive::dummyIsEmpty()
{
    const Archive &dummy = Archive::dummy();
    QCOMPARE(dummy.archivePage, ArchivePage::post);
    QVERIFY(dummy.posts.isEmpty());
    // The current page is 1 although the last page is 0, so code that receives an archive cannot
    // rely on the current page lying within the range.
    QCOMPARE(dummy.currentPage, 1);
    QCOMPARE(dummy.maxPage, 0);
    QCOMPARE(dummy.totalPosts, 0);
    QCOMPARE(dummy.postType, QStringLiteral("post"));
    QVERIFY(dummy.pages.isEmpty());
    // Screens hand pages to each other inside QVariants.
    QCOMPARE(QVariant::fromValue(dummy).value<Archive>(), dummy);
}

void TstArchive::kindPages_data()
{
    QTest::addColumn<QString>("postType");
    QTest::addColumn<int>("page"); // -1: the last page, +1000: that many pages past it

    QTest::newRow("page 1") << "post" << 1;
    QTest::newRow("page 2 skips nine") << "post" << 2;
    QTest::newRow("last page holds the rest") << "post" << -1;
    QTest::newRow("poems, last page") << "poem" << -1;
    // With 5 pages, 1001 becomes 5 + 1001 - 1000 = 6. The expected slice is then empty, while the
    // totals and the buttons must still be filled in.
    QTest::newRow("past the last page") << "post" << 1001;
}

void TstArchive::kindPages()
{
    QFETCH(QString, postType);
    QFETCH(int, page);
    TestEnv env;

    // IDs are compared by position, so the posts of a kind need distinct dates in the asset; SQL
    // leaves the order of equal ones open.
    const QVariantList newestFirst = directColumn(
        QStringLiteral(VELO_SMALL_ASSET_DB), QStringLiteral("SELECT ID FROM posts WHERE post_type = ? ORDER BY post_date DESC"),
        {postType});
    const int lastPage = int(newestFirst.size() + 8) / 9;
    // Guarantees that page 2 is a full page in the middle and not the last one.
    QVERIFY(lastPage >= 3);
    if (page == -1)
        page = lastPage;
    else if (page > 1000)
        page = lastPage + page - 1000;

    const Archive archive = await(Methods::getArchive(page, postType));
    // Page 2 starts at index 9 and takes up to nine IDs. Past the end mid() gives an empty list.
    QCOMPARE(idsOf(archive.posts), newestFirst.mid((page - 1) * 9, 9));
    QCOMPARE(archive.archivePage, ArchivePages().value(postType));
    QCOMPARE(archive.postType, postType);
    QCOMPARE(archive.currentPage, page);
    QCOMPARE(archive.currentPagePostsCount, archive.posts.size());
    QCOMPARE(archive.totalPosts, newestFirst.size());
    QCOMPARE(archive.maxPage, lastPage);
    QCOMPARE(archive.pages.first(), 0);
    for (const Post &post : archive.posts) {
        QCOMPARE(post.postType, postType);
        QVERIFY(!post.author.displayName.isEmpty());
    }
}

void TstArchive::writerPages_data()
{
    QTest::addColumn<int>("page"); // -1: the last page
    QTest::addColumn<int>("expectedPage"); // -1: the last page

    // For a kind page 0 is the shuffle page; a writer's listing has none, so the request falls
    // back to page 1.
    QTest::newRow("page 0 is page 1") << 0 << 1;
    QTest::newRow("page 2") << 2 << 2;
    QTest::newRow("last page") << -1 << -1;
}

void TstArchive::writerPages()
{
    QFETCH(int, page);
    QFETCH(int, expectedPage);
    TestEnv env;

    // The writer with the most posts in the small content file.
    const QString asset = QStringLiteral(VELO_SMALL_ASSET_DB);
    // If the query finds nothing, the ID becomes 0, no posts match it and the page count check
    // below fails.
    const qint64 writerId =
        directColumn(asset, QStringLiteral("SELECT post_author FROM posts GROUP BY post_author ORDER BY COUNT(*) DESC LIMIT 1"))
            .value(0)
            .toLongLong();
    const QVariantList newestFirst = directColumn(
        asset, QStringLiteral("SELECT ID FROM posts WHERE post_author = ? ORDER BY post_date DESC"), {writerId});
    const int lastPage = int(newestFirst.size() + 8) / 9;
    QVERIFY(lastPage >= 3);
    if (page == -1)
        page = lastPage;
    if (expectedPage == -1)
        expectedPage = lastPage;

    const Author writer = await(Methods::getAuthor(writerId));
    const Archive archive = await(Methods::getArchive(page, writer));
    QCOMPARE(idsOf(archive.posts), newestFirst.mid((expectedPage - 1) * 9, 9));
    QCOMPARE(archive.archivePage, ArchivePage::author);
    QCOMPARE(archive.author, writer);
    QVERIFY(!archive.postType);
    QCOMPARE(archive.currentPage, expectedPage);
    QCOMPARE(archive.totalPosts, newestFirst.size());
    QCOMPARE(archive.maxPage, lastPage);
    QVERIFY(!archive.pages.contains(0)); // a writer's listing has no shuffle button
    for (const Post &post : archive.posts)
        QCOMPARE(post.author, writer);
}

void TstArchive::listingWithoutPosts_data()
{
    QTest::addColumn<QString>("postType");
    QTest::addColumn<int>("page");

    QTest::newRow("unknown kind, page 1") << "nothing" << 1;
    QTest::newRow("unknown kind, shuffle") << "nothing" << 0;
    // Unlike "nothing", this kind is in the table, so the archive still reports its page kind
    // although it has no posts.
    QTest::newRow("kind emptied by the site, shuffle") << "gallery" << 0;
}

void TstArchive::listingWithoutPosts()
{
    QFETCH(QString, postType);
    QFETCH(int, page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.db"));
    {
        // The inner scope destroys the fixture, and with it its hold on the file, before TestEnv
        // is given the path.
        ContentFixture fixture(path);
        // Posts of another kind make sure that the zero total comes from filtering by kind and not
        // from an empty file.
        fixture.addKind(QStringLiteral("post"), 12, 1);
    }
    TestEnv env(path);

    const Archive archive = await(Methods::getArchive(page, postType));
    QVERIFY(archive.posts.isEmpty());
    QCOMPARE(archive.totalPosts, 0);
    QCOMPARE(archive.maxPage, 0);
    QVERIFY(archive.pages.isEmpty());
    QCOMPARE(archive.archivePage, ArchivePages().contains(postType) ? kindOf(postType) : std::nullopt);

    // Nothing was drawn, so nothing was stored for later shuffles.
    DatabasePtr bookmarks = await(Repo::dbBookmark());
    QVERIFY(await(bookmarks->rawQuery(QStringLiteral("SELECT id FROM randoms"))).isEmpty());
}

void TstArchive::missingWriterFailsThePage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.db"));
    {
        ContentFixture fixture(path);
        fixture.addKind(QStringLiteral("post"), 12, 1);
        FixturePost orphan;
        orphan.id = 50; // the newest, so it is on page 1
        orphan.serial = 13;
        // No writer with this ID is added, so looking up the post's writer fails.
        orphan.author = 99;
        fixture.addPost(orphan);
    }
    TestEnv env(path);

    // One post without a writer fails the whole page; it is not silently dropped from the list.
    QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::getArchive(1, QStringLiteral("post"))));
    // Page 2 holds only posts whose writer exists.
    QCOMPARE(await(Methods::getArchive(2, QStringLiteral("post"))).posts.size(), 4);
}

// Runs on a QCoreApplication, which provides an event loop but no GUI, so tests in this class
// cannot create widgets.
QTEST_GUILESS_MAIN(TstArchive)
#include "tst_archive.moc"
