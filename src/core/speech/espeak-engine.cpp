/*
 * Turns text into Bengali speech samples with espeak-ng in synchronous mode: speak() blocks while
 * the library calls onSound() with one piece of sound after another, and onSound() passes each
 * piece and its marks to the caller's Output. The two share the current text through s_saying.
 * open() must succeed first; it claims the process-wide library through s_taken and selects the
 * voice.
 */
#include "speech/espeak-engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Held from a successful open() until that engine is destroyed. A failed open() gives it back.
std::atomic<bool> s_taken{false};
// The library is initialised once for a data folder and never terminated:
// terminating and initialising it again hangs it (espeak-ng 1.51). Opening
// with another folder initialises it again over the old state, which it allows.
bool s_initialised = false;
QString s_initialisedPath;
// Kept beside the path because opening again with the same folder skips initialisation but still
// needs the rate.
int s_rate = 0;

// The text being said: the library's callback has no context of its own, and
// one text is said at a time on the one speech thread.
struct Saying {
    const SpeechEngine::Output *out = nullptr;
    QList<int> utf16At; // code point index -> UTF-16 index in the text
    int rate = 0;
    qint64 made = 0; // samples handed on so far
    bool stopped = false;
};
Saying *s_saying = nullptr;

// Returning 1 tells the library to stop synthesis, 0 to go on.
int onSound(short *wav, int count, espeak_EVENT *events)
{
    Saying *saying = s_saying;
    if (!saying || saying->stopped)
        return 1;
    QList<SpeechMark> marks;
    for (espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD && e->type != espeakEVENT_SENTENCE)
            continue;
        const int last = int(saying->utf16At.size()) - 1;
        // The table's last entry is the end of the text, so clamping to it keeps both ends in
        // range. With the table 0, 1, 3, 4, text position 3 and length 2 give from = 2 and to = 3
        // (clamped from 4): UTF-16 position 3, length 1.
        const int from = std::clamp(e->text_position - 1, 0, last); // the library counts from 1
        if (e->type == espeakEVENT_WORD && e->length <= 0)
            continue;
        const int to = std::clamp(from + std::max(e->length, 0), from, last);
        SpeechMark mark;
        mark.kind = e->type == espeakEVENT_WORD ? SpeechMark::Word : SpeechMark::Sentence;
        // audio_position is in milliseconds: 500 at 22050 Hz is sample 11025. A mark is never
        // placed before the sound already handed on.
        mark.sample = std::max(saying->made, qint64(e->audio_position) * saying->rate / 1000);
        mark.position = saying->utf16At.at(from);
        mark.length = saying->utf16At.at(to) - mark.position;
        marks << mark;
    }
    const int samples = wav ? std::max(count, 0) : 0;
    if (samples == 0 && marks.isEmpty())
        return 0;
    if (!(*saying->out)(reinterpret_cast<const qint16 *>(wav), samples, marks)) {
        saying->stopped = true;
        return 1;
    }
    saying->made += samples;
    return 0;
}

QString noVoice()
{
    return QCoreApplication::translate("Speech", "বাংলা কণ্ঠ পাওয়া যায়নি: espeak-ng-data প্যাকেজটি ইনস্টল করুন");
}

} // namespace

EspeakEngine::EspeakEngine(QString dataPath) : m_dataPath(std::move(dataPath)) { }

EspeakEngine::~EspeakEngine()
{
    if (m_open)
        s_taken = false;
}

int EspeakEngine::rateFor(double speed)
{
    // espeak-ng's normal rate is 175 words a minute, so speed 0.5 gives 88 (87.5 rounded) and 2
    // gives 350.
    return std::clamp(int(std::lround(espeakRATE_NORMAL * speed)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

QString EspeakEngine::open()
{
    if (m_open)
        return {};
    // exchange() tests and claims in one step, so of two engines opening at once just one gets
    // through.
    if (s_taken.exchange(true))
        return QCoreApplication::translate("Speech", "বাংলা কণ্ঠটি এখন আরেক জায়গায় পড়ছে");
    espeak_ng_STATUS status = ENS_OK;
    if (!s_initialised || s_initialisedPath != m_dataPath) {
        s_initialised = false;
        const QByteArray path = QFile::encodeName(m_dataPath);
        espeak_ng_InitializePath(m_dataPath.isEmpty() ? nullptr : path.constData());
        espeak_ng_ERROR_CONTEXT context = nullptr;
        status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr);
        s_rate = status == ENS_OK ? espeak_ng_GetSampleRate() : 0;
        s_initialised = status == ENS_OK && s_rate > 0;
        s_initialisedPath = m_dataPath;
    }
    if (s_initialised)
        status = espeak_ng_SetVoiceByName("bn");
    m_rate = s_rate;
    if (!s_initialised || status != ENS_OK) {
        // The claim is released on failure, so another attempt can be made after the voice data is
        // installed.
        s_taken = false;
        return noVoice();
    }
    m_open = true;
    espeak_SetSynthCallback(onSound);
    return {};
}

QString EspeakEngine::speak(const QString &text, double speed, const Output &out)
{
    if (!m_open)
        return noVoice();
    Saying saying;
    saying.out = &out;
    saying.rate = m_rate;
    saying.utf16At.reserve(text.size() + 1);
    // Espeak counts code points and QString counts UTF-16 units. A letter, a surrogate pair and a
    // letter give 0, 1, 3 and the closing 4.
    for (qsizetype i = 0; i < text.size(); ++i) {
        saying.utf16At << int(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    saying.utf16At << int(text.size());
    espeak_ng_SetParameter(espeakRATE, rateFor(speed), 0);
    const QByteArray utf8 = text.toUtf8();
    s_saying = &saying;
    // The size includes the terminating zero that QByteArray keeps after its data.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                                         espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    // The pointer leads to a local variable, so it must not outlast this call.
    s_saying = nullptr;
    // A stop asked for by the output is a normal end, whatever status the library reports.
    if (status == ENS_OK || saying.stopped)
        return {};
    char message[256] = {};
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    return QString::fromUtf8(message);
}
