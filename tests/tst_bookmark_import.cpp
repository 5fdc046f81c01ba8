// Export text and import of bookmark folders, against a real bookmark.db and
// the small content database.

#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "catalogue/lookups.h"
#include "storage/connections.h"
#include "test-env.h"
#include "tst_bookmark_util.h"

#include <QtTest>

#include <memory>

using namespace BookmarkTest;

namespace {
// Expected toasts. The rows below pair this one with 3500 ms, and the two messages about empty
// input with 2000 ms.
const QString kInvalid = QStringLiteral("Your pasted text is not in valid format!");
const QString kEmptyArray = QStringLiteral("Your pasted text is empty!");
const QString kEmptyText = QStringLiteral("Paste your exported text first!");
} // namespace

// Slots come in pairs: Qt Test calls name_data() first to fill a table, then runs name() once for
// each row. init() and cleanup() wrap each of those runs, so a row finds none of the folders
// stored by the row before it.
class TstBookmarkImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exportText_data();
    void exportText();
    void exportListsSelectionNewestFirst();
    void importOutcome_data();
    void importOutcome();
    void importStoresFolderAndPosts();
    void importSummary_data();
    void importSummary();
    void importColours_data();
    void importColours();
    void roundTripIntoEmptyStore();
    void importingTwiceDuplicates();

private:
    // Builds a Folder in memory only; storeFolder() is what writes one to the database.
    static Folder folder(const QString &name, QRgb color, const IdList &postIds);

    // Declared before notifier_, so that even without cleanup() the notifier would be destroyed
    // first, in the same order as cleanup() releases them.
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<RecordingNotifier> notifier_;
};

void TstBookmarkImport::init()
{
    env_ = std::make_unique<TestEnv>();
    notifier_ = std::make_unique<RecordingNotifier>();
}

void TstBookmarkImport::cleanup()
{
    // Released in the reverse order of init(), so the environment outlives the notifier made
    // inside it.
    notifier_.reset();
    env_.reset();
}

Folder TstBookmarkImport::folder(const QString &name, QRgb color, const IdList &postIds)
{
    Folder f;
    f.name = name;
    f.color = color;
    // Only the post number shows up in the export text. The two -1 values, the title "t" and the
    // author "a" are fillers, and the expected texts below prove that they are left out.
    for (const qint64 id : postIds)
        f.items << FolderItem{-1, -1, QStringLiteral("t"), QStringLiteral("a"), id};
    return f;
}

void TstBookmarkImport::exportText_data()
{
    QTest::addColumn<QList<Folder>>("folders");
    QTest::addColumn<QString>("text");
    // An empty selection still gives valid JSON, an empty array and not an empty string. Importing
    // that text gives the "empty!" toast.
    QTest::newRow("nothing") << QList<Folder>{} << QStringLiteral("[]");
    QTest::newRow("folder without items")
        << QList<Folder>{folder(QStringLiteral("Poems"), 0xFFF44336, {})}
        << QStringLiteral(R"([{"name":"Poems","color_hex":"#fff44336","items":[]}])");
    // Colours are written as eight lower-case digits, alpha first and padded with zeros:
    // 0x0000000F becomes "#0000000f". Folders and items keep the order of the list they are given
    // in; nothing is sorted here.
    QTest::newRow("folders with items, in list order")
        << QList<Folder>{folder(QStringLiteral("B"), 0x80FF0000, {231, 182}), folder(QStringLiteral("A"), 0x0000000F, {285})}
        << QStringLiteral(R"([{"name":"B","color_hex":"#80ff0000","items":[231,182]},)"
                          R"({"name":"A","color_hex":"#0000000f","items":[285]}])");
    QTest::newRow("name needing escapes")
        << QList<Folder>{folder(QStringLiteral("say \"hi\"\\\nশেকড়"), 0xFF009688, {174})}
        << QStringLiteral(R"([{"name":"say \"hi\"\\\nশেকড়","color_hex":"#ff009688","items":[174]}])");
}

void TstBookmarkImport::exportText()
{
    QFETCH(QList<Folder>, folders);
    QFETCH(QString, text);
    QCOMPARE(await(Folder::getFoldersToExportJson(folders)), text);
}

void TstBookmarkImport::exportListsSelectionNewestFirst()
{
    // The posts are stored as 182, 231 and come back as 231, 182, because items are listed newest
    // first as folders are.
    const qint64 a = storeFolder(QStringLiteral("A"), false, {182, 231}, 0xFFF44336);
    storeFolder(QStringLiteral("B"), false, {285}, 0xFFF44336);
    const qint64 c = storeFolder(QStringLiteral("C"), false, {}, 0xFF9C27B0);
    // The ids select folders but do not order them: a is passed before c, yet C comes first
    // because it was stored later. B, stored between them, must be missing from the text.
    const QList<Folder> selected = await(Folder::getAll(true, {a, c}));
    QCOMPARE(await(Folder::getFoldersToExportJson(selected)),
             QStringLiteral(R"([{"name":"C","color_hex":"#ff9c27b0","items":[]},)"
                            R"({"name":"A","color_hex":"#fff44336","items":[231,182]}])"));
}

void TstBookmarkImport::importOutcome_data()
{
    // Every row starts from a store holding the folder "Old" with post 182.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("toast"); // empty: no toast
    // Compared only when a toast is expected; rows without one carry 0 as a filler.
    QTest::addColumn<int>("toastMs");
    QTest::addColumn<QStringList>("names"); // every folder afterwards, newest first

    const QStringList old{QStringLiteral("Old")};
    // The items text goes between the brackets unchecked, so a row can put in spellings that JSON
    // forbids, such as 0182. Passing three strings to one arg() call replaces the markers in a
    // single pass, so a "%" in a name or colour is not expanded again.
    auto element = [](const QString &items, const QString &color = QStringLiteral("#fff44336"),
                      const QString &name = QStringLiteral("New")) {
        return QStringLiteral(R"({"name":"%1","color_hex":"%2","items":[%3]})").arg(name, color, items);
    };
    // The return type is spelled out because, with Qt's string builder switched on, the sum would
    // be a temporary expression that refers to strings gone after the return.
    auto array = [](const QStringList &elements) -> QString {
        return QLatin1Char('[') + elements.join(QLatin1Char(',')) + QLatin1Char(']');
    };
    auto one = [&](const QString &items) { return array({element(items)}); };

    // Only a text of no characters gets this message. White space alone is handed to the parser
    // and counts as invalid, as a row below shows.
    QTest::newRow("empty text") << QString() << false << kEmptyText << 2000 << old;
    QTest::newRow("not JSON") << QStringLiteral("hello") << false << kInvalid << 3500 << old;
    QTest::newRow("only white space") << QStringLiteral("  \n") << false << kInvalid << 3500 << old;
    // Dropping the last two characters removes the closing "}]" and leaves the object and the
    // outer array open.
    QTest::newRow("truncated") << one(QStringLiteral("182")).chopped(2) << false << kInvalid << 3500 << old;
    QTest::newRow("two values") << QStringLiteral("[],[]") << false << kInvalid << 3500 << old;
    // This spelling and the next two break the JSON number grammar, so the text as a whole is
    // refused as invalid. That differs from 182.0 further down, which is valid JSON and gets the
    // message about whole numbers.
    QTest::newRow("trailing dot in number") << one(QStringLiteral("182.")) << false << kInvalid << 3500 << old;
    QTest::newRow("leading zero") << one(QStringLiteral("0182")) << false << kInvalid << 3500 << old;
    QTest::newRow("plus sign") << one(QStringLiteral("+182")) << false << kInvalid << 3500 << old;
    QTest::newRow("empty array") << QStringLiteral(" [ ] ") << false << kEmptyArray << 2000 << old;

    // Valid JSON of another shape: no message, nothing stored.
    QTest::newRow("top level object") << element(QStringLiteral("182")) << false << QString() << 0 << old;
    QTest::newRow("top level number") << QStringLiteral("42") << false << QString() << 0 << old;
    // The text is a JSON string whose content happens to be "[]"; it must not be unwrapped and
    // taken for an empty array.
    QTest::newRow("top level string") << QStringLiteral(R"("[]")") << false << QString() << 0 << old;
    QTest::newRow("element not object") << QStringLiteral("[[]]") << false << QString() << 0 << old;
    QTest::newRow("name missing") << QStringLiteral(R"([{"color_hex":"#fff44336","items":[]}])") << false
                                  << QString() << 0 << old;
    QTest::newRow("name a number") << QStringLiteral(R"([{"name":5,"color_hex":"#fff44336","items":[]}])") << false
                                   << QString() << 0 << old;
    QTest::newRow("name a fraction") << QStringLiteral(R"([{"name":1.5,"color_hex":"#fff44336","items":[]}])")
                                     << false << QString() << 0 << old;
    QTest::newRow("colour missing") << QStringLiteral(R"([{"name":"New","items":[]}])") << false << QString() << 0
                                    << old;
    QTest::newRow("colour a number") << QStringLiteral(R"([{"name":"New","color_hex":16777215,"items":[]}])")
                                     << false << QString() << 0 << old;
    QTest::newRow("items missing") << QStringLiteral(R"([{"name":"New","color_hex":"#fff44336"}])") << false
                                   << QString() << 0 << old;
    // The type of "items" itself is wrong here, which is silent. A string inside a proper items
    // array is reported instead, see "item a string".
    QTest::newRow("items a string") << QStringLiteral(R"([{"name":"New","color_hex":"#fff44336","items":"182"}])")
                                    << false << QString() << 0 << old;
    // A post number that is no whole number stops the import there, and says so.
    const auto notWhole = [](const QString &folder) {
        // The toast names the folder in which the import stopped, so the rows must pass the name
        // of the faulty element, not that of the first one.
        return QStringLiteral("\"%1\" ফোল্ডারে এমন একটি পোস্ট নম্বর আছে যা পূর্ণসংখ্যা নয়; সেখান থেকে ইমপোর্ট থেমেছে।").arg(folder);
    };
    const QString bad = notWhole(QStringLiteral("New"));
    QTest::newRow("item with fraction") << one(QStringLiteral("182.5")) << false << bad << 3500 << old;
    QTest::newRow("item 1.5") << one(QStringLiteral("1.5")) << false << bad << 3500 << old;
    QTest::newRow("item 1e308") << one(QStringLiteral("1e308")) << false << bad << 3500 << old;
    // The spelling decides, not the value: 182.0, 1e3 and 182E0 are whole numbers in value, yet a
    // fraction or an exponent is refused. The folder holding the bad number is not stored either.
    QTest::newRow("item whole but written .0") << one(QStringLiteral("182.0")) << false << bad << 3500 << old;
    QTest::newRow("item with exponent") << one(QStringLiteral("1e3")) << false << bad << 3500 << old;
    QTest::newRow("item with capital exponent") << one(QStringLiteral("182E0")) << false << bad << 3500 << old;
    QTest::newRow("item a string") << one(QStringLiteral("\"182\"")) << false << bad << 3500 << old;
    QTest::newRow("item null") << one(QStringLiteral("null")) << false << bad << 3500 << old;
    // An integer too large to be a post's number is skipped like any unknown post.
    QTest::newRow("item beyond 64 bits") << one(QStringLiteral("99999999999999999999, 182")) << true << QString() << 0
                                         << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; it would be
    // rounded to 2^53. The import still succeeds, and post 182 is filed whether it stands before
    // or after the large number.
    QTest::newRow("item beyond 2^53") << one(QStringLiteral("182, 9007199254740993")) << true << QString() << 0
                                      << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
    QTest::newRow("item below -2^53") << one(QStringLiteral("-9007199254740993, 182")) << true << QString() << 0
                                      << QStringList{QStringLiteral("New"), QStringLiteral("Old")};

    // A colour that does not parse is reported like invalid JSON.
    QTest::newRow("colour not hex") << one(QStringLiteral("182")).replace(QStringLiteral("#fff44336"), QStringLiteral("#zz"))
                                    << false << kInvalid << 3500 << old;
    // Passing {} for the items gives an empty list, so the colour is the sole problem in this
    // element.
    QTest::newRow("colour too long") << array({element({}, QStringLiteral("#1ffffffffffffffff"))})
                                     << false << kInvalid << 3500 << old;
    // Hex digits alone are not enough: the count matters too. importColours() shows 3, 6 and 8
    // digits accepted, while 5 and 7 are refused here, with or without the "#".
    QTest::newRow("colour of 5 digits") << array({element(QStringLiteral("182"), QStringLiteral("#12345"))}) << false << kInvalid << 3500
                                        << old;
    QTest::newRow("colour of 7 digits") << array({element(QStringLiteral("182"), QStringLiteral("1234567"))}) << false << kInvalid << 3500
                                        << old;

    // Over a limit nothing at all is imported, and the toast names the limit.
    QStringList many;
    // The "<=" is intended: it makes one element more than the limit allows.
    for (int i = 0; i <= Folder::kMaxImportFolders; ++i)
        many << element(QStringLiteral("182"));
    // The limit is written out in the row name and the toast, so a change of kMaxImportFolders
    // needs a change of both texts.
    QTest::newRow("10,001 folders") << array(many) << false
                                    << QStringLiteral("Too many folders: an import takes at most 10,000 folders at a time.") << 3500 << old;
    // Exactly at the limit, which is still accepted. Repeats count towards it although they are
    // filed once: importOutcome() then finds the single post 182 in the new folder.
    QStringList ids(Folder::kMaxImportPostIds, QStringLiteral("182"));
    QTest::newRow("100,000 post numbers") << one(ids.join(QLatin1Char(','))) << true << QString() << 0
                                          << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
    ids << QStringLiteral("182");
    // "First" is good in itself, but it must be missing afterwards: going over a limit in a later
    // element also keeps out the folders before it.
    QTest::newRow("100,001 post numbers")
        << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), QStringLiteral("First")), element(ids.join(QLatin1Char(',')))})
        << false << QStringLiteral("Too many post numbers: an import takes at most 100,000 post numbers at a time.") << 3500 << old;
    // One letter repeated, each a single UTF-16 unit, so the length in units and in letters is the
    // same here. The emoji and conjunct rows tell the two apart.
    QTest::newRow("200-letter name") << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), QString(200, QChar(0x0995)))})
                                     << true << QString() << 0 << QStringList{QString(200, QChar(0x0995)), QStringLiteral("Old")};
    // The limit counts letters as the reader sees them: 200 emoji (400 UTF-16
    // units) or 200 conjuncts are 200.
    QString emoji;
    // U+1F600 lies outside the 16-bit range and takes two units in a QString, a surrogate pair.
    for (int i = 0; i < 200; ++i)
        emoji += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("200 emoji") << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), emoji)}) << true << QString() << 0
                               << QStringList{emoji, QStringLiteral("Old")};
    // Each conjunct is three code points, a letter, the joining sign and a letter, so the name has
    // 600 units and still passes as 200.
    const QString conjuncts = QStringLiteral("ক্ষ").repeated(200);
    QTest::newRow("200 conjuncts") << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), conjuncts)}) << true << QString()
                                   << 0 << QStringList{conjuncts, QStringLiteral("Old")};
    // left() counts UTF-16 units, so left(2) is exactly one emoji and the name has 201 letters in
    // 402 units.
    QTest::newRow("201 emoji") << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), emoji + emoji.left(2))}) << false
                               << QStringLiteral("A folder name is too long: an import takes names of at most 200 characters.") << 3500
                               << old;
    // Unlike a bad item or a bad colour in the second element, a name that is too long leaves
    // "First" out as well, since it is a limit.
    QTest::newRow("201-letter name after a good folder")
        << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), QStringLiteral("First")),
                  element(QStringLiteral("182"), QStringLiteral("#fff44336"), QString(201, QChar(0x0995)))})
        << false << QStringLiteral("A folder name is too long: an import takes names of at most 200 characters.") << 3500 << old;

    // Problems stop the import at the element where they are found.
    QTest::newRow("bad item after a good folder")
        << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), QStringLiteral("First")), element(QStringLiteral("231, 1.5"))})
        << false << bad << 3500 << QStringList{QStringLiteral("First"), QStringLiteral("Old")};
    // The same toast as for broken JSON, but with another result: "First" stays stored, because
    // the text parsed and the import stopped only at the second element.
    QTest::newRow("bad colour after a good folder")
        << array({element(QStringLiteral("182"), QStringLiteral("#fff44336"), QStringLiteral("First")),
                  element(QStringLiteral("231"), QStringLiteral("nope"))})
        << false << kInvalid << 3500 << QStringList{QStringLiteral("First"), QStringLiteral("Old")};

    // Accepted.
    QTest::newRow("one folder") << one(QStringLiteral("182")) << true << QString() << 0
                                << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
    // The folder already there keeps its name and the new one gets the suffix. This element has no
    // items, which is why importOutcome() leaves that name out of its check of posts.
    QTest::newRow("name clash") << array({element({}, QStringLiteral("#fff44336"), QStringLiteral("Old"))})
                                << true << QString() << 0 << QStringList{QStringLiteral("Old (another)"), QStringLiteral("Old")};
    // 9007199254740992 is 2^53, the last value on this side of the limit. These numbers and both
    // zeros are accepted as whole numbers but name no post, so the folder ends up with 182 alone.
    QTest::newRow("integers at the exact limit") << one(QStringLiteral("182, 9007199254740992, -9007199254740992, 0, -0"))
                                                 << true << QString() << 0
                                                 << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
    // The name holds text that looks like numbers with a fraction and an exponent. The escaped
    // quote matters: a scan that took it for the end of the string would go on to read 2.0 as a
    // number and refuse it.
    QTest::newRow("numbers inside strings left alone")
        << QStringLiteral(R"([{"name":"1.5e3 \" 2.0","color_hex":"#fff44336","items":[182]}])") << true << QString()
        << 0 << QStringList{QStringLiteral("1.5e3 \" 2.0"), QStringLiteral("Old")};
    // A fraction stops the import only as an item; in a member the import does not use, it does no
    // harm.
    QTest::newRow("unknown members ignored")
        << QStringLiteral(R"([{"extra":1.5,"name":"New","color_hex":"#fff44336","items":[182]}])") << true << QString()
        << 0 << QStringList{QStringLiteral("New"), QStringLiteral("Old")};
}

void TstBookmarkImport::importOutcome()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, toast);
    QFETCH(int, toastMs);
    QFETCH(QStringList, names);
    // Expanded, and in a colour other than the "#fff44336" of the imported elements, so that an
    // import writing over this folder would show in the checks below.
    const qint64 oldId = storeFolder(QStringLiteral("Old"), true, {182}, 0xFF9C27B0);

    QCOMPARE(await(Folder::importFolders(text)), ok);
    if (toast.isEmpty()) {
        // Comparing with an empty list, not just testing for one, prints the unexpected toast when
        // the check fails.
        QCOMPARE(notifier_->toasts, QStringList{});
    } else {
        QCOMPARE(notifier_->toasts, QStringList{toast});
        QCOMPARE(notifier_->toastDurations, QList<int>{toastMs});
    }
    // With true the posts of folded folders are read too. The loop below needs them, since
    // imported folders arrive folded.
    const QList<Folder> folders = await(Folder::getAll(true));
    // Must come before last(): a mismatch returns from the test here, so last() is not reached
    // with an empty list.
    QCOMPARE(namesOf(folders), names);
    // The folder that was there is untouched, whatever the text held.
    const Folder &old = folders.last();
    // The list is newest first and "Old" was stored before the import, so it stands last.
    QCOMPARE(old.id, oldId);
    QCOMPARE(old.color, QRgb(0xFF9C27B0));
    QVERIFY(old.isExpanded);
    QCOMPARE(postIdsOf(old), IdList{182});
    // Nothing is left half imported: every new folder holds the post it was given.
    for (const Folder &f : folders.mid(0, folders.size() - 1)) {
        QVERIFY(!f.isExpanded);
        if (f.name != QLatin1String("Old (another)"))
            QCOMPARE(postIdsOf(f), IdList{182});
    }
}

void TstBookmarkImport::importStoresFolderAndPosts()
{
    // Six digits without "#" are opaque; a repeated post is filed once; a post
    // the content database lacks is skipped.
    const QString text = QStringLiteral(R"([{"name":"কবিতা","color_hex":"F44336","items":[231,987654321,182,231]}])");
    QVERIFY(await(Folder::importFolders(text)));
    QVERIFY(notifier_->toasts.isEmpty());
    const QList<Folder> folders = await(Folder::getAll(true));
    QCOMPARE(folders.size(), qsizetype(1));
    const Folder &f = folders.first();
    QCOMPARE(f.name, QStringLiteral("কবিতা"));
    QCOMPARE(f.color, QRgb(0xFFF44336));
    QVERIFY(!f.isExpanded);
    // 231 is filed first and 182 after it, so newest first gives 182, 231. The second 231 neither
    // adds an entry nor moves the first one. The extra parentheses keep the macro from splitting
    // the list at its comma.
    QCOMPARE(postIdsOf(f), (IdList{182, 231}));
    const std::optional<Post> post = await(Methods::getSingleByID(231));
    QVERIFY(post);
    // The text holds only post numbers, so title and author must have been looked up in the
    // content database. 231 is the older item and therefore the last.
    QCOMPARE(f.items.last().postTitle, post->postTitle);
    QCOMPARE(f.items.last().authorName, post->author.displayName);
}

void TstBookmarkImport::importSummary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("posts");
    QTest::addColumn<int>("unknown");
    QTest::addColumn<QString>("said");
    const QString two = QStringLiteral(R"([{"name":"A","color_hex":"#fff44336","items":[182,231]},)"
                                       R"({"name":"B","color_hex":"#fff44336","items":[]}])");
    // Folder B is empty and still counts as a folder. With no unknown numbers the second sentence
    // of the message is left out.
    QTest::newRow("all known") << two << 2 << 2 << 0 << QStringLiteral("২টি ফোল্ডার ও ২টি পোস্ট ইমপোর্ট হয়েছে।");
    // The two unknown numbers are 987654321, which no post has, and the one too large for 64 bits.
    // The second 182 counts neither as a post nor as unknown, so four numbers give one post and
    // two unknown.
    QTest::newRow("unknown and impossible numbers")
        << QStringLiteral(R"([{"name":"A","color_hex":"#fff44336","items":[182,987654321,99999999999999999999,182]}])") << 1 << 1 << 2
        << QStringLiteral("১টি ফোল্ডার ও ১টি পোস্ট ইমপোর্ট হয়েছে। ২টি পোস্ট নম্বর এখানে নেই, সেগুলো বাদ গেছে।");
}

// An import tells how many folders and posts came in and how many post
// numbers named no post here; the screen says it in Bengali digits.
void TstBookmarkImport::importSummary()
{
    QFETCH(QString, text);
    QFETCH(int, folders);
    QFETCH(int, posts);
    QFETCH(int, unknown);
    QFETCH(QString, said);
    const ImportSummary summary = await(Folder::importFoldersCounted(text));
    QVERIFY(summary.complete);
    QCOMPARE(summary.folders, qsizetype(folders));
    QCOMPARE(summary.posts, qsizetype(posts));
    QCOMPARE(summary.unknownPostIds, qsizetype(unknown));
    // The store starts empty, so the folders found must equal the number reported.
    QCOMPARE(await(Folder::getAll(true)).size(), qsizetype(folders));
    QCOMPARE(PageBookmarks::importSummaryText(summary), said);
}

void TstBookmarkImport::importColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("color");
    // Read as CSS reads a colour: 3 and 6 digits opaque, 8 with the alpha first.
    QTest::newRow("#abc") << QStringLiteral("#abc") << QRgb(0xFFAABBCC);
    QTest::newRow("abc") << QStringLiteral("abc") << QRgb(0xFFAABBCC);
    QTest::newRow("#F44336") << QStringLiteral("#F44336") << QRgb(0xFFF44336);
    QTest::newRow("F44336") << QStringLiteral("F44336") << QRgb(0xFFF44336);
    QTest::newRow("#80FF0000") << QStringLiteral("#80FF0000") << QRgb(0x80FF0000);
    // The number of digits decides, not the value: leading zeros make this an eight-digit colour
    // with alpha 0, whereas "abc" alone is opaque with each digit doubled.
    QTest::newRow("00000abc") << QStringLiteral("00000abc") << QRgb(0x00000ABC);
}

void TstBookmarkImport::importColours()
{
    QFETCH(QString, text);
    QFETCH(QRgb, color);
    QVERIFY(await(Folder::importFolders(QStringLiteral(R"([{"name":"C","color_hex":"%1","items":[]}])").arg(text))));
    // value(0) returns a default Folder for an empty list, so a folder that was not stored fails
    // the comparison instead of reading past the end.
    QCOMPARE(await(Folder::getAll()).value(0).color, color);
}

void TstBookmarkImport::roundTripIntoEmptyStore()
{
    // The three folders cover what the text must carry: several posts, quotes in a name, a colour
    // with alpha, an empty folder and Bengali letters.
    storeFolder(QStringLiteral("A"), true, {182, 231, 285}, 0xFFF44336);
    storeFolder(QStringLiteral("B \"quoted\""), false, {}, 0x80123456);
    storeFolder(QStringLiteral("শেকড়"), true, {174}, 0xFF009688);
    // Kept in memory, because the store it was read from is replaced below and the comparison
    // needs both sides.
    const QList<Folder> exported = await(Folder::getAll(true));
    const QString text = await(Folder::getFoldersToExportJson(exported));

    // Another installation: a fresh data folder.
    cleanup();
    // After cleanup(), not instead of it: init() alone would build the new environment while the
    // old one still exists.
    init();
    // Without this check, folders left from the first store could pass for imported ones.
    QVERIFY(await(Folder::getAll()).isEmpty());
    QVERIFY(await(Folder::importFolders(text)));

    const QList<Folder> imported = await(Folder::getAll(true));
    // Equal sizes also keep the mirrored index in the loop within range.
    QCOMPARE(imported.size(), exported.size());
    for (qsizetype i = 0; i < imported.size(); ++i) {
        // Inserted in the exported order and listed newest first: reversed.
        const Folder &in = imported.at(i);
        // With three folders, the export lists শেকড়, B, A and the import stores them in that
        // order. The new list is then A, B, শেকড়, so index 0 there matches index 2 here.
        const Folder &out = exported.at(exported.size() - 1 - i);
        QCOMPARE(in.name, out.name);
        QCOMPARE(in.color, out.color);
        // The text has no member for the expanded state, so folder A comes back folded although it
        // was stored expanded.
        QVERIFY(!in.isExpanded);
        // Posts turn round in the same way: A is exported as 285, 231, 182, filed in that order
        // and listed as 182, 231, 285.
        IdList reversed = postIdsOf(out);
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(postIdsOf(in), reversed);
        for (const FolderItem &item : in.items) {
            // Found by post number, as the positions differ between the two lists.
            const auto match = std::find_if(out.items.begin(), out.items.end(),
                                            [&](const FolderItem &o) { return o.postId == item.postId; });
            // Must precede the comparisons, which read through the iterator.
            QVERIFY(match != out.items.end());
            QCOMPARE(item.postTitle, match->postTitle);
            QCOMPARE(item.authorName, match->authorName);
        }
    }
}

void TstBookmarkImport::importingTwiceDuplicates()
{
    const QString text = QStringLiteral(R"([{"name":"X","color_hex":"#fff44336","items":[182]},)"
                                        R"({"name":"Y","color_hex":"#ff9c27b0","items":[]}])");
    QVERIFY(await(Folder::importFolders(text)));
    QVERIFY(await(Folder::importFolders(text)));
    // Each import inserts X before Y, so the second pair stands on top with Y first. An import
    // does not recognise folders it brought in earlier; a name already taken just gets the suffix.
    QCOMPARE(namesOf(await(Folder::getAll())), (QStringList{QStringLiteral("Y (another)"), QStringLiteral("X (another)"),
                                                            QStringLiteral("Y"), QStringLiteral("X")}));
}

// This main creates a QCoreApplication without a GUI, so the tests here must not create widgets;
// importSummaryText() is called without a page.
QTEST_GUILESS_MAIN(TstBookmarkImport)
#include "tst_bookmark_import.moc"
