#pragma once

// AuthorBox: the writer's box under a post.

#include "catalogue/post.h"
#include "reading/box-container.h"

class ThemeProvider;

// The raised box under a post's body: "BY", the writer's name (opens the
// writer's screen; "Unknown Author" for the placeholder writer) and, when the
// post has one, the link to where it was first published.
class AuthorBox : public BoxContainer {
    Q_OBJECT
public:
    AuthorBox(const Post &post, ThemeProvider *theme, QWidget *parent = nullptr);

private:
    static QList<QWidget *> build(const Post &post, ThemeProvider *theme);
};
