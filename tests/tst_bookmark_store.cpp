// The bookmark folder store against a real bookmark.db in a temporary data
// folder, with titles read from the small content database.

#include "base/hex-color.h"
#include "bookmarks/folders.h"
#include "catalogue/lookups.h"
#include "storage/connections.h"
#include "test-env.h"
#include "tst_bookmark_util.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

using namespace BookmarkTest;

// Writes folders, items and colour texts through the bookmark store, then reads them back to check
// what was kept. Most folder tests write with storeFolder or with a Folder object that carries
// little more than an id, and read with Folder::getAll. Where the returned objects could hide
// something, such as a name changed on storing or an item whose folder is gone, bookmarkRows asks
// the tables by SQL. The expected lists depend on one order: folders come newest first, and posts
// filed by storeFolder come last filed first. The store is new for each test function and data
// row, so ids and counts never carry over.
class TstBookmarkStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so a row can
    // count table rows without clearing anything first.
    void init();
    void cleanup();

    // QtTest pairs a test with its rows by name: toHex runs once for each row that toHex_data
    // adds. Renaming one of the two without the other leaves QFETCH with no data.
    void toHex_data();
    void toHex();
    void fromHex_data();
    void fromHex();
    void fromHexRejects_data();
    void fromHexRejects();
    void fromStored_data();
    void fromStored();

    void insertRenamesOnClash_data();
    void insertRenamesOnClash();
    void insertStoresColumns();
    void getAll_data();
    void getAll();
    void emptyStore();
    void getAllForBookmarkAdd();
    void updateKeepsOtherNames();
    void toggleExpand_data();
    void toggleExpand();
    void toggleItemTwice();
    void toggleItemUnknownPost();
    void fileSamePostTwice();
    void fileIntoDeletedFolder();
    void deleteFolderTakesOnlyItsItems();
    void deleteItem();
    void unreadableStoredColour_data();
    void unreadableStoredColour();
    void demoFolders_data();
    void demoFolders();

private:
    // Goes past the Folder class to the tables themselves, to see columns and leftover rows that
    // Folder::getAll does not show.
    Rows bookmarkRows(const QString &sql, const QVariantList &args = {});

    // Owns the databases of the running test; init() replaces it and cleanup() drops it, so no
    // connection or folder may be kept in a member across tests.
    std::unique_ptr<TestEnv> env_;
};

void TstBookmarkStore::init()
{
    env_ = std::make_unique<TestEnv>();
}

void TstBookmarkStore::cleanup()
{
    env_.reset();
}

Rows TstBookmarkStore::bookmarkRows(const QString &sql, const QVariantList &args)
{
    // Uses the connection the store itself uses, so the query sees what the store has just
    // written.
    DatabasePtr db = await(Repo::dbBookmark());
    return await(db->rawQuery(sql, args));
}

// ---- colour texts ----

void TstBookmarkStore::toHex_data()
{
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("red") << QRgb(0xFFF44336) << QStringLiteral("#fff44336");
    QTest::newRow("cyan") << QRgb(0xFF00BCD4) << QStringLiteral("#ff00bcd4");
    // The text has eight digits whatever the value: 0x0000000F gives #0000000f. Without the zeros
    // it would be #f, a length that fromHex rejects.
    QTest::newRow("zero-filled") << QRgb(0x0000000F) << QStringLiteral("#0000000f");
    QTest::newRow("translucent") << QRgb(0x80FF0000) << QStringLiteral("#80ff0000");
}

void TstBookmarkStore::toHex()
{
    QFETCH(QRgb, color);
    QFETCH(QString, text);
    QCOMPARE(HexColor::toHex(color), text);
    // Checks the way back as well: what toHex writes must be readable by the strict fromHex, with
    // the alpha unchanged.
    QCOMPARE(HexColor::fromHex(text), color);
}

void TstBookmarkStore::fromHex_data()
{
    // A typed or imported code, read as CSS reads a colour.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("7 chars with #") << QStringLiteral("#FFFFFF") << QRgb(0xFFFFFFFF);
    QTest::newRow("6 chars without #") << QStringLiteral("FFFFFF") << QRgb(0xFFFFFFFF);
    // With three digits each one is doubled and the alpha is full: abc becomes aabbcc, then
    // 0xFFAABBCC.
    QTest::newRow("3 digits: #abc is #aabbcc") << QStringLiteral("#abc") << QRgb(0xFFAABBCC);
    QTest::newRow("3 digits without #") << QStringLiteral("F43") << QRgb(0xFFFF4433);
    // With eight digits the first two are the alpha, so 80FF0000 is a half transparent red and not
    // an opaque colour.
    QTest::newRow("9 chars keeps alpha") << QStringLiteral("#80FF0000") << QRgb(0x80FF0000);
    QTest::newRow("8 digits without #") << QStringLiteral("80ff0000") << QRgb(0x80FF0000);
    QTest::newRow("lower case") << QStringLiteral("#fff44336") << QRgb(0xFFF44336);
    // An alpha of zero is a valid value and is not raised to ff, even though the colour is then
    // invisible.
    QTest::newRow("transparent kept") << QStringLiteral("#00000abc") << QRgb(0x00000ABC);
}

void TstBookmarkStore::fromHex()
{
    QFETCH(QString, text);
    QFETCH(QRgb, color);
    QCOMPARE(HexColor::fromHex(text), color);
}

void TstBookmarkStore::fromHexRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("only #") << QStringLiteral("#");
    QTest::newRow("letters") << QStringLiteral("#ggffgg");
    QTest::newRow("space") << QStringLiteral("#ff 4336");
    // The next few rows hold texts that a lenient number parser could accept, such as a 0x prefix
    // or a sign. Only hexadecimal digits after at most one leading # count.
    QTest::newRow("0x prefix") << QStringLiteral("0xf44336");
    QTest::newRow("sign") << QStringLiteral("-1");
    QTest::newRow("second #") << QStringLiteral("##12345");
    // These are Bengali digits: they are digits to Unicode, but not hexadecimal digits for a
    // colour.
    QTest::newRow("non-ASCII digits") << QStringLiteral("#১২৩৪৫৬");
    // Seventeen digits do not fit in 64 bits, so this must be refused by its length or by the
    // overflow, never cut down to a colour.
    QTest::newRow("17 digits") << QStringLiteral("1ffffffffffffffff");
    QTest::newRow("very long") << QString(300, QLatin1Char('f'));
    // Lengths CSS does not read (these were stored nearly transparent before).
    QTest::newRow("1 digit") << QStringLiteral("#f");
    QTest::newRow("2 digits") << QStringLiteral("ff");
    QTest::newRow("4 digits") << QStringLiteral("#abcd");
    QTest::newRow("5 digits") << QStringLiteral("#F4433");
    QTest::newRow("7 digits") << QStringLiteral("1234567");
    QTest::newRow("9 digits") << QStringLiteral("#1fff44336");
    QTest::newRow("# inside") << QStringLiteral("12#3456");
}

void TstBookmarkStore::fromHexRejects()
{
    QFETCH(QString, text);
    // The failure must be a HexFormatError; another exception type, or a returned fallback colour,
    // fails the test.
    QVERIFY_THROWS_EXCEPTION(HexFormatError, HexColor::fromHex(text));
}

void TstBookmarkStore::fromStored_data()
{
    // A colour text in the bookmark file keeps the value it always read as.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("as written") << QStringLiteral("#fff44336") << QRgb(0xFFF44336);
    QTest::newRow("7 chars with #") << QStringLiteral("#FFFFFF") << QRgb(0xFFFFFFFF);
    QTest::newRow("6 chars without #") << QStringLiteral("FFFFFF") << QRgb(0xFFFFFFFF);
    // The expected values fit one reading: a text of six or seven characters, counting the #, gets
    // ff in front, then the # is dropped. Here #12345 has six characters, so it becomes ff12345,
    // which is 0x0FF12345.
    QTest::newRow("6 chars with #") << QStringLiteral("#12345") << QRgb(0x0FF12345);
    // Seven characters also get ff in front: ff1234567 has nine digits, and its lowest 32 bits are
    // 0xF1234567.
    QTest::newRow("7 chars without #") << QStringLiteral("1234567") << QRgb(0xF1234567);
    QTest::newRow("9 chars keeps alpha") << QStringLiteral("#80FF0000") << QRgb(0x80FF0000);
    // The # is dropped wherever it stands: ff12#3456 reads as ff123456. The strict fromHex refuses
    // this same text.
    QTest::newRow("# inside") << QStringLiteral("12#3456") << QRgb(0xFF123456);
    QTest::newRow("lowest 32 bits") << QStringLiteral("#1fff44336") << QRgb(0xFFF44336);
    QTest::newRow("16 digits") << QStringLiteral("123456789abcdef0") << QRgb(0x9ABCDEF0);
    // Twenty zeros stand before the eight digits that matter, so the number of digits alone must
    // not make the reading fail.
    QTest::newRow("leading zeros beyond 16") << QStringLiteral("#0000000000000000000080ff0000") << QRgb(0x80FF0000);
    QTest::newRow("short") << QStringLiteral("#f") << QRgb(0x0000000F);
    QTest::newRow("stored from an old short code") << QStringLiteral("#00000abc") << QRgb(0x00000ABC);
}

void TstBookmarkStore::fromStored()
{
    QFETCH(QString, text);
    QFETCH(QRgb, color);
    // fromStored and fromHex must stay two functions: #f is refused when typed, yet a file that
    // holds it still reads as 0x0000000F.
    QCOMPARE(HexColor::fromStored(text), color);
}

// ---- folders ----

void TstBookmarkStore::insertRenamesOnClash_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no clash") << QStringList{QStringLiteral("B")} << QStringLiteral("A") << QStringLiteral("A");
    QTest::newRow("clash") << QStringList{QStringLiteral("A")} << QStringLiteral("A") << QStringLiteral("A (another)");
    // The changed name is not checked against the store again, so two folders may both be called
    // "A (another)". Names are therefore not unique, and code must tell folders apart by id.
    QTest::newRow("not tested again") << QStringList{QStringLiteral("A"), QStringLiteral("A (another)")}
                                      << QStringLiteral("A") << QStringLiteral("A (another)");
    // A clashing name that already ends in "(another)" gets the ending twice more, not once.
    QTest::newRow("clash on (another)") << QStringList{QStringLiteral("A (another)")}
                                        << QStringLiteral("A (another)")
                                        << QStringLiteral("A (another) (another) (another)");
    QTest::newRow("(another) without clash") << QStringList{QStringLiteral("A")} << QStringLiteral("B (another)")
                                             << QStringLiteral("B (another)");
    // Names are compared exactly: "Poems" and "poems" are two different names and both stay as
    // given.
    QTest::newRow("case differs") << QStringList{QStringLiteral("Poems")} << QStringLiteral("poems")
                                  << QStringLiteral("poems");
    QTest::newRow("Bengali") << QStringList{QStringLiteral("কবিতা")} << QStringLiteral("কবিতা")
                             << QStringLiteral("কবিতা (another)");
}

void TstBookmarkStore::insertRenamesOnClash()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    // The existing folders go through the same insert and could be renamed too. The rows are
    // arranged so that they do not clash among themselves: "A (another)" is still free when it is
    // stored after "A".
    for (const QString &e : existing)
        storeFolder(e);
    Folder folder;
    folder.name = name;
    const qint64 id = await(folder.insert());
    // The new name goes only into the table. The object keeps the name it was given, so a caller
    // who wants the stored name has to read the folder again.
    QCOMPARE(folder.name, name);
    // Looks the row up by the returned id, since the name may occur twice.
    const Rows rows = bookmarkRows(QStringLiteral("SELECT name FROM folders WHERE id = ?"), {id});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("name")).toString(), stored);
}

void TstBookmarkStore::insertStoresColumns()
{
    // Taken before the first insert, so that created_at can be checked as a time in milliseconds
    // without knowing its exact value.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 expanded = storeFolder(QStringLiteral("open"), true, {}, 0x80FF0000);
    const qint64 collapsed = storeFolder(QStringLiteral("shut"), false, {}, 0xFF00BCD4);
    // A later folder has a higher id, so the rows below, ordered by id, are in the order of
    // storing.
    QVERIFY(collapsed > expanded);
    const Rows rows = bookmarkRows(QStringLiteral("SELECT * FROM folders ORDER BY id"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value(QStringLiteral("color_hex")).toString(), QStringLiteral("#80ff0000"));
    QCOMPARE(rows[0].value(QStringLiteral("is_expanded")).toLongLong(), qint64(1));
    QCOMPARE(rows[1].value(QStringLiteral("color_hex")).toString(), QStringLiteral("#ff00bcd4"));
    QCOMPARE(rows[1].value(QStringLiteral("is_expanded")).toLongLong(), qint64(0));
    QVERIFY(rows[0].value(QStringLiteral("created_at")).toLongLong() >= before);
}

void TstBookmarkStore::getAll_data()
{
    // Fixture: "open" (expanded, posts 182 then 231), "shut" (collapsed, post
    // 285), "bare" (collapsed, empty), created in that order. Indexes into that
    // list select folders; -1 stands for an id no folder has.
    QTest::addColumn<std::optional<bool>>("forceGetItems");
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("itemCounts");
    const QStringList all{QStringLiteral("bare"), QStringLiteral("shut"), QStringLiteral("open")};
    // Without a value, the posts are read only for folders that are expanded: "open" gives its 2,
    // while "shut" gives 0 although it holds one post.
    QTest::newRow("default: expanded only") << std::optional<bool>() << QList<int>{} << all << QList<int>{0, 0, 2};
    QTest::newRow("forced") << std::optional<bool>(true) << QList<int>{} << all << QList<int>{0, 1, 2};
    QTest::newRow("never") << std::optional<bool>(false) << QList<int>{} << all << QList<int>{0, 0, 0};
    // The ids are asked for oldest first, "open" then "bare", but the answer is still newest
    // first.
    QTest::newRow("specific, newest first") << std::optional<bool>(true) << QList<int>{0, 2}
                                            << QStringList{QStringLiteral("bare"), QStringLiteral("open")}
                                            << QList<int>{0, 2};
    // An unknown id is passed over without an error. "shut" is found but is collapsed, so its post
    // is not read.
    QTest::newRow("specific with missing id") << std::optional<bool>() << QList<int>{-1, 1}
                                              << QStringList{QStringLiteral("shut")} << QList<int>{0};
    // An empty id list means all folders, as in the first rows. A list with only unknown ids must
    // give nothing, and must not be taken for an empty one.
    QTest::newRow("only missing ids") << std::optional<bool>() << QList<int>{-1} << QStringList{} << QList<int>{};
}

void TstBookmarkStore::getAll()
{
    QFETCH(std::optional<bool>, forceGetItems);
    QFETCH(QList<int>, select);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, itemCounts);
    // A braced list is evaluated from left to right, so the folders are stored in this order and
    // index 0 is "open". In a plain function call that order would not be guaranteed.
    const IdList ids{storeFolder(QStringLiteral("open"), true, {182, 231}),
                     storeFolder(QStringLiteral("shut"), false, {285}), storeFolder(QStringLiteral("bare"))};
    IdList specificIds;
    // A negative index becomes 987654, far above the ids that three inserts in a new store can
    // reach.
    for (const int index : select)
        specificIds << (index < 0 ? 987654 : ids.at(index));

    const QList<Folder> folders = await(Folder::getAll(forceGetItems, specificIds));
    QCOMPARE(namesOf(folders), names);
    QList<int> counts;
    for (const Folder &f : folders) {
        counts << int(f.items.size());
        // In the "never" row "open" is returned without posts, so its items are looked at only
        // when there are some.
        if (f.name == QLatin1String("open") && !f.items.isEmpty()) {
            QCOMPARE(postIdsOf(f), (IdList{231, 182}));
            QCOMPARE(f.items.first().folderId, f.id);
            QVERIFY(f.isExpanded);
        }
    }
    // Compares the counts as one list, which also ties each count to its folder's place in the
    // answer.
    QCOMPARE(counts, itemCounts);
}

void TstBookmarkStore::emptyStore()
{
    QVERIFY(await(Folder::getAll()).isEmpty());
    // With no folder both lists must be empty together, because they are read side by side by
    // index.
    const AddBookmarkData data = await(Folder::getAllForBookmarkAdd(182));
    QVERIFY(data.folders.isEmpty());
    QVERIFY(data.contains.isEmpty());
}

void TstBookmarkStore::getAllForBookmarkAdd()
{
    storeFolder(QStringLiteral("with"), true, {182, 231});
    storeFolder(QStringLiteral("without"), true, {231});
    storeFolder(QStringLiteral("also with"), false, {182});
    const AddBookmarkData data = await(Folder::getAllForBookmarkAdd(182));
    QCOMPARE(namesOf(data.folders),
             (QStringList{QStringLiteral("also with"), QStringLiteral("without"), QStringLiteral("with")}));
    // contains runs parallel to folders: entry i says whether folder i holds the post. Newest
    // first, that is "also with" yes, "without" no, "with" yes.
    QCOMPARE(data.contains, (QList<bool>{true, false, true}));
    QCOMPARE(data.postId, qint64(182));
    // The posts are left out even for the two expanded folders; the flags are what this query is
    // for.
    for (const Folder &f : data.folders)
        QVERIFY(f.items.isEmpty());
    // The check for a single folder must agree with the flags at the same places in the list.
    QVERIFY(await(Folder::postIdContainsInFolder(data.folders.first().id, 182)));
    QVERIFY(!await(Folder::postIdContainsInFolder(data.folders.at(1).id, 182)));
}

void TstBookmarkStore::updateKeepsOtherNames()
{
    storeFolder(QStringLiteral("taken"));
    Folder folder;
    // Only the id is filled in: update finds the row by it and takes the new name and colour as
    // arguments.
    folder.id = storeFolder(QStringLiteral("mine"));
    await(folder.update(QStringLiteral("taken"), 0xFF009688));
    const QList<Folder> folders = await(Folder::getAll());
    // Unlike insert, update does not rename on a clash, so both folders end up as "taken".
    QCOMPARE(namesOf(folders), (QStringList{QStringLiteral("taken"), QStringLiteral("taken")}));
    // "mine" was stored later and so comes first; the older folder must keep the default colour
    // that storeFolder gave it.
    QCOMPARE(folders.first().color, QRgb(0xFF009688));
    QCOMPARE(folders.last().color, QRgb(0xFF2196F3));
}

void TstBookmarkStore::toggleExpand_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("expected");
    QTest::newRow("open, current") << true << true << false;
    QTest::newRow("shut, current") << false << false << true;
    // The new state is the opposite of what the object records, not of what the table holds.
    // Recorded as shut, the folder is set to open, so one that was already open stays open.
    QTest::newRow("open, stale record") << true << false << true;
    QTest::newRow("shut, stale record") << false << true << false;
}

void TstBookmarkStore::toggleExpand()
{
    QFETCH(bool, stored);
    QFETCH(bool, recorded);
    QFETCH(bool, expected);
    Folder folder;
    folder.id = storeFolder(QStringLiteral("f"), stored);
    folder.isExpanded = recorded;
    await(folder.toggleExpand());
    // The object is not changed by the call. Calling it again on the same object would store the
    // same state again, not switch back.
    QCOMPARE(folder.isExpanded, recorded);
    QCOMPARE(await(Folder::getAll()).first().isExpanded, expected);
}

void TstBookmarkStore::toggleItemTwice()
{
    // The same post sits in a second folder, to show that toggling in one folder leaves the other
    // alone.
    const qint64 other = storeFolder(QStringLiteral("other"), true, {231});
    Folder folder;
    folder.id = storeFolder(QStringLiteral("f"), true, {285});

    await(folder.toggleItem(231));
    const std::optional<Post> post = await(Methods::getSingleByID(231));
    QVERIFY(post);
    Folder stored = await(Folder::getAll(true, {folder.id})).first();
    // 231 was not in the folder, so the first call files it. It is the newest item and comes
    // before 285.
    QCOMPARE(postIdsOf(stored), (IdList{231, 285}));
    // The caller passes only a post id; title and author are copied into the item from the content
    // database.
    QCOMPARE(stored.items.first().postTitle, post->postTitle);
    QCOMPARE(stored.items.first().authorName, post->author.displayName);
    // Guards the comparison above: two empty names would also be equal.
    QVERIFY(!post->author.displayName.isEmpty());

    // Now the post is in the folder, so the same call takes it out again.
    await(folder.toggleItem(231));
    stored = await(Folder::getAll(true, {folder.id})).first();
    QCOMPARE(postIdsOf(stored), (IdList{285}));
    QCOMPARE(postIdsOf(await(Folder::getAll(true, {other})).first()), (IdList{231}));
}

void TstBookmarkStore::toggleItemUnknownPost()
{
    Folder folder;
    folder.id = storeFolder(QStringLiteral("f"), true, {182});
    await(folder.toggleItem(987654321));
    // Counts the whole table, so a row filed under any folder would show. The one row is post 182.
    QCOMPARE(bookmarkRows(QStringLiteral("SELECT post_id FROM items")).size(), 1);
}

void TstBookmarkStore::fileSamePostTwice()
{
    const qint64 folderId = storeFolder(QStringLiteral("f"));
    // Title and author are made up here, so the columns below show that insert stores what the
    // item holds and looks nothing up.
    const FolderItem item{-1, folderId, QStringLiteral("title"), QStringLiteral("author"), 182};
    await(item.insert());
    await(item.insert());
    // A double tap: both started before either has finished.
    const FolderItem other{-1, folderId, QStringLiteral("t"), QStringLiteral("a"), 231};
    // Both calls are under way before either is awaited. If each first looked for the post and
    // then added it, both could find nothing and add it, so the rule must hold in the database
    // step itself.
    auto first = other.insert();
    auto second = other.insert();
    await(std::move(first));
    await(std::move(second));

    const Rows rows = bookmarkRows(QStringLiteral("SELECT * FROM items ORDER BY id"));
    // Four inserts leave two rows, one for each post.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value(QStringLiteral("post_id")).toLongLong(), qint64(182));
    QCOMPARE(rows[0].value(QStringLiteral("post_title")).toString(), QStringLiteral("title"));
    QCOMPARE(rows[0].value(QStringLiteral("author_name")).toString(), QStringLiteral("author"));
    QCOMPARE(rows[0].value(QStringLiteral("folder_id")).toLongLong(), folderId);
    QCOMPARE(rows[1].value(QStringLiteral("post_id")).toLongLong(), qint64(231));
}

void TstBookmarkStore::fileIntoDeletedFolder()
{
    Folder folder;
    folder.id = storeFolder(QStringLiteral("gone"));
    await(folder.remove());
    // The object still holds the id of the removed folder. Filing into it must add nothing, or the
    // item would stay behind where no screen can show it.
    await(folder.toggleItem(182));
    QVERIFY(bookmarkRows(QStringLiteral("SELECT * FROM items")).isEmpty());
}

void TstBookmarkStore::deleteFolderTakesOnlyItsItems()
{
    const qint64 keep = storeFolder(QStringLiteral("keep"), false, {182, 231});
    Folder doomed;
    // Post 182 is in both folders, so a removal that went by post instead of by folder would be
    // noticed.
    doomed.id = storeFolder(QStringLiteral("doomed"), true, {182, 285});
    await(doomed.remove());
    const QList<Folder> folders = await(Folder::getAll(true));
    QCOMPARE(namesOf(folders), QStringList{QStringLiteral("keep")});
    QCOMPARE(postIdsOf(folders.first()), (IdList{231, 182}));
    // Reads the table itself, because an item without a folder does not appear in Folder::getAll.
    // Of the four items the two of "keep" must be left.
    const Rows items = bookmarkRows(QStringLiteral("SELECT folder_id FROM items"));
    QCOMPARE(items.size(), 2);
    for (const Row &row : items)
        QCOMPARE(row.value(QStringLiteral("folder_id")).toLongLong(), keep);
}

void TstBookmarkStore::deleteItem()
{
    const qint64 id = storeFolder(QStringLiteral("f"), true, {182, 231, 285});
    const Folder folder = await(Folder::getAll()).first();
    // The posts are listed as 285, 231, 182, so index 1 is post 231.
    await(folder.items.at(1).remove());
    QCOMPARE(postIdsOf(await(Folder::getAll(true, {id})).first()), (IdList{285, 182}));
}

void TstBookmarkStore::unreadableStoredColour_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("NULL") << QVariant();
    QTest::newRow("not a colour") << QVariant(QStringLiteral("not a colour"));
    QTest::newRow("empty") << QVariant(QString());
}

// One bad row costs only its own colour: every folder is read, the bad one in the
// default colour and marked, and the file keeps what it holds.
void TstBookmarkStore::unreadableStoredColour()
{
    QFETCH(QVariant, stored);
    storeFolder(QStringLiteral("good"), false, {}, 0xFFF44336);
    const qint64 bad = storeFolder(QStringLiteral("bad"), true, {182});
    DatabasePtr db = await(Repo::dbBookmark());
    // Written by SQL, as Folder::insert writes only well-formed colour texts. The folder is stored
    // properly first and spoiled afterwards.
    await(db->execute(QStringLiteral("UPDATE folders SET color_hex = ? WHERE id = ?"), {stored, bad}));
    const QList<Folder> folders = await(Folder::getAll());
    QCOMPARE(namesOf(folders), (QStringList{QStringLiteral("bad"), QStringLiteral("good")}));
    QCOMPARE(folders.at(0).color, Folder::kDefaultColor);
    QVERIFY(folders.at(0).colorRepaired);
    // The bad folder is expanded, and its post must still be read along with it.
    QCOMPARE(postIdsOf(folders.at(0)), IdList{182});
    QCOMPARE(folders.at(1).color, QRgb(0xFFF44336));
    QVERIFY(!folders.at(1).colorRepaired);
    // Reading must not write the default colour back; the repair exists only in the returned
    // object.
    QCOMPARE(
        bookmarkRows(QStringLiteral("SELECT color_hex FROM folders WHERE id = ?"), {bad}).value(0).value(QStringLiteral("color_hex")).toString(),
        stored.toString());
    // The list for adding a bookmark reads the same rows and must not fail on the bad one either.
    QCOMPARE(await(Folder::getAllForBookmarkAdd(182)).folders.size(), 2);
}

void TstBookmarkStore::demoFolders_data()
{
    QTest::addColumn<IdList>("missingPosts");
    QTest::addColumn<IdList>("rootItems"); // of "শেকড়", as listed
    QTest::newRow("all posts present") << IdList{} << IdList{182, 231, 285, 174, 290, 3108};
    // 182 and 290 belong to the folder listed here and 4154 to the favourites, so the skipping is
    // tested in two folders at once.
    QTest::newRow("missing posts skipped") << IdList{182, 290, 4154} << IdList{231, 285, 174, 3108};
}

void TstBookmarkStore::demoFolders()
{
    QFETCH(IdList, missingPosts);
    QFETCH(IdList, rootItems);
    if (!missingPosts.isEmpty()) {
        // The user's copy of the content database, not the shipped asset.
        DatabasePtr main = await(Repo::dbMain());
        for (const qint64 id : missingPosts) {
            const QVariantList args{id};
            await(main->execute(QStringLiteral("DELETE FROM posts WHERE ID = ?"), args));
        }
    }
    await(Folder::insertDemoFolders());

    const QList<Folder> shown = await(Folder::getAll());
    // Newest first, so the folder shown last was stored first.
    QCOMPARE(namesOf(shown), (QStringList{QStringLiteral("প্রিয় লেখাসমুহ"), QStringLiteral("ভালোবাসা বিভ্রাট"),
                                          QStringLiteral("শেকড়")}));
    QCOMPARE(shown[0].isExpanded, false);
    QCOMPARE(shown[1].isExpanded, false);
    QCOMPARE(shown[2].isExpanded, true);
    QVERIFY(shown[0].items.isEmpty());
    QCOMPARE(postIdsOf(shown[2]), rootItems);
    QCOMPARE(shown[2].color, QRgb(0xFFF44336));
    QCOMPARE(shown[1].color, QRgb(0xFF9C27B0));
    QCOMPARE(shown[0].color, QRgb(0xFF009688));

    // Two of the three folders are collapsed, so their posts must be asked for explicitly.
    const QList<Folder> full = await(Folder::getAll(true));
    // The full list in the order shown; the posts deleted for this row are taken out and the
    // others keep their order.
    IdList favourites{4154, 281, 161, 5349, 159, 5228, 192};
    for (const qint64 id : missingPosts)
        favourites.removeAll(id);
    QCOMPARE(postIdsOf(full[0]), favourites);
    // The count is the same in both rows, since none of the deleted posts is in this folder.
    QCOMPARE(full[1].items.size(), qsizetype(21));
    for (const Folder &f : full) {
        for (const FolderItem &item : f.items) {
            const std::optional<Post> post = await(Methods::getSingleByID(item.postId));
            // An item whose post does not exist would mean that a missing post was filed instead
            // of skipped.
            QVERIFY(post);
            QCOMPARE(item.postTitle, post->postTitle);
            QCOMPARE(item.authorName, post->author.displayName);
        }
    }
}

// The store needs no window, so the test runs with a core application and works without a display.
QTEST_GUILESS_MAIN(TstBookmarkStore)
#include "tst_bookmark_store.moc"
