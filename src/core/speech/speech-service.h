#pragma once

// The app's one voice and sound output, shared by every reading screen.

#include <QObject>

#include <memory>

class SoundSink;
class SpeechVoice;

// The voice and the sound output for the whole run (the library behind the
// voice keeps global state). A reading screen makes its player from them; one
// screen reads at a time. Also carries "go on listening" from a post that
// ended to the next post opened for it.
class SpeechService : public QObject {
    Q_OBJECT
public:
    SpeechService(std::unique_ptr<SpeechVoice> voice, std::unique_ptr<SoundSink> sink, QObject *parent = nullptr);
    ~SpeechService() override;

    SpeechVoice *voice() const { return m_voice.get(); }
    SoundSink *sink() const { return m_sink.get(); }

    // The post `postId` is to start reading as soon as it is opened.
    void listenOnOpen(qint64 postId) { m_listenOnOpen = postId; }
    // Whether `postId` was asked to; the ask is used up.
    bool takeListenOnOpen(qint64 postId);

private:
    std::unique_ptr<SpeechVoice> m_voice;
    std::unique_ptr<SoundSink> m_sink;
    qint64 m_listenOnOpen = 0;
};
