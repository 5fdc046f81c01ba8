#pragma once

// The speech engine on its own thread.

#include "speech/speech-engine.h"

#include <QByteArray>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

class SpeechVoiceWorker;

// Runs a SpeechEngine on a thread of its own (one for the app: the engine may
// keep global state). Texts are said in the order asked; each request carries
// a generation, and cancel() drops every request of an older one, stopping the
// one being said at its next piece of sound.
class SpeechVoice : public QObject {
    Q_OBJECT
public:
    explicit SpeechVoice(std::unique_ptr<SpeechEngine> engine, QObject *parent = nullptr);
    ~SpeechVoice() override;

    // Whether opening has finished, and what it found (empty: ready).
    bool isOpened() const { return m_opened; }
    QString reason() const { return m_reason; }
    int sampleRate() const { return m_rate; }

    // A new generation of requests; everything asked before it is dropped
    // (one reading at a time for the one voice).
    quint64 begin();
    void say(quint64 generation, int seq, const QString &text, double speed);

Q_SIGNALS:
    void opened(const QString &reason);
    // Sound of request `seq` (16-bit mono samples) with the marks in it.
    void sound(quint64 generation, int seq, const QByteArray &samples, const QList<SpeechMark> &marks);
    // Request `seq` is said (or failed: `error` is not empty).
    void said(quint64 generation, int seq, const QString &error);

private:
    void onOpened(const QString &reason, int rate);
    void cancelBefore(quint64 generation);

    QThread m_thread;
    SpeechVoiceWorker *m_worker = nullptr;
    std::shared_ptr<std::atomic<quint64>> m_cancelBefore;
    bool m_opened = false;
    QString m_reason;
    int m_rate = 0;
    quint64 m_generation = 0;
};
