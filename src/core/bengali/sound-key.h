#pragma once

// How a word sounds, roughly: one key for a Bengali word, its common
// misspellings and the ways it is written in Latin letters.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Bengali {

// The sound key of one word, Bengali or romanised: consonants by their sound
// group (ক/খ, ত/থ/ট/ঠ, শ/ষ/স, ন/ণ, জ/য, ব/ভ/v ...), ই/ঈ, উ/ঊ and এ kept, the
// a and o sounds (written or inherent) left out. Empty when nothing in the
// word has a sound (digits, marks only).
QString soundKey(QStringView word);

// A term written in Latin letters only (digits, spaces and punctuation aside),
// with at least one letter.
bool isRomanised(QStringView term);

// The words of a folded text: runs of letters, digits and combining marks.
QStringList wordsOf(QStringView folded);

// Whether a word holds a Bengali letter.
bool hasBengaliLetter(QStringView word);

} // namespace Bengali
