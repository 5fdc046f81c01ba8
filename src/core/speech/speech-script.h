#pragma once

// What is read aloud of a post, sentence by sentence, made as it is reached.

#include "body/post-body.h"
#include "speech/speech-text.h"

#include <QHash>
#include <QList>
#include <QString>

#include <compare>
#include <optional>

// A sentence of a script: its item (0 the title, 1 the writer, 2 and on the
// body's pieces) and its number within the item.
struct SpeechPlace {
    int item = 0;
    int sentence = 0;
    auto operator<=>(const SpeechPlace &) const = default;
};

// The title, the writer, then the body in reading order: headings,
// paragraphs, list items, quotes and table cells, picture captions read as
// "ছবি: …". Separators, pictures, players and the centred Arabic lines (the
// app draws those itself) are not read. The body is read a piece at a time as
// the reading reaches it, so a post of a million letters starts at once and
// only the few pieces around the voice are held. Needs a GUI application (the
// body's text is read by the rich-text renderer, as on screen).
class SpeechScript {
public:
    SpeechScript(const QString &title, const QString &writer, const QString &bodyHtml);

    std::optional<SpeechPlace> first();
    std::optional<SpeechPlace> next(SpeechPlace place);
    std::optional<SpeechPlace> previous(SpeechPlace place);
    // The sentence of the body at or after `offset` of the post's plain text.
    std::optional<SpeechPlace> placeAtBody(int offset);
    std::optional<SpeechSentence> sentence(SpeechPlace place);
    // Whether the body has anything to read (a poster may have none).
    bool bodyHasText();

private:
    const QList<SpeechSentence> &sentencesOf(int item);
    QList<SpeechSentence> makeSentences(int item);
    int pieceStart(int piece);
    int itemCount() const { return 2 + int(m_pieces.size()); }

    QString m_title;
    QString m_writer;
    QList<PostContentSegment> m_pieces;
    QList<int> m_pieceStarts; // known so far: where each piece starts in the plain text
    QHash<int, QList<SpeechSentence>> m_cache;
    QList<int> m_cacheOrder;
};
