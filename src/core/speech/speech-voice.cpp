/*
 * Puts a speech engine on a second thread and carries requests to it and sound back. SpeechVoice
 * posts calls to the worker, which run there in the order posted, and the worker's signals come
 * back queued to the thread of SpeechVoice. The engine is used only on the worker's side while
 * that thread runs. The atomic m_cancelBefore is shared by both, so a cancel takes effect without
 * waiting in the queue.
 */
#include "speech/speech-voice.h"

// Lives on the speech thread with the engine.
class SpeechVoiceWorker : public QObject {
    Q_OBJECT
public:
    SpeechVoiceWorker(std::unique_ptr<SpeechEngine> engine, std::shared_ptr<std::atomic<quint64>> cancelBefore)
        : m_engine(std::move(engine)), m_cancelBefore(std::move(cancelBefore))
    {
    }

    void open()
    {
        const QString reason = m_engine->open();
        Q_EMIT opened(reason, reason.isEmpty() ? m_engine->sampleRate() : 0);
    }

    void say(quint64 generation, int seq, const QString &text, double speed)
    {
        // Cancelled requests still come up in turn and are let go here, with no said() for them.
        if (generation < m_cancelBefore->load())
            return;
        const QString error = m_engine->speak(text, speed, [&](const qint16 *samples, int count, const QList<SpeechMark> &marks) {
            if (generation < m_cancelBefore->load())
                return false;
            // The bytes are copied, since the signal is delivered later on another thread.
            Q_EMIT sound(generation, seq, QByteArray(reinterpret_cast<const char *>(samples), qsizetype(count) * qsizetype(sizeof(qint16))),
                         marks);
            return true;
        });
        // Sound queued before a cancel can still arrive after it, so receivers have to compare the
        // generation.
        if (generation >= m_cancelBefore->load())
            Q_EMIT said(generation, seq, error);
    }

    void close() { m_engine.reset(); }

Q_SIGNALS:
    void opened(const QString &reason, int rate);
    void sound(quint64 generation, int seq, const QByteArray &samples, const QList<SpeechMark> &marks);
    void said(quint64 generation, int seq, const QString &error);

private:
    std::unique_ptr<SpeechEngine> m_engine;
    std::shared_ptr<std::atomic<quint64>> m_cancelBefore;
};

SpeechVoice::SpeechVoice(std::unique_ptr<SpeechEngine> engine, QObject *parent)
    : QObject(parent), m_cancelBefore(std::make_shared<std::atomic<quint64>>(0))
{
    // Queued signals can carry only types known to the meta-object system.
    qRegisterMetaType<SpeechMark>();
    qRegisterMetaType<QList<SpeechMark>>();
    m_worker = new SpeechVoiceWorker(std::move(engine), m_cancelBefore);
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &SpeechVoiceWorker::opened, this, &SpeechVoice::onOpened);
    connect(m_worker, &SpeechVoiceWorker::sound, this, &SpeechVoice::sound);
    connect(m_worker, &SpeechVoiceWorker::said, this, &SpeechVoice::said);
    m_thread.setObjectName(QStringLiteral("speech"));
    m_thread.start();
    // Posted before any say() can be, so the engine is opened first.
    QMetaObject::invokeMethod(m_worker, &SpeechVoiceWorker::open, Qt::QueuedConnection);
}

SpeechVoice::~SpeechVoice()
{
    // The highest value makes waiting requests return at once and stops the current one at its
    // next piece of sound.
    m_cancelBefore->store(std::numeric_limits<quint64>::max());
    // The engine is closed on its own thread, after whatever it was saying.
    QMetaObject::invokeMethod(m_worker, &SpeechVoiceWorker::close, Qt::QueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // Its thread has ended: nothing runs there any more. (A deleteLater at
    // the thread's end is not always carried out, and the worker leaked.)
    delete m_worker;
}

void SpeechVoice::onOpened(const QString &reason, int rate)
{
    // Stored before the signal, so that its listeners can read the rate and reason.
    m_opened = true;
    m_reason = reason;
    m_rate = rate;
    Q_EMIT opened(reason);
}

void SpeechVoice::say(quint64 generation, int seq, const QString &text, double speed)
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, generation, seq, text, speed] { worker->say(generation, seq, text, speed); }, Qt::QueuedConnection);
}

quint64 SpeechVoice::begin()
{
    // The first call returns 1 and drops what is below 1; requests carrying 1 pass until the next
    // begin().
    cancelBefore(++m_generation);
    return m_generation;
}

void SpeechVoice::cancelBefore(quint64 generation)
{
    // Only ever raises the value: a failed exchange reloads `now`, and the loop ends once it is
    // high enough.
    quint64 now = m_cancelBefore->load();
    while (now < generation && !m_cancelBefore->compare_exchange_weak(now, generation)) { }
}

#include "speech-voice.moc"
