/*
 * Imitates a sound device with a timer: each tick removes a fixed number of samples from the front
 * of a buffer and counts them as played.
 */
#include "speech/sound-sink.h"

#include <algorithm>
#include <cstdlib>

PacedSoundSink::PacedSoundSink(qint64 samplesPerTick, int tickMs, qint64 capacity, QObject *parent)
    : SoundSink(parent), m_perTick(samplesPerTick), m_capacity(capacity)
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &PacedSoundSink::tick);
}

QString PacedSoundSink::open(int)
{
    clear();
    m_timer.start();
    return {};
}

void PacedSoundSink::write(const qint16 *samples, qint64 count)
{
    // Samples beyond the free room are dropped: with capacity 100 and 90 held, 10 of 25 are taken.
    count = std::min(count, room());
    for (qint64 i = 0; i < count; ++i)
        m_buffer << samples[i];
    m_held += count;
}

void PacedSoundSink::pause()
{
    m_paused = true;
}

void PacedSoundSink::resume()
{
    m_paused = false;
}

// The pause flag, the overall total and the loudest value survive a clear.
void PacedSoundSink::clear()
{
    m_buffer.clear();
    m_held = 0;
    m_played = 0;
}

void PacedSoundSink::tick()
{
    if (m_paused)
        return;
    const qint64 n = std::min(m_perTick, m_held);
    // Widening to int first matters: the absolute value of -32768 does not fit 16 bits.
    for (qint64 i = 0; i < n; ++i)
        m_loudest = std::max(m_loudest, std::abs(int(m_buffer.at(i))));
    m_buffer.remove(0, n);
    m_held -= n;
    m_played += n;
    m_playedInAll += n;
    Q_EMIT progressed();
}
