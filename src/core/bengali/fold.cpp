#include "bengali/fold.h"

#include <QTextBoundaryFinder>

namespace Bengali {

namespace {

constexpr char16_t kNukta = 0x09BC;
constexpr char16_t kHasanta = 0x09CD;
constexpr char16_t kZwnj = 0x200C;
constexpr char16_t kZwj = 0x200D;
constexpr char16_t kTa = 0x09A4;
constexpr char16_t kKhandaTa = 0x09CE;

bool isConsonant(char16_t c)
{
    return (c >= 0x0995 && c <= 0x09A8) || (c >= 0x09AA && c <= 0x09B0) || c == 0x09B2 || (c >= 0x09B6 && c <= 0x09B9) || c == 0x09DC ||
        c == 0x09DD || c == 0x09DF || c == 0x09F0 || c == 0x09F1;
}

bool isVowelSign(char16_t c)
{
    return (c >= 0x09BE && c <= 0x09C4) || c == 0x09C7 || c == 0x09C8 || c == 0x09CB || c == 0x09CC || c == 0x09D7;
}

// Letters outside these ranges cannot change under the steps below except by
// case folding and NFC, which plain ASCII never needs.
bool needsNoWork(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 || (c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

// The Bengali-specific steps on NFC text: ৎ, the joiners, digits, the nukta.
QString bengaliPass(const QString &in)
{
    QString out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in.at(i).unicode();
        if (c == kTa && i + 2 < n && in.at(i + 1).unicode() == kHasanta && in.at(i + 2).unicode() == kZwj) {
            out += QChar(kKhandaTa);
            i += 2;
            continue;
        }
        if (c == kZwj || c == kZwnj)
            continue;
        if (c >= 0x09E6 && c <= 0x09EF) {
            out += QChar(char16_t(u'0' + (c - 0x09E6)));
            continue;
        }
        if (c == kNukta) {
            // A nukta typed after the vowel signs of a consonant belongs to the consonant.
            qsizetype at = out.size();
            while (at > 0 && isVowelSign(out.at(at - 1).unicode()))
                --at;
            if (at < out.size() && at > 0 && isConsonant(out.at(at - 1).unicode())) {
                out.insert(at, QChar(kNukta));
                continue;
            }
        }
        out += QChar(c);
    }
    return out;
}

QString withoutLoneSurrogates(QStringView text)
{
    QString s = text.toString();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = s.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (ch.isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
    return s;
}

} // namespace

QString fold(QStringView text)
{
    if (needsNoWork(text))
        return text.toString();
    QString s = withoutLoneSurrogates(text).toCaseFolded();
    // Each step can hand the other a new case (dropping a joiner lets two vowel
    // parts compose; composing can leave a nukta after a vowel sign): repeat
    // until nothing changes, which takes two rounds for any real text.
    for (int round = 0; round < 4; ++round) {
        const QString next = bengaliPass(s.normalized(QString::NormalizationForm_C));
        if (next == s)
            break;
        s = next;
    }
    return s;
}

namespace {
// Whether folding can join `ch` to what stands before it: marks, joiners, the
// second half of a surrogate pair and the Hangul letters that compose.
bool joinsBefore(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c == kZwj || c == kZwnj || ch.isLowSurrogate() || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF))
        return true;
    const QChar::Category cat = ch.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}
} // namespace

Folded foldMapped(QStringView text)
{
    Folded folded;
    const QString source = text.toString();
    folded.text.reserve(source.size());
    folded.origin.reserve(source.size() + 1);
    folded.originEnd.reserve(source.size() + 1);
    // Folded a unit at a time: a letter with every mark and joiner after it,
    // the most one step of folding ever reaches across.
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = start + 1;
        while (end < source.size() && joinsBefore(source.at(end)))
            ++end;
        const QString part = fold(QStringView(source).mid(start, end - start));
        folded.text += part;
        for (qsizetype i = 0; i < part.size(); ++i) {
            folded.origin << start;
            folded.originEnd << end;
        }
        start = end;
    }
    folded.origin << source.size();
    folded.originEnd << source.size();
    return folded;
}

QList<Span> findAll(QStringView text, QStringView term, qsizetype limit)
{
    QList<Span> spans;
    const QString wanted = fold(term);
    if (wanted.isEmpty() || text.isEmpty())
        return spans;
    const Folded folded = foldMapped(text);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype from = 0;
    while (spans.size() < limit) {
        const qsizetype at = folded.text.indexOf(wanted, from);
        if (at < 0)
            break;
        qsizetype start = folded.origin.at(at);
        qsizetype end = folded.originEnd.at(at + wanted.size() - 1);
        // Marked as whole letter clusters.
        clusters.setPosition(start);
        if (!clusters.isAtBoundary())
            start = std::max<qsizetype>(0, clusters.toPreviousBoundary());
        clusters.setPosition(end);
        if (!clusters.isAtBoundary())
            end = std::max(end, clusters.toNextBoundary());
        if (!spans.isEmpty() && start < spans.last().start + spans.last().length) {
            // Two hits inside one cluster: one mark.
            Span &last = spans.last();
            last.length = std::max(last.length, end - last.start);
        } else {
            spans << Span{start, end - start};
        }
        from = at + wanted.size();
    }
    return spans;
}

bool contains(QStringView text, QStringView term)
{
    return fold(text).contains(fold(term));
}

QString cutAtCluster(QStringView text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text.toString();
    const QString source = text.toString();
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, source);
    clusters.setPosition(std::max<qsizetype>(0, maxChars));
    if (clusters.isAtBoundary())
        return source.left(maxChars);
    qsizetype at = clusters.toPreviousBoundary();
    if (at <= 0) // one cluster longer than the cut: keep it whole
        at = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, source).toNextBoundary();
    return source.left(at);
}

} // namespace Bengali
