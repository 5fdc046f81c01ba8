#pragma once

// Links to the site's own posts: recognising them and finding the local post.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace Util {
// The two site-link patterns (see _veloPostFromUrl).
const QRegularExpression &regexUrlVeloID();
const QRegularExpression &regexUrlVeloSlug();
// The local post a site link points to, or nothing. Throws when the ID part of an
// ID link is followed by more text (nothing must be opened then).
QCoro::Task<std::optional<Post>> _veloPostFromUrl(QString address);
}
