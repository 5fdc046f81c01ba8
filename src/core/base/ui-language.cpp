/*
 * Keeps the interface language in one process-wide atomic and formats numbers and dates by it.
 * setCurrent() also passes the choice on to the digit setting, which number() follows through
 * t_num(), while plainNumber() and date() read the choice themselves. Until it is called the
 * choice is Original.
 */
#include "base/ui-language.h"

#include "base/bengali-digits.h"

#include <QLocale>

#include <atomic>

namespace {
std::atomic<UiLanguage::Choice> g_choice{UiLanguage::Choice::Original};

// Month names as Bengali readers write them; the system's Bengali locale data may be absent.
const char *const kMonths[12] = {
    "জানুয়ারি", "ফেব্রুয়ারি", "মার্চ", "এপ্রিল", "মে", "জুন", "জুলাই", "আগস্ট", "সেপ্টেম্বর", "অক্টোবর", "নভেম্বর", "ডিসেম্বর",
};
} // namespace

namespace UiLanguage {
QString key(Choice choice)
{
    switch (choice) {
    case Choice::AllBengali:
        return QStringLiteral("all_bengali");
    case Choice::English:
        return QStringLiteral("english");
    case Choice::Original:
        break;
    }
    return QStringLiteral("original");
}

Choice fromKey(const QString &text)
{
    if (text == QLatin1String("all_bengali"))
        return Choice::AllBengali;
    if (text == QLatin1String("english"))
        return Choice::English;
    return Choice::Original;
}

Choice defaultFor(const QString &systemLocaleName)
{
    // The underscore keeps out longer language codes that merely start with bn; the bare code is
    // matched whole.
    return systemLocaleName.startsWith(QLatin1String("bn_")) || systemLocaleName == QLatin1String("bn") ? Choice::AllBengali
                                                                                                        : Choice::Original;
}

Choice current()
{
    return g_choice.load();
}

void setCurrent(Choice choice)
{
    g_choice.store(choice);
    // Without this, number() would keep the digits of the earlier choice.
    setLatinDigits(choice == Choice::English);
}

QString number(qint64 value)
{
    return t_num(value);
}

QString plainNumber(qint64 id)
{
    // Under Original 42 stays 42 here, while number(42) gives ৪২.
    return current() == Choice::AllBengali ? t_num(QString::number(id)) : QString::number(id);
}

QString date(const QDate &day)
{
    // An invalid date has month 0, which would read kMonths at -1 below.
    if (!day.isValid())
        return {};
    if (current() == Choice::AllBengali) {
        return t_num(QString::number(day.day())) + QLatin1Char(' ') + QString::fromUtf8(kMonths[day.month() - 1]) + QLatin1Char(' ') +
            t_num(QString::number(day.year()));
    }
    // A fixed locale keeps the month name English whatever the system's locale is.
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(day, QStringLiteral("MMMM d, yyyy"));
}
} // namespace UiLanguage
