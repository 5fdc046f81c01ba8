#pragma once

// Where the voice's sound goes: a sound device, or a paced stand-in for one.

#include <QObject>
#include <QTimer>

// Takes 16-bit mono samples and plays them, telling how many it has played.
// The player follows played(), so the marked word is the one being heard.
class SoundSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Gets ready to play at `sampleRate`; returns why it cannot (one line for
    // the reader), or nothing.
    virtual QString open(int sampleRate) = 0;
    // How many samples it takes now.
    virtual qint64 room() const = 0;
    virtual void write(const qint16 *samples, qint64 count) = 0;
    // Samples played since it was opened or last cleared.
    virtual qint64 played() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Drops what it holds and counts from 0 again.
    virtual void clear() = 0;

Q_SIGNALS:
    // More has been played (a few times a second while playing).
    void progressed();
};

// Plays nothing, but takes samples at a set pace, as a device would: each
// tick `samplesPerTick` samples of what it holds are played. Time here is the
// samples played, whatever the clock says, so what is measured through it
// holds on a slow machine as on a fast one.
class PacedSoundSink : public SoundSink {
    Q_OBJECT
public:
    PacedSoundSink(qint64 samplesPerTick, int tickMs, qint64 capacity, QObject *parent = nullptr);

    QString open(int sampleRate) override;
    qint64 room() const override { return m_capacity - m_held; }
    void write(const qint16 *samples, qint64 count) override;
    qint64 played() const override { return m_played; }
    void pause() override;
    void resume() override;
    void clear() override;

    bool isPaused() const { return m_paused; }
    // Every sample played, since it was made (for checking what was heard).
    qint64 playedInAll() const { return m_playedInAll; }
    // The largest absolute sample value played (silence is 0).
    int loudest() const { return m_loudest; }

private:
    void tick();

    qint64 m_perTick;
    qint64 m_capacity;
    qint64 m_held = 0;
    qint64 m_played = 0;
    qint64 m_playedInAll = 0;
    QList<qint16> m_buffer;
    int m_loudest = 0;
    bool m_paused = false;
    QTimer m_timer;
};
