#pragma once

#include <QCoroTask>
#include <QCoroTimer>

#include <chrono>
#include <memory>

// An answer held back until the test lets it through: the query runs at once,
// its result is handed on only after `released` is set. `answered` tells when
// it has been.
struct Hold {
    bool released = false;
    bool answered = false;
};

template<typename T>
QCoro::Task<T> heldBack(std::shared_ptr<Hold> hold, QCoro::Task<T> query)
{
    T value = co_await std::move(query);
    using namespace std::chrono_literals;
    while (!hold->released)
        co_await QCoro::sleepFor(5ms);
    hold->answered = true;
    co_return value;
}
