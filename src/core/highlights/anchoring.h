#pragma once

// Finding a highlight's text again in a post whose text has changed.

#include "highlights/highlight.h"

#include <QString>

#include <optional>

// A highlight is kept by offsets into its post's plain text and by the text
// itself with a little of what surrounds it. When the post changes, the offsets
// may no longer hold: the quote is looked for near its old place, told apart
// from other occurrences by its surroundings; a quote that was edited inside is
// found by its beginning and its end. One that cannot be found is detached.
namespace Anchoring {
// How much text on each side is kept to tell occurrences apart.
constexpr int kContext = 32;

struct Spot {
    int start = 0;
    int end = 0;
    bool operator==(const Spot &) const = default;
};

// [start, end) widened to whole characters as the reader sees them (a
// conjunct, a letter with its signs, an emoji with its joiners), within the text.
Spot wholeCharacters(const QString &text, int start, int end);

// A highlight of `text` over [start, end): the spot (whole characters), its
// quote and its surroundings. Other fields are left as they were in `base`.
Highlight place(Highlight base, const QString &text, int start, int end);

// Where the highlight's text is in `text`, or none.
std::optional<Spot> locate(const QString &text, const Highlight &highlight);

// Places the highlight in `text` anew: at the spot locate() finds (its quote
// and surroundings read again there, and attached), or, when there is none,
// detached where it was, with its quote kept. True when anything changed.
bool reanchor(Highlight &highlight, const QString &text);
}
