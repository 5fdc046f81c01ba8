// Numbers typed in either digit set, and the numbers and dates each interface
// language shows.

#include "base/bengali-digits.h"
#include "base/number-input.h"
#include "base/ui-language.h"

#include <QTest>

using UiLanguage::Choice;
// Lets the type be held in a QVariant, which the data columns and QFETCH use. It stands at global
// scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(TypedNumber::Problem)

class TestUiLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row. The chosen language is shared by the whole process,
    // so a row that sets English would otherwise carry over into what runs next.
    void cleanup() { UiLanguage::setCurrent(Choice::Original); }
    void typedNumbers_data();
    void typedNumbers();
    void refusalsAreSaid();
    void shownNumbersAndDates_data();
    void shownNumbersAndDates();
    void choiceKeysAndFirstStart_data();
    void choiceKeysAndFirstStart();
};

void TestUiLanguage::typedNumbers_data()
{
    using P = TypedNumber::Problem;
    QTest::addColumn<QString>("typed");
    // -1 stands for no value; parse() can't give it as a number, since a sign is refused.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<P>("problem");
    QTest::newRow("ASCII") << QStringLiteral("3942") << qint64(3942) << P::None;
    QTest::newRow("Bengali") << QStringLiteral("৩৯৪২") << qint64(3942) << P::None;
    QTest::newRow("both sets") << QStringLiteral("৩9৪2") << qint64(3942) << P::None;
    QTest::newRow("spaces around") << QStringLiteral("  ১৬৫ ") << qint64(165) << P::None;
    QTest::newRow("zero") << QStringLiteral("০") << qint64(0) << P::None;
    // One bad character refuses the whole text; reading up to it would give 39 and hide the slip.
    QTest::newRow("letter inside, not cut to 39") << QStringLiteral("39x4") << qint64(-1) << P::NotANumber;
    QTest::newRow("mixed garbage") << QStringLiteral("৩9x") << qint64(-1) << P::NotANumber;
    QTest::newRow("sign") << QStringLiteral("-3") << qint64(-1) << P::NotANumber;
    QTest::newRow("decimal point") << QStringLiteral("3.5") << qint64(-1) << P::NotANumber;
    QTest::newRow("space inside") << QStringLiteral("39 42") << qint64(-1) << P::NotANumber;
    // Arabic-Indic digits are digits to Unicode too, but only the ASCII and Bengali sets are
    // taken.
    QTest::newRow("other script's digits") << QStringLiteral("٣٩") << qint64(-1) << P::NotANumber;
    QTest::newRow("empty") << QString() << qint64(-1) << P::Empty;
    // Spaces at the ends don't count, so nothing is left and the problem is Empty, not NotANumber.
    QTest::newRow("only spaces") << QStringLiteral("   ") << qint64(-1) << P::Empty;
    QTest::newRow("past the limit") << QStringLiteral("1000000000") << qint64(-1) << P::TooLarge;
    QTest::newRow("the limit") << QStringLiteral("999999999") << qint64(999999999) << P::None;
    // Forty nines fit no 64-bit integer, yet the answer must be TooLarge as for 1000000000, not a
    // wrapped value or NotANumber.
    QTest::newRow("far past 64 bits") << QString(40, QLatin1Char('9')) << qint64(-1) << P::TooLarge;
}

void TestUiLanguage::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(qint64, value);
    QFETCH(TypedNumber::Problem, problem);
    const TypedNumber n = TypedNumber::parse(typed);
    QCOMPARE(n.problem, problem);
    QCOMPARE(n.ok(), problem == TypedNumber::Problem::None);
    QCOMPARE(n.value.value_or(-1), value);
    // The message is empty exactly when the number was taken.
    QCOMPARE(n.message().isEmpty(), n.ok());
}

void TestUiLanguage::refusalsAreSaid()
{
    // Each refusal has its own words, so the reader learns what to mend.
    const QString empty = TypedNumber::parse(QString()).message();
    const QString letters = TypedNumber::parse(QStringLiteral("39x4")).message();
    const QString large = TypedNumber::parse(QStringLiteral("12345678901")).message();
    QVERIFY(!empty.isEmpty() && !letters.isEmpty() && !large.isEmpty());
    // A set drops equal strings, so size 3 means that no two refusals share a message.
    QCOMPARE(QSet<QString>({empty, letters, large}).size(), 3);
}

void TestUiLanguage::shownNumbersAndDates_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("date");
    // Original mixes the two: counts in Bengali digits, but plain numbers and dates in English
    // form. The other two choices each keep to one set throughout.
    QTest::newRow("original") << Choice::Original << QStringLiteral("৬০৬৫") << QStringLiteral("1360") << QStringLiteral("January 4, 2027");
    QTest::newRow("all Bengali") << Choice::AllBengali << QStringLiteral("৬০৬৫") << QStringLiteral("১৩৬০")
                                 << QStringLiteral("৪ জানুয়ারি ২০২৭");
    QTest::newRow("English") << Choice::English << QStringLiteral("6065") << QStringLiteral("1360") << QStringLiteral("January 4, 2027");
}

void TestUiLanguage::shownNumbersAndDates()
{
    QFETCH(Choice, choice);
    QFETCH(QString, count);
    QFETCH(QString, plain);
    QFETCH(QString, date);
    UiLanguage::setCurrent(choice);
    // t_num() and number() must agree, and four digits get no grouping comma.
    QCOMPARE(t_num(6065), count);
    QCOMPARE(UiLanguage::number(6065), count);
    QCOMPARE(UiLanguage::plainNumber(1360), plain);
    QCOMPARE(UiLanguage::date(QDate(2027, 1, 4)), date);
    // An invalid date gives an empty string whatever the choice.
    QCOMPARE(UiLanguage::date(QDate()), QString());
    // The other choices show English dates, so more Bengali month names are tried only here. A
    // one-digit day gets no leading zero.
    if (choice == Choice::AllBengali) {
        QCOMPARE(UiLanguage::date(QDate(2026, 12, 31)), QStringLiteral("৩১ ডিসেম্বর ২০২৬"));
        QCOMPARE(UiLanguage::date(QDate(2026, 9, 1)), QStringLiteral("১ সেপ্টেম্বর ২০২৬"));
    }
}

void TestUiLanguage::choiceKeysAndFirstStart_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Choice>("first");
    QTest::newRow("Bangladesh") << QStringLiteral("bn_BD") << Choice::AllBengali;
    QTest::newRow("India") << QStringLiteral("bn_IN") << Choice::AllBengali;
    QTest::newRow("bare bn") << QStringLiteral("bn") << Choice::AllBengali;
    QTest::newRow("English") << QStringLiteral("en_US") << Choice::Original;
    QTest::newRow("C") << QStringLiteral("C") << Choice::Original;
    // br shares its first letter with bn, so matching on that letter alone would be wrong.
    QTest::newRow("Breton is not Bengali") << QStringLiteral("br_FR") << Choice::Original;
}

void TestUiLanguage::choiceKeysAndFirstStart()
{
    QFETCH(QString, locale);
    QFETCH(Choice, first);
    QCOMPARE(UiLanguage::defaultFor(locale), first);
    // Each key must lead back to its own choice, so no two choices may share one.
    for (Choice c : {Choice::Original, Choice::AllBengali, Choice::English})
        QCOMPARE(UiLanguage::fromKey(UiLanguage::key(c)), c);
    // An unknown key falls back to Original.
    QCOMPARE(UiLanguage::fromKey(QStringLiteral("klingon")), Choice::Original);
}

// Makes only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_core_ui_language.moc"
