#pragma once

// The system's sound output, through Qt Multimedia.

#include "speech/sound-sink.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

// Plays through the default sound device. What it has played is what it was
// given less what still waits in the device's buffer, so the marked word
// follows the sound heard rather than the sound made.
class AudioOutputSink : public SoundSink {
    Q_OBJECT
public:
    explicit AudioOutputSink(QObject *parent = nullptr);
    ~AudioOutputSink() override;

    QString open(int sampleRate) override;
    qint64 room() const override;
    void write(const qint16 *samples, qint64 count) override;
    qint64 played() const override;
    void pause() override;
    void resume() override;
    void clear() override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    QPointer<QIODevice> m_device;
    qint64 m_written = 0;
    QTimer m_timer;
};
