// The post body: how it is cut into runs and app-drawn pieces, how the pieces
// look, where link taps go, and pictures that load, fail or never answer.

#include "body/data-pictures.h"
#include "image-server.h"
#include "picture-bytes.h"
#include "screen-world.h"

#include "catalogue/lookups.h"
#include "pictures/network-image.h"
#include "post/html-view.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/links.h"
#include "shell/router.h"
#include "shell/after-paint.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPainter>
#include <QtMath>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

using Segments = QList<PostContentSegment>;
// Lets the test table hold lists of segments: `QTest::addColumn<Segments>` and `QFETCH` need the
// type known to Qt's meta-type system. The macro specialises a Qt template, so it stands at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Segments)

namespace {
PostContentSegment html(const QString &text)
{
    return {PostContentSegment::Html, text};
}
// The text of a separator is empty, and the expected lists rely on that: a segment is compared by
// its kind and its text.
PostContentSegment sep()
{
    return {PostContentSegment::Sep, {}};
}
// The text here is what the reader sees, with entities decoded and inner tags gone, unlike
// `html()`, whose text is still markup.
PostContentSegment ar(const QString &text)
{
    return {PostContentSegment::Ar, text};
}
// For a picture the text field carries the address, decoded from its attribute; it is empty when
// the tag had none.
PostContentSegment img(const QString &src)
{
    return {PostContentSegment::Img, src};
}

// Turns a segment list into one line for a failure message, such as "0:text | 1:", with the kind
// as its enum number. An empty list gives an empty string.
QString describe(const Segments &segments)
{
    QStringList out;
    for (const PostContentSegment &s : segments)
        out << QString::number(s.kind) + QLatin1Char(':') + s.text;
    return out.join(QStringLiteral(" | "));
}
} // namespace

// `split` checks the cutter on plain strings. Most other slots hand a Post to `uiPostContent`,
// find the resulting widgets by type or object name, and measure or click them. They share the
// theme opened in `initTestCase` and two process-wide hooks, the link opener and the picture
// source. A slot that sets a hook must put it back, because its lambda may refer to that slot's
// locals and later slots use the same hook.
class TestPostContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Must succeed before anything else, since the other slots build widgets with `m_theme`.
        // If this check fails, QtTest runs none of the test functions.
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
    }

    void cleanupTestCase()
    {
        // A failing check returns from its slot at once, so an opener may still be set here. It is
        // dropped before the world it was used in goes away.
        Util::setUrlOpenerForTests({});
        m_env.reset();
    }

    void split_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Segments>("expected");

        QTest::newRow("plain") << "<p>ক</p>" << Segments{html("<p>ক</p>")};
        QTest::newRow("separator between paragraphs")
            << "<p>a</p><sep></sep><p>b</p>" << Segments{html("<p>a</p>"), sep(), html("<p>b</p>")};
        // Tag names match in either case, and a separator is the tag alone: it does not wait for a
        // closer, so the paragraph after it is not swallowed.
        QTest::newRow("self-closed and unclosed separators keep what follows")
            << "<sep/><p>a</p><SEP><p>b</p>" << Segments{sep(), html("<p>a</p>"), sep(), html("<p>b</p>")};
        // The `<b>` inside a closed `<ar>` is dropped while its text stays, and `&amp;` becomes a
        // bare `&`.
        QTest::newRow("arabic text, entities decoded, tags dropped")
            << "<ar>بِسْمِ <b>ٱللَّٰهِ</b> &amp; x</ar><p>b</p>"
            << Segments{ar(QStringLiteral("بِسْمِ ٱللَّٰهِ & x")), html("<p>b</p>")};
        // With no closer to look for, the Arabic text ends at the next tag. Here that is `<p>`,
        // which goes on as an ordinary run.
        QTest::newRow("unclosed arabic takes its text only")
            << "<ar>سلام<p>b</p>" << Segments{ar(QStringLiteral("سلام")), html("<p>b</p>")};
        // The picture leaves the figure as its own segment. The lone `<figure>` before it shows
        // nothing and makes no run, then is opened again for the caption. The caption's tags come
        // out in lower case, without the stray space, inside a centring div.
        QTest::newRow("picture in a figure keeps the caption, centred on its own line")
            << "<figure><img src=\"http://h/a.png\"><FIGCAPTION>ছবি</figcaption ></figure>"
            << Segments{img("http://h/a.png"),
                        html("<figure><div align=\"center\" style=\"margin-top:10px; margin-bottom:10px\">"
                             "<figcaption>ছবি</figcaption></div></figure>")};
        // Each run is rendered by itself, so the tags open at the cut (`<ul><li>`) are repeated at
        // the start of the next run. The run before the cut is left unclosed.
        QTest::newRow("picture inside a list item reopens the list")
            << "<ul><li>a</li><li><img src='u'>b</li></ul>"
            << Segments{html("<ul><li>a</li><li>"), img("u"), html("<ul><li>b</li></ul>")};
        // A `>` inside quotes must not end the tag, or the address after it would be lost. The
        // unquoted address is decoded too: `a=1&amp;b=2` becomes `a=1&b=2`.
        QTest::newRow("quoted, unquoted, upper-case attributes and > inside quotes")
            << "<IMG alt=\"a>b\" SRC=http://h/x.png?a=1&amp;b=2><p>t</p>"
            << Segments{img("http://h/x.png?a=1&b=2"), html("<p>t</p>")};
        // Both halves of the paragraph, `<p>` before the picture and the reopened `<p></p>` after
        // it, hold nothing to show, so neither becomes a run that would take up room.
        QTest::newRow("picture alone in a paragraph leaves no empty run")
            << "<p><img src=\"u\"></p>" << Segments{img("u")};
        QTest::newRow("stray closing picture tag") << "<img src=u></img><p>t</p>" << Segments{img("u"), html("<p>t</p>")};
        QTest::newRow("picture without an address") << "<img>" << Segments{img(QString())};
        // Names are matched whole, not by prefix: `area` and `arabic` begin with `ar`, and
        // `separator` with `sep`, yet they pass through untouched.
        QTest::newRow("look-alike names are ordinary markup")
            << "<area><image src=u><arabic>t</arabic><separator></separator>"
            << Segments{html("<area><image src=u><arabic>t</arabic><separator></separator>")};
        // A closed comment is copied as it is, and tags inside it are not acted on, so no picture
        // is cut out.
        QTest::newRow("commented out") << "<!-- <img src=u> --><p>t</p>" << Segments{html("<!-- <img src=u> --><p>t</p>")};
        // A `<` followed by a space starts no tag and is escaped to `&lt;`. Closers with no opener
        // stay in the run.
        QTest::newRow("stray closers and a lone <") << "</p></sep>a < b" << Segments{html("</p></sep>a &lt; b")};
        // A tag with no end before the body stops is no tag. Its `<` is escaped, so the remainder
        // reads as text and makes no picture.
        QTest::newRow("tag cut off at the end shows as text")
            << "<p>a</p><img src=\"u" << Segments{html("<p>a</p>&lt;img src=\"u")};
        // Everything from `<!--` to the end is dropped, but the text before it is kept.
        QTest::newRow("comment left open hides the rest") << "<ul><li>a<!-- b" << Segments{html("<ul><li>a")};
        QTest::newRow("empty") << "" << Segments{};
    }

    void split()
    {
        QFETCH(QString, body);
        QFETCH(Segments, expected);
        const Segments got = splitPostContent(body);
        // The message lists the segments actually produced, which a bare comparison of two lists
        // would not show.
        QVERIFY2(got == expected, qPrintable(describe(got)));
    }

    // Random cuts of a real body, and random tag soup, never crash the renderer.
    void brokenMarkupNeverCrashes()
    {
        const QString real = QStringLiteral(
            "<h2>শিরোনাম</h2><p>এক <a href=\"/id/3\">দুই</a></p><blockquote><p>তিন</p></blockquote><sep></sep>"
            "<ar>سلام</ar><figure><img src=\"http://127.0.0.1:1/x.png\"><figcaption>চার</figcaption></figure>"
            "<ul><li>পাঁচ</li></ul>");
        // Half tags, lone quotes and comment marks, so that random joins give tags, attributes and
        // comments that open and never close.
        const QStringList pieces = {"<", ">", "</", "<p>", "</p>", "<sep>", "</sep>", "<ar>", "</ar>", "<img src=",
                                    "\"", "'", "<!--", "-->", "<ul><li>", "&amp", "ক", " ", "<blockquote>", "/>"};
        // A fixed seed makes the same 1000 bodies on every run, so a crash can be repeated.
        QRandomGenerator rng(42);
        for (int round = 0; round < 1000; ++round) {
            QString body;
            if (round % 2) {
                // Odd rounds cut the real body. `bounded` leaves out its upper limit, so `from`
                // stays inside the string, and the `+ 1` lets the cut reach the last character.
                // Even rounds join 0 to 29 pieces instead.
                const int from = rng.bounded(int(real.size()));
                body = real.mid(from, rng.bounded(int(real.size()) - from + 1));
            } else {
                for (int i = rng.bounded(30); i > 0; --i)
                    body += pieces.at(rng.bounded(int(pieces.size())));
            }
            Post post;
            post.postContent = body;
            // The widgets are destroyed at the end of each round, so tearing down a half-formed
            // body is exercised as well as building it.
            std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 400));
            QVERIFY(content);
        }
    }

    // The app-drawn pieces: "* * *" in h1, the Arabic text centred in h3 at 1.5
    // line height, headings and paragraphs of the runs in their fonts.
    void drawnPiecesLook()
    {
        Post post;
        post.postContent = QStringLiteral("<h2>অধ্যায়</h2><p>অনুচ্ছেদ</p><sep></sep><ar>سلام</ar>");
        std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 500));

        const QList<HtmlView *> views = content->findChildren<HtmlView *>();
        // The heading and the paragraph share one run and so one view; the separator and the
        // Arabic text are labels outside it.
        QCOMPARE(views.size(), 1);
        QTextBlock block = views.first()->document()->begin();
        const QTextCharFormat heading = block.begin().fragment().charFormat();
        QCOMPARE(heading.font().pixelSize(), 22);
        QVERIFY(heading.fontFamilies().toStringList().contains(m_theme->appFont()));
        const QTextCharFormat para = block.next().begin().fragment().charFormat();
        QVERIFY(para.fontFamilies().toStringList().contains(m_theme->contentFont()));
        // `QFontInfo` gives the size of the font really in use, in whole pixels, so the theme's
        // size is rounded before comparing.
        QCOMPARE(QFontInfo(para.font()).pixelSize(), qRound(m_theme->fontSize()));

        auto *sepLabel = content->findChild<QLabel *>(QStringLiteral("sep"));
        QVERIFY(sepLabel);
        QCOMPARE(sepLabel->text(), QStringLiteral("* * *"));
        QCOMPARE(sepLabel->font().pixelSize(), 25);
        // The alignment also carries vertical flags, so the horizontal bit is tested and not the
        // whole value.
        QVERIFY(sepLabel->alignment() & Qt::AlignHCenter);

        auto *arLabel = content->findChild<QLabel *>(QStringLiteral("ar"));
        QVERIFY(arLabel);
        QCOMPARE(arLabel->font().pixelSize(), 20);
        QVERIFY(arLabel->alignment() & Qt::AlignHCenter);
        QVERIFY(arLabel->text().contains(QStringLiteral("سلام")));
        QVERIFY(arLabel->text().contains(QStringLiteral("line-height:150%")));
    }

    // Room between the parts of a body, measured on real widgets: a poem's
    // lines stand close while its stanzas stand apart, a picture's frame
    // clear of the line above.
    void bodySpacing_data()
    {
        // The value picks the branch of `bodySpacing`: "bullet" measures a single view, the other
        // two a whole body.
        QTest::addColumn<QString>("what");
        QTest::newRow("a bullet does not touch its text") << QStringLiteral("bullet");
        QTest::newRow("a stanza's lines close, stanzas apart") << QStringLiteral("verse");
        QTest::newRow("a picture's frame clear of the line above") << QStringLiteral("picture");
    }
    void bodySpacing()
    {
        QFETCH(QString, what);
        // Most limits below scale with the text size, so they hold when the theme's size changes.
        const qreal em = m_theme->fontSize();
        // The top of the first and the bottom of the last line of text of a run, in `in`'s coordinates.
        const auto textSpan = [](HtmlView *view, QWidget *in) {
            // Block rectangles are in document coordinates. Adding the viewport's origin in `in`
            // makes spans from different views comparable; no scroll offset is counted, so a view
            // must show its document from the top.
            QTextDocument *doc = view->document();
            const QRectF first = doc->documentLayout()->blockBoundingRect(doc->firstBlock());
            const QRectF end = doc->documentLayout()->blockBoundingRect(doc->lastBlock());
            const QPoint origin = view->viewport()->mapTo(in, QPoint(0, 0));
            return std::pair{origin.y() + first.top(), origin.y() + end.bottom()};
        };
        if (what == QStringLiteral("bullet")) {
            HtmlView view(m_theme);
            view.resize(400, 100);
            view.setBodyHtml(QStringLiteral("<ul><li>বাংলা অভিধান</li></ul>"));
            // Drawn as the view draws its document, in black on white.
            QTextDocument *doc = view.document();
            // The width is set first because the height read on the next line depends on how the
            // text wraps.
            doc->setTextWidth(400);
            QImage shot(400, qCeil(doc->size().height()), QImage::Format_RGB32);
            shot.fill(Qt::white);
            {
                // The painter has its own block so that it has finished with the image before the
                // pixels are read.
                QPainter painter(&shot);
                QAbstractTextDocumentLayout::PaintContext context;
                // Black ink on white gives the brightness test below a known contrast, whatever
                // the theme's colours are.
                context.palette.setColor(QPalette::Text, Qt::black);
                doc->documentLayout()->draw(&painter, context);
            }
            // A column counts as inked if one pixel in it is darker than 160 of 255. Faint
            // smoothed edges count as blank, so the gap is measured between solid strokes.
            const auto inked = [&shot](int x) {
                for (int y = 0; y < shot.height(); ++y)
                    if (shot.pixelColor(x, y).lightness() < 160)
                        return true;
                return false;
            };
            int x = 0;
            // Scans from the left: blank margin, marker, gap, text. Testing `x` against the width
            // first keeps `inked` from reading outside the image.
            while (x < shot.width() && !inked(x))
                ++x; // the marker begins
            while (x < shot.width() && inked(x))
                ++x; // and ends
            const int markerEnd = x;
            while (x < shot.width() && !inked(x))
                ++x; // the text begins
            // Reaching the right edge means no text followed the marker, and the gap would then be
            // the blank rest of the image.
            QVERIFY(x < shot.width());
            // At a text size of 20 the marker must end at least 8 pixels before the text.
            QVERIFY2(x - markerEnd >= qRound(em * 0.4), qPrintable(QStringLiteral("gap %1").arg(x - markerEnd)));
            return;
        }
        Post post;
        // The verse row needs the "poem" type, as the close lines under test belong to poems; the
        // picture row uses an ordinary post.
        post.postType = what == QStringLiteral("verse") ? QStringLiteral("poem") : QStringLiteral("post");
        post.postContent = what == QStringLiteral("verse")
            ? QStringLiteral("<p>সহজ নৌকার নদী হারিয়ে যায় কুয়াশায়,</p><p>দীর্ঘ চাঁদের অভ্যাস ভেসে আসে দূরে,</p>"
                             "<sep></sep><p>অমূল্য ধৈর্যের বাগান</p>")
            : QStringLiteral("<p>ছবির আগের লাইন</p><img src=\"http://127.0.0.1:9/none.png\"><p>পরের লাইন</p>");
        std::unique_ptr<PostContentColumn> content(uiPostContent(post, m_theme, nullptr, 500));
        content->resize(500, 2000);
        content->show();
        // The column may still be adding pieces after `uiPostContent` returns. Counting views or
        // reading positions before it is complete, and before the layouts settle, would measure an
        // unfinished body.
        QVERIFY(waitUntil([&content] { return content->isComplete(); }));
        xUI::settleLayouts();
        const QList<HtmlView *> views = content->findChildren<HtmlView *>();
        // Both bodies hold one divider, a separator or a picture, with text on either side, hence
        // two runs.
        QCOMPARE(views.size(), 2);
        if (what == QStringLiteral("verse")) {
            QTextDocument *doc = views.first()->document();
            QCOMPARE(doc->blockCount(), 2);
            // (A block's rectangle holds its lines, not its margins.)
            const qreal lineGap = doc->documentLayout()->blockBoundingRect(doc->lastBlock()).top()
                - doc->documentLayout()->blockBoundingRect(doc->firstBlock()).bottom();
            QVERIFY2(lineGap <= em * 0.3, qPrintable(QString::number(lineGap)));
            // The two stanzas are in different views, so both are mapped into the column's
            // coordinates before subtracting.
            const qreal stanzaGap = textSpan(views.at(1), content.get()).first - textSpan(views.at(0), content.get()).second;
            // With a text size of 20 and a line gap of 2, the larger of 2 and 4 is taken, so
            // stanzas must be at least 3 * 4 + 20 = 32 apart. The `em * 0.2` floor keeps the
            // demand meaningful when the line gap is zero or negative.
            QVERIFY2(stanzaGap >= 3 * qMax<qreal>(lineGap, em * 0.2) + em, qPrintable(QStringLiteral("%1 vs %2").arg(stanzaGap).arg(lineGap)));
        } else {
            auto *picture = content->findChild<QWidget *>(QStringLiteral("bodyImage"));
            QVERIFY(picture);
            // The frame is the picture's box or, while it loads or failed, its line.
            QWidget *first = picture->findChild<QLabel *>(QStringLiteral("bodyImagePlaceholder"));
            if (!first || !first->isVisible())
                first = picture->findChild<NetworkImage *>();
            const int top = first->mapTo(content.get(), QPoint(0, 0)).y();
            QVERIFY2(top - textSpan(views.first(), content.get()).second >= 10,
                     qPrintable(QStringLiteral("%1 below %2").arg(top).arg(textSpan(views.first(), content.get()).second)));
        }
    }

    // Consecutive centred lines are placed as one piece, each line as it was
    // (same font, centring and line height, in order, the same height give
    // or take the half pixel each separate line was rounded up by); anything
    // else between them starts a new piece.
    void centredLinesJoin_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("arPieces");
        QTest::addColumn<QStringList>("lines"); // of the first piece
        QTest::newRow("one line") << "<ar>سلام</ar>" << 1 << QStringList{"سلام"};
        QTest::newRow("three in a row") << "<ar>এক</ar><ar>দুই</ar><ar>سلام عليكم</ar>" << 1
                                        << QStringList{"এক", "দুই", "سلام عليكم"};
        // An unclosed `<ar>` ends at the next tag, here the next `<ar>`, so 40 openers give 40
        // lines of "x".
        QTest::newRow("unclosed, many") << QStringLiteral("<ar>x").repeated(40) << 1
                                        << QStringList(40, QStringLiteral("x"));
        // A piece holds 50 lines, so 80 lines need two, and the first is full.
        QTest::newRow("more than a piece holds") << QStringLiteral("<ar>x").repeated(80) << 2
                                                 << QStringList(50, QStringLiteral("x"));
        // The decoded text contains `<b>` literally. It has to be escaped again inside the label's
        // rich text, or it would vanish as a tag.
        QTest::newRow("escaped text") << "<ar>a &lt;b&gt;</ar><ar>&amp;</ar>" << 1 << QStringList{"a <b>", "&"};
        QTest::newRow("text between") << "<ar>এক</ar><p>মাঝে</p><ar>দুই</ar>" << 2 << QStringList{"এক"};
        QTest::newRow("separator between") << "<ar>এক</ar><sep></sep><ar>দুই</ar>" << 2 << QStringList{"এক"};
        QTest::newRow("picture between") << "<ar>এক</ar><img src=\"http://127.0.0.1:1/x.png\"><ar>দুই</ar>" << 2
                                         << QStringList{"এক"};
    }

    void centredLinesJoin()
    {
        QFETCH(QString, body);
        QFETCH(int, arPieces);
        QFETCH(QStringList, lines);
        constexpr int kWidth = 500;
        Post post;
        post.postContent = body;
        std::unique_ptr<PostContentColumn> content(uiPostContent(post, m_theme, nullptr, kWidth));
        QVERIFY(waitUntil([&content] { return content->isComplete(); }));
        const QList<QLabel *> labels = content->findChildren<QLabel *>(QStringLiteral("ar"));
        QCOMPARE(labels.size(), arPieces);
        QLabel *first = labels.first();
        QCOMPARE(first->font().pixelSize(), 20);
        QVERIFY(first->alignment() & Qt::AlignHCenter);
        QVERIFY(first->text().contains(QStringLiteral("line-height:150%")));
        // Reading the label's markup back through a document gives the lines as shown:
        // `toPlainText` turns both line breaks and paragraph ends into '\n'.
        QTextDocument shown;
        shown.setHtml(first->text());
        QCOMPARE(shown.toPlainText().split(QLatin1Char('\n')), lines);
        // The height check below compares the whole column with the lines of one piece, so it fits
        // just the rows where nothing else is in the column.
        if (arPieces > 1)
            return;

        // The same lines as a label each, as they were placed before.
        QWidget separate;
        auto *column = new QVBoxLayout(&separate);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const QString &line : lines)
            column->addWidget(m_theme->getText(line, QStringLiteral("h3"), {.align = Qt::AlignHCenter, .lineHeight = 1.5}));
        // Both get the same fixed width so that lines wrap alike, then take their preferred
        // height, as neither has been shown and laid out.
        for (QWidget *w : {&separate, static_cast<QWidget *>(content.get())}) {
            w->setFixedWidth(kWidth);
            w->adjustSize();
        }
        // The joined piece may be shorter by up to one pixel a line, never taller: for three lines
        // and a separate height of 120, it must be 117 to 120.
        QVERIFY2(content->height() <= separate.height() && content->height() + lines.size() >= separate.height(),
                 qPrintable(QStringLiteral("%1 / %2").arg(content->height()).arg(separate.height())));
    }

    // A link to a stored post of the site opens it on a new reading screen; a
    // link to another host goes to the system's opener.
    void linkTaps()
    {
        // The link has to lead to a post that is in the store, as its tap loads a page by this ID.
        const qint64 target = await(Methods::getSingleByID(firstPostId()))->ID;
        QStringList opened;
        // Stands in for the system's opener and records the addresses, so no browser starts during
        // the test.
        Util::setUrlOpenerForTests([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        VeloApp app;
        app.resize(800, 900);
        app.show();
        Navigator *nav = app.navigator();
        // An empty root page makes the depth 1, so the reading screen brings it to 2 and a
        // followed site link to 3.
        nav->setRoot(new QWidget, QStringLiteral("/"));

        Post post = *await(Methods::getSingleByID(target));
        const QString siteLink = QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/id/%1").arg(target);
        const QString external = QStringLiteral("https://other.example/id/%1").arg(target);
        // Changes the local copy alone. It is handed straight to the router, so the page shows
        // these two links.
        post.postContent = QStringLiteral("<p><a href=\"%1\">এখানে</a> ও <a href=\"%2\">ওখানে</a></p>").arg(siteLink, external);
        xRoute::single(nav, post);
        QTRY_COMPARE(nav->depth(), 2);
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(page);
        auto *view = page->findChild<HtmlView *>();
        QVERIFY(view);

        // Emitting the signal takes the place of a click, which would need the link's exact
        // position in the text.
        Q_EMIT view->anchorClicked(QUrl(external));
        QTRY_COMPARE(opened, QStringList{external});
        QCOMPARE(nav->depth(), 2);

        Q_EMIT view->anchorClicked(QUrl(siteLink));
        QTRY_COMPARE(nav->depth(), 3);
        auto *opened2 = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(opened2);
        QCOMPARE(opened2->post().ID, target);
        // The list still holds just the earlier address, so the site link was followed inside the
        // app and not passed to the opener as well.
        QCOMPARE(opened, QStringList{external});
        Util::setUrlOpenerForTests({});
    }

    // Pictures of the body: loading, then the picture in its 300x250 box, or
    // "image not loaded..." for a missing or undecodable one; a tap opens it.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("placeholder"); // empty: loaded
        QTest::newRow("loads") << "ok-body.png" << QString();
        QTest::newRow("missing") << "nothing-here.png" << "image not loaded...";
        QTest::newRow("not a picture") << "broken-body.png" << "image not loaded...";
        QTest::newRow("never answers") << "hang-body.png" << "loading image...";
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QString, placeholder);
        // Declared before the content so that it is destroyed after it: the widgets never outlive
        // the server they load from.
        ImageServer server;
        const QString url = server.url(path);
        Post post;
        post.postContent = QStringLiteral("<p>আগে</p><img src=\"%1\"><p>পরে</p>").arg(url);
        std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 500));
        content->resize(500, 800);
        content->show();

        auto *image = content->findChild<NetworkImage *>();
        QVERIFY(image);
        QCOMPARE(image->url(), url);
        auto *label = content->findChild<QLabel *>(QStringLiteral("bodyImagePlaceholder"));
        QVERIFY(label);
        // For the picture that never answers, this is what shows that a request was sent; its
        // label reads the same before and after.
        QTRY_VERIFY(server.hits(path) > 0);
        if (placeholder.isEmpty()) {
            QTRY_VERIFY(image->isVisible());
            QVERIFY(!label->isVisible());
            // The box has a fixed size, whatever the picture's own dimensions are.
            QCOMPARE(image->size(), QSize(300, 250));
            QStringList opened;
            Util::setUrlOpenerForTests([&opened](const QUrl &u) {
                opened << u.toString();
                return true;
            });
            // The point is the middle of the 300x250 box.
            QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(150, 125));
            QTRY_COMPARE(opened, QStringList{url});
            Util::setUrlOpenerForTests({});
        } else {
            QTRY_COMPARE(label->text(), placeholder);
            QVERIFY(label->isVisible());
            QVERIFY(!image->isVisible());
            QCOMPARE(label->font().pixelSize(), 12);
        }
    }

    // The body's own colours, faces and sizes never reach the page: the text
    // keeps the theme's colour on every palette.
    void bodyStylesGiveWayToTheTheme()
    {
        Post post;
        // Mixes the ways a body can style itself: a style sheet, inline styles, `<font>`, table
        // attributes and cell styles. The script checks that code is not shown as text.
        post.postContent = QStringLiteral(
            "<style>p { color: white; font-size: 40px }</style><p style=\"color:#fff; background-color:#000; "
            "font-family:Arial; font-size:60px; text-align:center\"><b>এক</b></p><font color=white size=7 face=Arial>"
            "দুই</font><table bgcolor=black><tr><td style='color:white'>তিন</td></tr></table><script>x()</script>");
        std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 500));
        const QList<HtmlView *> views = content->findChildren<HtmlView *>();
        QCOMPARE(views.size(), 1);
        const QTextDocument *doc = views.first()->document();
        QVERIFY(!doc->toPlainText().contains(QLatin1String("x()")));
        int fragments = 0;
        // Walking the document's blocks also reaches the text inside table cells.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                ++fragments;
                // A fragment passes if it sets no colour of its own, leaving the view's, or if its
                // colour is the theme's text colour.
                QVERIFY2(!format.hasProperty(QTextFormat::ForegroundBrush)
                             || format.foreground().color() == m_theme->palette().text,
                         qPrintable(it.fragment().text()));
                QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
                // The body asks for 40 and 60 pixels, so staying under 40 shows that neither took
                // effect.
                QVERIFY(format.font().pixelSize() < 40);
            }
        }
        // Guards against passing on an empty document: the three words stand in separate elements,
        // so there are at least three fragments.
        QVERIFY(fragments >= 3);
        // Alignment is layout and not theme, so the centring from the same inline style must
        // survive.
        QCOMPARE(doc->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    // A video, a sound or an embedded page shows a tile naming it and its host;
    // a tap opens the address through the guarded opener.
    void embedTiles_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("video") << "<video src=\"https://media.example/a.mp4\"></video>"
                               << "ভিডিও"
                               << "media.example"
                               << "https://media.example/a.mp4";
        // The address comes from the nested `<source>`, as the `<audio>` tag has none.
        QTest::newRow("audio by source") << "<audio><source src=\"https://s.example/a.ogg\"></audio>"
                                         << "অডিও"
                                         << "s.example"
                                         << "https://s.example/a.ogg";
        QTest::newRow("iframe") << "<iframe src=\"https://www.v.example/embed/1\"></iframe>"
                                << "এমবেড করা পাতা"
                                << "www.v.example"
                                << "https://www.v.example/embed/1";
        // A file address has no host, so the tile shows the whole address in its place. The empty
        // last column means the opener must not be called.
        QTest::newRow("unsafe scheme is not opened") << "<iframe src=\"file:///etc/passwd\"></iframe>"
                                                     << "এমবেড করা পাতা"
                                                     << "file:///etc/passwd" << QString();
    }

    void embedTiles()
    {
        QFETCH(QString, body);
        QFETCH(QString, title);
        QFETCH(QString, host);
        QFETCH(QString, address);
        Post post;
        post.postContent = QStringLiteral("<p>আগে</p>") + body + QStringLiteral("<p>পরে</p>");
        std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 500));
        content->resize(500, 600);
        content->show();
        auto *tile = content->findChild<xTile *>(QStringLiteral("embed"));
        QVERIFY(tile);
        QStringList texts;
        // Gathers the labels' texts without regard to order, so the tile may arrange them freely
        // or add more.
        for (QLabel *label : tile->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(title) && texts.contains(host), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(tile->accessibleName().contains(title));
        QStringList opened;
        Util::setUrlOpenerForTests([&opened](const QUrl &u) {
            opened << u.toString();
            return true;
        });
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_COMPARE(opened, address.isEmpty() ? QStringList{} : QStringList{address});
        Util::setUrlOpenerForTests({});
    }

    // A picture written into the post shows without any network, in the same
    // box; one past the size cap or undecodable shows "image not loaded...".
    void dataPictures_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("shown");
        // Smaller than the 300x250 box and of another shape, so the box size and the picture's own
        // size can be told apart.
        const QByteArray png = pngBytes(QSize(60, 40), Qt::blue);
        QTest::newRow("png") << "data:image/png;base64," + QString::fromLatin1(png.toBase64()) << true;
        // Valid base64 that decodes to three bytes, so the failure comes from reading the picture
        // and not from the encoding.
        QTest::newRow("not a picture") << QStringLiteral("data:image/png;base64,AAAA") << false;
        // Four characters encode three bytes. Dividing first can lose up to two bytes of the cap,
        // and the 8 extra characters add six. With a cap of 10 this gives 20 characters, or 15
        // bytes, which is past it.
        QTest::newRow("over the cap")
            << "data:image/png;base64," + QString(kMaxDataPictureBytes / 3 * 4 + 8, QLatin1Char('A')) << false;
    }

    void dataPictures()
    {
        QFETCH(QString, src);
        QFETCH(bool, shown);
        // Answers each request with a null picture, so one that does appear can have come just
        // from the address itself.
        NetworkImage::setPictureSource([](const QString &) { return QPixmap(); }); // no network at all
        Post post;
        post.postContent = QStringLiteral("<p>আগে</p><img src=\"%1\">").arg(src);
        std::unique_ptr<QWidget> content(uiPostContent(post, m_theme, nullptr, 500));
        content->resize(500, 800);
        content->show();
        auto *image = content->findChild<NetworkImage *>();
        QVERIFY(image);
        // The picture may be decoded after the widget is built, so the state is awaited before it
        // is judged.
        QTRY_VERIFY(image->state() != NetworkImage::State::Loading);
        // The source is process-wide and is put back before the checks, since a failing one
        // returns at once.
        NetworkImage::setPictureSource({});
        QCOMPARE(image->state() == NetworkImage::State::Loaded, shown);
        QCOMPARE(image->isVisible(), shown);
        if (shown) {
            QCOMPARE(image->size(), QSize(300, 250));
            // The widget fills the box while the picture inside keeps its own 60x40 pixels.
            QCOMPARE(image->pixmap().size(), QSize(60, 40));
        }
        // A data address can be as long as the picture it holds, so the tooltip must not repeat it
        // whole.
        QVERIFY(image->toolTip().size() < 100);
    }

private:
    // Asks for IDs 1 to 4999 one at a time and stops at the first that yields a post; 0 means none
    // was found.
    static qint64 firstPostId()
    {
        // Any post will do: the smallest ID of the stored kind "post".
        for (qint64 id = 1; id < 5000; ++id) {
            if (await(Methods::getSingleByID(id)))
                return id;
        }
        return 0;
    }

    std::unique_ptr<TestEnv> m_env;
    // Borrowed from the shared world, not owned: it is usable from `initTestCase` until
    // `cleanupTestCase` resets `m_env`.
    ThemeProvider *m_theme = nullptr;
};

// Supplies `main`, which creates the application object that widgets need and runs the private
// slots. The include after it is there because a class with `Q_OBJECT` is defined in a .cpp file.
QTEST_MAIN(TestPostContent)
#include "tst_post_content.moc"
