/*
 * Turns typed digits into a number, or into the reason it was refused. parse() goes through the
 * trimmed text once and stops at the first problem, and message() words that problem for the
 * reader.
 */
#include "base/number-input.h"

#include <QCoreApplication>

TypedNumber TypedNumber::parse(const QString &text, qint64 max)
{
    const QString trimmed = text.trimmed();
    TypedNumber out;
    // The defaults already say it: no value, and Problem::Empty.
    if (trimmed.isEmpty())
        return out;
    qint64 value = 0;
    for (const QChar c : trimmed) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - u'0';
        else if (c.unicode() >= 0x09E6 && c.unicode() <= 0x09EF)
            digit = c.unicode() - 0x09E6;
        // Signs, points and inner spaces end here as well, with value left unset.
        if (digit < 0) {
            out.problem = Problem::NotANumber;
            return out;
        }
        if (value > (max - digit) / 10) {
            out.problem = Problem::TooLarge;
            return out;
        }
        // For "৩9" value goes 0, 3, 39. Leading zeros add nothing: "007" gives 7.
        value = value * 10 + digit;
    }
    out.value = value;
    out.problem = Problem::None;
    return out;
}

QString TypedNumber::message() const
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return QCoreApplication::translate("TypedNumber", "একটি সংখ্যা লিখুন");
    case Problem::NotANumber:
        return QCoreApplication::translate("TypedNumber", "শুধু অঙ্ক লিখুন (০–৯ বা 0–9)");
    case Problem::TooLarge:
        return QCoreApplication::translate("TypedNumber", "সংখ্যাটি অনেক বড়");
    }
    return {};
}
