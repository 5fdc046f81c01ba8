// Bengali text as the reader types it: one folded form for spellings that look
// the same, a sound key shared by a word, its misspellings and its romanised
// forms, and the Latin phonetic scheme.

#include "bengali/fold.h"
#include "bengali/phonetic.h"
#include "bengali/sound-key.h"

#include <QTest>

// Qt Test runs each slot once per row of its _data partner, and QFETCH finds a value by column
// name, so a renamed column must be renamed in both. Sound keys are compared on folded text
// throughout, so a break in fold can fail those tests too.
class TestBengali : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foldsEquivalentSpellings_data();
    void foldsEquivalentSpellings();
    void keepsDistinctLetters_data();
    void keepsDistinctLetters();
    void foldIsIdempotentOnHostileText();
    void findsMatchesAsWholeClusters_data();
    void findsMatchesAsWholeClusters();
    void cutsOnlyBetweenClusters();
    void soundKeysMeet_data();
    void soundKeysMeet();
    void soundKeysPart_data();
    void soundKeysPart();
    void phoneticTyping_data();
    void phoneticTyping();
    void phoneticWordTakesBackOneLetter();
    void phoneticWordIsBounded();
};

// Each row is checked twice, by equal folded forms and by finding b inside a longer text that
// holds a, so a new row has to hold for both.
void TestBengali::foldsEquivalentSpellings_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // NFC alone splits U+09DF into the pair, because Unicode excludes this letter from
    // composition. The one-code-point form is therefore not what normalising gives.
    QTest::newRow("য় one or two code points") << QStringLiteral("সম\u09DF") << QStringLiteral("সম\u09AF\u09BC");
    QTest::newRow("ড় one or two") << QStringLiteral("প\u09DCা") << QStringLiteral("প\u09A1\u09BCা");
    QTest::newRow("ঢ় one or two") << QStringLiteral("আষা\u09DD") << QStringLiteral("আষা\u09A2\u09BC");
    // Here the ZWJ is part of the spelling, unlike in the stray rows: ত, hasanta and ZWJ together
    // stand for the single letter U+09CE.
    QTest::newRow("ৎ and ত্‍") << QStringLiteral("হঠা\u09CE") << QStringLiteral("হঠা\u09A4\u09CD\u200D");
    QTest::newRow("stray ZWJ") << QStringLiteral("কবি\u200Dতা") << QStringLiteral("কবিতা");
    QTest::newRow("stray ZWNJ") << QStringLiteral("র\u200C্যাব") << QStringLiteral("র্যাব");
    // The vowel sign has combining class 0, so canonical reordering cannot move the nukta back
    // across it to its consonant. Fold has to bring the two orders together itself.
    QTest::newRow("nukta after the vowel sign") << QStringLiteral("য\u09BF\u09BC") << QStringLiteral("\u09DF\u09BF");
    QTest::newRow("o sign in two parts") << QStringLiteral("ক\u09C7\u09BE") << QStringLiteral("ক\u09CB");
    // U+09C7 and U+09BE compose to U+09CB only when adjacent, so the joiner has to be gone before
    // the halves are put together.
    QTest::newRow("o sign split by a ZWJ") << QStringLiteral("ক\u09C7\u200D\u09BE") << QStringLiteral("ক\u09CB");
    QTest::newRow("Bengali and ASCII digits") << QStringLiteral("৩৯৪২") << QStringLiteral("3942");
    QTest::newRow("Latin case") << QStringLiteral("Kobita") << QStringLiteral("kOBITA");
}

void TestBengali::foldsEquivalentSpellings()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QCOMPARE(Bengali::fold(a), Bengali::fold(b));
    // Both arguments go in unfolded, so contains has to bridge the spellings itself. The words on
    // either side keep the match off the ends of the text.
    QVERIFY(Bengali::contains(QString(QStringLiteral("আজ ") + a + QStringLiteral(" কাল")), b));
}

// The counterpart of the rows above: these pairs are close, and a fold that merged too much would
// make searches return the wrong words.
void TestBengali::keepsDistinctLetters_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("chandrabindu stays") << QStringLiteral("চাঁদ") << QStringLiteral("চাদ");
    QTest::newRow("ই and ঈ are different letters") << QStringLiteral("দিন") << QStringLiteral("দীন");
    // Only the nukta tells these apart, so fold may unify the encodings of য় but may not drop the
    // mark.
    QTest::newRow("য and য়") << QStringLiteral("যত") << QStringLiteral("য়ত");
    // Without its hasanta the first word would be the same code points as the second.
    QTest::newRow("hasanta stays") << QStringLiteral("ক্ত") << QStringLiteral("কত");
}

void TestBengali::keepsDistinctLetters()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY(Bengali::fold(a) != Bengali::fold(b));
}

void TestBengali::foldIsIdempotentOnHostileText()
{
    // The length given to fromUtf16 carries the string past its NUL, giving three units instead of
    // one.
    const QList<QString> inputs{
        QString(10000, QChar(0x09BC)), // combining marks only
        QString(500, QChar(0x200D)), // only joiners
        QString::fromUtf16(u"a\0b", 3), // NUL
        QString(QChar(0xD800)) + QStringLiteral("ক") + QChar(0xDC00), // lone surrogates
        QStringLiteral("ক\u09C7\u200D\u09BE\u09BC\u09BC\u09CD\u200Dত\u09CD\u200D"),
        QStringLiteral("ǅİß\u0301\u0323"),
    };
    for (const QString &in : inputs) {
        const QString once = Bengali::fold(in);
        // Stored text may be folded again before it is compared, which is harmless only if a
        // second pass changes nothing.
        QCOMPARE(Bengali::fold(once), once);
        // The mapped variant must yield the same text, or positions found through it would belong
        // to another string than the one fold gives.
        QCOMPARE(Bengali::foldMapped(in).text, once);
        // A surrogate is accepted in a longer result, such as the one around ক, but not as the
        // whole result.
        for (const QChar ch : once)
            QVERIFY(!ch.isSurrogate() || once.size() > 1);
    }
    // Joiners alone fold to nothing. The next check follows from that: an empty folded term must
    // give no matches, not one at every position.
    QVERIFY(Bengali::fold(QString(300, QChar(0x200D))).isEmpty());
    QVERIFY(Bengali::findAll(QStringLiteral("কবিতা"), QString(20, QChar(0x200D))).isEmpty());
}

void TestBengali::findsMatchesAsWholeClusters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("marked"); // the matches in [ ]
    // Spans count units of the original text, not of the folded one. Here they are start 3, length
    // 3 for the first match and start 11, length 4 for the second, though both fold alike.
    QTest::newRow("one-code-point য় found by the two-code-point term")
        << QStringLiteral("এই সম\u09DF সেই সম\u09AF\u09BC") << QStringLiteral("সম\u09AF\u09BC")
        << QStringLiteral("এই [সম\u09DF] সেই [সম\u09AF\u09BC]");
    // The term matches one code point, but the span grows to two, since a highlight ending before
    // the vowel sign would split the cluster.
    QTest::newRow("a bare consonant marks its whole cluster") << QStringLiteral("কিছু") << QStringLiteral("ক") << QStringLiteral("[কি]ছু");
    QTest::newRow("digits of either set") << QStringLiteral("পোস্ট ৩৯৪২ আর 3942") << QStringLiteral("3942")
                                          << QStringLiteral("পোস্ট [৩৯৪২] আর [3942]");
    QTest::newRow("nothing for a term of joiners") << QStringLiteral("ক\u200Dখ") << QStringLiteral("\u200D") << QStringLiteral("ক\u200Dখ");
}

void TestBengali::findsMatchesAsWholeClusters()
{
    QFETCH(QString, text);
    QFETCH(QString, term);
    QFETCH(QString, marked);
    QString out = text;
    const QList<Bengali::Span> spans = Bengali::findAll(text, term);
    // Going from the last span to the first, and placing ] before [, keeps the positions still to
    // be used valid, as each insertion shifts only what follows it. This relies on findAll
    // returning spans in rising order.
    for (qsizetype i = spans.size() - 1; i >= 0; --i) {
        out.insert(spans.at(i).start + spans.at(i).length, QLatin1Char(']'));
        out.insert(spans.at(i).start, QLatin1Char('['));
    }
    QCOMPARE(out, marked);
}

void TestBengali::cutsOnlyBetweenClusters()
{
    const QString text = QStringLiteral("ক্ষমা করো"); // ক্ষ is one cluster of three code points
    // The loop stops below the full size because the checks read the unit after the cut. With max
    // 1 the result must still be at least three units: one would leave the hasanta behind and two
    // would end on it, so a cut may be longer than max.
    for (qsizetype max = 1; max < text.size(); ++max) {
        const QString cut = Bengali::cutAtCluster(text, max);
        QVERIFY(!cut.isEmpty());
        QVERIFY2(text.startsWith(cut), qPrintable(cut));
        const QChar next = text.at(cut.size());
        // A cut is wrong if the rest begins with a mark or the kept part ends in a hasanta.
        // Stopping after ক্ষম, for example, would strand the া that follows.
        QVERIFY2(next.category() != QChar::Mark_NonSpacing && next.category() != QChar::Mark_SpacingCombining && next.unicode() != 0x09CD &&
                     text.at(cut.size() - 1).unicode() != 0x09CD,
                 qPrintable(cut));
    }
}

// Column a holds a romanised or variant spelling and b the word it must meet. The first two rows
// need o, a and the unwritten inherent vowel after ক to give one key.
void TestBengali::soundKeysMeet_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("kobita") << QStringLiteral("kobita") << QStringLiteral("কবিতা");
    QTest::newRow("kabita") << QStringLiteral("kabita") << QStringLiteral("কবিতা");
    QTest::newRow("robindronath") << QStringLiteral("robindronath") << QStringLiteral("রবীন্দ্রনাথ");
    QTest::newRow("rabindranath") << QStringLiteral("rabindranath") << QStringLiteral("রবীন্দ্রনাথ");
    QTest::newRow("itihas") << QStringLiteral("itihas") << QStringLiteral("ইতিহাস");
    QTest::newRow("itihash") << QStringLiteral("itihash") << QStringLiteral("ইতিহাস");
    QTest::newRow("bhalobasa") << QStringLiteral("bhalobasa") << QStringLiteral("ভালোবাসা");
    QTest::newRow("valobasa") << QStringLiteral("valobasa") << QStringLiteral("ভালোবাসা");
    QTest::newRow("jiban") << QStringLiteral("jiban") << QStringLiteral("জীবন");
    QTest::newRow("bangla") << QStringLiteral("bangla") << QStringLiteral("বাংলা");
    QTest::newRow("ি/ী") << QStringLiteral("কবীতা") << QStringLiteral("কবিতা");
    QTest::newRow("ু/ূ") << QStringLiteral("দূর") << QStringLiteral("দুর");
    QTest::newRow("শ/ষ/স") << QStringLiteral("বিষয়") << QStringLiteral("বিশয়");
    QTest::newRow("ন/ণ") << QStringLiteral("কারন") << QStringLiteral("কারণ");
    QTest::newRow("জ/য") << QStringLiteral("যাদু") << QStringLiteral("জাদু");
    QTest::newRow("doubled in both scripts") << QStringLiteral("pakka") << QStringLiteral("পাক্কা");
}

void TestBengali::soundKeysMeet()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QString keyA = Bengali::soundKey(Bengali::fold(a));
    // Two empty keys would compare equal, so without this check a row could pass with no sound
    // recognised at all.
    QVERIFY(!keyA.isEmpty());
    QCOMPARE(keyA, Bengali::soundKey(Bengali::fold(b)));
}

// The limits on how loose the key may be: vowels of different length may merge, but a changed
// consonant, a lost syllable or i against u must still show.
void TestBengali::soundKeysPart_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("different consonants") << QStringLiteral("কবিতা") << QStringLiteral("কবিরা");
    QTest::newRow("a vowel between two alike consonants") << QStringLiteral("কাকা") << QStringLiteral("কা");
    QTest::newRow("kaka is not ka") << QStringLiteral("kaka") << QStringLiteral("ka");
    QTest::newRow("i is not u") << QStringLiteral("দিন") << QStringLiteral("দুন");
}

void TestBengali::soundKeysPart()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY(Bengali::soundKey(Bengali::fold(a)) != Bengali::soundKey(Bengali::fold(b)));
}

void TestBengali::phoneticTyping_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("bengali");
    QTest::newRow("a sentence") << QStringLiteral("ami banglay gan gai") << QStringLiteral("আমি বাংলায় গান গাই");
    QTest::newRow("kSh conjunct") << QStringLiteral("kShoma") << QStringLiteral("ক্ষমা");
    QTest::newRow("rri") << QStringLiteral("rri") << QStringLiteral("ঋ");
    QTest::newRow("rri as a sign") << QStringLiteral("krriShi") << QStringLiteral("কৃষি");
    // An o after a consonant writes no sign, because the consonant already carries that vowel.
    QTest::newRow("inherent o") << QStringLiteral("kobita") << QStringLiteral("কবিতা");
    QTest::newRow("three-consonant conjunct") << QStringLiteral("robIndronath") << QStringLiteral("রবীন্দ্রনাথ");
    QTest::newRow("capitals with a letter of their own") << QStringLiteral("TakaDhol") << QStringLiteral("টাকাঢল");
    QTest::newRow("other capitals read small") << QStringLiteral("Kobita") << QStringLiteral("কবিতা");
    // Two backticks turn the t into ৎ, while the single one in a later row only keeps two
    // consonants from joining.
    QTest::newRow("khanda ta") << QStringLiteral("hoThat``") << QStringLiteral("হঠাৎ");
    QTest::newRow("ya-phala and ba-phala") << QStringLiteral("byakti swami") << QStringLiteral("ব্যাক্তি স্বামি");
    // Case decides here: O then small u gives a sign and a separate উ, while OU in the next row is
    // one vowel sign.
    QTest::newRow("vowels after vowels stand alone") << QStringLiteral("bOu") << QStringLiteral("বোউ");
    QTest::newRow("ou and oi") << QStringLiteral("kOUshol OIk") << QStringLiteral("কৌশল ঐক");
    QTest::newRow("chandrabindu, digits and dari") << QStringLiteral("cha^d 12.") << QStringLiteral("ছাঁদ ১২।");
    QTest::newRow("a backtick breaks the conjunct") << QStringLiteral("k`k") << QStringLiteral("কক");
    QTest::newRow("Bengali passes through") << QStringLiteral("কবিতা") << QStringLiteral("কবিতা");
}

void TestBengali::phoneticTyping()
{
    QFETCH(QString, latin);
    QFETCH(QString, bengali);
    const QString out = Bengali::phoneticToBengali(latin);
    // Folding both sides keeps the row's own encoding from mattering. It would also hide an
    // unnormalised result, so the next line checks the raw output for NFC.
    QCOMPARE(Bengali::fold(out), Bengali::fold(bengali));
    QCOMPARE(out, out.normalized(QString::NormalizationForm_C));
}

void TestBengali::phoneticWordTakesBackOneLetter()
{
    Bengali::PhoneticWord word;
    QStringList seen;
    // Each letter can change what is already shown: S gives শ, and the h after it turns that into
    // ষ. The Bengali is therefore collected after every letter, not just at the end.
    for (const QChar ch : QStringLiteral("kSho")) {
        QVERIFY(word.feed(ch));
        seen << word.bengali();
    }
    QCOMPARE(seen, (QStringList{QStringLiteral("ক"), QStringLiteral("ক্শ"), QStringLiteral("ক্ষ"), QStringLiteral("ক্ষ")}));
    // This removes only the o, which had added nothing visible, so the Latin side is what proves
    // the step. The next one removes h and brings শ back.
    QVERIFY(word.backspace());
    QCOMPARE(word.latin(), QStringLiteral("kSh"));
    QVERIFY(word.backspace());
    QCOMPARE(word.bengali(), QStringLiteral("ক্শ"));
    // Two letters, k and S, are left for these two calls. A further call on the empty word must
    // return false.
    QVERIFY(word.backspace() && word.backspace());
    QVERIFY(!word.backspace());
    QVERIFY(word.isEmpty());
}

void TestBengali::phoneticWordIsBounded()
{
    Bengali::PhoneticWord word;
    int taken = 0;
    for (int i = 0; i < 10000; ++i)
        taken += word.feed(QLatin1Char('k')) ? 1 : 0;
    // Refused letters return false and are not counted, so the total equals the limit only if a
    // full word stays full and does not start over.
    QCOMPARE(taken, int(Bengali::PhoneticWord::kMaxLetters));
    // A whole pasted run of letters converts in one pass, bounded by its length.
    const QString long10k = Bengali::phoneticToBengali(QString(10000, QLatin1Char('a')));
    // Each a gives one unit, so an equal length shows that the limit on a typed word does not cut
    // a long run here.
    QCOMPARE(long10k.size(), 10000);
}

QTEST_GUILESS_MAIN(TestBengali)
#include "tst_core_bengali.moc"
