#include "body/data-pictures.h"

#include <QUrl>

bool isDataAddress(const QString &address)
{
    return address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// Works from the outside in: prefix, media type, estimated size, then decoding and the exact size.
// Every refusal returns an empty array, so callers have one failure value to test.
QByteArray decodeDataPicture(const QString &address)
{
    if (!isDataAddress(address))
        return {};
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    // Skips the 5 characters of "data:" and stops before the comma: "data:image/png;base64,AAAA"
    // gives "image/png;base64".
    const QString header = address.mid(5, comma - 5).trimmed().toLower();
    if (!header.startsWith(QLatin1String("image/")))
        return {};
    const bool base64 = header.endsWith(QLatin1String(";base64"));
    // Four base64 characters carry three bytes, and a percent-encoded byte takes at most three
    // characters, so encoded / 3 is the smallest size such a text can decode to.
    const qsizetype encoded = address.size() - comma - 1;
    // Checked before decoding: a huge address is never decoded at all.
    if ((base64 ? encoded / 4 * 3 : encoded / 3) > kMaxDataPictureBytes)
        return {};
    QByteArray data = QStringView(address).mid(comma + 1).toLatin1();
    if (base64) {
        data.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        const auto result = QByteArray::fromBase64Encoding(data);
        if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
            return {};
        data = result.decoded;
    } else {
        data = QByteArray::fromPercentEncoding(data);
    }
    if (data.isEmpty() || data.size() > kMaxDataPictureBytes)
        return {};
    return data;
}
