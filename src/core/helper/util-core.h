#pragma once

#include "model/post.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QString>

#include <optional>
#include <utility>

// The widget-free half of Util (the other half, in helper/util.h, needs widgets).
namespace Util {
// (page number, row offset) of a listing request; page 0 or a shuffle asks for page 1.
std::pair<int, int> getPageAndOffset(int page, bool isShuffle);
// A text of at most 50 UTF-16 units unchanged; a longer one cut to 50 and "..." appended.
QString maxString(const QString &text);
// A uniform integer from 0 to `upper` inclusive, from a generator seeded with the clock.
int randRanged(int lower, int upper);

// The two site-link patterns (see _veloPostFromUrl).
const QRegularExpression &regexUrlVeloID();
const QRegularExpression &regexUrlVeloSlug();
// The local post a site link points to, or nothing. Throws when the ID part of an
// ID link is followed by more text (nothing must be opened then).
QCoro::Task<std::optional<Post>> _veloPostFromUrl(QString address);
}
