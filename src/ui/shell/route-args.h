#pragma once

// The argument records of the routes.

#include "catalogue/author.h"
#include "catalogue/post.h"

#include <QMetaType>

// Arguments of the routes that need one; they travel to the screen's builder in
// a QVariant.

// "/single" and "/single-series": the post to show (for a series, the series post).
struct ArgsPageSingle {
    Post post;
    // Opened from the search screen: the term to find in the post.
    QString findTerm;
    // Opened from the notes screen: the highlight to scroll to.
    qint64 highlightId = 0;
};
Q_DECLARE_METATYPE(ArgsPageSingle)

// "/single-author": the writer whose posts are listed.
struct ArgsOfSingleAuthorPage {
    Author author;
};
Q_DECLARE_METATYPE(ArgsOfSingleAuthorPage)
