/*
 * Scans a body's HTML once for tags and comments, then pairs the opening and closing tags of the
 * drawn containers. Tokens hold offsets into the scanned string rather than its text, so they are
 * meaningful only together with that same string. Attributes are not read during the scan: a
 * caller slices a tag out by its offsets and passes it to attributes(), which returns raw values,
 * or to attribute(), which looks up one value and decodes its entities.
 */
#include "body/html-tokens.h"

#include <QStringList>
#include <QTextDocumentFragment>

namespace PostHtml {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// The comparison is case-sensitive, so names must already be lower case, as tokenize stores them.
bool isVoidElement(QStringView name)
{
    static const QStringList kVoid = {
        QStringLiteral("br"),   QStringLiteral("hr"),    QStringLiteral("img"),    QStringLiteral("input"),
        QStringLiteral("meta"), QStringLiteral("link"),  QStringLiteral("area"),   QStringLiteral("base"),
        QStringLiteral("col"),  QStringLiteral("embed"), QStringLiteral("source"), QStringLiteral("track"),
        QStringLiteral("wbr"),  QStringLiteral("param"),
    };
    return kVoid.contains(name);
}

bool isEmbed(QStringView name)
{
    return name == QLatin1String("video") || name == QLatin1String("audio") || name == QLatin1String("iframe");
}

// The elements replaced whole, with what they hold.
bool isDrawnContainer(QStringView name)
{
    return name == QLatin1String("sep") || name == QLatin1String("ar") || isEmbed(name);
}

// The end of a tag starting at `lt` ('>' outside quotes), or -1.
qsizetype tagEnd(const QString &html, qsizetype lt)
{
    // Null while outside quotes, otherwise the character that must close the string. In "<a
    // title="x>y">" the '>' at index 11 is passed over and the result is 15.
    QChar quote;
    for (qsizetype i = lt + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Any quote opens a string, also outside an attribute value: Qt's
            // parser reads it so, and a tag it cannot end swallows the rest.
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return -1;
}

// Every tag and comment, each character looked at a bounded number of times.
Tokens tokenize(const QString &html)
{
    Tokens out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            break;
        if (QStringView(html).mid(lt, 4) == QLatin1String("<!--")) {
            // The search starts after the four opening characters, so the dashes of "<!-->" cannot
            // also serve as its end.
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            if (close < 0) {
                out.hiddenFrom = lt;
                break;
            }
            out.list.push_back({Token::Comment, lt, close + 3, {}, false, false, -1});
            pos = close + 3;
            continue;
        }
        qsizetype i = lt + 1;
        Token tag;
        if (i < html.size() && html.at(i) == QLatin1Char('/')) {
            tag.closing = true;
            ++i;
        }
        const qsizetype nameStart = i;
        while (i < html.size() && isNameChar(html.at(i)))
            ++i;
        // A name must begin with a letter, so the '<' of "a < b" or "<3" yields no token. Only
        // that one character is skipped, and a tag right after it is still found.
        if (i == nameStart || !html.at(nameStart).isLetter()) {
            pos = lt + 1; // a lone '<' in text
            continue;
        }
        const qsizetype end = tagEnd(html, lt);
        // Ending the scan here also bounds its cost: otherwise each later '<' could search to the
        // end of the text again.
        if (end < 0) {
            out.textFrom = lt;
            break;
        }
        tag.start = lt;
        tag.end = end;
        tag.name = html.mid(nameStart, i - nameStart).toLower();
        // The end is one past the '>', so end - 2 is the character before it: in "<br/>" the end
        // is 5 and index 3 holds the '/'.
        tag.selfClosing = !tag.closing && end >= 2 && html.at(end - 2) == QLatin1Char('/');
        pos = end;
        if (!tag.closing && !tag.selfClosing
            && (tag.name == QLatin1String("script") || tag.name == QLatin1String("style"))) {
            // Raw text up to its own closing tag: none of it is shown.
            const qsizetype close = html.indexOf(QLatin1String("</") + tag.name, end, Qt::CaseInsensitive);
            const qsizetype gt = close < 0 ? -1 : html.indexOf(QLatin1Char('>'), close);
            // One token covers the opening tag, the content and the closing tag, so markup inside
            // a script never becomes tokens. Without a closing tag it reaches to the end of the
            // body and the scan is over.
            tag.kind = Token::Dropped;
            tag.end = gt < 0 ? html.size() : gt + 1;
            out.list.push_back(tag);
            if (gt < 0)
                break;
            pos = tag.end;
            continue;
        }
        out.list.push_back(std::move(tag));
    }

    // The closing tag of each drawn container, counting same-name elements inside.
    QHash<QString, std::vector<qsizetype>> open;
    // Each name has its own stack of open token indexes. For "<ar><ar></ar></ar>" token 1 is
    // matched with 2 and token 0 with 3. Only the opening token records the match; it stays -1
    // when nothing closes it, and a stray closing tag is ignored.
    for (qsizetype t = 0; t < qsizetype(out.list.size()); ++t) {
        Token &tok = out.list[t];
        if (tok.kind != Token::Tag || tok.selfClosing || !isDrawnContainer(tok.name))
            continue;
        std::vector<qsizetype> &stack = open[tok.name];
        if (!tok.closing) {
            stack.push_back(t);
        } else if (!stack.empty()) {
            out.list[stack.back()].match = t;
            stack.pop_back();
        }
    }
    return out;
}

QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    // Escaping everything and then restoring the ampersands keeps a literal '<' from being parsed
    // as a tag while entities still decode: "a<b&amp;c" passes through "a&lt;b&amp;c" and comes
    // out as "a<b&c".
    return QTextDocumentFragment::fromHtml(QString(text.toHtmlEscaped()).replace(QLatin1String("&amp;"), QLatin1String("&")))
        .toPlainText();
}

// Expects the whole tag from '<' to '>'. Offsets are relative to that slice: in "<a href="x" b>"
// the first attribute spans 3 to 11 with value "x", and the second spans 12 to 13 with an empty
// value.
QList<Attribute> attributes(QStringView tag)
{
    QList<Attribute> out;
    qsizetype i = 1;
    if (i < tag.size() && tag.at(i) == QLatin1Char('/'))
        ++i;
    while (i < tag.size() && isNameChar(tag.at(i)))
        ++i;
    const qsizetype stop = tag.size() - 1; // the '>'
    while (i < stop) {
        const QChar c = tag.at(i);
        if (c.isSpace() || c == QLatin1Char('/')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { // stray quoted text
            const qsizetype close = tag.indexOf(c, i + 1);
            i = close < 0 ? stop : close + 1;
            continue;
        }
        Attribute attr;
        attr.start = i;
        while (i < stop && !tag.at(i).isSpace() && tag.at(i) != QLatin1Char('=') && tag.at(i) != QLatin1Char('>')
               && tag.at(i) != QLatin1Char('"') && tag.at(i) != QLatin1Char('\''))
            ++i;
        attr.name = tag.mid(attr.start, i - attr.start).toString().toLower();
        // Looks ahead past spaces for a '='. The main position moves only if one is found, so the
        // span of an attribute without a value leaves out the spaces after it.
        qsizetype j = i;
        while (j < stop && tag.at(j).isSpace())
            ++j;
        if (j < stop && tag.at(j) == QLatin1Char('=')) {
            ++j;
            while (j < stop && tag.at(j).isSpace())
                ++j;
            if (j < stop && (tag.at(j) == QLatin1Char('"') || tag.at(j) == QLatin1Char('\''))) {
                const qsizetype close = tag.indexOf(tag.at(j), j + 1);
                // A quote left open takes everything up to the final '>' as the value.
                const qsizetype valueEnd = close < 0 || close > stop ? stop : close;
                attr.value = tag.mid(j + 1, valueEnd - j - 1).toString();
                i = close < 0 || close > stop ? stop : close + 1;
            } else {
                const qsizetype valueStart = j;
                while (j < stop && !tag.at(j).isSpace())
                    ++j;
                attr.value = tag.mid(valueStart, j - valueStart).toString();
                i = j;
            }
        }
        // A character that can start no name, such as a stray '=', leaves the name empty. Stepping
        // on by one then guarantees that the loop advances.
        attr.end = i;
        if (!attr.name.isEmpty())
            out.append(std::move(attr));
        else
            ++i;
    }
    return out;
}

// The name must be given in lower case. The first of repeated attributes wins, and a missing
// attribute gives the same empty string as an empty one.
QString attribute(QStringView tag, QLatin1String name)
{
    for (const Attribute &a : attributes(tag)) {
        if (a.name == name)
            return decodeEntities(a.value).trimmed();
    }
    return {};
}

} // namespace PostHtml
