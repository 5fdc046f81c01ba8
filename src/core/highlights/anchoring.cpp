#include "highlights/anchoring.h"

#include <QList>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdlib>

namespace {

// A quote this long is taken where it is found even when its surroundings
// changed too; a shorter one (a single common word) needs some of them.
constexpr int kSelfEvident = 12;
// Of a quote edited inside, this much of its beginning and end is looked for.
constexpr int kEdgeChars = 24;
constexpr int kMinEdgedQuote = 8;
// At most this many places are weighed in one search: a text of one letter
// repeated (or a quote made to match everywhere) would otherwise weigh every
// position. The nearest to the old place are weighed first.
constexpr int kMaxCandidates = 2000;
// How far from a spot's end the letter it falls in is looked for.
constexpr int kClusterReach = 256;

// Up to kMaxCandidates places of `needle` in `text`, nearest to `near` first:
// one window around the old place, then the whole text from the start.
QList<int> occurrences(const QString &text, const QString &needle, int near)
{
    QList<int> out;
    if (needle.isEmpty())
        return out;
    QSet<int> seen;
    const auto collect = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = text.indexOf(needle, from); at >= 0 && at < to && out.size() < kMaxCandidates; at = text.indexOf(needle, at + 1)) {
            if (!seen.contains(int(at))) {
                seen.insert(int(at));
                out << int(at);
            }
        }
    };
    const qsizetype window = qsizetype(kMaxCandidates) * qMax<qsizetype>(1, needle.size());
    collect(qMax<qsizetype>(0, near - window / 2), qMin<qsizetype>(text.size(), near + window / 2));
    collect(0, text.size());
    std::sort(out.begin(), out.end());
    return out;
}

// How many characters before `at` agree with the end of `prefix`.
int agreeBefore(const QString &text, int at, const QString &prefix)
{
    int n = 0;
    while (n < prefix.size() && at - n - 1 >= 0 && text.at(at - n - 1) == prefix.at(prefix.size() - n - 1))
        ++n;
    return n;
}

// How many characters from `at` agree with the beginning of `suffix`.
int agreeAfter(const QString &text, int at, const QString &suffix)
{
    int n = 0;
    while (n < suffix.size() && at + n < text.size() && text.at(at + n) == suffix.at(n))
        ++n;
    return n;
}

struct Candidate {
    Anchoring::Spot spot;
    int score = -1;
    int distance = 0;

    bool betterThan(const Candidate &other) const { return score != other.score ? score > other.score : distance < other.distance; }
};

// Enough of the surroundings agree for a spot to be the highlight's, or the
// quote is long enough to speak for itself. With no surroundings kept (a post
// of nothing else), any spot will do.
bool convincing(const Highlight &h, int context, int quoteLength)
{
    const int kept = int(qMin<qsizetype>(h.prefix.size(), 4) + qMin<qsizetype>(h.suffix.size(), 4));
    return quoteLength >= kSelfEvident || context >= qMin(4, kept);
}

// A regional indicator (half of a flag) starting at `i`.
bool regionalIndicatorAt(const QString &text, int i)
{
    return i >= 0 && i + 1 < text.size() && text.at(i).unicode() == 0xD83C && text.at(i + 1).unicode() >= 0xDDE6 &&
        text.at(i + 1).unicode() <= 0xDDFF;
}

// Moves `at` off the middle of a surrogate pair and of a flag (a pair of
// regional indicators), backwards or forwards. The boundary finder of this Qt
// counts every position inside a flag as a boundary.
int outsideFlagsAndPairs(const QString &text, int at, bool forwards)
{
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        at += forwards ? 1 : -1;
    int run = 0; // regional indicators right before `at`
    while (regionalIndicatorAt(text, at - 2 * (run + 1)))
        ++run;
    if (run % 2 == 1 && regionalIndicatorAt(text, at))
        at += forwards ? 2 : -2;
    return at;
}

} // namespace

Anchoring::Spot Anchoring::wholeCharacters(const QString &text, int start, int end)
{
    const int size = int(text.size());
    start = qBound(0, start, size);
    end = qBound(start, end, size);
    // Only the text around each end is read: a letter with its signs is a
    // few characters long, and a post of a million letters with thousands of
    // highlights must not be read whole for each of them.
    const auto widened = [&text, size](int at, bool forwards) {
        const int from = qMax(0, at - kClusterReach);
        const int to = qMin(size, at + kClusterReach);
        const QString around = text.mid(from, to - from);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around);
        finder.setPosition(at - from);
        if (finder.isAtBoundary())
            return at;
        const qsizetype moved = forwards ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (moved < 0)
            return forwards ? size : 0;
        return from + int(moved);
    };
    start = widened(start, false);
    end = qMax(start, widened(end, true));
    start = outsideFlagsAndPairs(text, start, false);
    end = qMax(start, outsideFlagsAndPairs(text, end, true));
    return {start, end};
}

Highlight Anchoring::place(Highlight h, const QString &text, int start, int end)
{
    const Spot spot = wholeCharacters(text, start, end);
    h.start = spot.start;
    h.end = spot.end;
    h.quote = text.mid(spot.start, spot.end - spot.start);
    // The surroundings never begin or end inside a character's surrogate pair.
    int from = qMax(0, spot.start - kContext);
    if (from > 0 && text.at(from).isLowSurrogate())
        ++from;
    int to = qMin(int(text.size()), spot.end + kContext);
    if (to < text.size() && text.at(to - 1).isHighSurrogate())
        --to;
    h.prefix = text.mid(from, spot.start - from);
    h.suffix = text.mid(spot.end, to - spot.end);
    h.detached = false;
    return h;
}

std::optional<Anchoring::Spot> Anchoring::locate(const QString &text, const Highlight &h)
{
    const int length = int(h.quote.size());
    if (length == 0)
        return std::nullopt;
    // Still where it was.
    if (h.start >= 0 && h.start + length <= text.size() && QStringView(text).mid(h.start, length) == h.quote)
        return Spot{h.start, h.start + length};

    // The quote elsewhere: the occurrence whose surroundings agree most, the
    // nearest to the old place among equals.
    Candidate best;
    for (const int i : occurrences(text, h.quote, h.start)) {
        Candidate c{{i, i + length}, agreeBefore(text, i, h.prefix) + agreeAfter(text, i + length, h.suffix), std::abs(i - h.start)};
        if (c.betterThan(best))
            best = c;
    }
    if (best.score >= 0 && convincing(h, best.score, length))
        return best.spot;

    // Edited inside: its beginning, and its end not too far after it.
    if (length < kMinEdgedQuote)
        return std::nullopt;
    const int edge = qMin(kEdgeChars, length / 3);
    const QString head = h.quote.left(edge);
    const QString tail = h.quote.right(edge);
    const int reach = 2 * length + 200;
    best = {};
    // The heads in order, each with the first tail after it: that tail only
    // moves forwards, so it is looked for once per head at most within the
    // reach, and the whole search stays linear in the text.
    qsizetype tailAt = -1;
    for (const int i : occurrences(text, head, h.start)) {
        if (tailAt < i + edge) {
            const qsizetype window = qMin<qsizetype>(text.size() - (i + edge), reach);
            const qsizetype found = window > 0 ? QStringView(text).mid(i + edge, window).indexOf(tail) : -1;
            if (found < 0)
                continue; // no end within reach of this head
            tailAt = i + edge + found;
        }
        const int end = int(tailAt) + edge;
        if (end - i > reach)
            continue;
        Candidate c{{i, end}, agreeBefore(text, i, h.prefix) + agreeAfter(text, end, h.suffix), std::abs(i - h.start)};
        if (c.betterThan(best))
            best = c;
    }
    // And from the ends: where the beginning is everywhere (a run of one
    // letter), the few places of the end find the beginning within reach
    // before them, the earliest there as above.
    for (const int t : occurrences(text, tail, h.start + length - edge)) {
        const int from = qMax(0, t + edge - reach);
        const qsizetype window = t - from; // heads that end where the tail begins, or before
        if (window < edge)
            continue;
        const qsizetype found = QStringView(text).mid(from, window).indexOf(head);
        if (found < 0)
            continue;
        const int i = from + int(found);
        const int end = t + edge;
        Candidate c{{i, end}, agreeBefore(text, i, h.prefix) + agreeAfter(text, end, h.suffix), std::abs(i - h.start)};
        if (c.betterThan(best))
            best = c;
    }
    // Both ends found is good evidence, but a short edge could meet another
    // sentence by chance: the surroundings must agree in part.
    if (best.score >= 0 && (best.score >= qMin(4, int(h.prefix.size() + h.suffix.size())) || edge >= kSelfEvident))
        return best.spot;
    return std::nullopt;
}

bool Anchoring::reanchor(Highlight &h, const QString &text)
{
    const Highlight before = h;
    if (const std::optional<Spot> spot = locate(text, h)) {
        const Highlight placed = place(h, text, spot->start, spot->end);
        h.start = placed.start;
        h.end = placed.end;
        h.quote = placed.quote;
        h.prefix = placed.prefix;
        h.suffix = placed.suffix;
        h.detached = false;
    } else {
        h.detached = true;
    }
    return !(h == before);
}
