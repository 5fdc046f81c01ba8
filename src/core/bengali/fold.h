#pragma once

// The one form Bengali text is compared in: the stored text and a typed term
// are both folded, so spellings a reader cannot tell apart on screen match.

#include <QList>
#include <QString>
#include <QStringView>

namespace Bengali {

// The comparable form of `text`: NFC; য়, ড়, ঢ় as consonant + nukta whichever
// way they were typed; ত + hasanta + ZWJ as ৎ; ZWJ and ZWNJ left out; a nukta
// typed after a vowel sign put before it; Bengali digits as ASCII digits; case
// folded. Chandrabindu stays. fold(fold(x)) == fold(x).
QString fold(QStringView text);

// A folded text together with where each of its characters came from.
struct Folded {
    QString text;
    // origin[i]: the position in the source of the letter cluster that folded
    // character i belongs to; origin[text.size()] is the source's length.
    QList<qsizetype> origin;
    // Where folded character i's cluster ends in the source.
    QList<qsizetype> originEnd;
};
// fold(text), cluster by cluster, with the way back to the source.
Folded foldMapped(QStringView text);

// A range of the source text.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span &) const = default;
};
// Every place in `text` where the folded `term` occurs once `text` is folded,
// as whole letter clusters of `text`, in order, not overlapping. At most `limit`.
QList<Span> findAll(QStringView text, QStringView term, qsizetype limit = 10000);

// Whether `text` holds `term` once both are folded.
bool contains(QStringView text, QStringView term);

// `text` cut to at most about `maxChars` characters, only between letter
// clusters (never a consonant apart from its vowel sign or hasanta).
QString cutAtCluster(QStringView text, qsizetype maxChars);

} // namespace Bengali
