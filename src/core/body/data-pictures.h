#pragma once

// Pictures written into a post body as data: addresses.

#include <QByteArray>
#include <QString>

// Pictures written into the body as data: addresses are decoded here, up to
// this many bytes.
inline constexpr qsizetype kMaxDataPictureBytes = 5 * 1024 * 1024;

bool isDataAddress(const QString &address);
// The bytes of a data: address (base64 or percent-encoded) whose media type is
// a picture; empty when it is none, is malformed or is larger than the cap.
QByteArray decodeDataPicture(const QString &address);
