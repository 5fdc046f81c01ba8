// Neighbours and episodes, search, the content lists and the writer list, on
// hand-built content where the shape matters and on the small shipped content
// where the answer can be computed independently.

#include "content-fixture.h"
#include "test-env.h"

#include "base/bengali-digits.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "storage/connections.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs the lookup, search, list and writer queries of Methods and compares each answer with rows
// known beforehand or counted by plain SQL. initTestCase writes one hand-built database that the
// neighbour, episode, match and writer tests open through TestEnv, so its IDs, serials, dates and
// slugs are tied to the expectations in their data tables. The paging and missing-writer tests
// build files of their own in the same temporary folder. The remaining tests open a default
// TestEnv and take their expected values from the small asset through directColumn, bypassing the
// code under test. In each test await blocks until the request has answered, or throws its error.
class TstLookupSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row
    // added there, so the two names must stay in step.
    void neighbours_data();
    void neighbours();
    void episodes_data();
    void episodes();

    void searchMatches_data();
    void searchMatches();
    void searchPages_data();
    void searchPages();
    void searchAgreesWithSpelledOutCondition_data();
    void searchAgreesWithSpelledOutCondition();
    // Reuses the other test's rows, so that both ways of searching are held to the same terms and
    // pages. A column renamed there must be renamed in the QFETCH lines of both tests.
    void searchInTwoStepsAgrees_data() { searchAgreesWithSpelledOutCondition_data(); }
    void searchInTwoStepsAgrees();
    void searchAgreesOnEveryIndexLayout_data();
    void searchAgreesOnEveryIndexLayout();

    void termsAgainstSubstringCount_data();
    void termsAgainstSubstringCount();
    void searchFollowsContentChanges();
    void lists_data();
    void lists();
    void writers_data();
    void writers();

    void missingWriterFailsTheRequest_data();
    void missingWriterFailsTheRequest();

private:
    // Holds each database file built here and is deleted with the test object, so the files
    // outlive the single tests and can be shared between data rows.
    QTemporaryDir m_dir;
    // Path of the shared hand-built database; it is set in initTestCase and only read after that.
    QString m_fixture;
};

namespace {

// Three letters repeated 3334 times make 10,002, cut to 10,000. Each letter takes three bytes in
// UTF-8, so this is 30,000 bytes, still under the LIKE pattern limit that the next constant
// passes.
const QString kLongBengali = QString(QStringLiteral("কখগ")).repeated(3334).left(10000);
// Longer than SQLite takes as a LIKE pattern (50,000 bytes).
const QString kVeryLong = QStringLiteral("Start ") + QString(QStringLiteral("ঘঙচ")).repeated(6000) + QStringLiteral(" End");

// Keeps the order of the posts, so comparing the result checks the sorting as well as the set. The
// IDs are boxed as qint64, as in ids() below, so that both sides of a comparison hold the same
// type.
QVariantList idsOf(const QList<Post> &posts)
{
    QVariantList ids;
    for (const Post &p : posts)
        ids << QVariant::fromValue<qint64>(p.ID);
    return ids;
}

QVariantList ids(std::initializer_list<qint64> values)
{
    QVariantList out;
    for (qint64 v : values)
        out << QVariant::fromValue<qint64>(v);
    return out;
}

} // namespace

// Qt Test calls this once before the other slots. A post added here can change expectations far
// away: the IDs in searchMatches_data, the count of 12 posts of kind "post" in searchMatches, and
// the neighbours of any serial it takes.
void TstLookupSearch::initTestCase()
{
    m_fixture = m_dir.filePath(QStringLiteral("content.db"));
    ContentFixture f(m_fixture);
    f.addAuthor(2, QStringLiteral("Zeba Rahman"), QStringLiteral("zeba"));
    f.addAuthor(3, QStringLiteral("নিঃশব্দ লেখক"), QStringLiteral("silent")); // no posts

    // Kind "post", serials 1..5 (IDs 1..5).
    f.addKind(QStringLiteral("post"), 5, 1);

    // Episodes. Another series' episode with serial 13 comes first in the table,
    // so a lookup that ignored the series key would take it.
    const auto episode = [&f](qint64 id, const QString &slug, int serial, const QString &date = {}) {
        FixturePost p;
        p.id = id;
        p.type = QStringLiteral("episode");
        p.name = slug;
        p.serial = serial;
        p.date = date;
        f.addPost(p);
    };
    episode(100, QStringLiteral("other-13"), 13);
    episode(101, QStringLiteral("my-series-11"), 11);
    episode(102, QStringLiteral("my-series-12"), 12);
    episode(103, QStringLiteral("my-series-13"), 13);
    episode(104, QStringLiteral("1234"), 20);
    episode(105, QStringLiteral("zz-21"), 21);
    episode(106, QStringLiteral("my-series-19"), 19);

    // Series "abc" and "abc-2", dated so that table order and date order differ.
    episode(200, QStringLiteral("abc-1"), 30, QStringLiteral("2021-05-02 10:00:00"));
    // 201 is dated a day before 200, so a list sorted by date starts with 201 while one in table
    // order starts with 200.
    episode(201, QStringLiteral("abc-2"), 31, QStringLiteral("2021-05-01 10:00:00"));
    episode(202, QStringLiteral("abc-second-1"), 40, QStringLiteral("2021-06-01 10:00:00"));
    f.addMeta(200, QStringLiteral("series_slug=abc;part=1"));
    f.addMeta(201, QStringLiteral("series_slug=abc;part=2"));
    // The text "series_slug=abc" is also the beginning of this entry, which is why 202 turns up in
    // the list for "abc" as well as in its own.
    f.addMeta(202, QStringLiteral("series_slug=abc-2;part=1"));
    f.addMeta(299, QStringLiteral("series_slug=abc;part=3")); // its post is missing
    f.addMeta(5, QStringLiteral("series_slug=abc;part=9")); // not an episode
    f.addMeta(1, QStringLiteral("views=12;"));

    // Search targets.
    const auto post = [&f](qint64 id, const QString &title, const QString &content, const QString &slug = {},
                           const QString &type = QStringLiteral("post"), qint64 author = 1) {
        FixturePost p;
        p.id = id;
        p.type = type;
        p.serial = int(id);
        p.title = title;
        p.content = content;
        p.name = slug;
        p.author = author;
        f.addPost(p);
    };
    // Posts 300 to 302 hold "abc" in one column each: the title, the markup, the slug. Each also
    // spells it in a different mix of cases or places it inside a tag, so a search that skipped a
    // column would lose exactly one ID.
    post(300, QStringLiteral("The ABC of reading"), QStringLiteral("<p>plain</p>"));
    post(301, QStringLiteral("markup"), QStringLiteral("<p>plain</p><abcTag>x</abcTag>"), {}, QStringLiteral("poem"), 2);
    post(302, QStringLiteral("slug"), QStringLiteral("<p>plain</p>"), QStringLiteral("learn-aBc"), QStringLiteral("history"));
    post(303, QStringLiteral("নদীর গল্প"), QStringLiteral("<p>পানি</p>"), {}, QStringLiteral("poem"), 2);
    post(304, QStringLiteral("say \"hi\" now"), QStringLiteral("<p>quote</p>"));
    post(305, QStringLiteral("it's fine"), QStringLiteral("<p>apostrophe</p>"));
    post(306, QStringLiteral("path"), QStringLiteral("<p>C:\\temp\\file</p>"));
    post(307, QStringLiteral("percent"), QStringLiteral("<p>100% sure</p>"));
    // Holds "abc" in title and body, but its kind "page" is not searched, so it must be absent
    // from the results for "abc".
    post(308, QStringLiteral("static abc page"), QStringLiteral("<p>abc</p>"), {}, QStringLiteral("page"));
    post(309, QStringLiteral("long"), QStringLiteral("<p>") + kLongBengali + QStringLiteral("</p>"));
    post(310, QStringLiteral("very long"), QStringLiteral("<p>") + kVeryLong + QStringLiteral("</p>"));
    // The one post with an underscore in a searched column, and the one with "50%"; the literal
    // wildcard rows rely on no other post having either.
    post(311, QStringLiteral("snake_case and 50%"), QStringLiteral("<p>x</p>"), {}, QStringLiteral("poem"));
}

void TstLookupSearch::neighbours_data()
{
    QTest::addColumn<QString>("postType");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("slug");
    QTest::addColumn<bool>("isNext");
    // IDs in the fixture start at 1, so 0 is free to mean that no neighbour is expected.
    QTest::addColumn<qint64>("expected"); // 0: none

    QTest::newRow("newest has no next") << "post" << 5 << "slug-5" << true << qint64(0);
    QTest::newRow("oldest has no previous") << "post" << 1 << "slug-1" << false << qint64(0);
    QTest::newRow("next, slug plays no part") << "post" << 3 << "unrelated" << true << qint64(4);
    QTest::newRow("previous") << "post" << 3 << "slug-3" << false << qint64(2);
    QTest::newRow("episode next keeps the series") << "episode" << 12 << "my-series-12" << true << qint64(103);
    QTest::newRow("episode previous") << "episode" << 12 << "my-series-12" << false << qint64(101);
    QTest::newRow("series key ignores ASCII case") << "episode" << 12 << "MY-SERIES-12" << true << qint64(103);
    // The episode zz-21 exists with serial 21, yet 0 is expected: serial 13 belongs to other
    // series, and the lookup does not jump ahead to 21.
    QTest::newRow("other series' episodes are not taken") << "episode" << 12 << "zz-12" << true << qint64(0);
    // A slug of digits alone leaves no series name to hold on to, so the neighbours come from
    // whichever series has the next serial: 21 is zz-21 and, in the row below, 19 is my-series-19.
    QTest::newRow("all-digit slug: any next episode") << "episode" << 20 << "1234" << true << qint64(105);
    QTest::newRow("all-digit slug: any previous episode") << "episode" << 20 << "1234" << false << qint64(106);
    // The underscore and the percent sign each stand where the stored slug has a hyphen, so the
    // pattern still fits my-series-13 and the lookup gives the same 103 as the exact slug.
    QTest::newRow("wildcards in a slug are only wildcards") << "episode" << 12 << "my_series%12" << true << qint64(103);
}

void TstLookupSearch::neighbours()
{
    QFETCH(QString, postType);
    QFETCH(int, serial);
    QFETCH(QString, slug);
    QFETCH(bool, isNext);
    QFETCH(qint64, expected);
    TestEnv env(m_fixture);

    const std::optional<Post> found = await(isNext ? Methods::nextPost(serial, postType, slug)
                                                    : Methods::prevPost(serial, postType, slug));
    QCOMPARE(found ? found->ID : 0, expected);
    // The writer must be filled in along with the post, not just the post's own columns.
    if (found)
        QCOMPARE(found->author.ID, 1);
}

void TstLookupSearch::episodes_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QVariantList>("expected"); // oldest first

    // By date the order is 201 (1 May), 200 (2 May), 202 (1 June). The entries for 299, which has
    // no post, and for 5, which is not an episode, must drop out without failing the request.
    QTest::newRow("abc also lists abc-2") << "abc" << ids({201, 200, 202});
    QTest::newRow("abc-2") << "abc-2" << ids({202});
    QTest::newRow("no such series") << "nothing" << QVariantList{};
    // The quote must stay part of the text looked for; were it to end the string in the SQL, the
    // rest would run as a statement.
    QTest::newRow("quote in the slug") << "abc'; DROP TABLE posts; --" << QVariantList{};
}

void TstLookupSearch::episodes()
{
    QFETCH(QString, slug);
    QFETCH(QVariantList, expected);
    TestEnv env(m_fixture);

    const Archive archive = await(Methods::getEpisodes(slug));
    // A series without episodes answers with the dummy archive rather than an empty one with page
    // numbers, so the checks further down do not apply to it.
    if (expected.isEmpty()) {
        QCOMPARE(archive, Archive::dummy());
        return;
    }
    QCOMPARE(idsOf(archive.posts), expected);
    QCOMPARE(archive.archivePage, ArchivePage::episode);
    // Episodes are not split into pages: all of them are on page 1 of 1, and the total equals the
    // number on the page.
    QCOMPARE(archive.currentPage, 1);
    QCOMPARE(archive.maxPage, 1);
    QCOMPARE(archive.totalPosts, expected.size());
    QCOMPARE(archive.currentPagePostsCount, expected.size());
    QCOMPARE(archive.pages, (QList<int>{0, 1}));
    QCOMPARE(archive.contentCountStr(), QStringLiteral("সর্বমোট পর্বঃ ") + t_num(expected.size()) + QStringLiteral("টি"));
}

void TstLookupSearch::searchMatches_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QVariantList>("expected"); // by ID

    // The episodes 200-202 have "abc" in their slugs.
    QTest::newRow("title, markup and slug, any ASCII case") << "abc" << ids({200, 201, 202, 300, 301, 302});
    // Must give the same IDs as the row above, since case is ignored on both sides for ASCII
    // letters.
    QTest::newRow("upper-case term") << "ABC" << ids({200, 201, 202, 300, 301, 302});
    // Case folding covers ASCII only, so Bengali has to match letter for letter; the next row
    // differs in just the last vowel sign and finds nothing.
    QTest::newRow("Bengali, exact letters") << "নদী" << ids({303});
    QTest::newRow("Bengali, other vowel sign") << "নদি" << QVariantList{};
    QTest::newRow("double quote") << "\"hi\"" << ids({304});
    QTest::newRow("apostrophe") << "it's" << ids({305});
    // The C++ literal stands for C:\temp with one backslash, as in post 306; treating it as an
    // escape would lose the match.
    QTest::newRow("backslash is plain text") << "C:\\temp" << ids({306});
    // % and _ stand for themselves.
    QTest::newRow("underscore is plain text") << "a_c" << QVariantList{};
    // Taken as a wildcard, this would fit "reading" in the title of post 300, just as a_c would
    // fit each "abc".
    QTest::newRow("percent is plain text") << "r%ing" << QVariantList{};
    // Found inside "snake_case" as "e_c", which checks case folding and the literal underscore
    // together.
    QTest::newRow("literal underscore") << "E_C" << ids({311});
    QTest::newRow("literal percent") << "50%" << ids({311});
    QTest::newRow("literal percent in the body") << "100% sure" << ids({307});
    QTest::newRow("lone underscore") << "_" << ids({311});
    QTest::newRow("quote breaking out") << "') OR 1=1 --" << QVariantList{};
    QTest::newRow("statement in the term") << "x'; DROP TABLE posts; --" << QVariantList{};
    // The search looks for no more than kMaxTermLength letters, so what is matched is the
    // beginning of the term; post 309 holds the whole text and so holds that beginning too.
    QTest::newRow("10,000 characters, present") << kLongBengali << ids({309});
    QTest::newRow("10,000 characters, absent") << QString(10000, QChar(0x0999)) << QVariantList{};
    // Lower-casing changes only the ASCII words at the two ends. After the cut the term is "start
    // " and the Bengali letters following it, which post 310 has with a capital S.
    QTest::newRow("beyond a LIKE pattern, other ASCII case") << kVeryLong.toLower() << ids({310});
    // This letter does occur in post 310, but never twice in a row, so a long run of it matches
    // nothing.
    QTest::newRow("beyond a LIKE pattern, absent") << QString(20000, QChar(0x0999)) << QVariantList{};
}

void TstLookupSearch::searchMatches()
{
    QFETCH(QString, term);
    QFETCH(QVariantList, expected);
    TestEnv env(m_fixture);

    // No order is asked for, and the IDs are compared as a sequence, so matches must come in
    // ascending ID order.
    const SearchData found = await(Methods::search(term, 1));
    QCOMPARE(idsOf(found.archive.posts), expected);
    QCOMPARE(found.searchTxt, term.left(Methods::kMaxTermLength)); // as looked for
    QCOMPARE(found.archive.totalPosts, expected.size());
    QCOMPARE(found.archive.archivePage, ArchivePage::search);
    // A search spans kinds and writers, so the archive must not claim to be limited to one of
    // either.
    QVERIFY(!found.archive.postType && !found.archive.author);
    // Whatever the term held, the content is intact.
    QCOMPARE(await(Methods::getArchive(1, QStringLiteral("post"))).totalPosts, 5 + 7);
}

void TstLookupSearch::searchPages_data()
{
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("pages");

    QTest::newRow("10 matches, page 1") << 10 << 1 << QList<int>{1, 2};
    QTest::newRow("10 matches, page 2 skips nine") << 10 << 2 << QList<int>{1, 2};
    QTest::newRow("9 matches") << 9 << 1 << QList<int>{1};
    QTest::newRow("30 matches, page 4") << 30 << 4 << QList<int>{1, 2, 3, 4};
    // Without matches there are no page numbers at all, not a lone page 1.
    QTest::newRow("no match") << 0 << 1 << QList<int>{};
}

void TstLookupSearch::searchPages()
{
    QFETCH(int, matches);
    QFETCH(int, page);
    QFETCH(QList<int>, pages);
    // The number of matches is in the file name, so the two rows with 10 matches share one file
    // and rows with other counts get their own.
    const QString path = m_dir.filePath(QStringLiteral("paging-%1.db").arg(matches));
    if (!QFile::exists(path)) {
        ContentFixture f(path);
        for (int i = 1; i <= 40; ++i) {
            FixturePost p;
            p.id = i;
            p.serial = i;
            // Matches alternate between two kinds, so the page and the total are right only if the
            // search takes both together.
            p.type = i % 2 ? QStringLiteral("post") : QStringLiteral("poem");
            p.title = i <= matches ? QStringLiteral("match %1").arg(i) : QStringLiteral("other %1").arg(i);
            p.content = QStringLiteral("<p>body</p>");
            f.addPost(p);
        }
    }
    TestEnv env(path);

    const SearchData found = await(Methods::search(QStringLiteral("match"), page));
    QVariantList expected;
    // Posts 1 up to the number of matches carry the word, so the IDs follow by arithmetic. For 10
    // matches, page 2 runs from 10 to min(10, 18) and holds just 10; for 30, page 4 holds 28 to
    // 30.
    for (int i = (page - 1) * 9 + 1; i <= std::min(matches, page * 9); ++i)
        expected << QVariant::fromValue<qint64>(i);
    QCOMPARE(idsOf(found.archive.posts), expected);
    QCOMPARE(found.archive.currentPage, page);
    QCOMPARE(found.archive.totalPosts, matches);
    // Rounds up to whole pages of nine: 9 matches give 1, 10 give 2, 30 give 4 and 0 give 0.
    QCOMPARE(found.archive.maxPage, (matches + 8) / 9);
    QCOMPARE(found.archive.pages, pages);
}

void TstLookupSearch::searchAgreesWithSpelledOutCondition_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("page");
    // Says whether the asset is expected to hold more than nine matches. It describes the content
    // file, so new content there may call for a different value.
    QTest::addColumn<bool>("severalPages");

    // The small content file ships the trigram index: terms of three characters
    // or more without wildcards are narrowed by it, the others are not.
    QTest::newRow("common Bengali, page 1") << "নদী" << 1 << true;
    QTest::newRow("common Bengali, page 3") << "নদী" << 3 << true;
    QTest::newRow("short Bengali") << "ভা" << 2 << true;
    // Page 5 skips 36 matches, so this row compares positions well inside a long result.
    QTest::newRow("ASCII in the markup") << "p>" << 5 << true;
    QTest::newRow("slug text") << "golpo" << 1 << true;
    QTest::newRow("slug text, other case") << "GoLPo" << 2 << true;
    QTest::newRow("double quote in the markup") << "src=\"https" << 1 << true;
    QTest::newRow("wildcards are plain text") << "a_e%o" << 1 << false;
    QTest::newRow("percent after a digit") << "0%" << 1 << false;
    // Here the search looks for a shortened term while the comparison query takes the whole of it.
    // The two agree only while the asset holds neither, which any other overlong term added to
    // this table must also satisfy.
    QTest::newRow("10,000 characters") << kLongBengali << 1 << false;
    QTest::newRow("index query syntax is plain text") << "নদী OR NOT golpo*" << 1 << false;
    QTest::newRow("Bengali, several trigrams") << "নদীর" << 2 << true;
    QTest::newRow("ends in a letter whose bytes are all common") << "আমাদ" << 4 << true;
    QTest::newRow("Bengali digits") << "২০" << 2 << true;
    QTest::newRow("spaces around a word") << " ও " << 1 << true;
}

namespace {

// What the plain query says a search should answer: the number of matches on all pages, and the
// IDs of the requested page alone.
struct SpelledOut {
    qint64 total = 0;
    QVariantList pageIds;
};

// The search answer computed from the small asset as a plain substring test of each
// column (ASCII letters in any case, as the search takes them).
SpelledOut spelledOutSearch(const QString &term, int page)
{
    // instr knows no wildcards, so the term needs no escaping. SQLite's own lower() changes ASCII
    // letters only, which is the case rule wanted here. The %1 takes a column name, while the term
    // stays a bound value; the three uses of ?1 share one argument.
    const QString like = QStringLiteral("(instr(lower(%1), lower(?1)) > 0)");
    const QString condition = QStringLiteral("post_type IN ('post','poster','history','gallery','pearl','series',"
                                             "'episode','parenting','poem','drive') AND (")
        + like.arg(QStringLiteral("post_title")) + QStringLiteral(" OR ") + like.arg(QStringLiteral("post_content"))
        + QStringLiteral(" OR ") + like.arg(QStringLiteral("post_name")) + QLatin1Char(')');
    // Reads the asset file itself, not the database of the running TestEnv. Changes a test makes
    // to the latter, such as dropping the index, therefore never touch the expected values.
    const QString asset = QStringLiteral(VELO_SMALL_ASSET_DB);
    SpelledOut out;
    out.total = directColumn(asset, QStringLiteral("SELECT COUNT(*) FROM posts WHERE ") + condition, {term}).value(0).toLongLong();
    out.pageIds = directColumn(
        asset, QStringLiteral("SELECT ID FROM posts WHERE ") + condition + QStringLiteral(" LIMIT 9 OFFSET %1").arg((page - 1) * 9),
        {term});
    return out;
}

} // namespace

void TstLookupSearch::searchAgreesWithSpelledOutCondition()
{
    QFETCH(QString, term);
    QFETCH(int, page);
    QFETCH(bool, severalPages);
    TestEnv env;

    const SpelledOut expected = spelledOutSearch(term, page);
    // Checked before the search itself, so that a changed asset shows up as a wrong assumption in
    // the row and not as a fault in the search.
    QCOMPARE(expected.total > 9, severalPages);

    const SearchData found = await(Methods::search(term, page));
    QCOMPARE(found.archive.totalPosts, expected.total);
    QCOMPARE(idsOf(found.archive.posts), expected.pageIds);
}

// The page found without the count, and the count after it, answer what the
// search in one step does; the page carries the total exactly when finding it
// saw the last match.
void TstLookupSearch::searchInTwoStepsAgrees()
{
    QFETCH(QString, term);
    QFETCH(int, page);
    TestEnv env;

    const SpelledOut expected = spelledOutSearch(term, page);
    const SearchPage found = await(Methods::searchPage(term, page));
    QCOMPARE(idsOf(found.posts), expected.pageIds);
    // Example: with 18 matches, page 2 ends at 18 and must carry the total, while page 1 ends at 9
    // and must leave it out. With 19 matches page 2 leaves it out too, so a full page alone does
    // not tell which case applies.
    QCOMPARE(found.total.has_value(), expected.total <= qint64(page) * 9);
    if (found.total)
        QCOMPARE(*found.total, expected.total);
    // The separate count must be right whether or not the page already carried the total.
    QCOMPARE(await(Methods::searchCount(term)), expected.total);
}

// Crosses six terms with three index layouts, giving 18 rows. The last term is 120 letters taken
// from the first long post, so it surely occurs in the asset; if it is missing from the content,
// the lookup yields an empty term.
void TstLookupSearch::searchAgreesOnEveryIndexLayout_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("page");

    // The shipped index keeps only which rows hold a trigram; older files keep
    // positions too, hand-made ones have none. The answer is the same on each.
    const QList<QPair<const char *, QString>> terms{
        {"one trigram", QStringLiteral("নদী")},
        {"several trigrams", QStringLiteral("নদীর")},
        {"ends in a letter whose bytes are all common", QStringLiteral("আমাদ")},
        {"ASCII in any case", QStringLiteral("GoLPo")},
        {"quote and markup", QStringLiteral("src=\"https")},
        {"more trigrams than the query takes",
         directColumn(QStringLiteral(VELO_SMALL_ASSET_DB),
                      QStringLiteral("SELECT substr(post_content, 300, 120) FROM posts WHERE length(post_content) > 2000 "
                                     "AND post_type = 'post' ORDER BY ID LIMIT 1"), {})
             .value(0)
             .toString()},
    };
    for (const char *layout : {"rows only", "with positions", "none"}) {
        // Every row asks for page 2, so nine matches are skipped. A term with nine or fewer has an
        // empty page there, and only its total is then tested.
        for (const auto &[name, term] : terms)
            QTest::addRow("%s, %s", layout, name) << QString::fromLatin1(layout) << term << 2;
    }
}

void TstLookupSearch::searchAgreesOnEveryIndexLayout()
{
    QFETCH(QString, layout);
    QFETCH(QString, term);
    QFETCH(int, page);
    TestEnv env;
    DatabasePtr db = await(Repo::dbMain());
    // The default database already has the "rows only" layout, so that case changes nothing. The
    // drops carry no IF EXISTS and would be refused on a database already stripped, so each row
    // needs a fresh TestEnv.
    if (layout != QLatin1String("rows only")) {
        // The triggers do not go away with the index table, since SQLite allows none on a virtual
        // table and they therefore hang on another one. Left in place, they would still write to a
        // table that is gone.
        for (const char *trigger : {"posts_trigram_insert", "posts_trigram_delete", "posts_trigram_update"})
            await(db->execute(QStringLiteral("DROP TRIGGER ") + QLatin1String(trigger)));
        await(db->execute(QStringLiteral("DROP TABLE posts_trigram")));
    }
    // No detail option is given, so FTS5 stores full positions. The triggers are not put back,
    // which is enough here because nothing writes to the posts afterwards.
    if (layout == QLatin1String("with positions")) {
        await(db->execute(QStringLiteral("CREATE VIRTUAL TABLE posts_trigram USING fts5(post_title, post_content, post_name, "
                                         "content='posts', content_rowid='ID', tokenize='trigram')")));
        // With content='posts' the new table reads its text from the posts but starts with an
        // empty index; without this rebuild, indexed terms would find nothing.
        await(db->execute(QStringLiteral("INSERT INTO posts_trigram(posts_trigram) VALUES ('rebuild')")));
    }

    const SpelledOut expected = spelledOutSearch(term, page);
    const SearchData found = await(Methods::search(term, page));
    QCOMPARE(found.archive.totalPosts, expected.total);
    QCOMPARE(idsOf(found.archive.posts), expected.pageIds);
}

void TstLookupSearch::termsAgainstSubstringCount_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("searched"); // the term as looked for
    QTest::newRow("50%") << QStringLiteral("50%") << QStringLiteral("50%");
    QTest::newRow("_") << QStringLiteral("_") << QStringLiteral("_");
    QTest::newRow("%") << QStringLiteral("%") << QStringLiteral("%");
    QTest::newRow("backslash and percent") << QStringLiteral("\\%") << QStringLiteral("\\%");
    QTest::newRow("a pasted a\0b: up to the NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("a");
    // With the NUL in first place nothing is left to look for. This is the row that skips the
    // search part of the test and goes on to the lists and writers.
    QTest::newRow("a NUL first") << QString(QChar(0)) + QStringLiteral("x") << QString();
    // 50,000 bytes with wildcards once made SQLite refuse the pattern: cut at 500 letters.
    const QString wild = QString(QStringLiteral("%ক_")).repeated(6000);
    // The pattern has 18,000 letters. Cut at 500 it keeps 166 whole groups of three, 498 letters,
    // and the first two of the next group.
    QTest::newRow("50,000 bytes of wildcards") << wild << wild.left(Methods::kMaxTermLength);
    // 200 copies of four letters make 800; the 500 that remain are exactly 125 copies, so the
    // expected term still ends in a space.
    QTest::newRow("a long common term") << QString(QStringLiteral("the ")).repeated(200) << QString(QStringLiteral("the ")).repeated(125);
}

// Search, the lists filter and the writers filter each find exactly what a plain
// substring count made directly on the content file finds.
void TstLookupSearch::termsAgainstSubstringCount()
{
    QFETCH(QString, term);
    QFETCH(QString, searched);
    TestEnv env;
    QCOMPARE(Methods::searchableTerm(term), searched);
    // Only shortening for length counts as a cut. A term that ends at a NUL is shorter too, but is
    // not reported as one.
    QCOMPARE(Methods::isTermCut(term), term.indexOf(QChar(0)) < 0 && term.size() > Methods::kMaxTermLength);
    const QString asset = QStringLiteral(VELO_SMALL_ASSET_DB);
    // Binds the shortened term, not the one typed, so the direct counts answer the same question
    // as the requests, which are given the term in full.
    const auto count = [&asset, &searched](const QString &sql) { return directColumn(asset, sql, {searched}).value(0).toLongLong(); };
    const QString contains = QStringLiteral("(instr(lower(post_title), lower(?1)) > 0 OR instr(lower(post_content), lower(?1)) > 0"
                                            " OR instr(lower(post_name), lower(?1)) > 0)");

    if (!searched.isEmpty()) {
        const qint64 total = count(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type IN ('post','poster','history',"
                                                  "'gallery','pearl','series','episode','parenting','poem','drive') AND ") +
                                   contains);
        const SearchData found = await(Methods::search(term, 1));
        QCOMPARE(qint64(found.archive.totalPosts), total);
        QCOMPARE(found.searchTxt, searched);
        QCOMPARE(qint64(await(Methods::searchCount(term))), total);
    }
    // Without a term the list is not filtered and must hold every title of the kind, so the count
    // leaves out the substring test.
    const qint64 titles = searched.isEmpty() ? count(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type = 'post' OR ?1 IS NULL"))
                                             : count(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type = 'post' AND ") + contains);
    QCOMPARE(qint64(await(Methods::getContentForLists(QStringLiteral("post"), term)).contentCount), titles);
    // A writer matches by display name or short name, and only if at least one post names them;
    // EXISTS counts a writer with many posts once.
    const qint64 writers = count(
        QStringLiteral("SELECT COUNT(*) FROM users u WHERE (instr(lower(u.display_name), lower(?1)) > 0 OR "
                       "instr(lower(u.user_nicename), lower(?1)) > 0) AND EXISTS (SELECT 1 FROM posts p WHERE p.post_author = u.ID)"));
    QCOMPARE(qint64(await(Methods::getAuthors(term)).size()), writers);
}

void TstLookupSearch::searchFollowsContentChanges()
{
    TestEnv env;
    DatabasePtr db = await(Repo::dbMain());
    // Reads the first page of results, which is enough because each term used below is meant to
    // match the inserted post alone.
    const auto found = [](const QString &term) {
        return idsOf(await(Methods::search(term, 1)).archive.posts);
    };
    // Each found() result is compared with exactly this list, so the words chosen must not occur
    // in the shipped content; one that did would bring further IDs with it.
    const QVariantList added = ids({990001});

    QVariantMap post{{QStringLiteral("ID"), 990001},
                     {QStringLiteral("post_date"), QStringLiteral("2024-01-01 10:00:00")},
                     {QStringLiteral("post_modified"), QStringLiteral("2024-01-01 10:00:00")},
                     {QStringLiteral("post_title"), QStringLiteral("নতুন লেখা")},
                     {QStringLiteral("post_name"), QStringLiteral("notun-lekha")},
                     {QStringLiteral("post_type"), QStringLiteral("post")},
                     {QStringLiteral("post_author"), 2},
                     {QStringLiteral("post_serial"), 9999},
                     {QStringLiteral("post_estimated"), 1},
                     {QStringLiteral("post_content"), QStringLiteral("<p>অপূর্বশব্দমালা</p>")}};
    await(db->insert(QStringLiteral("posts"), post));
    // Searched right after the insert with no rebuild in between: the index has to follow the
    // posts table by itself. The body and the slug are tried because they are separate indexed
    // columns.
    QCOMPARE(found(QStringLiteral("অপূর্বশব্দ")), added);
    QCOMPARE(found(QStringLiteral("notun-lekha")), added);

    const QVariantMap body{{QStringLiteral("post_content"), QStringLiteral("<p>বদলানো লেখা</p>")}};
    await(db->update(QStringLiteral("posts"), body, QStringLiteral("ID = ?"), {990001}));
    // The word that was replaced must stop matching. Finding the new word alone would not show
    // that the old entry is gone.
    QVERIFY(found(QStringLiteral("অপূর্বশব্দ")).isEmpty());
    QCOMPARE(found(QStringLiteral("বদলানো")), added);

    // Renumbering leaves the indexed columns alone.
    await(db->execute(QStringLiteral("UPDATE posts SET post_serial = 1 WHERE ID = ?"), {990001}));
    QCOMPARE(found(QStringLiteral("বদলানো")), added);

    await(db->execute(QStringLiteral("DELETE FROM posts WHERE ID = ?"), {990001}));
    QVERIFY(found(QStringLiteral("বদলানো")).isEmpty());
    // An FTS5 command written as an insert: it adds no row but checks the index, and the statement
    // fails if the index is damaged. It comes last, after an insert, two updates and a delete have
    // each passed through the index.
    await(db->execute(QStringLiteral("INSERT INTO posts_trigram(posts_trigram) VALUES ('integrity-check')")));
}

void TstLookupSearch::lists_data()
{
    QTest::addColumn<QString>("postType");
    QTest::addColumn<QString>("filter");

    QTest::newRow("every post, newest first") << "post" << "";
    QTest::newRow("filtered posts") << "post" << "নদী";
    QTest::newRow("episodes") << "episode" << "";
    QTest::newRow("filter matching a slug") << "episode" << "golpo";
    // Two letters are too few for a trigram, so this filter must be answered without the help of
    // such an index.
    QTest::newRow("short filter") << "post" << "নদ";
    QTest::newRow("filter matching nothing") << "poem" << "zzz-nothing";
    QTest::newRow("kind not in the lists") << "nothing" << "";
}

void TstLookupSearch::lists()
{
    QFETCH(QString, postType);
    QFETCH(QString, filter);
    TestEnv env;

    QString where = QStringLiteral(" WHERE p.post_type = ?1");
    if (!filter.isEmpty())
        where += QStringLiteral(" AND (instr(lower(p.post_title), lower(?2)) OR instr(lower(p.post_content), lower(?2))"
                                " OR instr(lower(p.post_name), lower(?2)))");
    const QString order = QStringLiteral(" ORDER BY p.post_date DESC");
    // The second placeholder is in the SQL only when there is a filter, so the number of arguments
    // has to change with it.
    const QVariantList args = filter.isEmpty() ? QVariantList{postType} : QVariantList{postType, filter};
    const QString asset = QStringLiteral(VELO_SMALL_ASSET_DB);
    const QVariantList expectedIds = directColumn(asset, QStringLiteral("SELECT p.ID FROM posts p") + where + order, args);
    // Same condition and order as the query for the IDs, so the name at each position belongs to
    // the ID at that position.
    const QVariantList expectedNames = directColumn(
        asset, QStringLiteral("SELECT u.display_name FROM posts p JOIN users u ON u.ID = p.post_author") + where + order, args);

    const Content content = await(Methods::getContentForLists(postType, filter));
    QCOMPARE(content.contentCount, expectedIds.size());
    QVariantList gotIds;
    QVariantList gotNames;
    for (const ContentData &row : content.dataArr) {
        gotIds << QVariant::fromValue<qint64>(row.ID);
        gotNames << row.authorName;
        QVERIFY(!row.title.isEmpty());
    }
    QCOMPARE(gotIds, expectedIds);
    QCOMPARE(gotNames, expectedNames);
    // More than nine rows shows that the list is not cut to the page size that search uses.
    if (filter.isEmpty() && postType != QLatin1String("nothing"))
        QVERIFY(content.contentCount > 9);
}

void TstLookupSearch::writers_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected"); // display names in order

    // Names in Latin letters sort ahead of Bengali ones. The third writer of the fixture has no
    // posts and must not appear.
    QTest::newRow("all with posts, by display name")
        << "" << QStringList{QStringLiteral("Zeba Rahman"), QStringLiteral("আবদুল্লাহ আহমেদ")};
    QTest::newRow("by display name, any ASCII case") << "zeba r" << QStringList{QStringLiteral("Zeba Rahman")};
    QTest::newRow("by short name") << "abdullah" << QStringList{QStringLiteral("আবদুল্লাহ আহমেদ")};
    QTest::newRow("writer without posts, matched") << "নিঃশব্দ" << QStringList{};
    QTest::newRow("writer without posts, by short name") << "silent" << QStringList{};
    // As wildcards, both this and the pattern in the next row would match "zeba"; as plain text
    // they occur in no name.
    QTest::newRow("underscore is plain text") << "z_ba" << QStringList{};
    QTest::newRow("percent is plain text") << "z%a" << QStringList{};
    QTest::newRow("matches nobody") << "nobody at all" << QStringList{};
    QTest::newRow("quote") << "' OR ''='" << QStringList{};
}

void TstLookupSearch::writers()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    TestEnv env(m_fixture);

    const QList<Author> writers = await(Methods::getAuthors(filter));
    QStringList names;
    for (const Author &w : writers) {
        names << w.displayName;
        // Counts posts of every kind, as there is no condition on post_type, so even the "page"
        // post, which search leaves out, adds to its writer's number.
        const qint64 count = directColumn(m_fixture, QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_author = ?"), {w.ID})
                                 .value(0)
                                 .toLongLong();
        QCOMPARE(w.postCount, count);
    }
    QCOMPARE(names, expected);
}

// Names the request to make; the test turns each name into one call that has to touch the post
// whose writer does not exist.
void TstLookupSearch::missingWriterFailsTheRequest_data()
{
    QTest::addColumn<QString>("operation");

    QTest::newRow("kind page") << "archive";
    QTest::newRow("neighbour") << "next";
    QTest::newRow("episodes") << "episodes";
    QTest::newRow("search") << "search";
    QTest::newRow("lists") << "lists";
}

void TstLookupSearch::missingWriterFailsTheRequest()
{
    QFETCH(QString, operation);
    const QString path = m_dir.filePath(QStringLiteral("orphan.db"));
    // Built by whichever row runs first and reused by the others, which only read it.
    if (!QFile::exists(path)) {
        ContentFixture f(path);
        f.addKind(QStringLiteral("post"), 3, 1);
        // Names writer 99, whom nobody adds. Its kind, its serial after 1, its series entry and
        // its title each put it in the way of one of the requests below.
        FixturePost orphan;
        orphan.id = 10;
        orphan.type = QStringLiteral("episode");
        orphan.serial = 2;
        orphan.name = QStringLiteral("lost-2");
        orphan.author = 99;
        orphan.title = QStringLiteral("orphan");
        f.addPost(orphan);
        f.addMeta(10, QStringLiteral("series_slug=lost;"));
        // A copy with a valid writer and the serial before the orphan's. It gives the neighbour
        // lookup a proper starting point, so that the failure comes from the post found, not from
        // the one started from.
        FixturePost first = orphan;
        first.id = 9;
        first.serial = 1;
        first.name = QStringLiteral("lost-1");
        first.author = 1;
        f.addPost(first);
    }
    TestEnv env(path);

    // The request must fail as a whole with SqliteError. Leaving the orphan out, or returning it
    // with an empty writer, would count as a failure of this test.
    if (operation == QLatin1String("archive"))
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::getArchive(1, QStringLiteral("episode"))));
    else if (operation == QLatin1String("next"))
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::nextPost(1, QStringLiteral("episode"), QStringLiteral("lost-1"))));
    else if (operation == QLatin1String("episodes"))
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::getEpisodes(QStringLiteral("lost"))));
    else if (operation == QLatin1String("search"))
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::search(QStringLiteral("orphan"), 1)));
    else
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(Methods::getContentForLists(QStringLiteral("episode"), QString())));
    // The same queries still work where every writer exists.
    QCOMPARE(await(Methods::getArchive(1, QStringLiteral("post"))).posts.size(), 3);
}

// Runs under a QCoreApplication with no GUI, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TstLookupSearch)
#include "tst_lookup_search.moc"
