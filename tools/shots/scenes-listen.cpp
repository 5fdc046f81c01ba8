// Scenes of reading aloud: the long post being listened to, paused on a word
// a few sentences in, with the player bar, in the light and dark blue themes.
#include "scenes.h"

#include "bookmarks/bookmark-provider.h"
#include "catalogue/lookups.h"
#include "highlights/highlight-provider.h"
#include "reading/page-single.h"
#include "reading/reading-aloud.h"
#include "speech/espeak-engine.h"
#include "speech/sound-sink.h"
#include "speech/speech-player.h"
#include "speech/speech-service.h"
#include "speech/speech-voice.h"
#include "test-env.h"
#include "theme/theme-provider.h"

#include <QCoreApplication>

namespace {
constexpr qint64 kLongPost = 1360; // the longest body of the asset

// The real voice, its sound played twenty times faster than heard.
SpeechService *service()
{
    static SpeechService *s = new SpeechService(std::make_unique<SpeechVoice>(std::make_unique<EspeakEngine>()),
                                                std::make_unique<PacedSoundSink>(2205, 5, 4410), QCoreApplication::instance());
    return s;
}

Scene listening(const QString &name, const QString &theme)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = {600, 1000};
    scene.build = [](ThemeProvider *t) {
        const std::optional<Post> post = await(Methods::getSingleByID(kLongPost));
        auto *page = new PageSingle(post.value_or(Post{}), t, BookmarkProvider::of(), HighlightProvider::of());
        page->setSpeech(service());
        // Held on the fortieth word of the body.
        auto *words = new int(0);
        QObject::connect(page->readingAloud()->player(), &SpeechPlayer::wordStarted, page, [page, words](SpeechSentence::Part part) {
            if (part == SpeechSentence::Body && ++*words == 40)
                page->readingAloud()->player()->pause();
        });
        QObject::connect(page, &QObject::destroyed, [words] { delete words; });
        page->readingAloud()->listenFrom(0);
        return page;
    };
    scene.ready = [](QWidget *content) {
        auto *page = static_cast<PageSingle *>(content);
        return page->readingAloud()->player()->state() == SpeechPlayer::Paused;
    };
    return scene;
}
} // namespace

void registerListenScenes(QList<Scene> &scenes)
{
    scenes << listening(QStringLiteral("listen-light"), QStringLiteral("LIGHT"));
    scenes << listening(QStringLiteral("listen-darkblue"), QStringLiteral("DARK BLUE"));
}
