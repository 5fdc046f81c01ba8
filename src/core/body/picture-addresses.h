#pragma once

// The addresses of the pictures a post shows: its card picture and those of its body.

#include <QString>
#include <QStringList>

// The web addresses (http and https) of the <img> elements of a body, in order,
// each once. Quick: it looks only at the <img tags, not at the rest of the markup.
QStringList bodyPictureAddresses(const QString &html);

// A post's pictures: its card picture (when it is a web address) and its body's.
QStringList postPictureAddresses(const QString &thumbnail, const QString &html);

// True for an address a picture can be fetched from (http or https, with a host).
bool isWebPictureAddress(const QString &address);
