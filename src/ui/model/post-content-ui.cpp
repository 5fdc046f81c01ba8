#include "model/post-content-ui.h"

#include "helper/util.h"
#include "provider/theme-provider.h"
#include "widgets/html-view.h"
#include "widgets/network-image.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isVoidElement(const QString &name)
{
    static const QStringList kVoid = {
        QStringLiteral("br"),    QStringLiteral("hr"),   QStringLiteral("img"),    QStringLiteral("input"),
        QStringLiteral("meta"),  QStringLiteral("link"), QStringLiteral("area"),   QStringLiteral("base"),
        QStringLiteral("col"),   QStringLiteral("embed"), QStringLiteral("source"), QStringLiteral("track"),
        QStringLiteral("wbr"),   QStringLiteral("param"),
    };
    return kVoid.contains(name);
}

// One tag found in the markup.
struct Tag {
    qsizetype start = -1; // '<'
    qsizetype end = -1;   // one past '>'
    QString name;         // lower case
    bool closing = false;
    bool selfClosing = false;
};

// The end of a tag starting at `lt` ('>' outside quotes), or -1.
qsizetype tagEnd(const QString &html, qsizetype lt)
{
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

// The next tag at or after `from`; comments are skipped whole.
Tag nextTag(const QString &html, qsizetype from)
{
    qsizetype pos = from;
    while (true) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            return {};
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            if (close < 0)
                return {};
            pos = close + 3;
            continue;
        }
        qsizetype i = lt + 1;
        Tag tag;
        if (i < html.size() && html.at(i) == QLatin1Char('/')) {
            tag.closing = true;
            ++i;
        }
        const qsizetype nameStart = i;
        while (i < html.size() && isNameChar(html.at(i)))
            ++i;
        if (i == nameStart || !html.at(nameStart).isLetter()) {
            pos = lt + 1; // a lone '<' in text
            continue;
        }
        const qsizetype end = tagEnd(html, lt);
        if (end < 0)
            return {};
        tag.start = lt;
        tag.end = end;
        tag.name = html.mid(nameStart, i - nameStart).toLower();
        tag.selfClosing = !tag.closing && end >= 2 && html.at(end - 2) == QLatin1Char('/');
        return tag;
    }
}

QString decodeEntities(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    return QTextDocumentFragment::fromHtml(text.toHtmlEscaped().replace(QLatin1String("&amp;"), QLatin1String("&")))
        .toPlainText();
}

QString attribute(const QString &tagText, const QString &name)
{
    static const QRegularExpression re(
        QStringLiteral("\\s([a-zA-Z_:][-a-zA-Z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'<>`]+))"));
    for (auto it = re.globalMatch(tagText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (int g = 2; g <= 4; ++g) {
            if (m.capturedStart(g) >= 0)
                return decodeEntities(m.captured(g)).trimmed();
        }
    }
    return {};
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
        else if (!inTag && !c.isSpace())
            return true;
    }
    return run.contains(QLatin1String("<hr"), Qt::CaseInsensitive);
}

// A comment that never closes hides the rest of the markup, as in a browser.
// Handed to Qt as it is, it hides the closing tags too, which Qt's renderer
// does not survive after an open list (cloning such a document crashes).
QString dropUnclosedComment(QString run)
{
    for (qsizetype pos = 0;;) {
        const qsizetype start = run.indexOf(QLatin1String("<!--"), pos);
        if (start < 0)
            return run;
        const qsizetype close = run.indexOf(QLatin1String("-->"), start + 4);
        if (close < 0) {
            run.truncate(start);
            return run;
        }
        pos = close + 3;
    }
}

// A tag that never ends would likewise swallow the closing tags: its '<' is
// shown as text instead.
QString escapeDanglingTags(QString run)
{
    for (qsizetype pos = 0;;) {
        const qsizetype lt = run.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            return run;
        const qsizetype end = tagEnd(run, lt);
        if (end >= 0) {
            pos = end;
            continue;
        }
        run.replace(lt, 1, QStringLiteral("&lt;"));
        pos = lt + 4;
    }
}

// Qt's renderer does not know <figcaption> and draws it inline, so it could
// be neither centred nor set apart: a centred block around it does both.
QString blockCaptions(QString run)
{
    if (!run.contains(QLatin1String("figcaption"), Qt::CaseInsensitive))
        return run;
    static const QRegularExpression open(QStringLiteral("<figcaption\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</figcaption\\s*>"), QRegularExpression::CaseInsensitiveOption);
    run.replace(open, QStringLiteral("<div align=\"center\" style=\"margin-top:10px; margin-bottom:10px\"><figcaption"));
    run.replace(close, QStringLiteral("</figcaption></div>"));
    return run;
}

// The end of the element whose start tag ends at `from`: one past its matching
// close tag (same-name elements inside are counted), or -1 when it never closes.
// `innerEnd` is where its content stops.
qsizetype elementEnd(const QString &html, const QString &name, qsizetype from, qsizetype *innerEnd)
{
    int depth = 1;
    for (Tag t = nextTag(html, from); t.start >= 0; t = nextTag(html, t.end)) {
        if (t.name != name || t.selfClosing)
            continue;
        depth += t.closing ? -1 : 1;
        if (depth == 0) {
            *innerEnd = t.start;
            return t.end;
        }
    }
    return -1;
}

} // namespace

QList<PostContentSegment> splitPostContent(const QString &html)
{
    QList<PostContentSegment> out;
    struct Open {
        QString name;
        QString tag;
    };
    QList<Open> open;     // elements open at this point of the markup
    QString reopen;       // the start tags carried into the current run
    qsizetype runStart = 0;

    const auto flush = [&](qsizetype until) {
        const QString run =
            blockCaptions(escapeDanglingTags(dropUnclosedComment(reopen + html.mid(runStart, until - runStart))));
        if (hasVisibleContent(run))
            out.append({PostContentSegment::Html, run});
    };
    const auto carryOpen = [&] {
        reopen.clear();
        for (const Open &o : open)
            reopen += o.tag;
    };

    for (Tag t = nextTag(html, 0); t.start >= 0;) {
        const bool drawn = !t.closing
            && (t.name == QLatin1String("sep") || t.name == QLatin1String("ar") || t.name == QLatin1String("img"));
        if (drawn) {
            flush(t.start);
            qsizetype end = t.end;
            if (t.name == QLatin1String("img")) {
                out.append({PostContentSegment::Img, attribute(html.mid(t.start, t.end - t.start), QStringLiteral("src"))});
                // A stray closing tag right after the picture belongs to it.
                const Tag after = nextTag(html, end);
                if (after.start >= 0 && after.closing && after.name == QLatin1String("img")
                    && html.mid(end, after.start - end).trimmed().isEmpty())
                    end = after.end;
            } else {
                QString inner;
                if (!t.selfClosing) {
                    qsizetype innerEnd = t.end;
                    const qsizetype close = elementEnd(html, t.name, t.end, &innerEnd);
                    if (close >= 0) {
                        end = close;
                    } else if (t.name == QLatin1String("ar")) {
                        // Left open, it would swallow the rest of the post: it
                        // takes its own text only.
                        const qsizetype lt = html.indexOf(QLatin1Char('<'), t.end);
                        innerEnd = end = lt < 0 ? html.size() : lt;
                    }
                    inner = html.mid(t.end, innerEnd - t.end);
                }
                if (t.name == QLatin1String("sep")) {
                    out.append(PostContentSegment{PostContentSegment::Sep, QString()});
                } else {
                    const QString text = QTextDocumentFragment::fromHtml(inner).toPlainText().trimmed();
                    if (!text.isEmpty())
                        out.append({PostContentSegment::Ar, text});
                }
            }
            carryOpen();
            runStart = end;
            t = nextTag(html, end);
            continue;
        }
        if (t.closing) {
            for (qsizetype i = open.size() - 1; i >= 0; --i) {
                if (open.at(i).name == t.name) {
                    open.remove(i, open.size() - i);
                    break;
                }
            }
        } else if (!t.selfClosing && !isVoidElement(t.name)) {
            open.append({t.name, html.mid(t.start, t.end - t.start)});
        }
        t = nextTag(html, t.end);
    }
    flush(html.size());
    return out;
}

namespace {

// A picture of the body: "loading image..." / "image not loaded..." in "p3",
// then the picture in a 300x250 box with a hairline border in the text colour.
class BodyImage : public QWidget {
public:
    static constexpr QSize kBox{300, 250};

    BodyImage(ThemeProvider *theme, const QString &src, QWidget *context)
        : m_theme(theme)
    {
        setObjectName(QStringLiteral("bodyImage"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_label = theme->getText(QString(), QStringLiteral("p3"), {.align = Qt::AlignHCenter});
        m_label->setObjectName(QStringLiteral("bodyImagePlaceholder"));
        column->addWidget(m_label);
        m_image = new NetworkImage(theme, src);
        m_image->setFixedSize(kBox);
        m_image->setFitWidth(true);
        m_image->setToolTip(src);
        m_image->setCursor(Qt::PointingHandCursor);
        column->addWidget(m_image, 0, Qt::AlignHCenter);
        QPointer<QWidget> ctx(context);
        QObject::connect(m_image, &NetworkImage::tapped, this, [this, ctx, src] {
            Util::onImageTap(ctx ? ctx.data() : this, m_theme, src);
        });
        QObject::connect(m_image, &NetworkImage::longPressed, this, [this, ctx, src] {
            Util::onImageLongTap(ctx ? ctx.data() : this, m_theme, src);
        });
        QObject::connect(m_image, &NetworkImage::stateChanged, this, [this] { showState(); });
        QObject::connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
        showState();
    }

    NetworkImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_image->isVisible() || !m_theme)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_theme->palette().text, 0.26));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_image->geometry()).adjusted(-0.13, -0.13, 0.13, 0.13));
    }

private:
    void showState()
    {
        const bool loaded = m_image->state() == NetworkImage::State::Loaded;
        m_image->setVisible(loaded);
        m_label->setVisible(!loaded);
        m_label->setText(m_image->placeholderText());
        update();
    }

    QPointer<ThemeProvider> m_theme;
    QLabel *m_label;
    NetworkImage *m_image;
};

} // namespace

namespace {

// Long runs are cut between top-level elements, so that the body can be put
// on screen a piece at a time.
constexpr qsizetype kPieceChars = 4000;
// About a window's height of text and how long a column that is not painted
// waits before it goes on.
constexpr qsizetype kFirstChars = 2500;
constexpr int kUnpaintedMs = 100;

QStringList cutRun(const QString &run)
{
    if (run.size() <= kPieceChars * 3 / 2)
        return {run};
    QStringList pieces;
    qsizetype from = 0;
    int depth = 0;
    for (Tag t = nextTag(run, 0); t.start >= 0; t = nextTag(run, t.end)) {
        if (t.selfClosing || isVoidElement(t.name))
            continue;
        depth += t.closing ? -1 : 1;
        if (depth < 0)
            depth = 0;
        if (t.closing && depth == 0 && t.end - from >= kPieceChars && run.size() - t.end >= kPieceChars / 2) {
            pieces << run.mid(from, t.end - from);
            from = t.end;
        }
    }
    pieces << run.mid(from);
    return pieces;
}

QWidget *segmentWidget(const PostContentSegment &segment, ThemeProvider *theme, const QPointer<QWidget> &ctx,
                       int width)
{
    switch (segment.kind) {
    case PostContentSegment::Html: {
        auto *view = new HtmlView(theme);
        // Laid out at the column's width from the start: the body is then
        // measured once instead of at a guessed width first.
        if (width > 0)
            view->resize(width, view->height());
        view->setBodyHtml(segment.text);
        QObject::connect(view, &HtmlView::linkActivated, view, [view, ctx](const QString &href) {
            Util::launchURL(ctx ? ctx.data() : view, href);
        });
        return view;
    }
    case PostContentSegment::Sep: {
        QLabel *sep = theme->getText(QStringLiteral("* * *"), QStringLiteral("h1"), {.align = Qt::AlignHCenter});
        sep->setObjectName(QStringLiteral("sep"));
        sep->setContentsMargins(0, 0, 0, 10);
        return sep;
    }
    case PostContentSegment::Ar: {
        QLabel *ar = theme->getText(segment.text, QStringLiteral("h3"), {.align = Qt::AlignHCenter, .lineHeight = 1.5});
        ar->setObjectName(QStringLiteral("ar"));
        ar->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return ar;
    }
    case PostContentSegment::Img:
        return new BodyImage(theme, segment.text, ctx.data());
    }
    return nullptr;
}

} // namespace

PostContentColumn::PostContentColumn(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("postContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void PostContentColumn::addPieces(QList<PostContentSegment> pending, ThemeProvider *theme, QPointer<QWidget> ctx,
                                  int width, bool first)
{
    // The first piece fills a screen at once; the rest follow a piece per turn
    // of the event loop once that screen has been painted, so the reader sees
    // the post without waiting for all of it to be laid out.
    qsizetype budget = first ? kFirstChars : kPieceChars * 2;
    while (!pending.isEmpty() && budget > 0) {
        const PostContentSegment segment = pending.takeFirst();
        budget -= segment.kind == PostContentSegment::Html ? segment.text.size() : 400;
        if (QWidget *w = segmentWidget(segment, theme, ctx, width))
            layout()->addWidget(w);
    }
    if (pending.isEmpty()) {
        m_complete = true;
        m_next = {};
        Q_EMIT completed();
        return;
    }
    QPointer<ThemeProvider> themeGuard(theme);
    m_next = [this, pending, themeGuard, ctx, width] {
        m_next = {};
        if (themeGuard)
            addPieces(pending, themeGuard, ctx, width, false);
    };
    // After the first paint; a column that is not painted soon goes on anyway.
    QTimer::singleShot(first ? kUnpaintedMs : 0, this, [this] { continueLater(); });
}

void PostContentColumn::continueLater()
{
    if (!m_next || m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (auto next = std::exchange(m_next, {}))
            next();
    });
}

void PostContentColumn::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    continueLater();
}

PostContentColumn *uiPostContent(const Post &post, ThemeProvider *theme, QWidget *context, int width)
{
    theme = theme ? theme : ThemeProvider::of();
    auto *column = new PostContentColumn;
    QList<PostContentSegment> pieces;
    for (const PostContentSegment &segment : splitPostContent(post.postContent)) {
        if (segment.kind != PostContentSegment::Html) {
            pieces << segment;
            continue;
        }
        for (const QString &run : cutRun(segment.text))
            pieces << PostContentSegment{PostContentSegment::Html, run};
    }
    column->addPieces(std::move(pieces), theme, QPointer<QWidget>(context), width, true);
    return column;
}
