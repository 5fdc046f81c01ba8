// The pieces a post is drawn from, and the picture loader behind uiImage.

#include "test-env.h"

#include "body/body-text.h"

#include "pictures/network-image.h"
#include "post/post-ui.h"
#include "theme/page-style.h"
#include "theme/theme-provider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

namespace {
// Builds the post the tests share. Several expectations hang on its fixed fields: ID 42 ends the
// short link "/id/42", serial 12 is read back as ১২, and the date becomes "March 5, 2021".
// Changing a field here means changing those checks too.
Post makePost(const QString &type, int estimated = 3, const QString &content = QString())
{
    Post post;
    post.ID = 42;
    post.postType = type;
    post.postTitle = QStringLiteral("শিরোনাম");
    post.postDate = QStringLiteral("2021-03-05 09:30:00");
    post.postSerial = 12;
    post.postEstimated = estimated;
    post.postContent = content;
    post.author.ID = 1;
    post.author.displayName = QStringLiteral("আবদুল্লাহ আহমেদ");
    post.author.userNicename = QStringLiteral("abdullah-ahmed");
    return post;
}

// Searches all the descendants of w but not w itself, so a piece that is a bare QLabel would give
// an empty list. w is dereferenced and must not be null.
QStringList labelTexts(const QWidget *w)
{
    QStringList out;
    for (const QLabel *label : w->findChildren<QLabel *>())
        out << label->text();
    return out;
}
} // namespace

class TestPostUi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and again for each data row, so a setting
    // changed by one row never reaches the next. A theme that isn't loaded in time fails the row
    // before its test body runs.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_theme = std::make_unique<ThemeProvider>();
        QVERIFY(waitUntil([this] { return m_theme->isLoaded(); }));
    }
    // The theme goes first, so it never outlives the environment it was made in.
    void cleanup()
    {
        m_theme.reset();
        m_env.reset();
    }

    void readingTime_data()
    {
        QTest::addColumn<int>("estimated");
        QTest::addColumn<QString>("text");
        // Anything below one minute is shown as one: both 0 and -4 must give "1 MIN READ".
        QTest::newRow("zero reads as one") << 0 << QStringLiteral("1 MIN READ");
        QTest::newRow("seven") << 7 << QStringLiteral("7 MIN READ");
        QTest::newRow("negative reads as one") << -4 << QStringLiteral("1 MIN READ");
    }
    void readingTime()
    {
        QFETCH(int, estimated);
        QFETCH(QString, text);
        // The piece is made without a parent, so the caller owns it and the unique_ptr deletes it
        // at the end of the row.
        std::unique_ptr<QWidget> piece(PostUi::uiEstimated(makePost(QStringLiteral("post"), estimated), m_theme.get()));
        QVERIFY(piece);
        QVERIFY(labelTexts(piece.get()).contains(text));
    }

    // Which kinds show which pieces.
    void piecesByKind_data()
    {
        // The three flags say whether uiPostSerial, uiEstimated and uiExcerpt return a widget for
        // the kind. A piece that a kind doesn't show is a null pointer, not an empty or hidden
        // widget.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<bool>("excerpt");
        QTest::newRow("post") << QStringLiteral("post") << true << true << true;
        QTest::newRow("gallery") << QStringLiteral("gallery") << false << false << false;
        QTest::newRow("poster") << QStringLiteral("poster") << false << false << false;
        QTest::newRow("series") << QStringLiteral("series") << false << false << true;
        QTest::newRow("episode") << QStringLiteral("episode") << false << true << true;
    }
    void piecesByKind()
    {
        QFETCH(QString, type);
        QFETCH(bool, serial);
        QFETCH(bool, estimated);
        QFETCH(bool, excerpt);
        // The content is not empty, so a missing excerpt can only come from the kind of post, not
        // from having no text.
        const Post post = makePost(type, 2, QStringLiteral("লেখা"));
        std::unique_ptr<QWidget> s(PostUi::uiPostSerial(post, m_theme.get()));
        std::unique_ptr<QWidget> e(PostUi::uiEstimated(post, m_theme.get()));
        std::unique_ptr<QWidget> x(PostUi::uiExcerpt(post, m_theme.get()));
        QCOMPARE(bool(s), serial);
        QCOMPARE(bool(e), estimated);
        QCOMPARE(bool(x), excerpt);
        // The serial is written in Bengali digits: 12 reads ১২.
        if (s)
            QVERIFY(labelTexts(s.get()).contains(QStringLiteral("মুলপাতা ১২")));
        // The date has no column of its own because every kind in the table shows it. The time of
        // day is dropped and the day has no leading zero.
        std::unique_ptr<QWidget> date(PostUi::uiDate(post, m_theme.get()));
        QVERIFY(labelTexts(date.get()).contains(QStringLiteral("March 5, 2021")));
    }

    void authorRow()
    {
        Post post = makePost(QStringLiteral("post"));
        std::unique_ptr<QWidget> row(PostUi::uiAuthor(post, m_theme.get(), nullptr));
        QVERIFY(row);
        QVERIFY(labelTexts(row.get()).contains(post.author.displayName));
        // The nicename alone decides here: with "not-found" there is no author row, although the
        // display name is still set.
        post.author.userNicename = QStringLiteral("not-found");
        QVERIFY(!PostUi::uiAuthor(post, m_theme.get(), nullptr));
    }

    void excerpt_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        const QString a250(250, QLatin1Char('a'));
        const QString a200(200, QLatin1Char('a'));
        // Lengths are counted in UTF-16 code units. Up to 200 the text stays whole; above that it
        // is cut at 190 and "..." is added. So 200 units stay 200, while 201 become at most 193.
        QTest::newRow("250 characters cut to 190") << a250 << QString(190, QLatin1Char('a')) + QStringLiteral("...");
        QTest::newRow("exactly 200 kept whole") << a200 << a200;
        QTest::newRow("201 cut") << a200 + QLatin1Char('b') << QString(190, QLatin1Char('a')) + QStringLiteral("...");
        // 185 letters, 20 spaces and "tail" make 209 units, so the text is cut. The first 190
        // units end in 5 spaces, which are trimmed before the dots are added. Were the spaces
        // collapsed before the length check, the text would be 190 units long and kept whole.
        QTest::newRow("cut point trimmed")
            << QString(185, QLatin1Char('a')) + QString(20, QLatin1Char(' ')) + QStringLiteral("tail")
            << QString(185, QLatin1Char('a')) + QStringLiteral("...");
        // A block tag reads as one space, an inline tag as nothing.
        QTest::newRow("block tags are spaces, inline tags nothing")
            << QStringLiteral("<p>এক <b>দুই</b></p>\nতিন<br/>চার") << QStringLiteral("এক দুই তিন চার");
        QTest::newRow("paragraphs are not glued")
            << QStringLiteral("<p>একটি ছোট উদাহরণ</p><p>মনে রাখা ভালো</p>") << QStringLiteral("একটি ছোট উদাহরণ মনে রাখা ভালো");
        QTest::newRow("a sentence before a heading")
            << QStringLiteral("<p>এভাবেই কাজ করে।</p><h2>তাই</h2>") << QStringLiteral("এভাবেই কাজ করে। তাই");
        QTest::newRow("poem lines") << QStringLiteral("<p>হারিয়ে যায় কুয়াশায়,</p><p>সহজ নৌকার নদী</p>")
                                    << QStringLiteral("হারিয়ে যায় কুয়াশায়, সহজ নৌকার নদী");
        // Neighbouring block tags, such as those between দুই and তিন, must still give one space,
        // and the picture must leave nothing behind.
        QTest::newRow("list items, quotes, captions, cells")
            << QStringLiteral("<ul><li>এক</li><li>দুই</li></ul><blockquote>তিন</blockquote><figure><img src=\"x.jpg\">"
                              "<figcaption>চার</figcaption></figure><table><tr><td>পাঁচ</td><td>ছয়</td></tr></table>")
            << QStringLiteral("এক দুই তিন চার পাঁচ ছয়");
        // If an inline tag were read as a space, this word would fall into three pieces.
        QTest::newRow("an inline tag inside a word")
            << QStringLiteral("বা<b>ং</b>লা <a href=\"/x\">ভাষা</a>") << QStringLiteral("বাংলা ভাষা");
        // The cut moves back to the last whole letter at or before 190.
        const QString tail = QStringLiteral(" আরও কিছু কথা যা কার্ডে দেখা যাবে না");
        // Each padding letter is one code unit, so n is the index at which the tested word starts.
        // The tail only makes the whole text longer than 200, so that the cut happens.
        const auto pad = [](int n) { return QString(n, QChar(0x0995)); };
        // The word starts at 186, so প্র fills 186 to 188 and the next letter starts at 189 with
        // its marks beyond the cut. The whole letter goes, which leaves 189 units.
        QTest::newRow("a nukta is not cut off") << pad(186) + QStringLiteral("প্রয়োজন") + tail << pad(186) + QStringLiteral("প্র...");
        // হ is unit 189 and its vowel sign is unit 190, just past the cut, so হ is dropped with
        // it.
        QTest::newRow("a vowel sign is not cut off") << pad(184) + QStringLiteral("তাড়াহুড়ো") + tail << pad(184) + QStringLiteral("তাড়া...");
        // Here স is unit 187, প is 188 and the virama is 189. A plain cut at 190 would end on the
        // virama, so the cut moves back to just after স.
        QTest::newRow("no bare virama") << pad(187) + QStringLiteral("সপ্তাহ") + tail << pad(187) + QStringLiteral("স...");
        // The emoji takes units 189 and 190. A cut between them would leave a lone high surrogate,
        // so neither is kept.
        QTest::newRow("no half of a surrogate pair") << pad(189) + QStringLiteral("😀") + tail << pad(189) + QStringLiteral("...");
        // A tag is matched within one line only: a "<" whose ">" is on a later line stays.
        QTest::newRow("open bracket across a line break") << QStringLiteral("a < b\nc > d")
                                                          << QStringLiteral("a < b c > d");
        // An empty body gives an empty excerpt, without dots.
        QTest::newRow("empty") << QString() << QString();
    }
    void excerpt()
    {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QCOMPARE(PostUi::excerptText(makePost(QStringLiteral("post"), 1, content)), expected);
    }

    // A card's excerpt is not set by the reader's page (those settings are
    // for the reading screen), and its lines are as close as the page's own
    // by default, not double-spaced.
    void excerptIgnoresThePage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("line spacing 1.6") << QStringLiteral("line_spacing") << QVariant(1.6);
        QTest::newRow("line spacing 2.2") << QStringLiteral("line_spacing") << QVariant(2.2);
        QTest::newRow("airy paragraphs") << QStringLiteral("paragraph_spacing") << QVariant(QStringLiteral("airy"));
        QTest::newRow("narrow column") << QStringLiteral("column_width") << QVariant(QStringLiteral("narrow"));
        QTest::newRow("justified") << QStringLiteral("justify_text") << QVariant(QStringLiteral("true"));
    }
    void excerptIgnoresThePage()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString body = QStringLiteral("<p>আমার সোনার বাংলা, আমি তোমায় ভালোবাসি। চিরদিন তোমার আকাশ, তোমার বাতাস, "
                                            "আমার প্রাণে বাজায় বাঁশি। ও মা, ফাগুনে তোর আমের বনে ঘ্রাণে পাগল করে।</p>");
        // Builds a new excerpt on each call, so the second measurement is of a card made after the
        // setting changed. It returns the height and the line count, both at a width of 260.
        const auto measure = [&] {
            std::unique_ptr<QWidget> piece(PostUi::uiExcerpt(makePost(QStringLiteral("post"), 1, body), m_theme.get()));
            auto *text = piece->findChild<WrappedText *>(QStringLiteral("excerptText"));
            return std::pair{text->heightForWidth(260), int(text->linesFor(260).size())};
        };
        const auto [before, lines] = measure();
        // With one line, a change in spacing or column could leave the height as it was; several
        // lines make the comparison below mean something.
        QVERIFY(lines >= 3);
        const PageSetting *setting = PageStyle::setting(key);
        QVERIFY(setting);
        // Read before the change, so that the check after it can tell that a new value was really
        // stored. Without that, a row whose value equals the default would pass without testing
        // anything.
        const QVariant was = setting->stored(m_theme->page());
        await(m_theme->changePageSetting(key, value));
        QVERIFY(setting->stored(m_theme->page()) != was); // the page did change
        QCOMPARE(measure().first, before);
        // No looser than the font's own line spacing (what a body's lines have by default).
        const QFontMetricsF metrics(m_theme->fontOfSize(m_theme->fontSize(), m_theme->contentFont()));
        // The 1 leaves room for rounding. With a line spacing of 24.5 and 3 lines, the limit is
        // 73.5 rounded up to 74, plus 1, so 75.
        QVERIFY2(before <= qCeil(metrics.lineSpacing() * lines) + 1, qPrintable(QStringLiteral("%1 for %2 lines of %3")
                                                                          .arg(before).arg(lines).arg(metrics.lineSpacing())));
    }

    // Every real body: the excerpt is the start of the body's text as the
    // reading screen lays it out (blocks apart, a space between them), cut
    // between whole letters.
    void excerptsOfRealBodies_data()
    {
        QTest::addColumn<QString>("content");
        sqlite3 *db = nullptr;
        QVERIFY(sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        // Galleries and posters are left out because they show no excerpt (see piecesByKind).
        QVERIFY(sqlite3_prepare_v2(db,
                                   "SELECT ID, post_content FROM posts WHERE post_type NOT IN ('gallery', 'poster')"
                                   " ORDER BY ID",
                                   -1, &stmt, nullptr) == SQLITE_OK);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite keeps this pointer valid only until the next step, so the text is copied into
            // a QString within the same turn of the loop.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            QTest::addRow("post %lld", sqlite3_column_int64(stmt, 0)) << QString::fromUtf8(text);
            ++rows;
        }
        // The statement must be finalized first: sqlite3_close refuses to close a connection that
        // still has one open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        // Guards against a database or query that yields almost nothing, which would let the test
        // pass with little checked.
        QVERIFY(rows > 100);
    }
    void excerptsOfRealBodies()
    {
        QFETCH(QString, content);
        QStringList lines;
        const QString laidOut = BodyText::plainText(content);
        // Splits at newlines and at Unicode paragraph and line separators. Joining with a space
        // and simplifying then gives one space between blocks, the form excerptText must match.
        for (QString line : laidOut.split(QRegularExpression(QStringLiteral("[\\n\\x{2029}\\x{2028}]")))) {
            if (line.trimmed() == QStringLiteral("* * *"))
                continue; // a separator is no text
            // Qt puts this character where a picture stands in the text. The loop takes each line
            // by value, so it can be changed here.
            lines << line.remove(QChar::ObjectReplacementCharacter);
        }
        const QString full = lines.join(QLatin1Char(' ')).simplified();
        const QString shown = PostUi::excerptText(makePost(QStringLiteral("post"), 1, content));
        if (full.size() <= 200) {
            QCOMPARE(shown, full);
            return;
        }
        QVERIFY(shown.endsWith(QStringLiteral("...")));
        const QString head = shown.chopped(3);
        QVERIFY2(full.startsWith(head), qPrintable(head));
        QVERIFY(head.size() <= 190);
        QVERIFY2(head.size() >= 180, qPrintable(head)); // a letter is a few code units at most
        // Always in range: full is longer than 200 here and head is at most 190.
        const QChar next = full.at(head.size());
        // A mark or a zero-width joiner (U+200D) right after the cut would mean that a letter was
        // split from the rest of itself.
        QVERIFY2(!next.isMark() && next.unicode() != 0x200D, qPrintable(head));
        // Combining class 9 is the virama; ending on one would leave half a conjunct.
        QVERIFY2(head.back().combiningClass() != 9, qPrintable(head));
    }

    // Card texts are broken into lines by arithmetic over one shaping: the
    // lines must be the ones QTextLayout's own wrapping gives (nothing lost,
    // nothing past the edge), the height must follow them, and texts it cannot
    // break alike must still come out whole.
    void wrappedTextBreaksAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString bengali = QStringLiteral("আমার সোনার বাংলা, আমি তোমায় ভালোবাসি। চিরদিন তোমার আকাশ, তোমার বাতাস, "
                                               "আমার প্রাণে বাজায় বাঁশি। ও মা, ফাগুনে তোর আমের বনে ঘ্রাণে পাগল করে");
        for (const int width : {40, 95, 160, 260, 319, 594, 2000})
            QTest::addRow("bengali at %d", width) << bengali << width;
        QTest::newRow("latin and digits") << QStringLiteral("golpo 2021: a short   story, with   wide gaps  ") << 120;
        QTest::newRow("one word wider than the line") << QStringLiteral("ক্ষুদ্রাতিক্ষুদ্রপরমাণুবিজ্ঞানবিষয়ক আলোচনা") << 60;
        QTest::newRow("line separators") << QStringLiteral("প্রথম লাইন\nদ্বিতীয় লাইন") << 300;
        QTest::newRow("spaces only") << QStringLiteral("     ") << 50;
        QTest::newRow("empty") << QString() << 100;
    }

    void wrappedTextBreaksAsQtDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFont font = m_theme->fontOfSize(18, m_theme->contentFont());
        WrappedText wrapped(m_theme.get(), text, [font] { return font; }, 1.45);
        // The side margins add up to 40, so heightForWidth(width + 40) lays the text out at
        // exactly the width that linesFor(width) is asked for.
        wrapped.setContentsMargins(20, 0, 20, 0);

        QTextLayout reference(text, font);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        reference.setTextOption(option);
        QStringList expected;
        reference.beginLayout();
        for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine()) {
            // The width must be set before the line is read: only then does the layout know how
            // much text fits on it.
            line.setLineWidth(width);
            expected << text.mid(line.textStart(), line.textLength());
        }
        reference.endLayout();
        // QTextLayout gives one line even for an empty text, whereas WrappedText is expected to
        // give no lines and a height of 0.
        if (text.isEmpty())
            expected.clear();

        // Other widths first: answers for one width never leak into another's.
        (void)wrapped.heightForWidth(width / 2 + 40);
        (void)wrapped.heightForWidth(width * 3 + 40);
        QCOMPARE(wrapped.linesFor(width), expected);
        // The factor is the 1.45 given to the constructor and must stay the same as it. The total
        // is rounded up once, not line by line: at a step of 28.3, three lines take 85, not 87.
        const qreal step = QFontMetricsF(font).height() * 1.45;
        QCOMPARE(wrapped.heightForWidth(width + 40), text.isEmpty() ? 0 : qCeil(step * expected.size()));

        // Drawn: the ink stays inside the text's width.
        wrapped.resize(width + 40, wrapped.heightForWidth(width + 40) + 10);
        QImage image(wrapped.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, so on the transparent image any
        // pixel with some alpha is ink.
        wrapped.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int inkRight = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    inkRight = qMax(inkRight, x);
        // The text starts at 20, after the left margin, and 3 pixels are allowed for overhang and
        // smoothing. At width 95 the last inked column may be 117.
        QVERIFY2(inkRight < 20 + width + 3, qPrintable(QString::number(inkRight)));
        // inkRight stays -1 when nothing is drawn, which must happen just for texts that are empty
        // or all spaces.
        QCOMPARE(inkRight >= 0, !text.trimmed().isEmpty());
    }

    // Every width from very narrow to wide, in the bold title face at a
    // fractional size: where Qt's own wrapping weighs a glyph's overhang a
    // little differently a word may move, but no text is lost, no line runs
    // past the width and the line count stays within one of Qt's.
    void wrappedTextHoldsAtEveryWidth()
    {
        const QString text = QStringLiteral("ও মা, অঘ্রাণে তোর ভরা ক্ষেতে আমি কী দেখেছি মধুর হাসি। golpo 2021, "
                                             "কী শোভা, কী ছায়া গো, কী স্নেহ, কী মায়া গো");
        QFont font = m_theme->fontOfSize(18.4, m_theme->contentFont());
        font.setWeight(QFont::Bold);
        WrappedText wrapped(m_theme.get(), text, [font] { return font; }, 1.45);
        const QFontMetricsF metrics(font);
        for (int width = 60; width < 700; width += 3) {
            const QStringList lines = wrapped.linesFor(width);
            // Each line keeps its trailing spaces, so joining them without a separator must give
            // back the text exactly.
            QCOMPARE(lines.join(QString()), text);
            for (const QString &line : lines) {
                // Trailing spaces may hang past the edge, so they are trimmed before measuring. A
                // line without an inner space is not measured, since it has no earlier space to
                // break at.
                if (line.trimmed().contains(QLatin1Char(' ')))
                    QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= width + 1,
                             qPrintable(QString::number(width) + QLatin1Char(' ') + line));
            }
            QTextLayout reference(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            reference.setTextOption(option);
            reference.beginLayout();
            int qtLines = 0;
            for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine(), ++qtLines)
                line.setLineWidth(width);
            reference.endLayout();
            QVERIFY2(qAbs(lines.size() - qtLines) <= 1, qPrintable(QString::number(width)));
        }
    }

    void postIdCopiesShortLink()
    {
        // Made before the click so that it is there to record the notice.
        RecordingNotifier notifier;
        std::unique_ptr<QWidget> piece(PostUi::uiPostId(makePost(QStringLiteral("post")), m_theme.get(), nullptr));
        QVERIFY(labelTexts(piece.get()).contains(QStringLiteral("42")));
        // Gives the piece a known size, so that the click at (30, 15) falls inside it.
        piece->resize(300, 40);
        piece->show();
        QTest::mouseClick(piece.get(), Qt::LeftButton, {}, QPoint(30, 15));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(VELO_TEST_SITE_ADDRESS) + QStringLiteral("/id/42"));
        QCOMPARE(notifier.notices, QStringList{QStringLiteral("Copied short url!")});
    }

    void imageHiddenOrShown()
    {
        Post post = makePost(QStringLiteral("post"));
        // The second argument hides the picture: true gives no widget at all, false gives a
        // NetworkImage.
        QVERIFY(!PostUi::uiImage(post, true, m_theme.get()));
        std::unique_ptr<QWidget> image(PostUi::uiImage(post, false, m_theme.get()));
        QVERIFY(qobject_cast<NetworkImage *>(image.get()));
    }

    // A picture that can be read shows scaled to the width (never beyond its own);
    // one that cannot shows the error text in the placeholder's height.
    void networkImage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pic.png"));
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(file));

        NetworkImage good(m_theme.get(), QUrl::fromLocalFile(file).toString());
        QCOMPARE(good.placeholderText(), QStringLiteral("loading image..."));
        // Until the picture has loaded, the height is the placeholder's, whatever the width. This
        // is checked before waitUntil lets the loading finish.
        QCOMPARE(good.heightForWidth(300), NetworkImage::kPlaceholderHeight);
        QVERIFY(waitUntil([&] { return good.state() != NetworkImage::State::Loading; }));
        QCOMPARE(good.state(), NetworkImage::State::Loaded);
        // The picture is 400 by 200, so width 200 gives height 100. Width 800 is held to the
        // picture's own 400, which gives 200 and not 400.
        QCOMPARE(good.heightForWidth(200), 100);
        QCOMPARE(good.heightForWidth(800), 200);

        // A second widget for the same address comes from memory at once.
        NetworkImage again(m_theme.get(), QUrl::fromLocalFile(file).toString());
        // Nothing is waited for between making the widget and this check, so the picture must
        // already be there when the constructor returns.
        QCOMPARE(again.state(), NetworkImage::State::Loaded);

        NetworkImage bad(m_theme.get(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))).toString());
        // An empty address must end as Failed, just like a missing file, and not stay in Loading.
        NetworkImage empty(m_theme.get(), QString());
        QVERIFY(waitUntil([&] {
            return bad.state() != NetworkImage::State::Loading && empty.state() != NetworkImage::State::Loading;
        }));
        QCOMPARE(bad.state(), NetworkImage::State::Failed);
        QCOMPARE(empty.state(), NetworkImage::State::Failed);
        QCOMPARE(bad.placeholderText(), QStringLiteral("image not loaded..."));
        QCOMPARE(bad.heightForWidth(300), NetworkImage::kPlaceholderHeight);
    }

private:
    // Declared before the theme, so that it is destroyed after it even when cleanup() has not run.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ThemeProvider> m_theme;
};

// Makes the application object that the widgets need, then runs the slots. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPostUi)
#include "tst_post_ui.moc"
