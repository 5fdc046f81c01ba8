#pragma once

#include "await.h"
#include "base/notifier.h"

#include <QCoroTask>
#include <QStringList>
#include <QTemporaryDir>

// A fresh per-user world for one test: application-data and config folders in a
// temporary directory, the small content asset as the shipped asset, and no
// cached connections or preferences from an earlier test.
class TestEnv {
public:
    // `assetFile` is the file served as the shipped "velo_v3.db" (empty: none).
    explicit TestEnv(const QString &assetFile = QStringLiteral(VELO_SMALL_ASSET_DB));
    ~TestEnv();

    QString root() const { return m_dir.path(); }
    QString dataDir() const;      // the application-data folder
    QString databasesDir() const; // where velo.db and bookmark.db live
    QString assetDir() const;     // holds the shipped asset

private:
    QTemporaryDir m_dir;
};

// Every test program fails the test function during which the program reports
// a programming error (an unknown route, a wrong route argument), unless the
// test holds one of these: then the reports are counted instead.
class ExpectProgrammingErrors {
public:
    ExpectProgrammingErrors();
    ~ExpectProgrammingErrors();
    QStringList reports;

private:
    ExpectProgrammingErrors *m_outer;
};

// Records the toasts and notices logic raises.
class RecordingNotifier : public Notifier {
public:
    RecordingNotifier() { Notifier::install(this); }
    ~RecordingNotifier() override { Notifier::install(nullptr); }
    void toast(const QString &message, int durationMs) override
    {
        toasts << message;
        toastDurations << durationMs;
    }
    void notice(const QString &message) override { notices << message; }

    QStringList toasts;
    QList<int> toastDurations;
    QStringList notices;
};
