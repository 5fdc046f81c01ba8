/*
 * Streams 16-bit mono samples to the default output by writing into the device that
 * QAudioSink::start() returns. Callers count in samples while Qt counts in bytes, so each crossing
 * multiplies or divides by two. Until open() succeeds there is no sink, and the other calls do
 * nothing or give 0. A timer then emits progressed() every 20 ms, which lets the player refill the
 * buffer and follow the sound.
 */
#include "speech/audio-output-sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>

namespace {
QString noDevice()
{
    return QCoreApplication::translate("Speech",
                                       "কোনো সাউন্ড ডিভাইস পাওয়া যায়নি: স্পিকার বা হেডফোন লাগান, বা pipewire-pulse প্যাকেজটি ইনস্টল করুন");
}
} // namespace

AudioOutputSink::AudioOutputSink(QObject *parent) : SoundSink(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &SoundSink::progressed);
}

AudioOutputSink::~AudioOutputSink()
{
    if (m_sink)
        m_sink->stop();
}

QString AudioOutputSink::open(int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return noDevice();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return noDevice();
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A fifth of a second held: pause is heard at once, and a busy moment
    // does not break the sound.
    m_sink->setBufferSize(sampleRate / 5 * qsizetype(sizeof(qint16)));
    m_device = m_sink->start();
    // Dropping the sink here makes a failed open look the same as one never made to the methods
    // that test m_sink.
    if (!m_device || m_sink->error() != QAudio::NoError) {
        m_sink.reset();
        return noDevice();
    }
    m_written = 0;
    m_timer.start();
    return {};
}

qint64 AudioOutputSink::room() const
{
    return m_sink ? m_sink->bytesFree() / qint64(sizeof(qint16)) : 0;
}

void AudioOutputSink::write(const qint16 *samples, qint64 count)
{
    if (!m_device)
        return;
    // The device may accept fewer bytes than offered, or return -1, so the count grows by what was
    // accepted.
    const qint64 bytes = m_device->write(reinterpret_cast<const char *>(samples), count * qint64(sizeof(qint16)));
    if (bytes > 0)
        m_written += bytes / qint64(sizeof(qint16));
}

qint64 AudioOutputSink::played() const
{
    if (!m_sink)
        return 0;
    // With 10000 samples written, room for 4410 and 1000 of it free, 3410 are waiting and 6590
    // have been played.
    const qint64 waiting = (m_sink->bufferSize() - m_sink->bytesFree()) / qint64(sizeof(qint16));
    return std::max<qint64>(0, m_written - std::max<qint64>(0, waiting));
}

void AudioOutputSink::pause()
{
    if (m_sink)
        m_sink->suspend();
}

void AudioOutputSink::resume()
{
    if (m_sink)
        m_sink->resume();
}

void AudioOutputSink::clear()
{
    if (!m_sink)
        return;
    // The state is read first because reset() stops the sink. start() then gives a new device to
    // write to, and a paused sink is suspended again so that clearing does not end the pause.
    const bool suspended = m_sink->state() == QAudio::SuspendedState;
    m_sink->reset();
    m_device = m_sink->start();
    if (suspended)
        m_sink->suspend();
    m_written = 0;
}
