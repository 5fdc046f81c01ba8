#pragma once

// A post body cut into the runs the renderer shows and the pieces the app draws.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One piece of a post body: a run of HTML for the rich-text renderer, or one of
// the elements the app draws itself.
struct PostContentSegment {
    enum Kind { Html, Sep, Ar, Img, Embed };
    PostContentSegment() = default;
    PostContentSegment(Kind kind, QString text, QString embed = {})
        : kind(kind), text(std::move(text)), embed(std::move(embed))
    {
    }

    Kind kind = Html;
    // Html: the markup of the run; Ar: the text to show; Img and Embed: the address.
    QString text;
    // Embed: what it is ("video", "audio" or "iframe").
    QString embed;

    bool operator==(const PostContentSegment &) const = default;
};

// Splits a body at its <sep>, <ar>, <img>, <video>, <audio> and <iframe>
// elements (each replaced whole, with what it holds), in one pass whatever the
// markup. Elements left open before a split are opened again at the start of
// the next run, so a picture inside a list or a quote does not lose the list or
// quote around the text after it (within a cap, so that a body of thousands of
// unclosed tags stays small). The runs are cleaned on the way: <style> and
// <script> go with their content, inline colours, backgrounds, font families
// and sizes go (the theme alone colours and sizes the text), nesting deeper
// than a cap is flattened, and overlong unbroken words get invisible break
// opportunities. Runs without visible text are dropped. Any input is accepted.
QList<PostContentSegment> splitPostContent(const QString &html);

// A long run of the splitter cut between its top-level elements into pieces of
// about `pieceChars`, so that a body can be put on screen a piece at a time.
QStringList cutPostRun(const QString &run, qsizetype pieceChars);
