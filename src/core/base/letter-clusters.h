#pragma once

// Where Bengali (and any other) text may be cut without breaking a letter.

#include <QString>

namespace LetterClusters {
// The last place at or before `at` where `text` may be cut: a grapheme
// boundary that is not inside a conjunct (a virama or a joiner binds the next
// letter to the one before). 0 when there is none; text.size() when `at` is
// at or past the end.
qsizetype cutAtOrBefore(const QString &text, qsizetype at);
}
