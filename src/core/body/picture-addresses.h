#pragma once

// The addresses of the pictures a post shows: its card picture and those of its body.

#include <QString>
#include <QStringList>

// The web addresses (http and https) of the <img> elements a body shows, in
// order, each once: those the splitter turns into pictures, none from a comment,
// a script, a style element or a replaced container.
QStringList bodyPictureAddresses(const QString &html);

// A post's pictures: its card picture (when it is a web address) and its body's.
QStringList postPictureAddresses(const QString &thumbnail, const QString &html);

// True for an address a picture can be fetched from (http or https, with a host).
bool isWebPictureAddress(const QString &address);
