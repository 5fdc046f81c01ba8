// A post on paper: `velorin --pdf POST FILE` run as a program, its PDF read
// back with pdftotext (through the marked words) and with mutool (glyph by
// glyph): title and first sentence with their conjuncts, fonts embedded and
// mapped to their letters; TrueType and CFF fonts, a mark per word; its
// failures and their exit statuses (FILE that is no file, a full disk);
// pictures and the footer on every page; Ctrl+P and the print button open
// the print dialog; the print dialog's PDF file is the same PDF.

#include "body/picture-addresses.h"
#include "pictures/picture-store.h"
#include "answer-probe.h"
#include "asset-ids.h"
#include "odd-files.h"
#include "screen-world.h"

#include "catalogue/lookups.h"
#include "pictures/network-image.h"
#include "print/pdf-writer.h"
#include "reading/page-single.h"
#include "reading/post-print.h"
#include "reading/print-pictures.h"
#include "pictures/picture-decode.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTimer>

#include <sqlite3.h>

namespace {

// id stays 0 until a row has been read, so a caller can tell that nothing was found.
struct AssetPost {
    qint64 id = 0;
    QString title;
    QString body;
};

// A post of the full content file the program ships with.
AssetPost assetPost(const char *sql)
{
    // A failed open may still hand back a handle, which is why the close at the end stands outside
    // the condition. Closing a null handle does nothing.
    sqlite3 *db = nullptr;
    AssetPost post;
    if (sqlite3_open_v2(VELO_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        // Only the first row is read, and the columns are taken by position: a query has to select
        // the ID, the title and the content in that order.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            post.id = sqlite3_column_int64(stmt, 0);
            // SQLite owns this text and drops it when the statement is finalized. fromUtf8 copies
            // it before that happens.
            post.title = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
            post.body = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        }
        // The statement goes before the connection, because sqlite3_close refuses to close while a
        // statement is open. A null statement is accepted.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return post;
}

// Line breaks and runs of spaces become one space, so a title wrapped over two lines on paper
// still equals the title as stored: "a \n b" gives "a b".
QString oneSpaced(const QString &text)
{
    return text.simplified();
}

// The first sentence of a body, as text: up to the first danda or question
// or exclamation mark.
QString firstSentence(const QString &html)
{
    // The document drops the tags and decodes the entities, which leaves the words as a reader
    // sees them.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = oneSpaced(doc.toPlainText());
    static const QRegularExpression end(QStringLiteral("[।?!]"));
    const qsizetype at = text.indexOf(end);
    // The mark itself is kept: in "Ab। Cd" it stands at 2, and left(3) gives "Ab।". A body without
    // such a mark gives its first 80 characters.
    return at < 0 ? text.left(80) : text.left(at + 1);
}

// A post made up for paper.
Post paperPost(qint64 id, const QString &title, const QString &body)
{
    Post post;
    post.ID = id;
    post.postTitle = title;
    post.postContent = body;
    return post;
}

// Pages count from 1, and 0 reads the whole file. Page 3 becomes "-f 3 -l 3", both the first and
// the last page to extract.
QString pdfText(const QString &file, int page = 0)
{
    QProcess extract;
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The closing "-" sends the text to standard output in place of a file beside the PDF.
    extract.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
    extract.waitForFinished(30000);
    return QString::fromUtf8(extract.readAllStandardOutput());
}

// The text as a viewer that reads the glyphs themselves gets it (no marked
// text): mutool.
QString mutoolText(const QString &file)
{
    QProcess extract;
    extract.start(QStringLiteral("mutool"),
                  {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("txt"), QStringLiteral("-o"),
                   QStringLiteral("-"), file});
    extract.waitForFinished(30000);
    return QString::fromUtf8(extract.readAllStandardOutput());
}

// Gives only the standard output, so a tool that can't be started reads as an empty string, and
// the checks on its lines then fail.
QString tool(const QString &program, const QStringList &args)
{
    QProcess run;
    run.start(program, args);
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is not installed; scripts/test.sh installs it");
        if (QStandardPaths::findExecutable(QStringLiteral("mutool")).isEmpty())
            QFAIL("mutool (mupdf-tools) is not installed; scripts/test.sh installs it");
    }

    void cleanup()
    {
        // The window goes first, while the environment it was built on still stands. QTest calls
        // this after each data row and after failed tests too, and the command line tests simply
        // find both pointers empty.
        m_app.reset();
        // The picture source is static and would otherwise go on serving the next test.
        NetworkImage::setPictureSource({});
        m_env.reset();
    }

    void pdfCommand_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("preferences");
        // The cast makes length() count bytes. Without it SQLite counts characters, and a Bengali
        // letter takes three bytes in UTF-8.
        const char *longest = "SELECT ID, post_title, post_content FROM posts "
                              "ORDER BY length(CAST(post_content AS BLOB)) DESC LIMIT 1";
        // The LIKE pattern holds the hasanta, the sign that joins consonants into a conjunct.
        const char *conjunctTitle = "SELECT ID, post_title, post_content FROM posts WHERE post_title LIKE '%্%' "
                                    "AND post_content LIKE '<p>%' ORDER BY ID LIMIT 1";
        QTest::newRow("the longest post") << longest << "";
        QTest::newRow("a title with conjuncts") << conjunctTitle << "";
        QTest::newRow("justified, spaced, in Hind Siliguri")
            << conjunctTitle
            << "content_font=HindSiliguri\njustify_text=true\nline_spacing=1.8\nparagraph_spacing=airy\n";
    }

    // The program writes the PDF without a window and exits 0; the text read
    // back holds the title and the first sentence as written, conjuncts and
    // all, and every font is embedded.
    void pdfCommand()
    {
        QFETCH(QString, query);
        QFETCH(QString, preferences);
        const AssetPost post = assetPost(query.toUtf8().constData());
        QVERIFY(post.id > 0);
        const QString sentence = firstSentence(post.body);
        QVERIFY2(sentence.contains(QChar(0x09CD)) || post.title.contains(QChar(0x09CD)), qPrintable(sentence));
        QTemporaryDir home;
        if (!preferences.isEmpty()) {
            QDir().mkpath(home.filePath(QStringLiteral("config/velorin/velorin")));
            QFile file(home.filePath(QStringLiteral("config/velorin/velorin/preferences.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\n" + preferences.toUtf8());
        }
        const QString out = home.filePath(QStringLiteral("post.pdf"));
        const auto [status, error] = run(home, {QStringLiteral("--pdf"), QString::number(post.id), out});
        QVERIFY2(status == 0, qPrintable(error));
        QVERIFY(QFileInfo(out).size() > 0);

        // Both through the marked text (poppler) and glyph by glyph (mupdf).
        for (const QString &text : {oneSpaced(pdfText(out)), oneSpaced(mutoolText(out))}) {
            QVERIFY2(text.contains(oneSpaced(post.title)), qPrintable(text.left(300)));
            QVERIFY2(text.contains(sentence), qPrintable(sentence + QStringLiteral(" | ") + text.left(400)));
        }
        // Embedded, cut down to what is used, and each glyph mapped to its letters.
        const QStringList fonts = tool(QStringLiteral("pdffonts"), {out}).split(QLatin1Char('\n')).mid(2);
        int listed = 0;
        for (const QString &line : fonts) {
            if (line.trimmed().isEmpty())
                continue;
            ++listed;
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+yes\\s+yes\\b"))), qPrintable(line));
        }
        QVERIFY(listed > 0);
    }

    void textEveryViewerReads_data()
    {
        QTest::addColumn<QString>("fontFile");
        QTest::addColumn<QString>("type"); // as pdffonts names the embedded font
        QTest::addColumn<QString>("sentence");
        const QString noto = QStringLiteral(":/fonts/NotoSans/NotoSansBengali-Regular.ttf");
        const QString cff = QStringLiteral("/usr/share/fonts/opentype/freefont/FreeSerif.otf");
        const QString bengali = QStringLiteral("প্রতিটি নতুন দিনে বিশ্বাসের কৈশোর, কোনো সন্ধ্যা আর ক্ষমা যুক্ত করে।");
        const QString latin = QStringLiteral("Quiet rivers, fine office affairs & 42 flowers.");
        QTest::newRow("Bengali, TrueType") << noto << "CID TrueType" << bengali;
        QTest::newRow("Latin, TrueType") << noto << "CID TrueType" << latin;
        QTest::newRow("Bengali, CFF") << cff << "CID Type 0C (OT)" << bengali;
        QTest::newRow("Latin, CFF") << cff << "CID Type 0C (OT)" << latin;
    }

    // Text in a TrueType or a CFF font is embedded as its font, copied out
    // as written both through the marked words and glyph by glyph, and
    // marked word by word (search and selection go by words).
    void textEveryViewerReads()
    {
        QFETCH(QString, fontFile);
        QFETCH(QString, type);
        QFETCH(QString, sentence);
        if (!QFileInfo::exists(fontFile))
            QFAIL(qPrintable(fontFile + QStringLiteral(" is missing; scripts/test.sh installs fonts-freefont-otf")));
        const int id = QFontDatabase::addApplicationFont(fontFile);
        QVERIFY(id >= 0);
        QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
        font.setPixelSize(18);
        PdfWriter writer;
        {
            QPainter painter(&writer);
            painter.setFont(font);
            painter.drawText(QRectF(60, 60, 640, 400), Qt::TextWordWrap, sentence);
        }
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("t.pdf"));
        QFile file(out);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writer.toPdf());
        file.close();

        QCOMPARE(oneSpaced(pdfText(out)), sentence);
        // A CFF font's vowel signs drawn in two parts come out decomposed,
        // as the same text.
        QCOMPARE(oneSpaced(mutoolText(out)).normalized(QString::NormalizationForm_C), sentence);
        if (type.contains(QLatin1String("TrueType")))
            QCOMPARE(oneSpaced(mutoolText(out)), sentence);
        const QString fonts = tool(QStringLiteral("pdffonts"), {out});
        QVERIFY2(fonts.contains(type) && fonts.contains(QRegularExpression(QStringLiteral("\\byes\\s+yes\\s+yes\\b"))), qPrintable(fonts));
        // One marked piece per word, in order.
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        tool(QStringLiteral("mutool"), {QStringLiteral("clean"), QStringLiteral("-d"), out, plain});
        QFile decompressed(plain);
        QVERIFY(decompressed.open(QIODevice::ReadOnly));
        const QString content = QString::fromLatin1(decompressed.readAll());
        QStringList marked;
        static const QRegularExpression span(QStringLiteral("/ActualText <FEFF([0-9A-F]*)>"));
        for (const QRegularExpressionMatch &m : span.globalMatch(content)) {
            const QByteArray hex = QByteArray::fromHex(m.captured(1).toLatin1());
            QString word;
            for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
                word += QChar(char16_t(uchar(hex.at(i)) << 8 | uchar(hex.at(i + 1))));
            marked << word;
        }
        QCOMPARE(marked, sentence.split(QLatin1Char(' ')));
    }

    // --pdf prints the pictures kept for reading offline, as the window does.
    void pdfCommandPrintsKeptPictures()
    {
        const AssetPost post = assetPost("SELECT ID, post_title, post_content FROM posts "
                                         "WHERE post_content LIKE '%<img%src=\"http%' ORDER BY ID LIMIT 1");
        QVERIFY(post.id > 0);
        const QStringList pictures = bodyPictureAddresses(post.body);
        QVERIFY(!pictures.isEmpty());
        QTemporaryDir home;
        // Where the program keeps its pictures under that home (no index needed to read one).
        const QString folder = home.filePath(QStringLiteral("data/velorin/velorin/pictures"));
        QVERIFY(QDir().mkpath(folder));
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0x80, 0xC0));
        QVERIFY(picture.save(folder + QLatin1Char('/') + PictureStore::fileNameOf(pictures.first()), "PNG"));
        const QString out = home.filePath(QStringLiteral("post.pdf"));
        const auto [status, error] = run(home, {QStringLiteral("--pdf"), QString::number(post.id), out});
        QVERIFY2(status == 0, qPrintable(error));
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().contains("/Subtype /Image"));
    }

    void pdfCommandFails_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE is replaced by a path in the test's folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The statuses tell the kinds of failure apart: 1 for arguments that can't be used, 2 for
        // a post that doesn't exist, 3 for a file that can't be written.
        QTest::newRow("no such post") << QStringList{"--pdf", "987654321", "FILE/out.pdf"} << 2 << "no post 987654321";
        QTest::newRow("a folder that is not there")
            << QStringList{"--pdf", "POST", "FILE/missing/out.pdf"} << 3 << "cannot write";
        // plain.txt is an ordinary file made by the test, so no folder of that name can be made or
        // entered.
        QTest::newRow("under a file") << QStringList{"--pdf", "POST", "FILE/plain.txt/out.pdf"} << 3 << "cannot write";
        QTest::newRow("no file named") << QStringList{"--pdf", "POST"} << 1 << "usage: velorin --pdf POST FILE";
        QTest::newRow("not a post") << QStringList{"--pdf", "page-one", "FILE/out.pdf"} << 1 << "neither a post number";
    }

    // A bad run says why in one line on standard error, exits with its own
    // status and leaves no file.
    void pdfCommandFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir home;
        QFile plain(home.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const qint64 id = assetPost("SELECT ID, post_title, post_content FROM posts LIMIT 1").id;
        // FILE is replaced anywhere in an argument, POST only when it is the whole argument. With
        // a home of /tmp/x, "FILE/out.pdf" becomes "/tmp/x/out.pdf".
        for (QString &argument : arguments) {
            argument.replace(QStringLiteral("FILE"), home.path());
            if (argument == QLatin1String("POST"))
                argument = QString::number(id);
        }
        const auto [exit, error] = run(home, arguments);
        QCOMPARE(exit, status);
        const QStringList lines = error.trimmed().split(QLatin1Char('\n'));
        // Splitting an empty string also gives one element, so silence would pass here; the prefix
        // check below is what catches it.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("velorin: ")), qPrintable(error));
        QVERIFY2(lines.first().contains(message), qPrintable(error));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("out.pdf"))));
    }

    void pdfCommandRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notAFile = QStringLiteral("সাধারণ ফাইল নয়");
        QTest::newRow("a pipe") << "fifo" << notAFile;
        QTest::newRow("a device") << "device" << notAFile;
        QTest::newRow("a link to a device") << "link to device" << notAFile;
        QTest::newRow("a link to a pipe") << "link to fifo" << notAFile;
        QTest::newRow("a folder") << "folder"
                                  << "ফোল্ডার";
        QTest::newRow("a full disk") << "full disk"
                                     << "ডিস্কে আর জায়গা নেই";
    }

    // FILE that is no file, or a disk that fills up: exit 3 with one line
    // that says so, and FILE stays what it was.
    void pdfCommandRefuses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir home;
        const OddFiles::SmallDisk disk(home.filePath(QStringLiteral("disk")), 64);
        if (kind == QLatin1String("full disk") && !disk.mounted())
            QSKIP("mounting a small disk needs root");
        const QDir dir(kind == QLatin1String("full disk") ? home.filePath(QStringLiteral("disk")) : home.path());
        const bool writing = kind == QLatin1String("full disk");
        if (!OddFiles::make(dir, QStringLiteral("out.pdf"), writing ? QStringLiteral("regular") : kind))
            QSKIP("making a device needs root");
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        const qint64 id = assetPost("SELECT ID, post_title, post_content FROM posts "
                                    "ORDER BY length(CAST(post_content AS BLOB)) DESC LIMIT 1")
                              .id;
        const auto [exit, error] = run(home, {QStringLiteral("--pdf"), QString::number(id), out});
        QCOMPARE(exit, 3);
        const QStringList lines = error.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("velorin: cannot write ")), qPrintable(error));
        QVERIFY2(lines.first().contains(message), qPrintable(error));
        QCOMPARE(OddFiles::kindOf(out), writing ? QStringLiteral("regular") : kind.section(QLatin1Char(' '), -1));
        if (writing) {
            QFile kept(out);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("before"));
        }
    }

    void longParagraphs_data()
    {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<bool>("atSpaces"); // every cut follows a space
        QTest::newRow("a line of 100,000 letters") << QString(100000, QChar(0x0995)) << false;
        QTest::newRow("conjuncts without a space")
            << QStringLiteral("ক্ষ্ম্য").repeated(3000) << false;
        QTest::newRow("12,000 words") << QStringLiteral("শব্দ ").repeated(12000) << true;
        QTest::newRow("a paragraph of the usual length") << QStringLiteral("এক দুই তিন। ").repeated(200) << true;
    }

    // A paragraph beyond the longest laid out whole goes on in paragraphs of
    // bounded length, cut between words where it has them and never inside
    // a letter; its text stays whole and in order, and the pages print.
    void longParagraphs()
    {
        QFETCH(QString, paragraph);
        QFETCH(bool, atSpaces);
        m_env = std::make_unique<TestEnv>();
        ThemeProvider theme;
        const Post post = paperPost(5, QStringLiteral("লম্বা লাইন"), QStringLiteral("<p>") + paragraph + QStringLiteral("</p>"));
        PdfWriter metrics;
        const QSizeF sheet(metrics.width(), metrics.height());
        const std::unique_ptr<QTextDocument> doc = PostPrint::document(post, theme, sheet, &metrics);
        QString joined;
        QList<int> cuts;
        const QString whole = paragraph.trimmed();
        // The body's own break chances (zero-width spaces in endless words) aside.
        const auto plain = [](QString text) { return text.remove(QChar(0x200B)); };
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QVERIFY(block.length() <= PostPrint::kLongestParagraph + 1);
            if (plain(joined).size() < whole.size()
                && (!joined.isEmpty() || block.text().startsWith(whole.left(4)))) {
                if (!joined.isEmpty())
                    cuts << int(joined.size());
                joined += block.text();
            }
        }
        QCOMPARE(plain(joined).trimmed(), whole);
        QCOMPARE(cuts.isEmpty(), joined.size() <= PostPrint::kLongestParagraph);
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, joined);
        for (const int cut : std::as_const(cuts)) {
            letters.setPosition(cut);
            QVERIFY2(letters.isAtBoundary(), qPrintable(QString::number(cut)));
            if (atSpaces)
                QVERIFY(joined.at(cut - 1).isSpace());
        }

        // Printed, every page reported in order as it is done.
        QList<int> done;
        int all = 0;
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("long.pdf"));
        QCOMPARE(PostPrint::savePdf(post, theme, out, [&done, &all](int page, int pages) {
                     done << page;
                     all = pages;
                 }),
                 QString());
        QVERIFY(all >= 1);
        QCOMPARE(done.size(), all);
        for (int i = 0; i < done.size(); ++i)
            QCOMPARE(done.at(i), i + 1);
        QVERIFY(oneSpaced(pdfText(out, 1)).startsWith(post.postTitle));
        // The places to break an endless word are not copied with it.
        const QString copied = pdfText(out, 2) + mutoolText(out);
        QVERIFY(!copied.contains(QChar(0x200B)));
        QVERIFY(copied.contains(paragraph.trimmed().left(8)));
    }

    // While a post is written from the window, the window's events go on
    // between pages (a timer started before the writing ticks before it ends).
    void windowAnswersWhileWriting()
    {
        m_env = std::make_unique<TestEnv>();
        ThemeProvider theme;
        const Post post =
            paperPost(6, QStringLiteral("অনেক পাতা"), QStringLiteral("<p>অনেক কথা আছে এখানে। </p>").repeated(400));
        QStringList events;
        QTimer ticking;
        ticking.setInterval(0);
        QObject::connect(&ticking, &QTimer::timeout, [&events] {
            if (events.isEmpty() || events.constLast() != QLatin1String("tick"))
                events << QStringLiteral("tick");
        });
        ticking.start();
        QTemporaryDir dir;
        const QString problem = PostPrint::savePdf(post, theme, dir.filePath(QStringLiteral("p.pdf")),
                                                   [&events](int page, int pages) {
                                                       events << QStringLiteral("page %1/%2").arg(page).arg(pages);
                                                       PostPrint::keepAnswering(page, pages);
                                                   });
        ticking.stop();
        QCOMPARE(problem, QString());
        const qsizetype firstTick = events.indexOf(QStringLiteral("tick"));
        QVERIFY2(firstTick > 0 && firstTick < events.size() - 1, qPrintable(events.join(QLatin1Char(' '))));
    }

    // Many large kept pictures go onto the paper one at a time, at the size they are
    // printed: the decoded bytes held at once stay a few pictures' worth, every one is
    // printed, and the window answers throughout.
    void manyLargeKeptPictures()
    {
        constexpr int kPictures = 24;
        m_env = std::make_unique<TestEnv>();
        ThemeProvider theme;
        QTemporaryDir dir;
        PictureStore store(dir.filePath(QStringLiteral("pictures")), dir.filePath(QStringLiteral("pictures.db")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("pictures"))));
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(QColor(0x20, 0x80, 0xC0));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(big.save(&buffer, "JPEG"));
        Post post;
        post.ID = 43;
        post.postTitle = QStringLiteral("অনেক বড় ছবি");
        for (int i = 0; i < kPictures; ++i) {
            const QString address = QStringLiteral("https://pictures.example/big-%1.jpg").arg(i);
            QFile kept(store.filePathOf(address));
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write(jpeg);
            post.postContent += QStringLiteral("<p>ছবি %1</p><img src=\"%2\">").arg(i).arg(address);
        }
        NetworkImage::setKeptPictures(&store);
        // One picture as the paper takes it.
        const int textWidth = qCeil(PostPrint::bodySize(QSizeF(794, 1123)).width());
        const qint64 one = qint64(textWidth) * PdfWriter::kImageDpi / PdfWriter::kDpi * 3000 / 4000 * textWidth
            * PdfWriter::kImageDpi / PdfWriter::kDpi * 4;
        const QString out = dir.filePath(QStringLiteral("p.pdf"));
        QString problem;
        {
            AnswerProbe probe;
            problem = PostPrint::savePdf(post, theme, out, PostPrint::keepAnswering);
            QVERIFY(answeredInTime(probe));
        }
        NetworkImage::setKeptPictures(nullptr);
        QCOMPARE(problem, QString());
        const qint64 peak = PrintPictures::peakBytes();
        QVERIFY2(peak > 0 && peak <= 3 * one,
                 qPrintable(QStringLiteral("%1 MB held at once, one picture %2 MB").arg(peak >> 20).arg(one >> 20)));
        const QStringList images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out})
                                       .split(QLatin1Char('\n'))
                                       .filter(QStringLiteral(" image "));
        QCOMPARE(images.size(), kPictures);
    }

    // Pictures at hand go onto the paper; every page ends with the short link.
    void picturesAndFooter()
    {
        m_env = std::make_unique<TestEnv>();
        ThemeProvider theme;
        // The source ignores the address and answers at once with a plain picture, so the test
        // needs no network.
        NetworkImage::setPictureSource([](const QString &) {
            QPixmap pixmap(600, 400);
            pixmap.fill(QColor(0x33, 0x99, 0xCC));
            return pixmap;
        });
        Post post;
        post.ID = 42;
        post.postTitle = QStringLiteral("ছবির পাতা");
        post.author.displayName = QStringLiteral("লেখক");
        post.author.userNicename = QStringLiteral("lekhok");
        // The sixty repeated paragraphs make the post run past its first page.
        post.postContent = QStringLiteral("<p>প্রথম।</p><img src=\"https://pictures.example/a.png\">")
            + QStringLiteral("<p>দ্বিতীয় অনুচ্ছেদ, অনেক লম্বা। </p>").repeated(60);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("p.pdf"));
        // savePdf returns the error text, and an empty string means success.
        QCOMPARE(PostPrint::savePdf(post, theme, out), QString());
        const QString images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out});
        QVERIFY2(images.split(QLatin1Char('\n')).filter(QStringLiteral("image")).size() >= 1, qPrintable(images));
        // From "Pages:   3" the part after the colon is trimmed and read as 3. If the line is
        // absent the result is 0, and the next check fails.
        const int pages = tool(QStringLiteral("pdfinfo"), {out})
                              .split(QLatin1Char('\n'))
                              .filter(QStringLiteral("Pages:"))
                              .value(0)
                              .section(QLatin1Char(':'), 1)
                              .trimmed()
                              .toInt();
        // With a single page, the footer loop would say nothing about later pages.
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(pdfText(out, page).contains(post.shortLink()), qPrintable(QString::number(page)));
    }

    // Ctrl+P and the print button open the print dialog over the window;
    // Escape closes it with nothing printed.
    void printDialog()
    {
        m_env = std::make_unique<TestEnv>();
        ThemeProvider *theme = ThemeProvider::of();
        QVERIFY(waitUntil([theme] { return theme->isLoaded(); }));
        m_app = shownRoot({900, 900});
        QVERIFY(m_app);
        Navigator *nav = m_app->navigator();
        nav->setRoot(new QWidget, QStringLiteral("/"));
        const std::optional<Post> post = await(Methods::getSingleByID(
            assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY post_serial LIMIT 1").value(0)));
        QVERIFY(post);
        xRoute::single(nav, *post);
        // setRoot leaves one page on the navigator, and the opened post makes it two.
        QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(page);
        page->setFocus();
        // Both rounds use the same page, so the first dialog has to be gone before the second is
        // looked for.
        for (const bool byKey : {true, false}) {
            if (byKey)
                QTest::keyClick(page, Qt::Key_P, Qt::ControlModifier);
            else
                QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("print")), Qt::LeftButton);
            // Neither the key nor the click returns the dialog, so it is searched for among the
            // visible top-level windows until it turns up.
            QPrintDialog *dialog = nullptr;
            QVERIFY(waitUntil([&dialog] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *d = qobject_cast<QPrintDialog *>(w); d && d->isVisible())
                        dialog = d;
                }
                return dialog != nullptr;
            }));
            QVERIFY(dialog->windowTitle().contains(post->postTitle));
            QCOMPARE(dialog->parentWidget(), m_app.get());
            QPointer<QPrintDialog> closing(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            // An object given to deleteLater is deleted only by the event loop. Sending those
            // events now lets the QPointer show that the dialog is destroyed and not merely
            // hidden.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!closing);
        }
    }

    // "Print to File" in the print dialog writes the same findable text.
    void printToFile()
    {
        m_env = std::make_unique<TestEnv>();
        ThemeProvider theme;
        const Post post =
            paperPost(9, QStringLiteral("শিক্ষার আলো"), QStringLiteral("<p>বিজ্ঞান আর সংস্কৃতির কথা।</p>"));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(PostPrint::print(post, theme, &printer));
        const QString text = oneSpaced(pdfText(printer.outputFileName()));
        QVERIFY2(text.contains(QStringLiteral("শিক্ষার আলো")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("বিজ্ঞান আর সংস্কৃতির কথা।")), qPrintable(text));
    }

private:
    // Runs the program in a world of its own under `home`; its exit status
    // and standard error.
    std::pair<int, QString> run(const QTemporaryDir &home, const QStringList &arguments)
    {
        QProcess program;
        // The inherited environment keeps PATH and the like; only the entries changed below
        // differ.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"data", "config", "cache", "runtime"})
            QDir().mkpath(home.filePath(QString::fromLatin1(folder)));
        // Qt complains on standard error about a runtime folder open to others, and
        // pdfCommandFails() counts the lines there.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                            | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        // Without these two the program can't lean on the test's own display or platform choice.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELO_APP_PATH), arguments);
        if (!program.waitForFinished(60000))
            return {-1, QStringLiteral("did not finish")};
        // The exit code means nothing after a crash, so a crash is reported as -1, like a timeout,
        // and matches no expected status.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardError())};
    }

    // Declared before m_app so that, by reverse order of destruction, the window also goes first
    // when the test object itself is destroyed.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
};

// Widgets and the print dialog need the full QApplication that this macro creates.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
