#pragma once

// Colours as hex text, for folder colours typed or stored.

#include <QRgb>
#include <QString>

#include <stdexcept>

// A colour text that is not a hexadecimal number (or does not fit 64 bits).
class HexFormatError : public std::runtime_error {
public:
    explicit HexFormatError(const QString &text);
    QString message() const { return QString::fromStdString(what()); }
};

// The colour texts stored in the bookmark tables and written into exports.
namespace HexColor {
// "#" and the alpha, red, green and blue components as two lower-case hex digits
// each: 0xFFF44336 -> "#fff44336".
QString toHex(QRgb color);

// Reads a colour text back. A text of exactly 6 or 7 characters (counting any
// "#") is taken as opaque ("ff" goes in front); the first "#", wherever it stands,
// is dropped; the rest is read as one hexadecimal number of at most 64 bits and
// the colour is its lowest 32 bits as 0xAARRGGBB.
// Only the digits 0-9, a-f and A-F are accepted: no sign, "0x", or white space.
// Throws HexFormatError for anything else (including an empty text).
QRgb fromHex(const QString &text);
}
