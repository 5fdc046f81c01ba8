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

namespace {

// Whether the body holds markup that hides what it contains (a comment, a script
// or style element, an element the app replaces whole): only then is the whole
// tokenizer needed to tell which pictures show.
bool mayHidePictures(const QString &html)
{
    static const QLatin1String kHiding[] = {QLatin1String("!--"),   QLatin1String("script"), QLatin1String("style"),
                                            QLatin1String("ar"),    QLatin1String("sep"),    QLatin1String("video"),
                                            QLatin1String("audio"), QLatin1String("iframe")};
    const QStringView view(html);
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView rest = view.mid(at + 1);
        for (const QLatin1String &name : kHiding) {
            if (rest.startsWith(name, Qt::CaseInsensitive)
                && (name.front() == QLatin1Char('!') || rest.size() == name.size()
                    || !PostHtml::isNameChar(rest.at(name.size()))))
                return true;
        }
    }
    return false;
}

// Every <img> of a body with nothing hiding: its tags alone.
QStringList plainPictureAddresses(const QString &html)
{
    QStringList out;
    qsizetype at = 0;
    while ((at = html.indexOf(QLatin1String("<img"), at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + 4;
        if (after < html.size() && PostHtml::isNameChar(html.at(after))) {
            at = after;
            continue;
        }
        const qsizetype end = PostHtml::tagEnd(html, at);
        if (end < 0)
            break;
        const QString src = PostHtml::attribute(QStringView(html).mid(at, end - at), QLatin1String("src"));
        if (isWebPictureAddress(src) && !out.contains(src))
            out << src;
        at = end;
    }
    return out;
}

} // namespace

QStringList bodyPictureAddresses(const QString &html)
{
    // The same tokens the splitter walks, with the same choices: comments,
    // <script> and <style> are never shown, and a drawn container (<ar>, an
    // embed) is replaced whole, pictures inside it included.
    using namespace PostHtml;
    QStringList out;
    if (!html.contains(QLatin1String("<img"), Qt::CaseInsensitive))
        return out;
    if (!mayHidePictures(html))
        return plainPictureAddresses(html);
    const Tokens tokens = tokenize(html);
    const std::vector<Token> &list = tokens.list;
    for (qsizetype t = 0; t < qsizetype(list.size()); ++t) {
        const Token &tok = list[t];
        if (tok.kind != Token::Tag || tok.closing)
            continue;
        if (isDrawnContainer(tok.name)) {
            if (tok.match >= 0)
                t = tok.match;
            continue;
        }
        if (tok.name != QLatin1String("img"))
            continue;
        const QString src = attribute(QStringView(html).mid(tok.start, tok.end - tok.start), QLatin1String("src"));
        if (isWebPictureAddress(src) && !out.contains(src))
            out << src;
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
