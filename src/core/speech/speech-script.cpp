/*
 * Splits a post into numbered items and hands out their sentences by place. The walks go through
 * sentencesOf(), which answers from a small cache or has makeSentences() build the list, so a
 * piece is cut into sentences only when a walk reaches it. Body sentences carry offsets in the
 * post's plain text, counted from piece starts that pieceStart() and makeSentences() fill in as
 * they go. A place stays usable after its item has left the cache, because the list is made again
 * from the same text.
 */
#include "speech/speech-script.h"

#include "body/body-text.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// How many items' sentences are kept: the one being read and its neighbours.
constexpr int kCachedItems = 4;

// The texts of a run's captions, as the renderer shows them.
QSet<QString> captionsOf(const QString &html)
{
    QSet<QString> out;
    if (!html.contains(QLatin1String("figcaption"), Qt::CaseInsensitive))
        return out;
    static const QRegularExpression caption(QStringLiteral("<figcaption\\b[^>]*>(.*?)</figcaption>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = caption.globalMatch(html); it.hasNext();) {
        // Simplified here and again where blocks are compared, so that line breaks or doubled
        // spaces in the HTML do not prevent a match.
        const QString text = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText().simplified();
        if (!text.isEmpty())
            out.insert(text);
    }
    return out;
}

void addSentences(QList<SpeechSentence> &out, SpeechSentence::Part part, QStringView text, int offset, const QString &lead = {})
{
    for (const auto &[start, length] : SpeechText::sentences(text)) {
        SpeechSentence s;
        s.part = part;
        s.start = offset + start;
        s.length = length;
        if (!lead.isEmpty() && out.isEmpty())
            s.spoken = lead;
        SpeechText::appendSpoken(text.mid(start, length), s.start, s.spoken, s.spans);
        // sentences() has already checked the source, but a sentence that is only a web address
        // has letters there and nothing left once appendSpoken() is done, so the spoken text is
        // checked too.
        if (SpeechText::hasWords(s.spoken))
            out << s;
    }
}

} // namespace

SpeechScript::SpeechScript(const QString &title, const QString &writer, const QString &bodyHtml)
    : m_title(title), m_writer(writer), m_pieces(BodyText::pieces(bodyHtml)), m_pieceStarts{0}
{
}

// Works out missing starts in order, adding one per piece for the break after it: texts of 10 and
// 5 characters give starts 0, 11 and 17. `piece` may be at most the number of pieces, since each
// new entry reads the piece before it.
int SpeechScript::pieceStart(int piece)
{
    while (m_pieceStarts.size() <= piece) {
        const int known = int(m_pieceStarts.size()) - 1;
        m_pieceStarts << m_pieceStarts.last() + int(BodyText::pieceText(m_pieces.at(known)).size()) + 1;
    }
    return m_pieceStarts.at(piece);
}

QList<SpeechSentence> SpeechScript::makeSentences(int item)
{
    QList<SpeechSentence> out;
    if (item == 0) {
        addSentences(out, SpeechSentence::Title, m_title, 0);
        return out;
    }
    if (item == 1) {
        addSentences(out, SpeechSentence::Writer, m_writer, 0);
        return out;
    }
    const int piece = item - 2;
    const PostContentSegment &segment = m_pieces.at(piece);
    // This call leaves at least piece + 1 starts known, so the size checks below add the next
    // start only when it is the one missing.
    const int start = pieceStart(piece);
    if (segment.kind != PostContentSegment::Html) {
        // Drawn by the app, not read; its length is still counted.
        if (m_pieceStarts.size() == piece + 1)
            m_pieceStarts << start + int(BodyText::pieceText(segment).size()) + 1;
        return out;
    }
    // Read as the screen reads a run, so that block positions are offsets of
    // the post's plain text.
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<html><body>") + segment.text + QStringLiteral("</body></html>"));
    // The count includes the document's closing paragraph mark: take that off for the text's
    // length, then add one for the break after the piece. The result must agree with what
    // pieceStart() gets from pieceText(), or offsets would depend on the order in which pieces are
    // reached.
    if (m_pieceStarts.size() == piece + 1)
        m_pieceStarts << start + doc.characterCount() - 1 + 1;
    const QSet<QString> captions = captionsOf(segment.text);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!SpeechText::hasWords(text))
            continue;
        // A caption that does not say it is one is read as one ("ছবি: …").
        const bool caption = !captions.isEmpty() && captions.contains(text.simplified()) &&
            !text.trimmed().startsWith(QStringLiteral(u"ছবি"));
        addSentences(out, SpeechSentence::Body, text, start + block.position(), caption ? QStringLiteral(u"ছবি: ") : QString());
    }
    return out;
}

// m_cacheOrder runs from least to most recently used: after items 0 to 3, asking for 4 drops 0.
// The reference points into m_cache, so it must not be held across another call, which may insert
// or remove entries.
const QList<SpeechSentence> &SpeechScript::sentencesOf(int item)
{
    auto it = m_cache.find(item);
    if (it == m_cache.end()) {
        if (m_cacheOrder.size() >= kCachedItems)
            m_cache.remove(m_cacheOrder.takeFirst());
        it = m_cache.insert(item, makeSentences(item));
    } else {
        m_cacheOrder.removeOne(item);
    }
    m_cacheOrder << item;
    return *it;
}

std::optional<SpeechPlace> SpeechScript::first()
{
    for (int item = 0; item < itemCount(); ++item)
        if (!sentencesOf(item).isEmpty())
            return SpeechPlace{item, 0};
    return std::nullopt;
}

std::optional<SpeechPlace> SpeechScript::next(SpeechPlace place)
{
    // At the last sentence, or in an item with none, this fails and the loop looks for the next
    // item that has something to say.
    if (place.item < itemCount() && place.sentence + 1 < sentencesOf(place.item).size())
        return SpeechPlace{place.item, place.sentence + 1};
    for (int item = place.item + 1; item < itemCount(); ++item)
        if (!sentencesOf(item).isEmpty())
            return SpeechPlace{item, 0};
    return std::nullopt;
}

std::optional<SpeechPlace> SpeechScript::previous(SpeechPlace place)
{
    if (place.sentence > 0)
        return SpeechPlace{place.item, place.sentence - 1};
    for (int item = place.item - 1; item >= 0; --item) {
        const int count = int(sentencesOf(item).size());
        if (count > 0)
            return SpeechPlace{item, count - 1};
    }
    return std::nullopt;
}

std::optional<SpeechPlace> SpeechScript::placeAtBody(int offset)
{
    for (int piece = 0; piece < int(m_pieces.size()); ++piece) {
        // Passes over a piece while the next one starts at or before the offset; the last piece is
        // never passed over.
        if (piece + 1 < int(m_pieces.size()) && pieceStart(piece + 1) <= offset)
            continue;
        const QList<SpeechSentence> &list = sentencesOf(piece + 2);
        // The first sentence ending after the offset is taken, so an offset in the white space
        // between two sentences gives the later one.
        for (int i = 0; i < int(list.size()); ++i)
            if (list.at(i).start + list.at(i).length > offset)
                return SpeechPlace{piece + 2, i};
        // The offset is past this piece's last sentence, or the piece has none. Starting from its
        // last place, or from 0 when the list is empty, makes next() move on to a later item.
        return next(SpeechPlace{piece + 2, std::max(0, int(list.size()) - 1)});
    }
    return std::nullopt;
}

// Returns a copy, which outlives the cache entry, and nothing for a place out of range.
std::optional<SpeechSentence> SpeechScript::sentence(SpeechPlace place)
{
    if (place.item < 0 || place.item >= itemCount())
        return std::nullopt;
    const QList<SpeechSentence> &list = sentencesOf(place.item);
    if (place.sentence < 0 || place.sentence >= list.size())
        return std::nullopt;
    return list.at(place.sentence);
}

bool SpeechScript::bodyHasText()
{
    // Starts after the title and writer and stops at the first piece with a sentence.
    for (int item = 2; item < itemCount(); ++item)
        if (!sentencesOf(item).isEmpty())
            return true;
    return false;
}
