#include "body/body-text.h"

#include <QTextDocument>

QList<PostContentSegment> BodyText::pieces(const QString &html)
{
    QList<PostContentSegment> out;
    int arLines = 0;
    for (const PostContentSegment &segment : splitPostContent(html)) {
        // Centred lines in a row are one piece, a line each: a body of
        // thousands of them is then a few labels, not thousands.
        if (segment.kind == PostContentSegment::Ar && !out.isEmpty() && out.last().kind == PostContentSegment::Ar && arLines < kPieceLines) {
            out.last().text += QLatin1Char('\n') + segment.text;
            ++arLines;
            continue;
        }
        arLines = 1;
        if (segment.kind != PostContentSegment::Html) {
            out << segment;
            continue;
        }
        for (const QString &run : cutPostRun(segment.text, kPieceChars))
            out << PostContentSegment{PostContentSegment::Html, run};
    }
    return out;
}

QString BodyText::pieceText(const PostContentSegment &piece)
{
    switch (piece.kind) {
    case PostContentSegment::Html: {
        // Read as the renderer reads a run (wrapped the same way): its plain
        // text has one character per position of the laid-out document.
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<html><body>") + piece.text + QStringLiteral("</body></html>"));
        return doc.toPlainText();
    }
    case PostContentSegment::Ar:
        return piece.text;
    case PostContentSegment::Sep:
        return QStringLiteral("* * *");
    case PostContentSegment::Img:
    case PostContentSegment::Embed:
        break;
    }
    return QString(QChar::ObjectReplacementCharacter);
}

QString BodyText::plainText(const QString &html)
{
    QStringList texts;
    for (const PostContentSegment &piece : pieces(html))
        texts << pieceText(piece);
    return texts.join(QLatin1Char('\n'));
}
