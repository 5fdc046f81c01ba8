#pragma once

// A voice that turns text into sound: the interface the player speaks through.

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>

// A place in the sound made for a text: where a word or a sentence starts.
struct SpeechMark {
    enum Kind { Word, Sentence };
    Kind kind = Word;
    qint64 sample = 0; // from the start of the text's sound
    int position = 0; // in the text given (UTF-16 units)
    int length = 0;
    bool operator==(const SpeechMark &) const = default;
};
Q_DECLARE_METATYPE(SpeechMark)

// A speech engine. Every call but cancel() is made on the one speech thread
// (engines such as espeak-ng keep global state); another voice (a system
// speech service, a neural voice) is another implementation of this.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Gets the voice ready; returns why it cannot speak (one line for the
    // reader, naming what to install), or nothing when it can.
    virtual QString open() = 0;
    // Mono 16-bit samples per second; valid once open() succeeded.
    virtual int sampleRate() const = 0;

    // Receives the sound as it is made, with the marks that fall in it;
    // returns false to stop the text.
    using Output = std::function<bool(const qint16 *samples, int count, const QList<SpeechMark> &marks)>;
    // Says `text` at `speed` (1 is the voice's normal pace, 0.5 to 2), handing
    // sound to `out` until the text is said or `out` stops it. Returns what went
    // wrong, or nothing.
    virtual QString speak(const QString &text, double speed, const Output &out) = 0;
};
