// Search through the index: any encoding of a word, romanised and misspelt
// words by sound, ranking with the match shown, writers and post numbers, the
// index following the sync's writes, and hostile terms; on real content files.

#include "content-fixture.h"
#include "test-env.h"

#include "catalogue/queries.h"
#include "catalogue/ranked-search.h"
#include "catalogue/search-index.h"
#include "storage/connections.h"
#include "sync/sync-writes.h"

#include <QTemporaryDir>
#include <QtTest>

using IdList = QList<qint64>;

namespace {

// Order is kept, so comparing the result with an expected list checks the ranking as well as which
// posts were found.
IdList idsOf(const QList<Post> &posts)
{
    IdList ids;
    for (const Post &p : posts)
        ids << p.ID;
    return ids;
}

// The same word in two spellings that look alike on screen: three code points here, four in the
// next constant. The escapes keep them apart in the source, where a normalising editor would
// otherwise be free to merge them and leave the encoding tests comparing a string with itself.
const QString kSomoyOne = QStringLiteral("সম\u09DF"); // য় as one code point
const QString kSomoyTwo = QStringLiteral("সম\u09AF\u09BC"); // as য + nukta

} // namespace

// QtTest runs the private slots in the order declared and pairs each "_data" slot with the test of
// the same name, which then runs once per row. The tests share one content file written in
// initTestCase(), and each opens its own TestEnv. Most call SearchIndex::prepare() before
// searching, because until the index is ready a search gets the plain, unranked answer.
class TstRankedSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ranks_data();
    void ranks();
    void findsBySound_data();
    void findsBySound();
    void pagesThroughTheRanking();
    void marksTheMatch();
    void hostileTermsHaveAClearOutcome_data();
    void hostileTermsHaveAClearOutcome();
    void followsTheSyncsWrites();
    void plainSearchAnswersUntilTheIndexIsReady();
    void filtersFold();
    void narrowsToAKindAndAWriter();
    void suggests();

private:
    // Holds the database files of the whole run and removes them when the test object is
    // destroyed, so it has to outlive each TestEnv opened on a path inside it.
    QTemporaryDir m_dir;
    QString m_fixture;
};

// Runs once, before the other slots. The IDs, authors and words below are what the expected lists
// of the later tests are worked out from: a new post containing সময়, নদী or কবিতা changes several
// of them, and any new post changes the count of 11 in the index progress test.
void TstRankedSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = m_dir.filePath(QStringLiteral("content.db"));
    ContentFixture f(m_fixture);
    f.addAuthor(2, QStringLiteral("মেহেদী খান"), QStringLiteral("mehedi-khan"));
    f.addAuthor(3, QStringLiteral("আ\u09DFেশা"), QStringLiteral("ayesha"));
    // The serial is set to the ID, so a search for a post number can be checked against the ID.
    // The slug is left to the fixture's default, which the "slug-13" row relies on.
    const auto add = [&f](qint64 id, const QString &title, const QString &body, qint64 author = 1,
                          const QString &type = QStringLiteral("post")) {
        FixturePost p;
        p.id = id;
        p.serial = int(id);
        p.title = title;
        p.content = body;
        p.author = author;
        p.type = type;
        f.addPost(p);
    };
    // A higher ID is newer.
    add(10, QStringLiteral("অনেক ") + kSomoyOne + QStringLiteral("ের গল্প"), QStringLiteral("<p>কিছু কথা</p>"));
    add(11, QStringLiteral("নদীর ধারে"), QStringLiteral("<p>সেই ") + kSomoyTwo + QStringLiteral(" আর</p>"));
    add(12, QStringLiteral("অন্য দিন"), QStringLiteral("<p>নদী বয়ে যায়</p>"), 2);
    add(13, QStringLiteral("কবিতা"), QStringLiteral("<p>ছোট লেখা</p>"));
    // The tag splits the sentence, so the phrase "আমি কবিতা লিখি" is found only if the index holds
    // the text with its tags taken out. The same body supplies ইতিহাস and ভালোবাসা for the tests
    // by sound.
    add(14, QStringLiteral("লেখা"), QStringLiteral("<p>আমি <b>কবিতা</b> লিখি। ইতিহাস পড়ি, ভালোবাসা বুঝি।</p>"), 3);
    add(15, QStringLiteral("রবীন্দ্রনাথের গান"), QStringLiteral("<p>রবীন্দ্রনাথ ঠাকুর</p>"));
    add(16, QStringLiteral("সে বলল \"হ্যাঁ\" NEAR(x)"), QStringLiteral("<p>উদ্ধৃতি</p>"));
    add(17, QStringLiteral("পাতা"), QStringLiteral("<p>") + kSomoyTwo + QStringLiteral("</p>"), 1,
        QStringLiteral("page")); // not a searched kind
    // "somoy" stands in an attribute and nowhere in the readable text, so a hit on this post would
    // mean that markup had been indexed.
    add(18, QStringLiteral("মার্কআপ"), QStringLiteral("<p class=\"somoy\">কিছু না</p>"));
    add(19, QStringLiteral("নতুন ") + kSomoyTwo, QStringLiteral("<p>নদী</p>"));
    add(3942, QStringLiteral("সংখ্যার পোস্ট"), QStringLiteral("<p>আর কিছু</p>"));
}

// Each row gives the exact matches in order and the writers recognised from the term. Matches by
// sound come back in a separate list that ranks() does not look at.
void TstRankedSearch::ranks_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<IdList>("ids");
    QTest::addColumn<IdList>("writers");
    // Title matches, then the writer's posts, then body matches, each newest first.
    QTest::newRow("one-code-point য়") << kSomoyOne << IdList{19, 10, 11} << IdList{};
    QTest::newRow("two-code-point য়") << kSomoyTwo << IdList{19, 10, 11} << IdList{};
    // Post 11 is the oldest of the three but has the word in its title (নদীর), so it precedes 19
    // and 12, which have it in the body and follow by descending ID.
    QTest::newRow("title before body, newest first") << QStringLiteral("নদী") << IdList{11, 19, 12} << IdList{};
    QTest::newRow("a writer's name") << QStringLiteral("মেহেদী খান") << IdList{12} << IdList{2};
    QTest::newRow("a writer's name in another encoding") << QStringLiteral("আয়েশা") << IdList{14} << IdList{3};
    QTest::newRow("a post number") << QStringLiteral("3942") << IdList{3942} << IdList{};
    QTest::newRow("a post number in Bengali digits") << QStringLiteral("৩৯৪২") << IdList{3942} << IdList{};
    QTest::newRow("markup is not text") << QStringLiteral("somoy") << IdList{} << IdList{};
    // Post 13 is titled কবিতা but lacks the other two words, so its absence shows that one word of
    // the term is not enough.
    QTest::newRow("across an inline tag") << QStringLiteral("আমি কবিতা লিখি") << IdList{14} << IdList{};
    QTest::newRow("quotes and index syntax are letters") << QStringLiteral("\"হ্যাঁ\" NEAR(x)") << IdList{16} << IdList{};
    QTest::newRow("a slug") << QStringLiteral("slug-13") << IdList{13} << IdList{};
}

void TstRankedSearch::ranks()
{
    QFETCH(QString, term);
    QFETCH(IdList, ids);
    QFETCH(IdList, writers);
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const RankedSearch found = await(Methods::rankedSearch(term, 1));
    // Without this check a plain answer that happened to hold the same posts could pass as a
    // ranked one.
    QVERIFY(found.ranked);
    QCOMPARE(idsOf(found.data.archive.posts), ids);
    // These results fit on one page, so the search already knows its total. The separate count
    // must agree with it, since longer results rely on that count until their last page.
    QCOMPARE(found.total, std::optional<int>(int(ids.size())));
    QCOMPARE(await(Methods::rankedCount(term)), int(ids.size()));
    IdList writerIds;
    for (const Author &w : found.writers)
        writerIds << w.ID;
    QCOMPARE(writerIds, writers);
}

// The second column is the Bengali word as the index knows it, which the search has to report
// beside the posts. In the কবিতা rows post 13 comes before the newer 14 because it has the word in
// its title.
void TstRankedSearch::findsBySound_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("word");
    QTest::addColumn<IdList>("ids");
    QTest::addColumn<bool>("offered"); // "did you mean" (no exact match)
    QTest::newRow("kobita") << QStringLiteral("kobita") << QStringLiteral("কবিতা") << IdList{13, 14} << true;
    QTest::newRow("robindronath") << QStringLiteral("robindronath") << QStringLiteral("রবীন্দ্রনাথ") << IdList{15} << true;
    QTest::newRow("rabindranath") << QStringLiteral("rabindranath") << QStringLiteral("রবীন্দ্রনাথ") << IdList{15} << true;
    QTest::newRow("itihash") << QStringLiteral("itihash") << QStringLiteral("ইতিহাস") << IdList{14} << true;
    QTest::newRow("valobasa") << QStringLiteral("valobasa") << QStringLiteral("ভালোবাসা") << IdList{14} << true;
    QTest::newRow("misspelt ী for ি") << QStringLiteral("কবীতা") << QStringLiteral("কবিতা") << IdList{13, 14} << true;
}

void TstRankedSearch::findsBySound()
{
    QFETCH(QString, term);
    QFETCH(QString, word);
    QFETCH(IdList, ids);
    QFETCH(bool, offered);
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const RankedSearch found = await(Methods::rankedSearch(term, 1));
    // Sound matches are kept out of the total: it stays 0 while soundPosts holds the finds. Adding
    // them to the total would make a guess look like an exact match.
    QCOMPARE(found.total, std::optional<int>(0));
    QCOMPARE(idsOf(found.soundPosts), ids);
    // The word is looked up per post, since different posts may be found through different words.
    for (qint64 id : ids)
        QCOMPARE(found.soundWordOf.value(id), word);
    QCOMPARE(found.didYouMean, offered ? word : QString());
}

void TstRankedSearch::pagesThroughTheRanking()
{
    // 6 title matches and 20 body matches among 40 posts: the pages together are
    // the whole ranking, titles first, each part newest first.
    const QString path = m_dir.filePath(QStringLiteral("pages.db"));
    IdList expected;
    {
        ContentFixture f(path);
        for (int i = 1; i <= 40; ++i) {
            FixturePost p;
            p.id = i;
            p.serial = i;
            // Multiples of 7 get the word in the title, and the remaining even numbers get it in
            // the body. Up to 40 that is 5 titles (7 to 35) and 18 bodies, as 14 and 28 are even
            // but already count as titles: 23 matches in all.
            const bool title = i % 7 == 0;
            const bool body = !title && i % 2 == 0;
            p.title = title ? QStringLiteral("বৃষ্টির দিন %1").arg(i) : QStringLiteral("অন্য %1").arg(i);
            p.content = body ? QStringLiteral("<p>আজ বৃষ্টি হলো</p>") : QStringLiteral("<p>রোদ</p>");
            f.addPost(p);
        }
        // Built in the order the ranking must have: 35, 28, 21, 14, 7, then 40, 38, 36 and so on
        // down to 2.
        for (int i = 40; i >= 1; --i)
            if (i % 7 == 0)
                expected << i;
        for (int i = 40; i >= 1; --i)
            if (i % 7 != 0 && i % 2 == 0)
                expected << i;
    }
    TestEnv env(path);
    await(SearchIndex::prepare());
    IdList seen;
    std::optional<int> total;
    // The third page has to reach the end of the 23 matches, which with equal pages takes at least
    // eight posts a page. Pages one and two must leave the total empty, so a change of page size
    // can break this loop.
    for (int page = 1; page <= 3; ++page) {
        const RankedSearch found = await(Methods::rankedSearch(QStringLiteral("বৃষ্টি"), page));
        seen << idsOf(found.data.archive.posts);
        if (page < 3)
            QCOMPARE(found.total, std::nullopt); // more to come: counted apart
        total = found.total;
    }
    // One comparison of the joined pages catches a post repeated or lost at a page border as well
    // as a wrong order.
    QCOMPARE(seen, expected);
    QCOMPARE(total, std::optional<int>(int(expected.size())));
    QCOMPARE(await(Methods::rankedCount(QStringLiteral("বৃষ্টি"))), int(expected.size()));
}

void TstRankedSearch::marksTheMatch()
{
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const RankedSearch found = await(Methods::rankedSearch(kSomoyOne, 1));
    QVERIFY(!found.snippets.contains(10)); // matched in its title only
    const SearchSnippet snippet = found.snippets.value(11);
    // The snippet shows the post's own spelling, with four code units for the word, although the
    // term was typed with three. The mark therefore has to be measured in the original text: here
    // it starts at 4, after "সেই ", and is 4 long.
    QCOMPARE(snippet.text, QStringLiteral("সেই ") + kSomoyTwo + QStringLiteral(" আর"));
    QCOMPARE(snippet.marks.size(), 1);
    QCOMPARE(snippet.text.mid(snippet.marks.first().start, snippet.marks.first().length), kSomoyTwo);

    // A long body: the snippet is cut around the match, between whole letters.
    const QString body = QString(QStringLiteral("ক্ষমা ")).repeated(60) + QStringLiteral("নদী") +
        QString(QStringLiteral(" ক্ষমা")).repeated(60);
    const std::optional<SearchSnippet> cut = Methods::snippetOf(body, QStringLiteral("নদী"), 40);
    QVERIFY(cut && cut->startsCut && cut->endsCut);
    QVERIFY(cut->text.size() < 100);
    // U+09CD joins two consonants into one conjunct, as in ক্ষ. A snippet that began or ended with
    // it would have been cut through the middle of a letter.
    QVERIFY(!cut->text.startsWith(QChar(0x09CD)) && !cut->text.endsWith(QChar(0x09CD)));
    QCOMPARE(cut->text.mid(cut->marks.first().start, cut->marks.first().length), QStringLiteral("নদী"));
}

void TstRankedSearch::hostileTermsHaveAClearOutcome_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("total");
    QTest::newRow("only joiners") << QString(40, QChar(0x200D)) << 0;
    QTest::newRow("10,000 combining marks") << QString(10000, QChar(0x09BC)) << 0;
    // Expects 3, the same posts 11, 19 and 12 that নদী finds alone; had "xyz" counted as part of
    // the term, nothing would match.
    QTest::newRow("a NUL ends the term") << QStringLiteral("নদী").append(QChar(0)).append(QStringLiteral("xyz")) << 3;
    QTest::newRow("unpaired surrogates") << QString(QChar(0xD800)) + QStringLiteral("নদী") << 0;
    // If OR worked as an operator, নদী alone would be enough and three posts would come back. Zero
    // shows that the words are searched for as text.
    QTest::newRow("index operators") << QStringLiteral("নদী OR * AND NOT ^\"") << 0;
    QTest::newRow("longer than 500 characters") << QStringLiteral("নদী") + QString(600, QLatin1Char('x')) << 0;
    QTest::newRow("a 10,000-letter phonetic term") << QString(10000, QLatin1Char('k')) << 0;
}

void TstRankedSearch::hostileTermsHaveAClearOutcome()
{
    QFETCH(QString, term);
    QFETCH(int, total);
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const RankedSearch found = await(Methods::rankedSearch(term, 1));
    QCOMPARE(found.total, std::optional<int>(total));
    QCOMPARE(await(Methods::rankedCount(term)), total);
    // The suggestions are not compared with anything; the call just has to come to an end for the
    // same term.
    await(Methods::searchSuggestions(term));
}

// prepare() is called once, before the writes. Everything after it depends on the index being
// brought up to date by the writes themselves, in the order insert, update, delete.
void TstRankedSearch::followsTheSyncsWrites()
{
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    QVariantMap row{{QStringLiteral("ID"), 50},
                    {QStringLiteral("post_date"), QStringLiteral("2030-01-01 00:00:00")},
                    {QStringLiteral("post_modified"), QStringLiteral("2030-01-01 00:00:00")},
                    {QStringLiteral("post_title"), QStringLiteral("পাহাড়ের চূড়া")},
                    {QStringLiteral("post_name"), QStringLiteral("pahar")},
                    {QStringLiteral("post_type"), QStringLiteral("post")},
                    {QStringLiteral("post_author"), 1},
                    {QStringLiteral("post_serial"), 50},
                    {QStringLiteral("post_estimated"), 1},
                    {QStringLiteral("post_content"), QStringLiteral("<p>মেঘলা আকাশ</p>")}};
    await(Methods::insertOrUpdate(QStringLiteral("posts"), QStringLiteral("ID"), row));
    QCOMPARE(idsOf(await(Methods::rankedSearch(QStringLiteral("পাহা\u09DCের"), 1)).data.archive.posts), IdList{50});
    QCOMPARE(idsOf(await(Methods::rankedSearch(QStringLiteral("meghla"), 1)).soundPosts), IdList{50});

    // The ID stays 50, so the second write updates the same post. Its old words must leave the
    // index, exact and by sound, as well as the new ones enter it.
    row.insert(QStringLiteral("post_title"), QStringLiteral("সমুদ্রের তীর"));
    row.insert(QStringLiteral("post_content"), QStringLiteral("<p>নীল জল</p>"));
    await(Methods::insertOrUpdate(QStringLiteral("posts"), QStringLiteral("ID"), row));
    QCOMPARE(await(Methods::rankedSearch(QStringLiteral("পাহাড়"), 1)).data.archive.totalPosts, 0);
    QCOMPARE(idsOf(await(Methods::rankedSearch(QStringLiteral("নীল জল"), 1)).data.archive.posts), IdList{50});
    QVERIFY(await(Methods::rankedSearch(QStringLiteral("meghla"), 1)).soundPosts.isEmpty()); // its word is gone

    // The row is deleted by SQL on the connection, without going through Methods, so the index has
    // to notice a removal that no catalogue function announced.
    DatabasePtr db = await(Repo::dbMain());
    await(db->execute(QStringLiteral("DELETE FROM posts WHERE ID = 50")));
    QCOMPARE(await(Methods::rankedSearch(QStringLiteral("নীল জল"), 1)).data.archive.totalPosts, 0);
}

// Needs an index that is not built yet, so prepare() must not be called before the first search.
void TstRankedSearch::plainSearchAnswersUntilTheIndexIsReady()
{
    TestEnv env(m_fixture);
    QList<qint64> steps;
    // The hook keeps a reference to the local list and is therefore taken off again once the build
    // is done.
    SearchIndex::setProgressHook([&steps](qint64 done, qint64) { steps << done; });
    const RankedSearch before = await(Methods::rankedSearch(kSomoyTwo, 1));
    QVERIFY(!before.ranked);
    // Posts 11 and 19 hold this exact spelling. Post 10 is missed because it uses the other one,
    // and 17 is a page.
    QCOMPARE(before.data.archive.totalPosts, 2); // the plain search: exact code points, markup included
    await(SearchIndex::prepare()); // the build the search started
    SearchIndex::setProgressHook({});
    QVERIFY(!steps.isEmpty());
    // Eleven is IDs 10 to 19 plus 3942. The page is counted too, although searches do not return
    // it.
    QCOMPARE(steps.last(), qint64(11)); // every post, in steps
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    QVERIFY(await(Methods::rankedSearch(kSomoyTwo, 1)).ranked);
}

void TstRankedSearch::filtersFold()
{
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const Content lists = await(Methods::getContentForLists(QStringLiteral("post"), kSomoyOne));
    IdList listed;
    for (const ContentData &d : lists.dataArr)
        listed << d.ID;
    // The same three posts as in ranks(), but by descending ID alone: 11, a body match, comes
    // before 10, a title match. The list filter folds encodings without ranking.
    QCOMPARE(listed, (IdList{19, 11, 10}));
    const QList<Author> writers = await(Methods::getAuthors(QStringLiteral("আয়েশা")));
    QCOMPARE(writers.size(), 1);
    QCOMPARE(writers.first().ID, qint64(3));
}

void TstRankedSearch::narrowsToAKindAndAWriter()
{
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    SearchFilter byWriter;
    byWriter.authorId = 2;
    // Unfiltered, this term gives 11, 19 and 12; just 12 is by writer 2. The count takes the same
    // filter, or it would disagree with the list.
    const RankedSearch found = await(Methods::rankedSearch(QStringLiteral("নদী"), 1, byWriter));
    QCOMPARE(idsOf(found.data.archive.posts), IdList{12});
    QCOMPARE(await(Methods::rankedCount(QStringLiteral("নদী"), byWriter)), 1);
    SearchFilter pages;
    pages.kinds = {QStringLiteral("page")}; // not a searched kind: nothing
    // Post 17 is a page and contains this very word, so the empty result shows that naming a kind
    // in the filter does not make it searchable.
    QCOMPARE(await(Methods::rankedSearch(kSomoyTwo, 1, pages)).data.archive.posts.size(), 0);
}

void TstRankedSearch::suggests()
{
    TestEnv env(m_fixture);
    await(SearchIndex::prepare());
    const QList<SearchSuggestion> s = await(Methods::searchSuggestions(QStringLiteral("ন")));
    // A single letter can match many titles, so just the upper limit and a non-empty list are
    // checked.
    QVERIFY(s.size() <= 8);
    QVERIFY(!s.isEmpty());
    const QList<SearchSuggestion> writer = await(Methods::searchSuggestions(QStringLiteral("মেহেদী")));
    QCOMPARE(writer.size(), 1);
    QCOMPARE(writer.first().kind, SearchSuggestion::Writer);
    const QList<SearchSuggestion> romanised = await(Methods::searchSuggestions(QStringLiteral("kobita")));
    QCOMPARE(romanised.size(), 1);
    // Post 14 has the word in its body, yet 13, which has it as its title, is the one suggestion.
    QCOMPARE(romanised.first().id, qint64(13));
}

QTEST_MAIN(TstRankedSearch)
#include "tst_ranked_search.moc"
