#pragma once

// Colours as hex text, for folder colours typed or stored.

#include <QRgb>
#include <QString>

#include <stdexcept>

// A colour text that is not a colour code (or, stored, not a hexadecimal number).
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

// Reads a typed or imported colour code, as CSS reads one: an optional "#", then
// 3 digits ("#abc" is "#aabbcc") or 6 digits, both opaque, or 8 digits with the
// alpha first (the form toHex writes). Only 0-9, a-f and A-F count as digits.
// Throws HexFormatError for anything else, other lengths included.
QRgb fromHex(const QString &text);

// Reads a colour text from the bookmark file as earlier versions stored and read
// it, so that a stored colour keeps the value it had: a text of exactly 6 or 7
// characters (counting any "#") is taken as opaque ("ff" goes in front); the first
// "#", wherever it stands, is dropped; the rest is read as one hexadecimal number of
// at most 64 bits and the colour is its lowest 32 bits as 0xAARRGGBB. Throws
// HexFormatError for anything else (including an empty text).
QRgb fromStored(const QString &text);

// The message under a colour field holding a code fromHex refuses.
QString fieldError();
}
