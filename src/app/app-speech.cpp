/*
 * Holds one SpeechService for the process, built on the first request as a child of the
 * application object, which must therefore exist by then.
 */
#include "app-speech.h"

#include "speech/audio-output-sink.h"
#include "speech/espeak-engine.h"
#include "speech/speech-service.h"
#include "speech/speech-voice.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<SpeechService> g_service;
} // namespace

SpeechService *AppSpeech::service()
{
    // A QPointer turns null when its object is destroyed.
    if (!g_service)
        g_service = new SpeechService(std::make_unique<SpeechVoice>(std::make_unique<EspeakEngine>()), std::make_unique<AudioOutputSink>(),
                                      QCoreApplication::instance());
    return g_service;
}

void AppSpeech::setServiceForTests(SpeechService *service)
{
    g_service = service;
}
