#pragma once

// How a listing request maps to rows, and how a title is cut for a card.

#include <QString>

#include <utility>

namespace Util {
// (page number, row offset) of a listing request; page 0 or a shuffle asks for page 1.
std::pair<int, int> getPageAndOffset(int page, bool isShuffle);
// A text of at most 50 UTF-16 units unchanged; a longer one cut to 50 and "..." appended.
QString maxString(const QString &text);
}
