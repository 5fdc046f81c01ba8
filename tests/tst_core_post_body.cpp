// The post body as the core cuts and cleans it, without any widget: what the
// reader would see of hostile and odd markup, and pictures written into a post.

#include "body/data-pictures.h"
#include "body/post-body.h"
#include "picture-bytes.h"

#include <QImage>
#include <QTest>

using Segments = QList<PostContentSegment>;
// Lets the list travel in a QVariant, which is how a data column keeps its cells. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Segments)

namespace {
// This and the helpers below build expected segments. The order is kind, text, embed, so the last
// stays empty for all but embeds.
PostContentSegment html(const QString &text)
{
    return {PostContentSegment::Html, text, {}};
}
PostContentSegment sep()
{
    return {PostContentSegment::Sep, {}, {}};
}
PostContentSegment ar(const QString &text)
{
    return {PostContentSegment::Ar, text, {}};
}
PostContentSegment img(const QString &src)
{
    return {PostContentSegment::Img, src, {}};
}
// The address goes into the text field and the kind of embed into the last one, the reverse of the
// argument order.
PostContentSegment embed(const QString &kind, const QString &src)
{
    return {PostContentSegment::Embed, src, kind};
}

// Writes segments as kind:embed:text for a failure message. Each text is cut at 300 characters, so
// a difference further on does not show.
QString describe(const Segments &segments)
{
    QStringList out;
    for (const PostContentSegment &s : segments)
        out << QString::number(s.kind) + QLatin1Char(':') + s.embed + QLatin1Char(':') + s.text.left(300);
    return out.join(QStringLiteral(" | "));
}

// Takes a QString so that plain literals convert on the way in, and the + that follows joins
// strings.
QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

qsizetype totalChars(const Segments &segments)
{
    qsizetype n = 0;
    for (const PostContentSegment &s : segments)
        n += s.text.size();
    return n;
}

// Zero-width space: it shows nothing but lets a line wrap there.
const QChar kBreak(0x200B);
} // namespace

// splitPostContent turns a raw body into cleaned segments, and cutPostRun cuts the text of an HTML
// segment into pieces. The first tests check each step alone, and cutInsideHugeParagraph runs one
// into the other.
class TestCorePostBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clean_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Segments>("expected");

        QTest::newRow("style block goes with its rules")
            << "<style>p { color: white }</style><p>a</p>" << Segments{html("<p>a</p>")};
        // The script holds a "<" and a "</p>", neither of which may end it. Only the closing
        // script tag does, here in another case and with a space. The paragraphs on both sides
        // then form one segment.
        QTest::newRow("script goes, whatever it holds")
            << "<p>a</p><SCRIPT type=x>if (a<b) { x('</p>') }</script ><p>b</p>"
            << Segments{html("<p>a</p><p>b</p>")};
        QTest::newRow("script left open hides the rest") << "<p>a</p><script>alert(1)<p>b</p>"
                                                         << Segments{html("<p>a</p>")};
        // Property names are matched in any case, as Background-Color shows, and the ones kept are
        // joined again with "; ".
        QTest::newRow("inline colours, backgrounds, fonts and sizes go; alignment and weight stay")
            << "<p style=\"color:#000; Background-Color: white;text-align:center;font-family:Arial;"
               "font-size:40px;font-weight:bold\">a</p>"
            << Segments{html("<p style=\"text-align:center; font-weight:bold\">a</p>")};
        // No empty style attribute is left behind.
        QTest::newRow("a style of colours alone goes whole")
            << "<span style='color:red'>a</span>" << Segments{html("<span>a</span>")};
        QTest::newRow("font colour, face and size, table backgrounds")
            << "<font color=red face=\"Comic Sans\" size=7>a</font><table bgcolor=#000><tr><td bgcolor='#fff'>b</td></tr></table>"
            << Segments{html("<font>a</font><table><tr><td>b</td></tr></table>")};
        QTest::newRow("bold, italic, underline, lists and tables untouched")
            << "<p align=\"right\"><b>a</b><i>b</i><u>c</u></p><ol><li>d</li></ol><table border=1><tr><td>e</td></tr></table>"
            << Segments{html("<p align=\"right\"><b>a</b><i>b</i><u>c</u></p><ol><li>d</li></ol>"
                             "<table border=1><tr><td>e</td></tr></table>")};
        QTest::newRow("video with its address")
            << "<p>a</p><video src=\"https://media.example/v.mp4\" controls>fallback <b>text</b></video><p>b</p>"
            << Segments{html("<p>a</p>"), embed("video", "https://media.example/v.mp4"), html("<p>b</p>")};
        // The tag itself has no src, so the address comes from the source inside it.
        QTest::newRow("audio whose address is in a source")
            << "<audio controls><source src='https://a.example/s.ogg' type=audio/ogg></audio>"
            << Segments{embed("audio", "https://a.example/s.ogg")};
        // Unlike an open script, an open iframe must not swallow what follows, so the paragraph
        // survives.
        QTest::newRow("iframe left open takes only its tag")
            << "<IFRAME SRC=https://www.v.example/embed/x width=560><p>b</p>"
            << Segments{embed("iframe", "https://www.v.example/embed/x"), html("<p>b</p>")};
        QTest::newRow("embed without an address leaves nothing") << "<video controls></video><p>b</p>"
                                                                 << Segments{html("<p>b</p>")};
        QTest::newRow("styled arabic keeps its text only")
            << "<ar style=\"color:red\"><span style='font-size:90px'>سلام</span></ar>" << Segments{ar(QStringLiteral("سلام"))};
        QTest::newRow("picture written into the post")
            << "<img src=\"data:image/png;base64,iVBORw0K\">" << Segments{img("data:image/png;base64,iVBORw0K")};
        // A space follows the "<", so it cannot begin a tag and is escaped. The ">" is harmless as
        // text and stays.
        QTest::newRow("a '<' that starts no tag shows as itself") << "<p>1 < 2 > 0</p>"
                                                                  << Segments{html("<p>1 &lt; 2 > 0</p>")};
        // Of 100 levels 32 are kept. The surplus closers must go as well, so that what follows
        // stands outside the bold.
        QTest::newRow("nesting past the cap is flattened")
            << repeated("<b>", 100) + "x" + repeated("</b>", 100) + "<p>y</p>"
            << Segments{html(repeated("<b>", 32) + "x" + repeated("</b>", 32) + "<p>y</p>")};
        // A separator splits the div in two, and the second half needs its own opening tag. It
        // comes back without the long title, or each separator would copy those 300 characters
        // again.
        QTest::newRow("a long open tag is opened again bare")
            << "<div title=\"" + QString(300, QLatin1Char('t')) + "\">a<sep/>b</div>"
            << Segments{html("<div title=\"" + QString(300, QLatin1Char('t')) + "\">a"), sep(), html("<div>b</div>")};
        // A break follows every 40 characters without a space: 40, 40 and 20. The space starts the
        // count again, so "bb" gets none.
        QTest::newRow("overlong word gets break opportunities")
            << "<p>" + QString(100, QLatin1Char('a')) + " bb</p>"
            << Segments{html("<p>" + QString(40, QLatin1Char('a')) + kBreak + QString(40, QLatin1Char('a')) + kBreak
                             + QString(20, QLatin1Char('a')) + " bb</p>")};
        // An entity counts by its written length, 5 characters for "&amp;", so 8 of them make 40.
        // The break falls between two entities and not inside one, where it would spoil both.
        QTest::newRow("ordinary words and entities are never broken")
            << "<p>" + repeated(QStringLiteral("শব্দ "), 20) + repeated("&amp;", 12) + "</p>"
            << Segments{html("<p>" + repeated(QStringLiteral("শব্দ "), 20) + repeated("&amp;", 8) + kBreak
                             + repeated("&amp;", 4) + "</p>")};
    }

    void clean()
    {
        QFETCH(QString, body);
        QFETCH(Segments, expected);
        const Segments got = splitPostContent(body);
        // Compared by hand, so that a failure prints the segments through describe.
        QVERIFY2(got == expected, qPrintable(describe(got)));
    }

    // A break is never put inside a conjunct or before a vowel sign.
    void breaksKeepBengaliClusters()
    {
        // Each syllable is 4 units and the word 160 without a space, long enough to need several
        // breaks.
        const QString word = repeated(QStringLiteral("ক্ষি"), 40); // ka, virama, ssa, vowel sign i
        const Segments got = splitPostContent(word);
        QCOMPARE(got.size(), 1);
        const QString text = got.first().text;
        QVERIFY(text.contains(kBreak));
        // With the breaks taken out the word must be as before: nothing lost, doubled or
        // reordered.
        QCOMPARE(QString(text).remove(kBreak), word);
        for (qsizetype i = text.indexOf(kBreak); i >= 0; i = text.indexOf(kBreak, i + 1)) {
            QVERIFY(!text.at(i + 1).isMark());
            // Combining class 9 is the virama, which ties the letter before it to the next. A
            // break right after it would pull the conjunct apart.
            QVERIFY(text.at(i - 1).combiningClass() != 9);
        }
    }

    // Bodies that used to take seconds or blow up: the output stays about the
    // size of the input and keeps what the reader should see.
    void hostileBodiesStaySmall_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("maxChars");
        // Each opener starts a new segment of one letter, so 10000 characters is exact. If each
        // kept the rest of the body as well, the output would grow with the square of the input.
        QTest::newRow("unclosed <ar> x 10000") << repeated("<ar>x", 10000) << 10000 << 10000;
        // One paragraph of 11 characters and 20000 single letters come to 20011, just under the
        // limit.
        QTest::newRow("paragraph then unclosed <ar> x 20000")
            << "<p>text</p>" + repeated("<ar>x", 20000) << 20001 << 20100;
        // Each separator splits the run, giving 2000 text and 2000 separator segments. A text
        // piece may reopen 32 tags of 3 characters around its letter, 97 in all. Without the
        // nesting cap each would repeat 20000 tags.
        QTest::newRow("20000 open <b> then 2000 separators")
            << repeated("<b>", 20000) + repeated("x<sep/>", 2000) << 4000 << 2000 * (32 * 3 + 1);
        // The body is 80008 characters long, so the limit leaves almost no room for the closers to
        // add anything.
        QTest::newRow("20000 stray closers") << "<p>" + repeated("</i>", 20000) + "a</p>" << 1 << 80010;
        QTest::newRow("10000 unclosed <sep>") << repeated("<p>a<sep>", 10000) << 20000 << 20000 * 8;
    }

    void hostileBodiesStaySmall()
    {
        QFETCH(QString, body);
        QFETCH(int, segments);
        QFETCH(int, maxChars);
        const Segments got = splitPostContent(body);
        QCOMPARE(got.size(), segments);
        QVERIFY2(totalChars(got) <= maxChars, qPrintable(QString::number(totalChars(got))));
    }

    void dataPictures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("decodes");
        const QByteArray png = pngBytes(QSize(4, 3), Qt::red);
        QTest::newRow("base64 png") << "data:image/png;base64," + QString::fromLatin1(png.toBase64()) << true;
        // insert() applies to the base64 text before it is joined to the prefix, so the line break
        // falls inside the data.
        QTest::newRow("base64 with line breaks")
            << "data:image/png;base64," + QString::fromLatin1(png.toBase64()).insert(20, QStringLiteral("\n ")) << true;
        // The scheme is in capitals and ";base64" is absent, so the data must be read as
        // percent-encoded.
        QTest::newRow("percent-encoded") << "DATA:image/png," + QString::fromLatin1(png.toPercentEncoding()) << true;
        // The bytes are a real PNG, so it is the declared type that gets it refused.
        QTest::newRow("not a picture") << "data:text/html;base64," + QString::fromLatin1(png.toBase64()) << false;
        QTest::newRow("broken base64") << QStringLiteral("data:image/png;base64,@@@@") << false;
        QTest::newRow("no comma") << QStringLiteral("data:image/png;base64") << false;
        QTest::newRow("empty") << QStringLiteral("data:image/png;base64,") << false;
        QTest::newRow("web address") << QStringLiteral("https://h.example/a.png") << false;
        // Four base64 characters carry 3 bytes. Rounding kMaxDataPictureBytes down to a multiple
        // of 3 loses at most 2 bytes and the 8 extra characters add 6, so the data is at least 4
        // bytes over.
        QTest::newRow("over the size cap")
            << "data:image/png;base64," + QString(kMaxDataPictureBytes / 3 * 4 + 8, QLatin1Char('A')) << false;
    }

    void dataPictures()
    {
        QFETCH(QString, address);
        QFETCH(bool, decodes);
        const QByteArray bytes = decodeDataPicture(address);
        // An empty array is how a refused address is reported.
        QCOMPARE(!bytes.isEmpty(), decodes);
        if (decodes) {
            QCOMPARE(bytes, pngBytes(QSize(4, 3), Qt::red));
            QCOMPARE(QImage::fromData(bytes).size(), QSize(4, 3));
        }
    }

    void cutIntoPieces()
    {
        // 100 paragraphs of 97 characters make 9700, so a target of 1000 must give several pieces.
        // The minimum of 5 below leaves the exact cut points open.
        const QString run = repeated("<p>" + QString(90, QLatin1Char('a')) + "</p>", 100);
        const QStringList pieces = cutPostRun(run, 1000);
        QVERIFY(pieces.size() >= 5);
        // The paragraphs are closed where the cuts fall, so no tags are added and the pieces
        // joined must equal the input.
        QCOMPARE(pieces.join(QString()), run);
        for (const QString &piece : pieces)
            QVERIFY(piece.startsWith(QLatin1String("<p>")) && piece.endsWith(QLatin1String("</p>")));
    }

    void cutLongTableBetweenRows()
    {
        const QString rows = QStringLiteral("<tr><td>সারি</td><td>এক দুই তিন</td></tr>").repeated(3000);
        const QStringList pieces = cutPostRun("<table border=1><tbody>" + rows + "</tbody></table>", 4000);
        QVERIFY(pieces.size() >= 20);
        qsizetype cells = 0;
        for (const QString &piece : pieces) {
            // Each piece has to be a table in its own right, so the opening tags are repeated with
            // their attributes, and a cut may fall only between rows.
            QVERIFY(piece.startsWith(QLatin1String("<table border=1><tbody><tr>")));
            QVERIFY(piece.endsWith(QLatin1String("</tr></tbody></table>")));
            cells += piece.count(QLatin1String("<td>"));
        }
        // The repeated tags rule out comparing the joined text, so cells are counted: 3000 rows of
        // 2. A lost or doubled row would show here.
        QCOMPARE(cells, 6000);
    }

    // One huge paragraph is cut inside, at its break opportunities, each piece
    // closing what it opened and the next opening it again.
    void cutInsideHugeParagraph()
    {
        // The body goes through splitPostContent first because that puts in the breaks at which
        // one unbroken word of 100000 letters can be cut.
        const Segments segments = splitPostContent("<blockquote><p><b>" + QString(100000, QLatin1Char('a')) + "</b></p></blockquote>");
        QCOMPARE(segments.size(), 1);
        const QStringList pieces = cutPostRun(segments.first().text, 4000);
        QVERIFY(pieces.size() >= 10);
        qsizetype letters = 0;
        for (const QString &piece : pieces) {
            // The target is 4000, but a piece may run over it to reach a place to cut and to close
            // its tags, so the limit is a loose 16000.
            QVERIFY2(piece.size() < 4000 * 4, qPrintable(QString::number(piece.size())));
            QVERIFY(piece.startsWith(QLatin1String("<blockquote><p><b>")));
            QVERIFY(piece.endsWith(QLatin1String("</b></p></blockquote>")));
            // None of the wrapping tags contains the letter a, so the count covers the text alone,
            // however often the tags are repeated.
            letters += piece.count(QLatin1Char('a'));
        }
        QCOMPARE(letters, 100000);
    }
};

QTEST_MAIN(TestCorePostBody)
#include "tst_core_post_body.moc"
