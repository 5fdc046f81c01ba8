#pragma once

// What the voice is given for a piece of text, and where each part of it came from.

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// A stretch of the spoken text and the stretch of the source it says.
struct SpeechSpan {
    int spoken = 0;
    int spokenLength = 0;
    int source = 0;
    int sourceLength = 0;

    bool operator==(const SpeechSpan &) const = default;
};

// One sentence as the voice reads it.
struct SpeechSentence {
    enum Part { Title, Writer, Body };
    Part part = Body;
    // Where the sentence stands in its part's text (for the body: the post's
    // plain text, the offsets highlights count in).
    int start = 0;
    int length = 0;
    QString spoken;
    QList<SpeechSpan> spans; // in order; source offsets are in the part's text

    // The stretch of the part's text that a stretch of `spoken` says: a number
    // read out maps to the whole number, words added by the reader (a caption's
    // "ছবি: ") to the next stretch that has a source.
    std::pair<int, int> sourceOf(int spokenPosition, int spokenLength) const;
};

namespace SpeechText {
// Sentences longer than this are read in parts cut between words, so that a
// block without a full stop still starts speaking at once.
constexpr int kMaxSentence = 320;

// How a number is said: digits in either set, with grouping commas and a
// decimal point. A four-digit number from 1100 to 1999 is said as Bengali
// speakers say a year ("উনিশশো একাত্তর"); long runs are said digit by digit.
QString sayNumber(QStringView digits);

// The spoken text for `text` (which starts at `offset` in its part's text):
// numbers said in words, web addresses, emoji and object marks left out,
// everything else as it stands. Appends to `spoken` and `spans`.
void appendSpoken(QStringView text, int offset, QString &spoken, QList<SpeechSpan> &spans);

// The sentences of one block of text, as (start, length) pairs inside it, with
// surrounding white space trimmed and sentences with nothing to say dropped.
// Bengali sentences end at "।", "?" and "!" as well as at a full stop.
QList<std::pair<int, int>> sentences(QStringView block);

// Whether the text has anything a voice would say (a letter or a digit).
bool hasWords(QStringView text);
}
