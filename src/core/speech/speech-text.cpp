/*
 * Turns written text into what the voice is given and keeps the way back. sentences() cuts a block
 * into stretches, and appendSpoken() rewrites a stretch into speakable words, passing numbers to
 * sayNumber() and recording a span for each part it adds. sourceOf() later follows those spans
 * from a spoken position to the source. Positions are in UTF-16 units, and the functions keep no
 * state between calls.
 */
#include "speech/speech-text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace {

// 0 to 99 as they are said; the tens are not regular in Bengali.
constexpr std::array<const char16_t *, 100> kUnder100 = {
    u"শূন্য",   u"এক",      u"দুই",       u"তিন",      u"চার",     u"পাঁচ",      u"ছয়",       u"সাত",      u"আট",      u"নয়",
    u"দশ",    u"এগারো",   u"বারো",     u"তেরো",     u"চোদ্দ",    u"পনেরো",    u"ষোলো",     u"সতেরো",    u"আঠারো",   u"উনিশ",
    u"বিশ",   u"একুশ",     u"বাইশ",     u"তেইশ",     u"চব্বিশ",   u"পঁচিশ",     u"ছাব্বিশ",   u"সাতাশ",    u"আটাশ",    u"ঊনত্রিশ",
    u"ত্রিশ",  u"একত্রিশ",  u"বত্রিশ",    u"তেত্রিশ",   u"চৌত্রিশ",  u"পঁয়ত্রিশ",   u"ছত্রিশ",    u"সাঁইত্রিশ",  u"আটত্রিশ",  u"ঊনচল্লিশ",
    u"চল্লিশ", u"একচল্লিশ", u"বিয়াল্লিশ", u"তেতাল্লিশ", u"চুয়াল্লিশ", u"পঁয়তাল্লিশ", u"ছেচল্লিশ",  u"সাতচল্লিশ", u"আটচল্লিশ", u"ঊনপঞ্চাশ",
    u"পঞ্চাশ", u"একান্ন",   u"বাহান্ন",   u"তিপ্পান্ন",  u"চুয়ান্ন",   u"পঞ্চান্ন",   u"ছাপ্পান্ন",  u"সাতান্ন",   u"আটান্ন",   u"ঊনষাট",
    u"ষাট",   u"একষট্টি",  u"বাষট্টি",   u"তেষট্টি",   u"চৌষট্টি",  u"পঁয়ষট্টি",   u"ছেষট্টি",   u"সাতষট্টি",  u"আটষট্টি",  u"ঊনসত্তর",
    u"সত্তর",  u"একাত্তর",  u"বাহাত্তর",  u"তিয়াত্তর",  u"চুয়াত্তর",  u"পঁচাত্তর",   u"ছিয়াত্তর",  u"সাতাত্তর",  u"আটাত্তর",  u"ঊনআশি",
    u"আশি",   u"একাশি",   u"বিরাশি",   u"তিরাশি",   u"চুরাশি",   u"পঁচাশি",    u"ছিয়াশি",   u"সাতাশি",   u"অষ্টাশি",  u"ঊননব্বই",
    u"নব্বই",  u"একানব্বই", u"বিরানব্বই", u"তিরানব্বই", u"চুরানব্বই", u"পঁচানব্বই",  u"ছিয়ানব্বই", u"সাতানব্বই", u"আটানব্বই", u"নিরানব্বই",
};

// "১ম", "২য়", ... as ordinals, the suffix taken with the number.
struct Ordinal {
    int value;
    const char16_t *suffix;
    const char16_t *said;
};
// The number and the suffix must both match, since several numbers share a suffix: "২য়" and "৩য়"
// differ only in the digit.
constexpr Ordinal kOrdinals[] = {
    {1, u"ম", u"প্রথম"}, {2, u"য়", u"দ্বিতীয়"}, {3, u"য়", u"তৃতীয়"}, {4, u"র্থ", u"চতুর্থ"}, {5, u"ম", u"পঞ্চম"},
    {6, u"ষ্ঠ", u"ষষ্ঠ"}, {7, u"ম", u"সপ্তম"},   {8, u"ম", u"অষ্টম"}, {9, u"ম", u"নবম"},   {10, u"ম", u"দশম"},
};

// `n` indexes the table unchecked, so callers must keep it within 0 to 99.
QString word(int n)
{
    return QString::fromUtf16(kUnder100[size_t(n)]);
}

// Also takes counts above nine, which is how years are said: 19 gives "উনিশশো". One and two have
// forms of their own.
QString hundreds(int n)
{
    if (n == 1)
        return QStringLiteral(u"একশো");
    if (n == 2)
        return QStringLiteral(u"দুশো");
    return word(n) + QStringLiteral(u"শো");
}

// Splits by crore, lakh, thousand and hundred, leaving out empty units: 1234567 becomes 12 lakh,
// 34 thousand, 5 hundred and 67. `n` must stay below 1,000,000,000, or the crore count would run
// past the end of the table in word(). Zero is answered first because it would leave no parts at
// all.
QString cardinal(qint64 n)
{
    if (n == 0)
        return word(0);
    QStringList parts;
    const auto add = [&parts](qint64 count, const char16_t *unit) {
        if (count > 0)
            parts << word(int(count)) + QLatin1Char(' ') + QString::fromUtf16(unit);
    };
    add(n / 10000000, u"কোটি");
    add(n / 100000 % 100, u"লাখ");
    add(n / 1000 % 100, u"হাজার");
    if (n / 100 % 10 > 0)
        parts << hundreds(int(n / 100 % 10));
    if (n % 100 > 0)
        parts << word(int(n % 100));
    return parts.join(QLatin1Char(' '));
}

// Gives the value of an ASCII or Bengali digit, or -1 for anything else, so zero or more is the
// test for a digit.
int digitValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c.unicode() >= 0x09E6 && c.unicode() <= 0x09EF)
        return c.unicode() - 0x09E6;
    return -1;
}

QString digitByDigit(QStringView digits)
{
    QStringList out;
    for (QChar c : digits)
        if (digitValue(c) >= 0)
            out << word(digitValue(c));
    return out.join(QLatin1Char(' '));
}

bool isBengali(QChar c)
{
    return c.unicode() >= 0x0980 && c.unicode() <= 0x09FF;
}

// Characters the voice is not given: pictures of things (emoji and their
// joiners, tones and variation marks), object marks, stray joiners.
bool isUnsaid(char32_t code, QChar before, QChar after)
{
    if (code == 0xFFFC || code == 0xFE0E || code == 0xFE0F || code == 0x20E3)
        return true;
    // At either end of the text the neighbour is a null character, which is not Bengali, so a
    // joiner there is dropped.
    if (code == 0x200C || code == 0x200D) // joiners stay inside Bengali words only
        return !(isBengali(before) && isBengali(after));
    // Symbol_Other takes in signs such as © and ° besides emoji, so those are left out as well.
    // Skin tones belong to another category and need their own range.
    const auto category = QChar::category(code);
    return category == QChar::Symbol_Other || (code >= 0x1F3FB && code <= 0x1F3FF);
}

bool startsAddress(QStringView text)
{
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive) ||
        text.startsWith(u"www.", Qt::CaseInsensitive);
}

// The full stop is not among these; cuts at it come from Qt's sentence boundaries in sentences().
bool isSentenceEnd(QChar c)
{
    return c == u'।' || c == u'॥' || c == u'?' || c == u'!';
}

bool isCloser(QChar c)
{
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'”' || c == u'’' || c == u'»';
}

} // namespace

// Finds the source of the first and the last spoken character and joins the two. For "১৯৭১" at
// offset 0, one letter inside the spoken year gives the whole stretch (0, 4). A position past the
// last span gives the end of the sentence.
std::pair<int, int> SpeechSentence::sourceOf(int spokenPosition, int spokenLength) const
{
    const auto pointOf = [this](int position) -> std::pair<int, int> {
        for (const SpeechSpan &span : spans) {
            if (position < span.spoken)
                return {span.source, span.source}; // added words: the next span
            if (position < span.spoken + span.spokenLength) {
                // Equal lengths are mapped character by character, as for text copied unchanged;
                // otherwise the whole source stretch is given.
                if (span.spokenLength == span.sourceLength)
                    return {span.source + position - span.spoken, span.source + position - span.spoken + 1};
                return {span.source, span.source + span.sourceLength};
            }
        }
        return {start + length, start + length};
    };
    const auto first = pointOf(spokenPosition);
    // A length of zero is treated as one, so the last position never falls before the first.
    const auto last = pointOf(spokenPosition + std::max(spokenLength, 1) - 1);
    const int from = first.first;
    const int to = std::max(from, last.second);
    return {from, to - from};
}

QString SpeechText::sayNumber(QStringView digits)
{
    // Both digit sets are gathered as ASCII digits, which lets toLongLong() read them and the
    // leading zero test work for either.
    QString integer;
    QString fraction;
    bool grouped = false;
    bool inFraction = false;
    for (QChar c : digits) {
        const int v = digitValue(c);
        if (v >= 0)
            (inFraction ? fraction : integer) += QLatin1Char(char('0' + v));
        else if (c == QLatin1Char(','))
            grouped = true;
        else if (c == QLatin1Char('.') || c == QChar(0x066B))
            inFraction = true;
    }
    if (integer.isEmpty())
        return digitByDigit(fraction);
    QString said;
    // Ten digits or more would go past what cardinal() can say. A leading zero would be lost in a
    // number, so 017 is said as zero, one, seven; a lone 0 still goes to cardinal().
    if (integer.size() > 9 || (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))) {
        said = digitByDigit(integer);
    } else {
        const qint64 n = integer.toLongLong();
        // 1971 is said as 19 hundreds and 71, and 1900 as 19 hundreds alone. A comma marks an
        // amount and not a year, so "1,971" goes to cardinal(), as do 1099 and 2000.
        if (!grouped && integer.size() == 4 && n >= 1100 && n <= 1999)
            said = n % 100 == 0 ? hundreds(int(n / 100)) : hundreds(int(n / 100)) + QLatin1Char(' ') + word(int(n % 100));
        else
            said = cardinal(n);
    }
    // Fraction digits are said singly and closing zeros are kept: 2.50 ends in five, zero.
    if (!fraction.isEmpty())
        said += QStringLiteral(u" দশমিক ") + digitByDigit(fraction);
    return said;
}

// Walks the text with a pending run of plain characters, copied whole when something has to be
// replaced or dropped. "দাম ৫০ টাকা" at offset 10, with `spoken` empty, gives three spans: 4
// characters from 10, the 6 of "পঞ্চাশ" for the 2 at 14, and 5 characters from 16.
void SpeechText::appendSpoken(QStringView text, int offset, QString &spoken, QList<SpeechSpan> &spans)
{
    qsizetype runStart = 0;
    // Not zero when the caller has already put a lead in `spoken`; spans count from the start of
    // the whole string.
    qsizetype runSpoken = spoken.size();
    const auto flush = [&](qsizetype upTo) {
        if (upTo > runStart) {
            spoken += text.mid(runStart, upTo - runStart);
            spans << SpeechSpan{int(runSpoken), int(upTo - runStart), int(offset + runStart), int(upTo - runStart)};
        }
    };
    // Copies the pending run, adds `words` for the source from `from` to `to`, and starts a new
    // run after it. Empty words leave no span, so the dropped source is simply skipped.
    const auto said = [&](qsizetype from, qsizetype to, const QString &words) {
        flush(from);
        if (!words.isEmpty()) {
            spans << SpeechSpan{int(spoken.size()), int(words.size()), int(offset + from), int(to - from)};
            spoken += words;
        }
        runStart = to;
        runSpoken = spoken.size();
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        const bool wordStart = i == 0 || text.at(i - 1).isSpace() || text.at(i - 1) == u'(';
        if (wordStart && startsAddress(text.mid(i))) {
            qsizetype end = i;
            // The address runs to the next white space, so a bracket or stop attached to it is
            // dropped too.
            while (end < n && !text.at(end).isSpace())
                ++end;
            said(i, end, {});
            i = end;
            continue;
        }
        if (digitValue(c) >= 0) {
            qsizetype end = i + 1;
            while (end < n) {
                // A comma or point belongs to the number only when a digit follows, so the stop in
                // "৫০." is left outside as punctuation.
                if (digitValue(text.at(end)) >= 0)
                    ++end;
                else if ((text.at(end) == u',' || text.at(end) == u'.' || text.at(end) == QChar(0x066B)) && end + 1 < n &&
                         digitValue(text.at(end + 1)) >= 0)
                    end += 2;
                else
                    break;
            }
            QString words = sayNumber(text.mid(i, end - i));
            // Taken before the loop below can move `end` over a suffix.
            const QStringView number = text.mid(i, end - i);
            for (const Ordinal &o : kOrdinals) {
                const QStringView suffix(o.suffix);
                const qsizetype after = end + suffix.size();
                // Comparing the spoken words matches either digit set. The suffix must also end
                // the word: "৫ম" is said as an ordinal, but in "৫মি" a vowel sign follows and the
                // 5 stays a plain number.
                if (number.size() <= 2 && sayNumber(number) == word(o.value) && text.mid(end).startsWith(suffix) &&
                    (after >= n || !(text.at(after).isLetterOrNumber() || text.at(after).isMark()))) {
                    words = QString::fromUtf16(o.said);
                    end = after;
                    break;
                }
            }
            said(i, end, words);
            i = end;
            continue;
        }
        char32_t code = c.unicode();
        qsizetype width = 1;
        // A surrogate pair is joined first, because the category of an emoji is known only from
        // its full code point.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            width = 2;
        }
        const QChar before = i > 0 ? text.at(i - 1) : QChar();
        const QChar after = i + width < n ? text.at(i + width) : QChar();
        if (isUnsaid(code, before, after)) {
            said(i, i + width, {});
            i += width;
            continue;
        }
        // Nothing is added here: the character stays in the pending run until the next flush.
        i += width;
    }
    flush(n);
}

QList<std::pair<int, int>> SpeechText::sentences(QStringView block)
{
    // Where sentences end: the boundaries Qt finds, and after each run of
    // Bengali stops (with the quotes that close them) followed by a space.
    QList<int> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, block.data(), int(block.size()));
    // The finder returns -1 when it is done, which ends the loop. The end of the block is added
    // once, further down.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < block.size(); at = finder.toNextBoundary())
        cuts << int(at);
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (!isSentenceEnd(block.at(i)))
            continue;
        qsizetype end = i + 1;
        // Takes a run such as "?!”" whole, so that closing quotes stay with the sentence they end.
        while (end < block.size() && (isSentenceEnd(block.at(end)) || isCloser(block.at(end))))
            ++end;
        if (end < block.size() && block.at(end).isSpace())
            cuts << int(end);
        i = end - 1;
    }
    cuts << int(block.size());
    std::sort(cuts.begin(), cuts.end());
    // Equal cuts from the two passes are merged. Near ones do no harm: in "Why? No" Qt cuts at 5
    // and the pass above at 4, and the lone space between them trims to nothing.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QList<std::pair<int, int>> out;
    int from = 0;
    for (int cut : cuts) {
        int a = from;
        int b = cut;
        from = cut;
        while (a < b && block.at(a).isSpace())
            ++a;
        while (b > a && block.at(b - 1).isSpace())
            --b;
        // An overlong sentence is read in parts cut at a space (or, in a
        // word longer than the cap, between two letter clusters).
        while (b - a > kMaxSentence) {
            // Looks back from the cap for a space, but no further than half of it, so a part cut
            // at a space is 160 to 320 characters long. With a space at 310 the first part has 310
            // characters and the next starts at 311.
            int at = a + kMaxSentence;
            while (at > a + kMaxSentence / 2 && !block.at(at).isSpace())
                --at;
            if (!block.at(at).isSpace()) {
                QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, block.data(), int(block.size()));
                graphemes.setPosition(a + kMaxSentence);
                at = graphemes.isAtBoundary() ? a + kMaxSentence : int(graphemes.toPreviousBoundary());
            }
            // A part with no letter or digit, such as a long row of dashes, is passed over.
            if (hasWords(block.mid(a, at - a)))
                out << std::pair{a, at - a};
            a = at;
            while (a < b && block.at(a).isSpace())
                ++a;
        }
        if (b > a && hasWords(block.mid(a, b - a)))
            out << std::pair{a, b - a};
    }
    return out;
}

// Tests single UTF-16 units, so an emoji made of a surrogate pair does not count as a word. Empty
// text gives false.
bool SpeechText::hasWords(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}
