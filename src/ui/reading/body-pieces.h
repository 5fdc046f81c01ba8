#pragma once

// The pieces of a post body as widgets: a rich-text run, a separator, a
// centred verse, a picture, a tile for what cannot play here.

#include "body/post-body.h"

#include <QPointer>
#include <QSize>

class QWidget;
class ThemeProvider;

// The box a body picture is shown in.
inline constexpr QSize kBodyPictureBox{300, 250};

// The widget for one piece of a body, laid out at `width` from the start (0:
// not known yet); links in it open through `ctx`.
// `verse`: the body is a poem.
QWidget *bodyPiece(const PostContentSegment &segment, ThemeProvider *theme, const QPointer<QWidget> &ctx, int width,
                   bool verse = false);
