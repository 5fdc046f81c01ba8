#pragma once

// The pieces of PDF syntax the writer is made of: numbers, matrices,
// colours, text strings, streams and paths.

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QTransform>

namespace PdfSyntax {

// A number with at most three decimals and no trailing zeros.
QByteArray num(double value);
QByteArray matrix(const QTransform &m);
QByteArray colour(const QColor &c);
// A text string as PDF writes Unicode: UTF-16 big-endian with its mark, in hex.
QByteArray unicodeHex(const QString &text);
// UTF-16 big-endian in hex, without the mark or brackets (a CMap's target).
QByteArray utf16Hex(const QString &text);
// A stream object's body: the dictionary's entries and the data, compressed.
QByteArray stream(const QByteArray &dictionary, const QByteArray &data, bool compress = true);
// The path's construction operators.
QByteArray path(const QPainterPath &p);
}
