#pragma once

// The espeak-ng library's Bengali voice.

#include "speech/speech-engine.h"

// The "bn" voice of espeak-ng, its sound handed back to the caller (nothing is
// played by the library). The library keeps global state, so one engine at a
// time may be open in a process; a second one says so from open().
class EspeakEngine : public SpeechEngine {
public:
    // `dataPath`: the espeak-ng-data folder, empty for the system's.
    explicit EspeakEngine(QString dataPath = {});
    ~EspeakEngine() override;

    QString open() override;
    int sampleRate() const override { return m_rate; }
    QString speak(const QString &text, double speed, const Output &out) override;

    // The words-per-minute rate espeak-ng is given for a speed.
    static int rateFor(double speed);

private:
    QString m_dataPath;
    int m_rate = 0;
    bool m_open = false;
};
