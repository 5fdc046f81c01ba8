/*
 * Turns Qt values into PDF bytes from the arguments alone, with no state kept between calls.
 * Matrices, colours and coordinates all go through num, so neither an exponent nor a NaN reaches a
 * page. matrix and colour give bare operands to which the caller adds an operator, while path
 * writes its own.
 */
#include "print/pdf-syntax.h"

#include <cmath>

QByteArray PdfSyntax::num(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // Values that would round to zero leave here, so -0.0002 gives 0 and not -0.
    if (std::abs(value) < 0.0005)
        return "0";
    QByteArray text = QByteArray::number(value, 'f', 3);
    // The text has a point at this stage, which stops the cutting: 2.500 gives 2.5, and 100.000
    // keeps the zeros of 100.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QByteArray PdfSyntax::matrix(const QTransform &m)
{
    return num(m.m11()) + ' ' + num(m.m12()) + ' ' + num(m.m21()) + ' ' + num(m.m22()) + ' ' + num(m.dx()) + ' ' + num(m.dy());
}

QByteArray PdfSyntax::colour(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return num(rgb.redF()) + ' ' + num(rgb.greenF()) + ' ' + num(rgb.blueF());
}

QByteArray PdfSyntax::utf16Hex(const QString &text)
{
    QByteArray hex;
    hex.reserve(text.size() * 4);
    // One group per UTF-16 unit: A gives 0041, and a character beyond U+FFFF gives two groups, its
    // surrogates.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

QByteArray PdfSyntax::unicodeHex(const QString &text)
{
    return "<FEFF" + utf16Hex(text) + '>';
}

QByteArray PdfSyntax::stream(const QByteArray &dictionary, const QByteArray &data, bool compress)
{
    // qCompress gives a zlib stream after four bytes of length.
    const QByteArray body = compress ? qCompress(data, 6).mid(4) : data;
    // /Length counts the body as written, after compression, without the line breaks around it.
    return "<< " + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length " + QByteArray::number(body.size()) +
        " >>\nstream\n" + body + "\nendstream";
}

QByteArray PdfSyntax::path(const QPainterPath &p)
{
    QByteArray out;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out += num(e.x) + ' ' + num(e.y) + " m\n";
            break;
        case QPainterPath::LineToElement:
            out += num(e.x) + ' ' + num(e.y) + " l\n";
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= p.elementCount())
                break;
            const QPainterPath::Element c2 = p.elementAt(i + 1);
            const QPainterPath::Element end = p.elementAt(i + 2);
            out += num(e.x) + ' ' + num(e.y) + ' ' + num(c2.x) + ' ' + num(c2.y) + ' ' + num(end.x) + ' ' + num(end.y) + " c\n";
            // A curve spans three elements: two control points and the end. The loop's own step
            // passes the first.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return out;
}
