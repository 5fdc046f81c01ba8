/*
 * Collects the web addresses of a post's pictures, the card picture first. Bodies are searched for
 * the text of an <img> tag without building a token list; the tag's end and its src come from the
 * PostHtml helpers. Addresses are compared after entity decoding, so two spellings of one address
 * count once.
 */
#include "body/picture-addresses.h"

#include "body/html-tokens.h"

#include <QUrl>

bool isWebPictureAddress(const QString &address)
{
    if (!address.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return false;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QStringList bodyPictureAddresses(const QString &html)
{
    QStringList out;
    qsizetype at = 0;
    while ((at = html.indexOf(QLatin1String("<img"), at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + 4;
        // "<imgfoo" is another tag.
        if (after < html.size() && PostHtml::isNameChar(html.at(after))) {
            at = after;
            continue;
        }
        const qsizetype end = PostHtml::tagEnd(html, at);
        // A tag that never ends stops the search, keeping the addresses found so far.
        if (end < 0)
            break;
        const QString src = PostHtml::attribute(QStringView(html).mid(at, end - at), QLatin1String("src"));
        if (isWebPictureAddress(src) && !out.contains(src))
            out << src;
        at = end;
    }
    return out;
}

QStringList postPictureAddresses(const QString &thumbnail, const QString &html)
{
    QStringList out;
    if (isWebPictureAddress(thumbnail.trimmed()))
        out << thumbnail.trimmed();
    // The body's list has no repeats of its own, so this check only catches a body picture equal
    // to the card picture.
    for (const QString &address : bodyPictureAddresses(html)) {
        if (!out.contains(address))
            out << address;
    }
    return out;
}
