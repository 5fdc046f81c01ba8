// Highlights without screens: whole characters, finding a highlight again in a
// changed post, and the export forms (JSON read back whole or not at all).

#include "highlights/anchoring.h"
#include "highlights/highlight-transfer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// নদী stands here five times, counting the two নদীর, while কথা and the long quote used below stand
// once. The rows of anchoringAfterEdits rely on these counts, so a change to the poem must keep
// them.
const QString kPoem = QStringLiteral("নদীর ধারে বসে থাকি, নদী কথা বলে। আকাশ ভরা সূর্য তারা, বিশ্ব ভরা প্রাণ। "
                                     "নদী বয়ে যায় দূরে, নদী ফেরে না। সেই নদীর তীরে আমার ছোট্ট ঘর।");

// Places a highlight on the given occurrence of the quote, counted from 0: with 2 the loop
// searches three times, each from one past the last hit. The quote must occur that often, since a
// miss gives -1 and the next search would start at the front again.
Highlight marked(const QString &text, const QString &quote, int occurrence = 0)
{
    qsizetype at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = text.indexOf(quote, at + 1);
    Highlight h;
    h.postId = 7;
    h.color = QStringLiteral("green");
    return Anchoring::place(h, text, int(at), int(at + quote.size()));
}

// Builds a highlight whose fields vary with i, so that a few of them cover many cases: three
// posts, four colours, notes present and empty, quotes with line breaks, quotation marks and
// joined emoji. Only i = 4 is detached.
Highlight sample(int i)
{
    Highlight h;
    h.postId = 100 + i % 3;
    h.start = 10 * i;
    h.quote = i % 2 ? QStringLiteral("ক্ষমা \"ও\" প্রেম 👩‍👩‍👧 line\nnext")
                    : QStringLiteral("Plain <b>not bold</b> & more");
    // Derived from the quote, because an import whose quote length differs from end - start is
    // refused.
    h.end = h.start + int(h.quote.size());
    h.prefix = QStringLiteral("আগে ");
    h.suffix = QStringLiteral(" পরে");
    h.color = Highlight::COLORS().at(i % 4);
    h.note = i % 3 ? QStringLiteral("একটি নোট\nদুই লাইনে # না *তারা*") : QString();
    h.postTitle = QStringLiteral("শিরোনাম ") + QString::number(i % 3);
    h.authorName = QStringLiteral("লেখক");
    // i % 9 + 1 stays between 1 and 9, so the day always has two digits: i = 8 gives 2024-01-09.
    h.postModified = QStringLiteral("2024-01-0%1 10:00:00").arg(i % 9 + 1);
    h.detached = i == 4;
    // Grows with i, so a higher i is a newer highlight. The order checked in jsonRoundTrip rests
    // on this.
    h.createdAt = 1700000000000 + i * 1000;
    h.changedAt = h.createdAt + 5;
    return h;
}

// Starts from a real export of two highlights and lets the caller spoil one thing, so that a
// refusal comes from that edit and not from a badly built file. The list is a copy and is put back
// after the edit, so changes to it belong in list: whatever the edit sets under "highlights" in
// root is overwritten.
QByteArray exportWith(const std::function<void(QJsonObject &root, QJsonArray &list)> &edit)
{
    QJsonObject root = QJsonDocument::fromJson(HighlightTransfer::toJson({sample(1), sample(2)}, 1)).object();
    QJsonArray list = root.value(QStringLiteral("highlights")).toArray();
    edit(root, list);
    root.insert(QStringLiteral("highlights"), list);
    return QJsonDocument(root).toJson();
}

// Changes one field of the first entry. The object taken from the array is a copy, so it has to be
// stored back. An undefined value means the key is missing altogether, which differs from a null
// one.
void setFirst(QJsonArray &list, const QString &key, const QJsonValue &value)
{
    QJsonObject first = list.at(0).toObject();
    if (value.isUndefined())
        first.remove(key);
    else
        first.insert(key, value);
    list[0] = first;
}

} // namespace

// The anchoring tests place a highlight in a text and then look for it again, in the same text or
// an edited one. The transfer tests write highlights out and, for JSON, read them back. Nothing is
// shared between the tests, so they can run in any order.
class TstCoreHighlights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A spot is widened to whole characters as the reader sees them, and the
    // quote read there is found at the same spot again.
    void wholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("quote");
        const QString conjunct = QStringLiteral("পক্ষী"); // প, ক ্ ষ ী
        // Offsets are UTF-16 units: প 0, ক 1, virama 2, ষ 3, vowel sign 4. The range 2 to 4 begins
        // and ends inside the conjunct and grows to 1 to 5.
        QTest::newRow("Bengali conjunct, from its middle") << conjunct << 2 << 4 << QStringLiteral("ক্ষী");
        QTest::newRow("Bengali, whole word") << conjunct << 0 << 5 << conjunct;
        const QString zwj = QStringLiteral("র‍্যাব"); // র ZWJ ্ য া ব
        // The joiner at 1 belongs to the র before it and the vowel sign at 4 to the same cluster,
        // so 1 to 3 grows to 0 to 5.
        QTest::newRow("zero-width joiner inside") << zwj << 1 << 3 << QStringLiteral("র‍্যা");
        const QString family = QStringLiteral("a👩‍👩‍👧b");
        // Three emoji of two units each and two joiners fill 1 to 9. The range 3 to 4 is the first
        // joiner alone and must take in the whole family.
        QTest::newRow("emoji family, from a joiner") << family << 3 << 4 << QStringLiteral("👩‍👩‍👧");
        QTest::newRow("emoji, half a surrogate pair") << QStringLiteral("x😀y") << 2 << 3 << QStringLiteral("😀");
        // A flag is two regional letters of two units each, here 4 to 8. The range 5 to 6 touches
        // halves of both and must give the whole pair.
        QTest::newRow("flag") << QStringLiteral("দেশ 🇧🇩!") << 5 << 6 << QStringLiteral("🇧🇩");
        QTest::newRow("Latin with a combining sign") << QStringLiteral("nai\u0308ve") << 3 << 4 << QStringLiteral("i\u0308");
        QTest::newRow("Latin") << QStringLiteral("plain words") << 6 << 11 << QStringLiteral("words");
        // The end is brought back to the text's length, 3, instead of the spot being refused.
        QTest::newRow("past the end") << QStringLiteral("abc") << 1 << 99 << QStringLiteral("bc");
    }
    void wholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, quote);
        Highlight h = Anchoring::place({}, text, start, end);
        QCOMPARE(h.quote, quote);
        QCOMPARE(text.mid(h.start, h.end - h.start), quote);
        // Nothing around it is cut in half either.
        QVERIFY(h.prefix.isEmpty() || !h.prefix.front().isLowSurrogate());
        QVERIFY(h.suffix.isEmpty() || !h.suffix.back().isHighSurrogate());
        // The text has not changed, so the search must return the very offsets that place()
        // settled on, widened ones included.
        const std::optional<Anchoring::Spot> again = Anchoring::locate(text, h);
        QVERIFY(again);
        QCOMPARE(*again, (Anchoring::Spot{h.start, h.end}));
    }

    // After the post changed: found again where it went, or detached with its
    // text kept (never placed on other words).
    void anchoringAfterEdits_data()
    {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("expected"); // empty: detached
        const QString quote = QStringLiteral("আকাশ ভরা সূর্য তারা");
        QTest::newRow("unchanged") << quote << 0 << kPoem << quote;
        QTest::newRow("text inserted before") << quote << 0 << QStringLiteral("নতুন একটি ভূমিকা। ") + kPoem << quote;
        QTest::newRow("text inserted after") << quote << 0 << kPoem + QStringLiteral(" শেষ কথা।") << quote;
        // The quote no longer stands in the text word for word. The highlight is expected to
        // stretch over the new word, and its quote to be updated to the longer text.
        QTest::newRow("text inserted inside") << quote << 0
                                              << QString(kPoem).replace(QStringLiteral("ভরা সূর্য"), QStringLiteral("ভরা লাল সূর্য"))
                                              << QStringLiteral("আকাশ ভরা লাল সূর্য তারা");
        QTest::newRow("the quote gone") << quote << 0 << QString(kPoem).remove(QStringLiteral("আকাশ ভরা সূর্য তারা, ")) << QString();
        // Occurrence 2 is the one in "নদী বয়ে". The inserted opening is 6 units long, so start
        // must move by exactly 6; landing on another নদী would give the right quote at a wrong
        // offset.
        QTest::newRow("a repeated word, the second, text inserted before")
            << QStringLiteral("নদী") << 2 << QStringLiteral("শুরু। ") + kPoem << QStringLiteral("নদী");
        // The poem's only কথা goes with the replaced phrase, so there is nothing left to attach
        // to.
        QTest::newRow("a repeated word whose surroundings are gone")
            << QStringLiteral("কথা") << 0 << QString(kPoem).replace(QStringLiteral("নদী কথা বলে"), QStringLiteral("চুপ")) << QString();
        // The last sentences now come first and the ending is dropped, so the old offset is no
        // help and the quote has to be found by its text.
        QTest::newRow("the paragraph moved")
            << quote << 0
            << QStringLiteral("নদী বয়ে যায় দূরে, নদী ফেরে না। নদীর ধারে বসে থাকি, নদী কথা বলে। আকাশ ভরা সূর্য তারা, বিশ্ব ভরা প্রাণ।") << quote;
    }
    void anchoringAfterEdits()
    {
        QFETCH(QString, quote);
        QFETCH(int, occurrence);
        QFETCH(QString, edited);
        QFETCH(QString, expected);
        Highlight h = marked(kPoem, quote, occurrence);
        // Makes sure the quote was not widened when placed; otherwise the expected texts in the
        // rows would not apply.
        QCOMPARE(h.quote, quote);
        const Highlight before = h;
        Anchoring::reanchor(h, edited);
        if (expected.isEmpty()) {
            QVERIFY(h.detached);
            // Quote and start stay as they were, so a detached highlight still shows what was
            // marked.
            QCOMPARE(h.quote, before.quote);
            QCOMPARE(h.start, before.start);
            return;
        }
        QVERIFY(!h.detached);
        QCOMPARE(h.quote, expected);
        QCOMPARE(edited.mid(h.start, h.end - h.start), expected);
        // A repeated word: the same occurrence, moved by what came before it.
        if (occurrence > 0)
            QCOMPARE(h.start, before.start + int(edited.indexOf(kPoem)));
        // Found again and placed anew: a second pass changes nothing.
        QVERIFY(!Anchoring::reanchor(h, edited));
    }

    void jsonRoundTrip()
    {
        QList<Highlight> all;
        // Nine samples give three posts with three highlights each, every colour at least twice
        // and one detached entry.
        for (int i = 0; i < 9; ++i)
            all << sample(i);
        const HighlightTransfer::Reading back = HighlightTransfer::fromJson(HighlightTransfer::toJson(all, 5));
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(back.highlights.size(), all.size());
        // Grouped by post, newest first; every field as it was.
        QList<Highlight> expected;
        // An export is grouped by post, so the list read back is compared with byPost's order and
        // not with the order of all.
        for (const QList<Highlight> &group : HighlightTransfer::byPost(all))
            expected << group;
        QCOMPARE(back.highlights, expected);
        // sample(8) was created last. It belongs to post 102 with samples 2 and 5, so that group
        // must lead and 8 must lead the group.
        QCOMPARE(HighlightTransfer::byPost(all).first().first().createdAt, sample(8).createdAt);
    }

    // Anything but an export read whole is refused with a reason, and nothing of it is taken.
    void jsonRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("  \n");
        // Breaks off after a comma, as a file that was only partly written would.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"velorin-highlights\", ");
        // The length is given because the bytes end in two NULs, which a plain C string would
        // drop.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
        // 200000 levels: a reader that called itself for each level without a limit would run out
        // of stack.
        QTest::newRow("deeply nested") << QByteArray("[").repeated(200000) + QByteArray("]").repeated(200000);
        QTest::newRow("a bare list") << QByteArray("[]");
        QTest::newRow("bookmark folders") << QByteArray("[{\"name\":\"a\",\"color_hex\":\"#ff00bcd4\",\"items\":[1]}]");
        QTest::newRow("another format") << exportWith(
            [](QJsonObject &root, QJsonArray &) { root.insert(QStringLiteral("format"), QStringLiteral("something")); });
        QTest::newRow("a later version") << exportWith([](QJsonObject &root, QJsonArray &) { root.insert(QStringLiteral("version"), 2); });
        // The same digit as a string, so it passes only if the type is not checked.
        QTest::newRow("version as text") << exportWith(
            [](QJsonObject &root, QJsonArray &) { root.insert(QStringLiteral("version"), QStringLiteral("1")); });
        // Appended after two good entries, so it also shows that entries already read are not
        // handed out.
        QTest::newRow("an entry not an object") << exportWith([](QJsonObject &, QJsonArray &list) { list.append(3); });
        // 1.5 is a proper JSON number, so a check of the type alone would let it through and the
        // conversion would cut it to 1.
        QTest::newRow("post number with a fraction")
            << exportWith([](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("post_id"), 1.5); });
        QTest::newRow("post number as text") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("post_id"), QStringLiteral("12")); });
        QTest::newRow("negative start") << exportWith([](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("start"), -4); });
        // The samples used start at 10 and 20, so an end of 0 lies before either.
        QTest::newRow("end before start") << exportWith([](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("end"), 0); });
        QTest::newRow("quote of another length")
            << exportWith([](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("quote"), QStringLiteral("x")); });
        QTest::newRow("no quote") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("quote"), QJsonValue::Undefined); });
        QTest::newRow("unknown colour") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("color"), QStringLiteral("red")); });
        QTest::newRow("note not text") << exportWith([](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("note"), 42); });
        // A valid double far beyond 64-bit integers. Converting it unchecked is undefined in C++,
        // so the range has to be checked before the cast.
        QTest::newRow("time out of range") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("created_at"), 1e300); });
        QTest::newRow("detached not a flag") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("detached"), QStringLiteral("yes")); });
        QTest::newRow("a title of a megabyte") << exportWith(
            [](QJsonObject &, QJsonArray &list) { setFirst(list, QStringLiteral("post_title"), QString(1 << 20, QLatin1Char('x'))); });
        QTest::newRow("too many highlights") << exportWith([](QJsonObject &, QJsonArray &list) {
            const QJsonValue one = list.at(0);
            // Stops at kMaxHighlights + 1 entries, the smallest number over the limit. They are
            // copies of one good entry, so only the count is wrong.
            while (list.size() <= HighlightTransfer::kMaxHighlights)
                list.append(one);
        });
        QTest::newRow("20 MB") << QByteArray(20 * 1024 * 1024, ' ');
    }
    void jsonRefused()
    {
        QFETCH(QByteArray, bytes);
        const HighlightTransfer::Reading reading = HighlightTransfer::fromJson(bytes);
        QVERIFY(!reading.ok());
        // An error alone is not enough: a caller that looked only at the list must not find half
        // an import there.
        QVERIFY(reading.highlights.isEmpty());
    }

    void markdownForReading()
    {
        Highlight h = sample(1);
        // # and * would make a heading and emphasis in Markdown, so they must come out escaped.
        h.postTitle = QStringLiteral("# শিরোনাম *তারা*");
        h.quote = QStringLiteral("প্রথম লাইন\n- দ্বিতীয় লাইন");
        h.note = QStringLiteral("আমার ভাবনা\n1. এক");
        const QString md = HighlightTransfer::toMarkdown({h});
        const QStringList lines = md.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("# হাইলাইট ও নোট"));
        QVERIFY(lines.contains(QStringLiteral("## \\# শিরোনাম \\*তারা\\*")));
        // The two spaces at the end are Markdown's hard line break; without them the next line
        // would run on after the name.
        QVERIFY(lines.contains(QStringLiteral("লেখক  ")));
        // The closing ">" is part of the match, so the number must end there: 101 would not be
        // satisfied by 1012.
        QVERIFY(md.contains(QStringLiteral("/id/") + QString::number(h.postId) + QStringLiteral(">")));
        QVERIFY(lines.contains(QStringLiteral("> প্রথম লাইন")));
        // The dash is escaped after the quote mark, line by line, or the second line would turn
        // into a list inside the quote.
        QVERIFY(lines.contains(QStringLiteral("> \\- দ্বিতীয় লাইন")));
        // The note below its quote.
        const qsizetype quoteAt = lines.indexOf(QStringLiteral("> প্রথম লাইন"));
        const qsizetype noteAt = lines.indexOf(QStringLiteral("আমার ভাবনা"));
        // indexOf gives -1 for a missing line. The quote line was found above, so being greater
        // than quoteAt also proves that the note is there.
        QVERIFY(noteAt > quoteAt);
        // Escaping the dot keeps a line of the note from starting a numbered list.
        QVERIFY(lines.contains(QStringLiteral("1\\. এক")));
    }
};

QTEST_GUILESS_MAIN(TstCoreHighlights)
#include "tst_core_highlights.moc"
