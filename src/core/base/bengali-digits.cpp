/*
 * Rewrites ASCII digits as Bengali ones unless a process-wide atomic flag is set.
 */
#include "base/bengali-digits.h"

#include <atomic>

namespace {
std::atomic<bool> g_latin{false};
}

void setLatinDigits(bool latin)
{
    g_latin.store(latin);
}

bool latinDigits()
{
    return g_latin.load();
}

QString t_num(const QString &text)
{
    if (g_latin.load())
        return text;
    QString out = text;
    for (QChar &c : out) {
        // The digit is an offset from U+09E6: '7' becomes U+09ED.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x09E6 + (c.unicode() - u'0'));
    }
    return out;
}

QString t_num(double value)
{
    return t_num(QString::number(value, 'g', 15));
}
