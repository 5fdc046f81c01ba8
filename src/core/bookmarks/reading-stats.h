#pragma once

// Reading statistics, kept only on this machine: minutes read and posts
// finished per day and per kind.

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

struct ReadingDay {
    QDate day;
    int minutes = 0;
    int finished = 0;
    bool operator==(const ReadingDay &) const = default;
};

struct ReadingKind {
    QString postType;
    int minutes = 0;
    int finished = 0;
    bool operator==(const ReadingKind &) const = default;
};

struct ReadingFigures {
    QList<ReadingDay> days; // oldest first, one per day, the last one today
    QList<ReadingKind> kinds; // kinds with anything in the period, most minutes first
};

namespace ReadingStats {
// One stretch longer than this is not counted beyond it (the reader left the
// window open).
inline constexpr qint64 kMaxStretchSeconds = 30 * 60;

// Adds a stretch of reading a post of `postType` to the day `at` falls on (local
// time; ms since the epoch, 0 for now).
QCoro::Task<> addTime(QString postType, qint64 seconds, qint64 at = 0);
// The `days` days up to `today`. A day stamped later than today (a clock that ran
// ahead) is not shown; it stays stored.
QCoro::Task<ReadingFigures> lastDays(int days = 30, QDate today = QDate::currentDate());
// The local day of a time as yyyymmdd.
int dayKey(qint64 msSinceEpoch);
}
