#pragma once

// The tags of a post body's HTML, found in one pass, and their attributes.

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace PostHtml {

struct Token {
    enum Kind { Tag, Comment, Dropped };
    Kind kind = Tag;
    qsizetype start = -1; // '<'
    qsizetype end = -1;   // one past '>'
    QString name;         // lower case
    bool closing = false;
    bool selfClosing = false;
    qsizetype match = -1; // drawn containers: the index of the closing token
};

struct Tokens {
    std::vector<Token> list;
    // Where the markup stops being markup: a comment that never closes hides
    // the rest, a tag that never ends turns the rest into text.
    qsizetype hiddenFrom = -1;
    qsizetype textFrom = -1;
};

// One attribute of a tag, where it is in the tag's text.
struct Attribute {
    qsizetype start = 0;
    qsizetype end = 0;
    QString name; // lower case
    QString value;
};

bool isNameChar(QChar c);
bool isVoidElement(QStringView name);
bool isEmbed(QStringView name);
// The elements replaced whole, with what they hold.
bool isDrawnContainer(QStringView name);
// The end of a tag starting at `lt` ('>' outside quotes), or -1.
qsizetype tagEnd(const QString &html, qsizetype lt);
// Every tag and comment, each character looked at a bounded number of times.
Tokens tokenize(const QString &html);
QString decodeEntities(const QString &text);
QList<Attribute> attributes(QStringView tag);
QString attribute(QStringView tag, QLatin1String name);

} // namespace PostHtml
