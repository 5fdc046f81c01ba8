/*
 * Owns the shared voice and sound output and keeps one pending request to start reading a post.
 */
#include "speech/speech-service.h"

#include "speech/sound-sink.h"
#include "speech/speech-voice.h"

SpeechService::SpeechService(std::unique_ptr<SpeechVoice> voice, std::unique_ptr<SoundSink> sink, QObject *parent)
    : QObject(parent), m_voice(std::move(voice)), m_sink(std::move(sink))
{
}

SpeechService::~SpeechService() = default;

bool SpeechService::takeListenOnOpen(qint64 postId)
{
    // Zero means nothing is pending; another post's id leaves the request in place.
    if (m_listenOnOpen == 0 || m_listenOnOpen != postId)
        return false;
    m_listenOnOpen = 0;
    return true;
}
