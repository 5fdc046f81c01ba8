/*
 * Finds a cut by stepping a grapheme finder back from the wanted position until it rests on a
 * boundary that joinsAcross() does not reject.
 */
#include "base/letter-clusters.h"

#include <QTextBoundaryFinder>

namespace {
bool joinsAcross(const QString &text, qsizetype at)
{
    // Callers keep 0 < at < text.size(), or one of these reads falls outside the text.
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    // The finder takes the middle of a surrogate pair for a boundary.
    return after.isLowSurrogate() || before.combiningClass() == 9 || before.unicode() == 0x200D || after.unicode() == 0x200D ||
        after.unicode() == 0x200C;
}
} // namespace

qsizetype LetterClusters::cutAtOrBefore(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return text.size();
    if (at <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    qsizetype cut = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    while (cut > 0 && joinsAcross(text, cut))
        cut = finder.toPreviousBoundary();
    // toPreviousBoundary() gives -1 once no boundary is left.
    return qMax<qsizetype>(cut, 0);
}
