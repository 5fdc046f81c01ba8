#pragma once

// Reading a script aloud: play, pause, skip, speed, and the word being heard.

#include "speech/speech-engine.h"
#include "speech/speech-script.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <optional>

class SoundSink;
class SpeechVoice;

// Reads a SpeechScript through a SpeechVoice into a SoundSink, a sentence or
// two ahead of what is heard (so memory stays flat however long the post).
// The sentence and the word announced are those whose sound the sink has
// played, not those just made.
class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    enum State { Stopped, Playing, Paused };
    Q_ENUM(State)

    static constexpr double kMinSpeed = 0.5;
    static constexpr double kMaxSpeed = 2.0;
    static constexpr double kSpeedStep = 0.25;

    SpeechPlayer(SpeechVoice *voice, SoundSink *sink, QObject *parent = nullptr);
    ~SpeechPlayer() override;

    // The script to read; a new one stops the reading of the old.
    void setScript(std::shared_ptr<SpeechScript> script);
    SpeechScript *script() const { return m_script.get(); }

    // Reads from `from` (the first sentence when none). When it cannot (no
    // voice, no sound device, nothing to read) it says why through failed()
    // and returns false; nothing else changes. Asked before the voice is open,
    // it starts once it is.
    bool play(std::optional<SpeechPlace> from = std::nullopt);
    void pause();
    void resume();
    void stop();
    void nextSentence();
    void previousSentence();
    // 0.5 to 2, in steps of 0.25; takes effect from the word being heard.
    void setSpeed(double speed);
    double speed() const { return m_speed; }

    State state() const { return m_state; }
    // The sentence being heard (or last heard, once stopped).
    std::optional<SpeechPlace> place() const { return m_heardPlace; }
    std::optional<SpeechSentence> sentence() const { return m_heard; }
    // The word being heard, in its part's text: (start, length), or (-1, 0).
    std::pair<int, int> word() const { return m_word; }

Q_SIGNALS:
    void stateChanged(SpeechPlayer::State state);
    void sentenceStarted(const SpeechSentence &sentence, SpeechPlace place);
    void wordStarted(SpeechSentence::Part part, int start, int length);
    // The end of the script was heard.
    void finished();
    // Why it cannot read, or why the reading stopped (one line for the reader).
    void failed(const QString &reason);

private:
    struct Utterance {
        int seq = 0;
        SpeechPlace place;
        SpeechSentence sentence;
        int spokenOffset = 0; // where the text given starts in sentence.spoken
        QByteArray pending; // made, not yet handed to the sink
        qint64 start = -1; // sink sample where its sound begins
        qint64 length = 0; // samples handed to the sink
        QList<SpeechMark> marks;
        int heardMarks = 0;
        bool said = false;
        bool announced = false;
    };

    void restart(SpeechPlace place, int spokenOffset);
    void halt();
    void setState(State state);
    void askMore();
    void feed();
    void track();
    void onSound(quint64 generation, int seq, const QByteArray &samples, const QList<SpeechMark> &marks);
    void onSaid(quint64 generation, int seq, const QString &error);
    Utterance *find(int seq);
    bool ready();

    QPointer<SpeechVoice> m_voice;
    QPointer<SoundSink> m_sink;
    std::shared_ptr<SpeechScript> m_script;
    std::deque<Utterance> m_queue;
    quint64 m_generation = 0;
    int m_seq = 0;
    std::optional<SpeechPlace> m_nextToAsk;
    int m_nextOffset = 0;
    qint64 m_written = 0; // samples handed to the sink since it was cleared
    bool m_sinkOpen = false;
    State m_state = Stopped;
    double m_speed = 1.0;
    std::optional<SpeechPlace> m_pendingPlay;
    bool m_playPending = false;
    std::optional<SpeechPlace> m_heardPlace;
    std::optional<SpeechSentence> m_heard;
    int m_heardSeq = -1;
    int m_heardSpokenWord = 0; // where the word being heard starts in m_heard->spoken
    std::pair<int, int> m_word{-1, 0};
};
