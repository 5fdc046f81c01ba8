#pragma once

// Driving coroutines and the event loop from tests (no widgets needed).

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testing_detail {
template<typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};
template<>
struct Outcome<void> {
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template<typename T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            out->value.emplace(co_await std::move(task));
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    out->loop.quit();
}
} // namespace testing_detail

// Runs the event loop until the task completes and returns its result, rethrowing
// its exception. A task that does not complete within the limit fails the test
// with an exception instead of hanging.
template<typename T>
T await(QCoro::Task<T> task, int timeoutMs = 30000)
{
    auto out = std::make_shared<testing_detail::Outcome<T>>();
    auto driver = testing_detail::drive(std::move(task), out);
    if (!out->done) {
        QTimer::singleShot(timeoutMs, &out->loop, [out] { out->loop.exit(1); });
        out->loop.exec();
    }
    if (!out->done)
        throw std::runtime_error("task timed out");
    if (out->error)
        std::rethrow_exception(out->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out->value);
}

// Spins the event loop until `condition` holds or the time runs out.
template<typename F>
bool waitUntil(F condition, int timeoutMs = 10000)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    tick.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}
