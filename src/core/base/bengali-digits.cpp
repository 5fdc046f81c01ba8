/*
 * Shifts ASCII digits into the Bengali block by offset, so "12" becomes U+09E7 U+09E8; a double is
 * first formatted with up to 15 significant digits.
 */
#include "base/bengali-digits.h"

QString t_num(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x09E6 + (c.unicode() - u'0'));
    }
    return out;
}

QString t_num(double value)
{
    return t_num(QString::number(value, 'g', 15));
}
