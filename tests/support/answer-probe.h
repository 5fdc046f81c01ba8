#pragma once

// Whether the window answers while a test does its work.

#include "frozen-window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Whether the window answers: another thread posts an event to the event loop every
// 10 ms and records how long each waited to be handled.
class AnswerProbe {
public:
    AnswerProbe()
    {
        m_clock.start();
        m_thread = std::thread([this] { run(); });
    }
    ~AnswerProbe() { stop(); }
    // The longest wait, in ms, from construction until now.
    qint64 worstMs()
    {
        stop();
        return m_worst;
    }

private:
    void run()
    {
        while (!m_stop) {
            auto answered = std::make_shared<std::atomic<bool>>(false);
            const qint64 sent = m_clock.elapsed();
            QMetaObject::invokeMethod(&m_receiver, [this, answered, sent] {
                m_worst = std::max<qint64>(m_worst, m_clock.elapsed() - sent);
                *answered = true;
            }, Qt::QueuedConnection);
            while (!*answered && !m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void stop()
    {
        if (m_stop.exchange(true))
            return;
        m_thread.join();
        QCoreApplication::sendPostedEvents(&m_receiver);
    }

    QObject m_receiver;
    QElapsedTimer m_clock;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_worst{0};
    std::thread m_thread;
};

// Prints the longest wait and tells whether the window kept answering.
inline bool answeredInTime(AnswerProbe &probe)
{
    const qint64 worst = probe.worstMs();
    qInfo("the window waited at most %lld ms", worst);
    return worst < kFrozenMs;
}
