#pragma once

// The pieces a post body is shown as, and the body's plain text.

#include "body/post-body.h"

#include <QList>
#include <QString>

// The body as the reading screen shows it, piece by piece: the runs of the
// splitter cut between top-level elements into pieces of about this many
// characters, and up to this many centred lines in a row made one piece.
namespace BodyText {
constexpr qsizetype kPieceChars = 4000;
constexpr int kPieceLines = 50;

// The pieces of `html` in order, as the renderer puts them on screen.
QList<PostContentSegment> pieces(const QString &html);

// What a piece reads as in the body's plain text: a run's text as the rich-text
// renderer lays it out (a paragraph break for each block break, a space for a
// no-break space), the centred lines one to a line, "* * *" for a separator and
// one object mark for a picture or an embedded player.
QString pieceText(const PostContentSegment &piece);

// The body's plain text: its pieces' texts, a line break between two pieces.
// Positions in it are the character offsets highlights are stored by. Needs a
// GUI application (the rich-text renderer measures fonts while it reads).
QString plainText(const QString &html);
}
