#include "base/hex-color.h"

HexFormatError::HexFormatError(const QString &text)
    : std::runtime_error(QStringLiteral("not a hexadecimal colour: \"%1\"").arg(text.left(80)).toStdString())
{
}

QString HexColor::toHex(QRgb color)
{
    return QStringLiteral("#%1").arg(quint32(color), 8, 16, QLatin1Char('0'));
}

QRgb HexColor::fromHex(const QString &text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    if (text.size() == 6 || text.size() == 7)
        digits.prepend(QStringLiteral("ff"));

    // Parsed by hand: the library parsers also take signs, "0x" and spaces, and
    // an overflow must be a format error rather than a wrapped value.
    quint64 value = 0;
    int significant = 0;
    if (digits.isEmpty())
        throw HexFormatError(text);
    for (const QChar c : std::as_const(digits)) {
        const int d = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0'
            : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
            : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
                                                                 : -1;
        if (d < 0)
            throw HexFormatError(text);
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 16)
            throw HexFormatError(text);
        value = (value << 4) | quint64(d);
    }
    return QRgb(value & 0xFFFFFFFFu);
}
