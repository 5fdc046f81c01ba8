/*
 * Converts between 32-bit ARGB colours and hex text. Both readers share one digit parser and throw
 * HexFormatError, which quotes at most 80 characters of the input. The strict reader settles the
 * length first; the one for stored text limits the value instead.
 */
#include "base/hex-color.h"

HexFormatError::HexFormatError(const QString &text)
    : std::runtime_error(QStringLiteral("not a hexadecimal colour: \"%1\"").arg(text.left(80)).toStdString())
{
}

namespace {

// The value of a hex digit, or -1. Parsed by hand: the library parsers also take
// signs, "0x" and spaces.
int digitOf(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

QString HexColor::toHex(QRgb color)
{
    return QStringLiteral("#%1").arg(quint32(color), 8, 16, QLatin1Char('0'));
}

QRgb HexColor::fromHex(const QString &text)
{
    const QStringView digits = QStringView(text).mid(text.startsWith(QLatin1Char('#')) ? 1 : 0);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        throw HexFormatError(text);
    quint32 value = 0;
    for (const QChar c : digits) {
        const int d = digitOf(c);
        if (d < 0)
            throw HexFormatError(text);
        // A three-digit code shifts each digit in twice: "abc" grows as 0xaa, 0xaabb, 0xaabbcc.
        value = (value << 4) | quint32(d);
        if (digits.size() == 3) // each digit stands for two
            value = (value << 4) | quint32(d);
    }
    return digits.size() == 8 ? QRgb(value) : QRgb(0xFF000000u | value);
}

QRgb HexColor::fromStored(const QString &text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    // The length tested is that of the original text, "#" included. "#F44336" becomes "ffF44336",
    // but "#F4433" (6 characters) becomes "ffF4433", which reads as 0x0FFF4433.
    if (text.size() == 6 || text.size() == 7)
        digits.prepend(QStringLiteral("ff"));

    // An overflow must be a format error rather than a wrapped value.
    quint64 value = 0;
    int significant = 0;
    if (digits.isEmpty())
        throw HexFormatError(text);
    for (const QChar c : std::as_const(digits)) {
        const int d = digitOf(c);
        if (d < 0)
            throw HexFormatError(text);
        // Leading zeros are not counted, so a long zero-padded text still reads; a 17th
        // significant digit would no longer fit in 64 bits.
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 16)
            throw HexFormatError(text);
        value = (value << 4) | quint64(d);
    }
    return QRgb(value & 0xFFFFFFFFu);
}

QString HexColor::fieldError()
{
    return QStringLiteral("Use 3, 6 or 8 hex digits, like #F44336");
}
