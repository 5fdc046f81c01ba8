#include "body/post-body.h"

#include "body/html-tokens.h"

#include <QHash>
#include <QTextDocumentFragment>
#include <QUrl>

#include <vector>

namespace {
using namespace PostHtml;

// Deeper nesting than this is flattened: no real body comes near it, and the
// renderer's cost grows with it.
constexpr int kMaxDepth = 32;
// What is opened again after a split, at most.
constexpr qsizetype kMaxReopenChars = 1024;
constexpr qsizetype kMaxReopenTagChars = 200;
// A word longer than this gets a break opportunity after every this many
// characters, so that layout never has to place one huge unbreakable word.
constexpr int kMaxWordChars = 40;
constexpr QChar kZeroWidthSpace(0x200B);

// A style attribute without the declarations that would fight the theme.
QString cleanStyle(const QString &style)
{
    QStringList kept;
    for (const QString &declaration : style.split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        if (property == QLatin1String("color") || property.startsWith(QLatin1String("background"))
            || property == QLatin1String("font") || property == QLatin1String("font-family")
            || property == QLatin1String("font-size") || property == QLatin1String("line-height"))
            continue;
        kept << declaration.trimmed();
    }
    return kept.join(QStringLiteral("; "));
}

bool isThemeAttribute(const QString &tagName, const QString &attr)
{
    if (attr == QLatin1String("color") || attr == QLatin1String("bgcolor") || attr == QLatin1String("background")
        || attr == QLatin1String("face") || attr == QLatin1String("text"))
        return true;
    return attr == QLatin1String("size") && (tagName == QLatin1String("font") || tagName == QLatin1String("basefont"));
}

// A start tag as it goes into a run: colours, faces and sizes removed.
QString cleanTag(QStringView tag, const QString &name)
{
    QString out;
    qsizetype copied = 0;
    bool changed = false;
    for (const Attribute &a : attributes(tag)) {
        const bool drop = isThemeAttribute(name, a.name);
        if (!drop && a.name != QLatin1String("style"))
            continue;
        out += tag.mid(copied, a.start - copied);
        while (!out.isEmpty() && out.back().isSpace())
            out.chop(1);
        copied = a.end;
        changed = true;
        if (drop)
            continue;
        const QString style = cleanStyle(a.value);
        if (!style.isEmpty())
            out += QStringLiteral(" style=\"") + QString(style).replace(QLatin1Char('"'), QLatin1Char('\''))
                + QLatin1Char('"');
    }
    if (!changed)
        return tag.toString();
    out += tag.mid(copied);
    return out;
}

// Qt's renderer does not know <figcaption> and draws it inline, so it could
// be neither centred nor set apart: a centred block around it does both.
QString withCaptionBlock(const QString &tag, const QString &name, bool closing)
{
    if (name != QLatin1String("figcaption"))
        return tag;
    if (closing)
        return QStringLiteral("</figcaption></div>");
    return QStringLiteral("<div align=\"center\" style=\"margin-top:10px; margin-bottom:10px\"><figcaption")
        + QStringView(tag).mid(11);
}

bool breaksShaping(QChar prev, QChar next)
{
    // Never inside a character, a cluster, a joined pair or a conjunct.
    return next.isMark() || next.isLowSurrogate() || prev.isHighSurrogate() || prev.unicode() == 0x200C
        || prev.unicode() == 0x200D || next.unicode() == 0x200C || next.unicode() == 0x200D
        || prev.combiningClass() == 9;
}

// Text between tags: a '<' that starts no tag is shown as itself, and words
// longer than the cap get break opportunities.
void appendText(QString &run, QStringView text)
{
    int word = 0;
    bool inEntity = false;
    int entityChars = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == kZeroWidthSpace) {
            word = 0;
            inEntity = false;
        } else {
            const bool insideEntity = inEntity;
            if (c == QLatin1Char('&')) {
                inEntity = true;
                entityChars = 0;
            } else if (inEntity && (c == QLatin1Char(';') || ++entityChars > 12)) {
                inEntity = false;
            }
            if (++word > kMaxWordChars && !insideEntity && i > 0 && !breaksShaping(text.at(i - 1), c)) {
                run += kZeroWidthSpace;
                word = 1;
            }
        }
        if (c == QLatin1Char('<'))
            run += QLatin1String("&lt;");
        else
            run += c;
    }
}

// Whether a run shows anything: text, or a rule.
bool hasVisibleContent(const QString &run)
{
    bool inTag = false;
    for (const QChar c : run) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag && !c.isSpace() && c != kZeroWidthSpace)
            return true;
    }
    return run.contains(QLatin1String("<hr"), Qt::CaseInsensitive);
}

QString plainText(const QString &inner)
{
    bool simple = true;
    for (const QChar c : inner) {
        if (c == QLatin1Char('<') || c == QLatin1Char('&') || (c.isSpace() && c.unicode() > 0x7f)) {
            simple = false;
            break;
        }
    }
    if (simple)
        return inner.simplified();
    return QTextDocumentFragment::fromHtml(inner).toPlainText().trimmed();
}

class Splitter {
public:
    explicit Splitter(const QString &html) : m_html(html), m_tokens(tokenize(html)) {}

    QList<PostContentSegment> run()
    {
        const std::vector<Token> &list = m_tokens.list;
        qsizetype textStart = 0;
        for (qsizetype t = 0; t < qsizetype(list.size());) {
            const Token &tok = list[t];
            appendText(m_run, QStringView(m_html).mid(textStart, tok.start - textStart));
            textStart = tok.end;
            if (tok.kind == Token::Comment) {
                m_run += QStringView(m_html).mid(tok.start, tok.end - tok.start);
                ++t;
                continue;
            }
            if (tok.kind == Token::Dropped) {
                ++t;
                continue;
            }
            if (!tok.closing && (tok.name == QLatin1String("img") || isDrawnContainer(tok.name))) {
                flush();
                qsizetype next = t + 1;
                textStart = drawn(t, &next);
                reopen();
                t = next;
                continue;
            }
            if (tok.closing)
                close(tok);
            else
                open(tok);
            ++t;
        }
        const qsizetype stop = m_tokens.hiddenFrom >= 0 ? m_tokens.hiddenFrom : m_html.size();
        if (textStart < stop)
            appendText(m_run, QStringView(m_html).mid(textStart, stop - textStart));
        flush();
        return m_out;
    }

private:
    struct Open {
        QString name;
        QString tag; // as written into the run, empty when left out (too deep)
    };

    QStringView slice(const Token &tok) const { return QStringView(m_html).mid(tok.start, tok.end - tok.start); }

    // A paragraph ends where a block starts, a list item where the next
    // starts, as in a browser: such bodies then never nest deep.
    bool closesImplicitly(const QString &top, const QString &name) const
    {
        static const QStringList kBlocks = {
            QStringLiteral("p"),     QStringLiteral("div"),        QStringLiteral("ul"),  QStringLiteral("ol"),
            QStringLiteral("dl"),    QStringLiteral("table"),      QStringLiteral("pre"), QStringLiteral("figure"),
            QStringLiteral("h1"),    QStringLiteral("h2"),         QStringLiteral("h3"),  QStringLiteral("h4"),
            QStringLiteral("h5"),    QStringLiteral("h6"),         QStringLiteral("blockquote"),
            QStringLiteral("section"), QStringLiteral("article"),
        };
        if (top == QLatin1String("p"))
            return kBlocks.contains(name);
        if (top == QLatin1String("li"))
            return name == QLatin1String("li");
        return false;
    }

    void pop()
    {
        const Open top = std::move(m_open.back());
        m_open.pop_back();
        --m_openCount[top.name];
        if (!top.tag.isEmpty())
            --m_depth;
    }

    void open(const Token &tok)
    {
        const QString tag = cleanTag(slice(tok), tok.name);
        if (tok.selfClosing || isVoidElement(tok.name)) {
            m_run += tag;
            return;
        }
        if (!m_open.empty() && closesImplicitly(m_open.back().name, tok.name))
            pop();
        const bool kept = m_depth < kMaxDepth;
        if (kept) {
            m_run += withCaptionBlock(tag, tok.name, false);
            ++m_depth;
        }
        m_open.push_back({tok.name, kept ? tag : QString()});
        ++m_openCount[tok.name];
    }

    void close(const Token &tok)
    {
        auto count = m_openCount.find(tok.name);
        if (count == m_openCount.end() || *count == 0) {
            // A stray closing tag: harmless, and kept as written.
            m_run += withCaptionBlock(slice(tok).toString(), tok.name, true);
            return;
        }
        while (!m_open.empty()) {
            const bool match = m_open.back().name == tok.name;
            const bool written = !m_open.back().tag.isEmpty();
            pop();
            if (match) {
                if (written)
                    m_run += withCaptionBlock(slice(tok).toString(), tok.name, true);
                return;
            }
        }
    }

    void reopen()
    {
        m_run.clear();
        for (const Open &o : m_open) {
            if (o.tag.isEmpty())
                break;
            const QString tag = o.tag.size() > kMaxReopenTagChars ? QLatin1Char('<') + o.name + QLatin1Char('>') : o.tag;
            if (m_run.size() + tag.size() > kMaxReopenChars)
                break;
            m_run += withCaptionBlock(tag, o.name, false);
        }
    }

    void flush()
    {
        if (hasVisibleContent(m_run))
            m_out.append({PostContentSegment::Html, m_run, {}});
        m_run.clear();
    }

    // Appends the app-drawn piece of token `t`; returns where the text after it
    // starts and sets `next` to the token after it.
    qsizetype drawn(qsizetype t, qsizetype *next)
    {
        const std::vector<Token> &list = m_tokens.list;
        const Token &tok = list[t];
        const qsizetype after = tok.match >= 0 ? list[tok.match].end : tok.end;
        *next = tok.match >= 0 ? tok.match + 1 : t + 1;

        if (tok.name == QLatin1String("img")) {
            m_out.append({PostContentSegment::Img, attribute(slice(tok), QLatin1String("src")), {}});
            // A stray closing tag right after the picture belongs to it.
            if (*next < qsizetype(list.size())) {
                const Token &closer = list[*next];
                if (closer.kind == Token::Tag && closer.closing && closer.name == QLatin1String("img")
                    && QStringView(m_html).mid(tok.end, closer.start - tok.end).trimmed().isEmpty()) {
                    ++*next;
                    return closer.end;
                }
            }
            return tok.end;
        }
        if (tok.name == QLatin1String("sep")) {
            m_out.append({PostContentSegment::Sep, {}, {}});
            return after;
        }
        if (isEmbed(tok.name)) {
            QString address = attribute(slice(tok), QLatin1String("src"));
            for (qsizetype s = t + 1; address.isEmpty() && s < tok.match; ++s) {
                if (list[s].kind == Token::Tag && !list[s].closing && list[s].name == QLatin1String("source"))
                    address = attribute(slice(list[s]), QLatin1String("src"));
            }
            if (!address.isEmpty())
                m_out.append({PostContentSegment::Embed, address, tok.name});
            return after;
        }
        // <ar>
        qsizetype innerEnd = tok.end;
        qsizetype resume = after;
        if (tok.selfClosing) {
            return tok.end;
        } else if (tok.match >= 0) {
            innerEnd = list[tok.match].start;
        } else {
            // Left open, it would swallow the rest of the post: it takes its
            // own text only.
            const qsizetype lt = m_html.indexOf(QLatin1Char('<'), tok.end);
            innerEnd = resume = lt < 0 ? m_html.size() : lt;
        }
        const QString text = plainText(m_html.mid(tok.end, innerEnd - tok.end));
        if (!text.isEmpty())
            m_out.append({PostContentSegment::Ar, text, {}});
        return resume;
    }

    const QString &m_html;
    const Tokens m_tokens;
    QList<PostContentSegment> m_out;
    QString m_run;
    std::vector<Open> m_open;
    QHash<QString, int> m_openCount;
    int m_depth = 0;
};

} // namespace

QList<PostContentSegment> splitPostContent(const QString &html)
{
    return Splitter(html).run();
}

QStringList cutPostRun(const QString &run, qsizetype pieceChars)
{
    if (run.size() <= pieceChars * 3 / 2)
        return {run};
    QStringList pieces;
    qsizetype from = 0;
    QString carried; // start tags that open the current piece again
    struct Open {
        QString name;
        QString tag;
    };
    std::vector<Open> open;
    const auto cutAt = [&](qsizetype at, bool inside) {
        QString piece = carried + QStringView(run).mid(from, at - from);
        carried.clear();
        if (inside) {
            // Cut inside elements: closed here, opened again in the next piece.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                piece += QStringLiteral("</") + it->name + QLatin1Char('>');
            for (const Open &o : open)
                carried += o.tag;
        }
        pieces << piece;
        from = at;
    };
    qsizetype textStart = 0;
    // A text far longer than a piece (one huge paragraph) is cut at a space or
    // break opportunity inside it.
    const auto cutText = [&](qsizetype until) {
        while (until - from > pieceChars * 3) {
            const qsizetype at = std::max(from + pieceChars * 2, textStart);
            qsizetype cut = -1;
            for (qsizetype i = at; i < until && i < at + 200; ++i) {
                if (run.at(i).isSpace() || run.at(i) == kZeroWidthSpace) {
                    cut = i + 1;
                    break;
                }
            }
            if (cut < 0 || until - cut < pieceChars / 2)
                return;
            cutAt(cut, true);
        }
    };
    const Tokens tokens = tokenize(run);
    for (const Token &t : tokens.list) {
        cutText(t.start);
        textStart = t.end;
        if (t.kind != Token::Tag || t.selfClosing || isVoidElement(t.name))
            continue;
        if (t.closing) {
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->name == t.name) {
                    open.erase(std::next(it).base(), open.end());
                    break;
                }
            }
            // A long table is cut between its rows, each piece a table of its own.
            if (t.name == QLatin1String("tr") && !open.empty()
                && (open.back().name == QLatin1String("table") || open.back().name == QLatin1String("tbody"))
                && t.end - from >= pieceChars && run.size() - t.end >= pieceChars / 2) {
                cutAt(t.end, true);
                continue;
            }
        } else {
            open.push_back({t.name, run.mid(t.start, t.end - t.start)});
        }
        if (t.closing && open.empty() && t.end - from >= pieceChars && run.size() - t.end >= pieceChars / 2)
            cutAt(t.end, false);
    }
    cutText(run.size());
    pieces << carried + run.mid(from);
    return pieces;
}
