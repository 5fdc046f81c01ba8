// Reading aloud with the real Bengali voice: what is said for a post, where
// each word said lies in the post's text, and the player following the sound
// through a sink that plays at a set pace (there is no sound device here).

#include "body/body-text.h"
#include "speech/audio-output-sink.h"
#include "speech/espeak-engine.h"
#include "speech/sound-sink.h"
#include "speech/speech-player.h"
#include "speech/speech-script.h"
#include "speech/speech-text.h"
#include "speech/speech-voice.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace {

// Samples per second. It sizes the paced sink's steps and turns sample counts into seconds;
// synthesis() checks that the real engine reports the same rate, since the sums in the other tests
// rest on it.
constexpr int kRate = 22050;

// 100 ms of sound every 5 ms: twenty times faster than heard.
std::unique_ptr<PacedSoundSink> pacedSink()
{
    // A step is 22050 / 10 = 2205 samples, and the last argument is 4410 samples, 200 ms of sound
    // or two steps' worth.
    return std::make_unique<PacedSoundSink>(kRate / 10, 5, kRate / 5);
}

// Hands back a voice whose opening has been waited for. With no argument it gets the real engine;
// tests pass in another one to make opening or speaking fail.
std::unique_ptr<SpeechVoice> openVoice(std::unique_ptr<SpeechEngine> engine = std::make_unique<EspeakEngine>())
{
    auto voice = std::make_unique<SpeechVoice>(std::move(engine));
    QSignalSpy opened(voice.get(), &SpeechVoice::opened);
    // wait() runs the event loop until the signal comes or 20 seconds pass. A voice that is
    // already open is not waited for. A timeout is not reported here, so a test that depends on
    // the outcome looks at reason() itself.
    if (!voice->isOpened())
        opened.wait(20000);
    return voice;
}

// A post of the generated content, read from the shipped SQLite file.
struct StoredPost {
    QString title;
    QString writer;
    QString body;
};
// Takes the post with the lowest ID whose content is minChars to maxChars long, both ends
// included, so the same file gives the same post on every run. SQLite's length() counts the
// characters of the stored content, markup too. If the file can't be opened or no row fits, the
// three strings stay empty; followAlong() checks the body for that.
StoredPost storedPost(int minChars, int maxChars)
{
    StoredPost post;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        // When preparing fails, st stays null, the step below doesn't answer SQLITE_ROW, and the
        // post stays empty.
        sqlite3_prepare_v2(db,
                           "SELECT p.post_title, u.display_name, p.post_content FROM posts p JOIN users u ON "
                           "u.ID = p.post_author WHERE p.post_type = 'post' AND length(p.post_content) BETWEEN ? AND ? "
                           "ORDER BY p.ID LIMIT 1",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, minChars);
        sqlite3_bind_int(st, 2, maxChars);
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The column text belongs to the statement and is gone after sqlite3_finalize(), so it
            // is copied into QStrings first.
            post.title = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            post.writer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            post.body = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        }
        sqlite3_finalize(st);
    }
    // SQLite can hand out a handle even when opening failed, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return post;
}

// What a player did, in the order it did it.
struct Heard {
    // Start and length of each body word in the post's plain text; words of the title and writer
    // are left out.
    QList<std::pair<int, int>> bodyWords;
    QList<SpeechPlace> sentences;
    QStringList failures;
    bool finished = false;

    // The slots hold `this`, so the object must stay at one address while the player can still
    // signal, and a copy would record nothing. Make it before play(), because a refusal is
    // signalled during that call.
    explicit Heard(SpeechPlayer &player)
    {
        QObject::connect(&player, &SpeechPlayer::wordStarted, &player, [this](SpeechSentence::Part part, int start, int length) {
            if (part == SpeechSentence::Body)
                bodyWords << std::pair{start, length};
        });
        QObject::connect(&player, &SpeechPlayer::sentenceStarted, &player,
                         [this](const SpeechSentence &, SpeechPlace place) { sentences << place; });
        QObject::connect(&player, &SpeechPlayer::failed, &player, [this](const QString &why) { failures << why; });
        QObject::connect(&player, &SpeechPlayer::finished, &player, [this] { finished = true; });
    }
};

// The words of a text (runs of letters, marks, digits and joiners).
QList<std::pair<int, int>> wordsOf(const QString &text)
{
    QList<std::pair<int, int>> out;
    int start = -1;
    // Goes one step past the end on purpose: the index equal to size() counts as outside a word,
    // which closes a word that runs up to the end. In "ab c" the pair {0, 2} is closed at i = 2
    // and {3, 1} at i = 4.
    for (int i = 0; i <= int(text.size()); ++i) {
        // Bengali vowel signs and the hasanta are marks, not letters, and the zero-width joiner
        // and non-joiner are neither, so each has to be let in or a word would break in its
        // middle. The size test comes first to keep at() in range.
        const bool inWord = i < text.size() &&
            (text.at(i).isLetterOrNumber() || text.at(i).isMark() || text.at(i) == QChar(0x200D) || text.at(i) == QChar(0x200C));
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            out << std::pair{start, i - start};
            start = -1;
        }
    }
    return out;
}

// Fails the speech engine's `failAt`-th text, after saying the ones before for real.
class FailingEngine : public SpeechEngine {
public:
    // failAt counts from 1. The count runs over the engine's whole life and is not reset, so with
    // 3 the first two texts are spoken and each one from the third on fails.
    explicit FailingEngine(int failAt) : m_failAt(failAt) { }
    QString open() override { return m_real.open(); }
    int sampleRate() const override { return m_real.sampleRate(); }
    QString speak(const QString &text, double speed, const Output &out) override
    {
        if (++m_count < m_failAt)
            return m_real.speak(text, speed, out);
        int chunks = 0;
        // The failing text still gives some sound: at most two chunks go on to out, the third gets
        // false without reaching it, and the error is returned whatever the real engine answered.
        // The player thus meets a text that breaks after part of it was delivered.
        m_real.speak(text, speed, [&](const qint16 *s, int n, const QList<SpeechMark> &m) { return ++chunks < 3 && out(s, n, m); });
        return QStringLiteral("synthesis broke");
    }

private:
    EspeakEngine m_real;
    int m_failAt;
    int m_count = 0;
};

} // namespace

// Qt Test calls the private slots in turn and feeds a slot from its _data namesake row by row. The
// tests share no members; those that play sound build their own voice, sink and player.
class TestCoreSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void mapping_data();
    void mapping();
    void sentences_data();
    void sentences();
    void script();
    void synthesis();
    void followAlong();
    void speedHalvesTime();
    void badInput_data();
    void badInput();
    void missingVoice();
    void failingMidway();
    void soundDevice();
};

void TestCoreSpeech::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    // 1971 is said as nineteen hundred (উনিশশো) and seventy-one (একাত্তর), whichever digits it is
    // written in.
    QTest::newRow("year") << u"১৯৭১ সালে"_qs << u"উনিশশো একাত্তর সালে"_qs;
    QTest::newRow("year in ASCII digits") << u"1971 সালে"_qs << u"উনিশশো একাত্তর সালে"_qs;
    QTest::newRow("round year") << u"১৯০০"_qs << u"উনিশশো"_qs;
    // The hundreds form is not used here: 2024 is two thousand and twenty-four, and in the next
    // row 1000 is one thousand, not ten hundred.
    QTest::newRow("this century") << u"২০২৪"_qs << u"দুই হাজার চব্বিশ"_qs;
    QTest::newRow("a thousand") << u"1000"_qs << u"এক হাজার"_qs;
    // Commas inside a number are dropped and the value is split the South Asian way: 1,25,000 is
    // one lakh and twenty-five thousand.
    QTest::newRow("grouped") << u"১,২৫,০০০ টাকা"_qs << u"এক লাখ পঁচিশ হাজার টাকা"_qs;
    // 12 crore, 34 lakh, 56 thousand, 7 hundred and 89.
    QTest::newRow("crores") << u"১২৩৪৫৬৭৮৯"_qs << u"বারো কোটি চৌত্রিশ লাখ ছাপ্পান্ন হাজার সাতশো ঊননব্বই"_qs;
    QTest::newRow("hundreds") << u"২০৫ জন"_qs << u"দুশো পাঁচ জন"_qs;
    // After the point the digits are said singly: seven, five, not seventy-five.
    QTest::newRow("decimal") << u"3.75"_qs << u"তিন দশমিক সাত পাঁচ"_qs;
    // A leading zero marks a string of digits rather than an amount, so 01712 is said as zero,
    // one, seven, one, two.
    QTest::newRow("phone digit by digit") << u"০১৭১২"_qs << u"শূন্য এক সাত এক দুই"_qs;
    // The ending য় turns 2 into the word for second. In the next row যে follows the digit, which
    // is no ordinal ending, so the plain two is said and the letters stay attached to it.
    QTest::newRow("ordinal") << u"২য় পর্ব"_qs << u"দ্বিতীয় পর্ব"_qs;
    QTest::newRow("not an ordinal") << u"২যে"_qs << u"দুইযে"_qs;
    QTest::newRow("zero") << u"0"_qs << u"শূন্য"_qs;
    QTest::newRow("ninety-nine") << u"৯৯"_qs << u"নিরানব্বই"_qs;
}

void TestCoreSpeech::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    QString spoken;
    QList<SpeechSpan> spans;
    // Only the wording is compared here; the spans and a start other than 0 are checked in
    // mapping().
    SpeechText::appendSpoken(text, 0, spoken, spans);
    QCOMPARE(spoken, said);
}

void TestCoreSpeech::mapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // Each word of the spoken text, and the text of the source it marks.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("conjuncts") << u"ক্ষমা স্বাস্থ্য"_qs << u"ক্ষমা স্বাস্থ্য"_qs << QStringList{u"ক্ষমা"_qs, u"স্বাস্থ্য"_qs};
    QTest::newRow("joiner kept in a word") << u"র‍্যাব আসে"_qs << u"র‍্যাব আসে"_qs
                                           << QStringList{u"র‍্যাব"_qs, u"আসে"_qs};
    QTest::newRow("Latin") << u"Dhaka শহর"_qs << u"Dhaka শহর"_qs << QStringList{u"Dhaka"_qs, u"শহর"_qs};
    // Only the emoji go; the spaces on both sides stay, so the spoken text has two in a row.
    QTest::newRow("emoji left out") << u"ভালো 😀👍🏽 দিন"_qs << u"ভালো  দিন"_qs << QStringList{u"ভালো"_qs, u"দিন"_qs};
    QTest::newRow("emoji with a joiner") << u"সে 👨‍👩‍👧 এল"_qs << u"সে  এল"_qs << QStringList{u"সে"_qs, u"এল"_qs};
    // One number becomes two spoken words, and both point back at the same four digits.
    QTest::newRow("number said for its digits")
        << u"১৯৭১ সালে"_qs << u"উনিশশো একাত্তর সালে"_qs << QStringList{u"১৯৭১"_qs, u"১৯৭১"_qs, u"সালে"_qs};
    QTest::newRow("address left out") << u"দেখুন https://velorin.example/id/5 আজ"_qs << u"দেখুন  আজ"_qs << QStringList{u"দেখুন"_qs, u"আজ"_qs};
    // The object mark is not said but lies inside the word, so 5 spoken characters map back to 6
    // in the source.
    QTest::newRow("object mark") << u"ছবি\uFFFCটি"_qs << u"ছবিটি"_qs << QStringList{u"ছবি\uFFFCটি"_qs};
}

void TestCoreSpeech::mapping()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QFETCH(QStringList, marks);
    // The spoken text gets 3 characters in front and the source 7, so a mix-up of the two kinds of
    // position shows. For ১৯৭১ the spoken উনিশশো begins at 3 and একাত্তর at 10, and both must come
    // back as start 7, length 4.
    const QString lead = QStringLiteral("এক ");
    const int offset = 7;
    const QString source = QString(offset, QLatin1Char(' ')) + text;
    SpeechSentence s;
    s.start = offset;
    s.length = int(text.size());
    s.spoken = lead;
    SpeechText::appendSpoken(text, offset, s.spoken, s.spans);
    QCOMPARE(s.spoken.mid(lead.size()), spoken);
    QStringList got;
    // Empty parts are skipped because a dropped emoji or address leaves two spaces side by side.
    const QStringList spokenWords = s.spoken.mid(lead.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int at = int(lead.size());
    for (const QString &w : spokenWords) {
        // Searching from the end of the last word keeps a repeated word from being found at its
        // first place again.
        at = int(s.spoken.indexOf(w, at));
        const auto [from, length] = s.sourceOf(at, int(w.size()));
        got << source.mid(from, length);
        at += int(w.size());
    }
    QCOMPARE(got, marks);
    // Words added by the reader mark the start of what follows.
    QCOMPARE(s.sourceOf(0, 2).first, offset);
}

void TestCoreSpeech::sentences_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("danda, question, exclamation")
        << u"আমি যাই। তুমি এসো? হ্যাঁ! শেষ কথা"_qs << QStringList{u"আমি যাই।"_qs, u"তুমি এসো?"_qs, u"হ্যাঁ!"_qs, u"শেষ কথা"_qs};
    // A closing quote after the danda belongs to the sentence it ends; the space after it belongs
    // to neither sentence.
    QTest::newRow("closing quote stays") << u"সে বলল, “চলো।” তারপর গেল।"_qs << QStringList{u"সে বলল, “চলো।”"_qs, u"তারপর গেল।"_qs};
    QTest::newRow("empty") << QString() << QStringList{};
    // Stops with no word before them make no sentence at all, rather than empty ones.
    QTest::newRow("only stops") << u"।। ??? !"_qs << QStringList{};
    QTest::newRow("Latin full stop") << u"It rains. বৃষ্টি পড়ে।"_qs << QStringList{u"It rains."_qs, u"বৃষ্টি পড়ে।"_qs};
}

void TestCoreSpeech::sentences()
{
    QFETCH(QString, block);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const auto &[start, length] : SpeechText::sentences(block))
        got << block.mid(start, length);
    QCOMPARE(got, expected);
}

void TestCoreSpeech::script()
{
    const QString body = QStringLiteral("<h2>প্রথম কথা</h2><p>নদীর ধারে ঘর। ঘরে ১৯৭১ সালের চিঠি।</p><sep></sep>"
                                        "<ul><li>এক কাপ চাল</li><li>দুই কাপ জল</li></ul><blockquote>যে সয়, সে রয়।</blockquote>"
                                        "<figure><img src=\"https://velorin.example/a.jpg\"><figcaption>নৌকার মাঝি</figcaption></figure>"
                                        "<ar>بِسْمِ اللَّهِ</ar><p>অর্থ: শুরু করছি।</p>"
                                        "<table><tr><td>ধান</td><td>৫০ মণ</td></tr></table><p>দেখুন <a "
                                        "href=\"https://x.example/\">এখানে</a> 🙂।</p>");
    SpeechScript script(QStringLiteral("গ্রামের গল্প"), QStringLiteral("রহিম উদ্দিন"), body);
    const QString plain = BodyText::plainText(body);
    struct Read {
        SpeechSentence::Part part;
        QString source;
        QString spoken;
    };
    QList<Read> read;
    // first() and next() give no place once the script is used up, and that ends the loop.
    for (auto place = script.first(); place; place = script.next(*place)) {
        const SpeechSentence s = *script.sentence(*place);
        // The title and writer are not part of the plain text, so their start and length can't be
        // looked up in it.
        const QString source = s.part == SpeechSentence::Body ? plain.mid(s.start, s.length) : QString();
        read << Read{s.part, source, s.spoken};
    }
    QStringList spoken;
    for (const Read &r : read)
        spoken << r.spoken;
    // Thirteen sentences: title, writer and eleven from the body. The <ar> line is not read, the
    // caption gets ছবি: in front, each table cell is a sentence of its own, and the left-out emoji
    // leaves its space before the danda.
    QCOMPARE(spoken,
             (QStringList{u"গ্রামের গল্প"_qs, u"রহিম উদ্দিন"_qs, u"প্রথম কথা"_qs, u"নদীর ধারে ঘর।"_qs, u"ঘরে উনিশশো একাত্তর সালের চিঠি।"_qs,
                          u"এক কাপ চাল"_qs, u"দুই কাপ জল"_qs, u"যে সয়, সে রয়।"_qs, u"ছবি: নৌকার মাঝি"_qs, u"অর্থ: শুরু করছি।"_qs, u"ধান"_qs,
                          u"পঞ্চাশ মণ"_qs, u"দেখুন এখানে ।"_qs}));
    QCOMPARE(read.at(0).part, SpeechSentence::Title);
    QCOMPARE(read.at(1).part, SpeechSentence::Writer);
    // Body sentences stand where the screen has them in the post's plain text.
    const QStringList sources{u"প্রথম কথা"_qs,
                              u"নদীর ধারে ঘর।"_qs,
                              u"ঘরে ১৯৭১ সালের চিঠি।"_qs,
                              u"এক কাপ চাল"_qs,
                              u"দুই কাপ জল"_qs,
                              u"যে সয়, সে রয়।"_qs,
                              u"নৌকার মাঝি"_qs,
                              u"অর্থ: শুরু করছি।"_qs,
                              u"ধান"_qs,
                              u"৫০ মণ"_qs,
                              u"দেখুন এখানে 🙂।"_qs};
    QStringList got;
    // The first two entries are the title and writer, checked above. The added ছবি: and the words
    // said for numbers are in the spoken text only, so the sources keep the digits and the bare
    // caption.
    for (int i = 2; i < read.size(); ++i)
        got << read.at(i).source;
    QCOMPARE(got, sources);

    // Starting at an offset takes the sentence holding it; stepping back and
    // forth crosses the pieces the body is cut into.
    const int at = int(plain.indexOf(u"দুই কাপ"_qs)) + 2;
    // The offset is two characters into দুই, so a lookup that matched only the starts of sentences
    // would fail here.
    const auto place = script.placeAtBody(at);
    QVERIFY(place);
    QCOMPARE(script.sentence(*place)->spoken, u"দুই কাপ জল"_qs);
    // The first step back lands on এক কাপ চাল, the second leaves the list and passes the separator
    // into the paragraph before it.
    const auto back = script.previous(*script.previous(*place));
    QCOMPARE(script.sentence(*back)->spoken, u"ঘরে উনিশশো একাত্তর সালের চিঠি।"_qs);
    // An offset past the end gives no place, rather than the last sentence.
    QVERIFY(!script.placeAtBody(int(plain.size()) + 10));
    QVERIFY(script.bodyHasText());
}

void TestCoreSpeech::synthesis()
{
    const QString paragraph = QStringLiteral(
        "আমাদের গ্রামের পাশে একটি ছোট নদী আছে। বর্ষায় নদীটি ভরে ওঠে। শীতে জল কমে যায়, তখন আমরা হেঁটে পার হই।");
    EspeakEngine engine;
    // open() answers with an empty string on success and with the reason otherwise; speak()
    // reports its errors the same way.
    QCOMPARE(engine.open(), QString());
    QCOMPARE(engine.sampleRate(), kRate);
    qint64 samples = 0;
    QList<SpeechMark> marks;
    // The sound can come in several chunks, so the counts are summed and the marks joined across
    // calls.
    const QString error = engine.speak(paragraph, 1.0, [&](const qint16 *, int count, const QList<SpeechMark> &m) {
        samples += count;
        marks += m;
        return true;
    });
    QCOMPARE(error, QString());
    const QList<std::pair<int, int>> words = wordsOf(paragraph);
    const double seconds = double(samples) / kRate;
    // A loose check, 0.3 to 3 seconds for each word. The 20 words here allow 6 to 60 seconds,
    // which still catches sound that is cut short or runs on.
    QVERIFY2(seconds >= 0.3 * double(words.size()) && seconds <= 3.0 * double(words.size()), qPrintable(QString::number(seconds)));
    QList<std::pair<int, int>> wordMarks;
    QList<int> sentenceMarks;
    qint64 lastSample = -1;
    for (const SpeechMark &m : marks) {
        // Samples are counted from the start of the text, not of the chunk, so they may not go
        // back when a new chunk begins. Equal ones are allowed, since a sentence and its first
        // word can begin together.
        QVERIFY(m.sample >= lastSample);
        QVERIFY(m.sample <= samples);
        lastSample = m.sample;
        if (m.kind == SpeechMark::Word)
            wordMarks << std::pair{m.position, m.length};
        else
            sentenceMarks << m.position;
    }
    // Every word in order, each where it stands in the text.
    QCOMPARE(wordMarks, words);
    // A sentence starts after each "।".
    QList<int> starts{0};
    // The next sentence begins two characters after a danda, past the danda and its space. The
    // last danda ends the paragraph, so i + 2 falls outside and adds nothing: three starts in all.
    for (int i = 0; i < paragraph.size(); ++i)
        if (paragraph.at(i) == u'।' && i + 2 < paragraph.size())
            starts << i + 2;
    QCOMPARE(sentenceMarks, starts);
}

void TestCoreSpeech::followAlong()
{
    const StoredPost post = storedPost(900, 1300);
    QVERIFY(!post.body.isEmpty());
    auto voice = openVoice();
    QCOMPARE(voice->reason(), QString());
    auto sink = pacedSink();
    SpeechPlayer player(voice.get(), sink.get());
    player.setScript(std::make_shared<SpeechScript>(post.title, post.writer, post.body));
    Heard heard(player);

    // Paused at the fifth word of the body, resumed a moment later.
    qint64 playedAtPause = -1;
    qint64 playedAtResume = -1;
    std::pair<int, int> wordAtPause;
    std::pair<int, int> wordAtResume;
    // Connected after Heard, whose slot has therefore already added the word when this one runs:
    // Qt calls direct slots in the order they were connected. The check on playedAtPause keeps it
    // to a single pause, even if another call comes while the size is still 5.
    connect(&player, &SpeechPlayer::wordStarted, this, [&] {
        if (heard.bodyWords.size() != 5 || playedAtPause >= 0)
            return;
        player.pause();
        playedAtPause = sink->played();
        wordAtPause = player.word();
        // In 150 ms the sink would take 30 steps of 5 ms, 66150 samples or 3 seconds of sound, if
        // the pause did not hold it.
        QTimer::singleShot(150, &player, [&] {
            playedAtResume = sink->played();
            wordAtResume = player.word();
            player.resume();
        });
    });
    QVERIFY(player.play());
    // A failure ends the wait as well, so a broken reading shows its message at once instead of
    // after four minutes.
    QTRY_VERIFY_WITH_TIMEOUT(heard.finished || !heard.failures.isEmpty(), 240000);
    QCOMPARE(heard.failures, QStringList());
    QCOMPARE(player.state(), SpeechPlayer::Stopped);

    // The pause held the sound, and the reading went on from the same word.
    QVERIFY(playedAtPause >= 0);
    // At most one step of the sink, 2205 samples, may pass during the pause.
    QVERIFY(playedAtResume - playedAtPause <= kRate / 10);
    QCOMPARE(wordAtResume, wordAtPause);

    // Every word of the body was marked once, in order, up to the last one.
    const QString plain = BodyText::plainText(post.body);
    const QList<std::pair<int, int>> words = wordsOf(plain);
    // Nine tenths is enough for the count, rounded down: 184 for 205 words. The loop after it asks
    // for strictly rising starts, so no word may be marked twice or out of order.
    QVERIFY(heard.bodyWords.size() >= words.size() * 9 / 10);
    for (int i = 1; i < heard.bodyWords.size(); ++i)
        QVERIFY2(heard.bodyWords.at(i).first > heard.bodyWords.at(i - 1).first, qPrintable(QString::number(i)));
    // Cutting the marked text with wordsOf() must give one word, which rules out marks that are
    // empty, cover two words or point between words.
    for (const auto &[start, length] : heard.bodyWords)
        QVERIFY2(wordsOf(plain.mid(start, length)).size() == 1, qPrintable(plain.mid(start, length)));
    QCOMPARE(heard.bodyWords.last(), words.last());
    // Reading starts at the first place of the script. The order check below lets a place repeat
    // but not step back.
    QCOMPARE(heard.sentences.first(), (SpeechPlace{0, 0}));
    QVERIFY(std::is_sorted(heard.sentences.begin(), heard.sentences.end()));
    // Samples are 16-bit, so 1000 is about 3% of full scale: low enough for a quiet voice, while
    // silence fails.
    QVERIFY(sink->loudest() > 1000);
}

void TestCoreSpeech::speedHalvesTime()
{
    const QString body = QStringLiteral("<p>বর্ষায় নদীটি ভরে ওঠে। শীতে জল কমে যায়, তখন আমরা হেঁটে পার হই। "
                                        "নদীর ধারে বসে মাঝিরা গান গায়।</p>");
    auto voice = openVoice();
    qint64 heardAt[2] = {0, 0};
    const double speeds[2] = {1.0, 2.0};
    // Each speed gets a new sink and player, so neither run adds to the other's count; the voice
    // is opened once and serves both.
    for (int i = 0; i < 2; ++i) {
        auto sink = pacedSink();
        SpeechPlayer player(voice.get(), sink.get());
        player.setSpeed(speeds[i]);
        player.setScript(std::make_shared<SpeechScript>(QString(), QString(), body));
        Heard heard(player);
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(heard.finished || !heard.failures.isEmpty(), 120000);
        QCOMPARE(heard.failures, QStringList());
        heardAt[i] = sink->playedInAll();
    }
    const double ratio = double(heardAt[1]) / double(heardAt[0]);
    // Half the time with 15% leeway either way: 0.5 * 0.85 = 0.425 and 0.5 * 1.15 = 0.575. If
    // speed 1.0 takes 100000 samples, speed 2.0 must take between 42500 and 57500.
    QVERIFY2(ratio > 0.425 && ratio < 0.575, qPrintable(QString::number(ratio)));
}

void TestCoreSpeech::badInput_data()
{
    QTest::addColumn<QString>("body");
    // Whether play() should accept the body. The title that badInput() sets does not count: a body
    // with nothing to say is refused all the same.
    QTest::addColumn<bool>("reads");
    QTest::newRow("a poster: only a picture") << u"<img src=\"https://velorin.example/p.jpg\"><sep></sep>"_qs << false;
    QTest::newRow("nothing at all") << QString() << false;
    QTest::newRow("empty sentences around one") << u"<p>।। ?</p><p>   </p><p>ভালো থেকো।</p><p>!</p>"_qs << true;
    QString numbers;
    // The multiplier and remainder give scattered values that are the same on every run: 0, 7919,
    // 15838, up to 95028 at i = 12 and then 2947. The largest product, 79182081, fits an int.
    for (int i = 0; i < 10000; ++i)
        numbers += QString::number(i * 7919 % 100000) + QLatin1Char(' ');
    QTest::newRow("10,000 numbers") << u"<p>"_qs + numbers + u"</p>"_qs << true;
    QTest::newRow("markup only") << u"<p><b></b><i> </i></p><div><span></span></div>"_qs << false;
}

void TestCoreSpeech::badInput()
{
    QFETCH(QString, body);
    QFETCH(bool, reads);
    auto voice = openVoice();
    auto sink = pacedSink();
    SpeechPlayer player(voice.get(), sink.get());
    player.setScript(std::make_shared<SpeechScript>(QStringLiteral("শিরোনাম"), QString(), body));
    Heard heard(player);
    QCOMPARE(player.play(), reads);
    if (!reads) {
        // No event loop has run since play(), so the failure has to be signalled from inside that
        // call, and only once.
        QCOMPARE(heard.failures.size(), 1);
        QVERIFY(heard.failures.first().contains(u"পড়ে শোনানোর মতো"_qs));
        QCOMPARE(player.state(), SpeechPlayer::Stopped);
        return;
    }
    // The first words of the body are heard; stopping ends it at once.
    QTRY_VERIFY_WITH_TIMEOUT(heard.bodyWords.size() >= 2 || heard.finished || !heard.failures.isEmpty(), 60000);
    QCOMPARE(heard.failures, QStringList());
    player.stop();
    QCOMPARE(player.state(), SpeechPlayer::Stopped);
    const qint64 playedAtStop = sink->playedInAll();
    // 50 ms would be ten steps, 22050 samples, if the sink were still running; the count must not
    // move by even one.
    QTest::qWait(50);
    QCOMPARE(sink->playedInAll(), playedAtStop);
}

void TestCoreSpeech::missingVoice()
{
    QTemporaryDir empty;
    auto voice = openVoice(std::make_unique<EspeakEngine>(empty.path()));
    QVERIFY(voice->reason().contains(u"espeak-ng-data"_qs));
    QVERIFY(!voice->reason().contains(QLatin1Char('\n')));
    auto sink = pacedSink();
    SpeechPlayer player(voice.get(), sink.get());
    player.setScript(std::make_shared<SpeechScript>(QStringLiteral("শিরোনাম"), QString(), u"<p>ভালো।</p>"_qs));
    Heard heard(player);
    QVERIFY(!player.play());
    // play() refuses at once and passes on the voice's own reason word for word.
    QCOMPARE(heard.failures, QStringList{voice->reason()});
    QCOMPARE(player.state(), SpeechPlayer::Stopped);
    voice.reset();
    // The real voice opens again afterwards in the same process.
    QCOMPARE(openVoice()->reason(), QString());
}

void TestCoreSpeech::failingMidway()
{
    // Has to be set before the warning comes. It expects the message as well as hiding it: Qt Test
    // fails the test if it never appears. The text is FailingEngine's error with "speech: " in
    // front.
    QTest::ignoreMessage(QtWarningMsg, "speech: synthesis broke");
    // Opening works, as FailingEngine hands it to the real engine; only the third text breaks.
    auto voice = openVoice(std::make_unique<FailingEngine>(3));
    QCOMPARE(voice->reason(), QString());
    auto sink = pacedSink();
    SpeechPlayer player(voice.get(), sink.get());
    player.setScript(std::make_shared<SpeechScript>(QString(), QString(), u"<p>এক দুই তিন। চার পাঁচ ছয়। সাত আট নয়। দশ এগারো।</p>"_qs));
    Heard heard(player);
    QVERIFY(player.play());
    // Either ending stops the wait; the next line then tells a failure from a reading that ran to
    // its end.
    QTRY_VERIFY_WITH_TIMEOUT(!heard.failures.isEmpty() || heard.finished, 60000);
    QVERIFY(!heard.finished);
    QCOMPARE(heard.failures.size(), 1);
    QVERIFY(!heard.failures.first().contains(QLatin1Char('\n')));
    QCOMPARE(player.state(), SpeechPlayer::Stopped);
    // It can read again afterwards.
    QVERIFY(player.play());
}

// The system's sound output: with no device (as on a build machine) it says so
// in one line naming what to install; with one, it takes sound.
void TestCoreSpeech::soundDevice()
{
    AudioOutputSink sink;
    const QString reason = sink.open(kRate);
    if (!reason.isEmpty()) {
        QVERIFY(reason.contains(u"pipewire-pulse"_qs));
        QVERIFY(!reason.contains(QLatin1Char('\n')));
        // With no device there must be no room, so a caller that writes only what fits writes
        // nothing.
        QCOMPARE(sink.room(), 0);
        return;
    }
    QVERIFY(sink.room() > 0);
    // kRate / 20 rounds down to 1102 samples, about 50 ms; zeros keep the test silent on a real
    // device.
    const QList<qint16> silence(kRate / 20, 0);
    sink.write(silence.constData(), silence.size());
    // The played count may lag behind what was written but not pass it. How far it has got depends
    // on the device, so no exact number is asked for.
    QVERIFY(sink.played() <= silence.size());
    sink.clear();
    QCOMPARE(sink.played(), 0);
}

// The macro makes the application object whose event loop the timers and the QTRY waits need.
QTEST_MAIN(TestCoreSpeech)
#include "tst_core_speech.moc"
