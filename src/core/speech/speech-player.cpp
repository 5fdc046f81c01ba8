/*
 * Runs a reading as a queue of sentences passing through three steps. askMore() requests sentences
 * from the voice, feed() moves their sound into the sink in order, and track() compares the sink's
 * played count with each sentence's start and marks to announce what is heard. The voice's answers
 * and the sink's progress signal both drive these steps. Each restart or stop takes a new
 * generation number from the voice, and answers carrying an older number are ignored.
 */
#include "speech/speech-player.h"

#include "speech/sound-sink.h"
#include "speech/speech-voice.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// Sentences asked of the voice beyond the one being heard.
constexpr size_t kAhead = 2;

QString nothingToRead()
{
    return QCoreApplication::translate("Speech", "এই লেখায় পড়ে শোনানোর মতো কোনো লেখা নেই");
}
} // namespace

SpeechPlayer::SpeechPlayer(SpeechVoice *voice, SoundSink *sink, QObject *parent) : QObject(parent), m_voice(voice), m_sink(sink)
{
    connect(voice, &SpeechVoice::sound, this, &SpeechPlayer::onSound);
    connect(voice, &SpeechVoice::said, this, &SpeechPlayer::onSaid);
    connect(voice, &SpeechVoice::opened, this, [this] {
        // The flag is cleared before play() runs, so the waiting request is used once.
        if (m_playPending) {
            m_playPending = false;
            play(m_pendingPlay);
        }
    });
    connect(sink, &SoundSink::progressed, this, [this] {
        if (m_state == Stopped)
            return;
        // The order matters: track() removes sentences already heard, which makes room in the
        // queue for askMore().
        feed();
        track();
        askMore();
    });
}

SpeechPlayer::~SpeechPlayer()
{
    if (m_state == Stopped)
        return;
    // Nothing of this reading goes on sounding after it.
    if (m_voice)
        m_voice->begin();
    if (m_sink && m_sinkOpen)
        m_sink->clear();
}

void SpeechPlayer::setScript(std::shared_ptr<SpeechScript> script)
{
    // Stopping comes first, while the queue still belongs to the old script. The heard place is
    // then cleared because it would point into the wrong script.
    stop();
    m_script = std::move(script);
    m_heardPlace.reset();
    m_heard.reset();
    m_word = {-1, 0};
}

// The sink is opened at the voice's sample rate on the first reading and stays open for later
// ones. When opening fails the flag stays false, so the next play() tries again.
bool SpeechPlayer::ready()
{
    if (!m_voice->reason().isEmpty()) {
        Q_EMIT failed(m_voice->reason());
        return false;
    }
    if (!m_sinkOpen) {
        const QString reason = m_sink->open(m_voice->sampleRate());
        if (!reason.isEmpty()) {
            Q_EMIT failed(reason);
            return false;
        }
        m_sinkOpen = true;
    }
    return true;
}

bool SpeechPlayer::play(std::optional<SpeechPlace> from)
{
    if (!m_voice || !m_sink)
        return false;
    // True here means the request was kept, not that sound has begun. A later request replaces an
    // earlier one, and a failure is reported through failed() once the voice has opened.
    if (!m_voice->isOpened()) {
        m_playPending = true;
        m_pendingPlay = from;
        return true;
    }
    if (!ready())
        return false;
    if (!m_script || !m_script->bodyHasText()) {
        Q_EMIT failed(nothingToRead());
        return false;
    }
    // A starting place the script has no sentence for falls back to the first sentence.
    const std::optional<SpeechPlace> place = from && m_script->sentence(*from) ? from : m_script->first();
    if (!place) {
        Q_EMIT failed(nothingToRead());
        return false;
    }
    restart(*place, 0);
    return true;
}

// halt() clears m_nextToAsk, so the new place is set after it. The sink is resumed because
// clearing it does not end a pause.
void SpeechPlayer::restart(SpeechPlace place, int spokenOffset)
{
    halt();
    m_nextToAsk = place;
    m_nextOffset = spokenOffset;
    setState(Playing);
    m_sink->resume();
    askMore();
}

// Drops everything asked and held: the voice stops at its next piece of sound.
void SpeechPlayer::halt()
{
    m_generation = m_voice->begin();
    m_queue.clear();
    m_nextToAsk.reset();
    if (m_sinkOpen)
        m_sink->clear();
    // The sink's played count went back to 0 with clear(), and sentence starts are measured on the
    // same scale.
    m_written = 0;
}

void SpeechPlayer::pause()
{
    if (m_state != Playing)
        return;
    // Only the sink is paused. Sound already asked for still arrives and waits in the queue.
    m_sink->pause();
    setState(Paused);
}

void SpeechPlayer::resume()
{
    if (m_state != Paused)
        return;
    m_sink->resume();
    setState(Playing);
}

void SpeechPlayer::stop()
{
    // Cancelled before the state test, because a play waiting for the voice leaves the state at
    // Stopped.
    m_playPending = false;
    if (m_state == Stopped)
        return;
    halt();
    setState(Stopped);
}

void SpeechPlayer::nextSentence()
{
    if (m_state == Stopped || !m_heardPlace)
        return;
    if (const auto next = m_script->next(*m_heardPlace)) {
        // restart() ends in Playing, so an earlier pause has to be applied again. On the last
        // sentence there is no next one and the reading goes on undisturbed.
        const bool paused = m_state == Paused;
        restart(*next, 0);
        if (paused)
            pause();
    }
}

void SpeechPlayer::previousSentence()
{
    if (m_state == Stopped || !m_heardPlace)
        return;
    const auto previous = m_script->previous(*m_heardPlace);
    const bool paused = m_state == Paused;
    // On the first sentence there is nothing before it, so that sentence starts over.
    restart(previous ? *previous : *m_heardPlace, 0);
    if (paused)
        pause();
}

void SpeechPlayer::setSpeed(double speed)
{
    // Rounds to the nearest step: 1.1 / 0.25 = 4.4 becomes 4, giving 1.0, and 1.15 gives 1.25.
    // Multiples of 0.25 are exact in binary, so the equality test below is reliable.
    speed = std::clamp(std::round(speed / kSpeedStep) * kSpeedStep, kMinSpeed, kMaxSpeed);
    if (speed == m_speed)
        return;
    m_speed = speed;
    if (m_state == Stopped || !m_heardPlace)
        return;
    // Said again from the word being heard, at the new pace.
    const bool paused = m_state == Paused;
    restart(*m_heardPlace, m_heardSpokenWord);
    if (paused)
        pause();
}

void SpeechPlayer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

SpeechPlayer::Utterance *SpeechPlayer::find(int seq)
{
    for (Utterance &u : m_queue)
        if (u.seq == seq)
            return &u;
    return nullptr;
}

void SpeechPlayer::askMore()
{
    // At most three sentences are queued: the one being heard and two ahead. An empty m_nextToAsk
    // means the script has been asked for to its end.
    while (m_nextToAsk && m_queue.size() < kAhead + 1) {
        const std::optional<SpeechSentence> sentence = m_script->sentence(*m_nextToAsk);
        if (!sentence) {
            m_nextToAsk.reset();
            break;
        }
        Utterance u;
        u.seq = ++m_seq;
        u.place = *m_nextToAsk;
        u.sentence = *sentence;
        u.spokenOffset = std::clamp(m_nextOffset, 0, int(sentence->spoken.size()));
        m_queue.push_back(u);
        // The voice gets the text from the offset on, so its mark positions count from there;
        // track() adds the offset back. The offset is then zeroed, because just the first sentence
        // after a restart can begin midway.
        m_voice->say(m_generation, u.seq, sentence->spoken.mid(u.spokenOffset), m_speed);
        m_nextOffset = 0;
        m_nextToAsk = m_script->next(*m_nextToAsk);
    }
}

void SpeechPlayer::onSound(quint64 generation, int seq, const QByteArray &samples, const QList<SpeechMark> &marks)
{
    if (generation != m_generation)
        return;
    Utterance *u = find(seq);
    if (!u)
        return;
    // Sound is kept here even when the sink is full; feed() takes it as room appears.
    u->pending += samples;
    u->marks += marks;
    feed();
}

void SpeechPlayer::onSaid(quint64 generation, int seq, const QString &error)
{
    if (generation != m_generation)
        return;
    if (!error.isEmpty()) {
        qWarning("speech: %s", qPrintable(error));
        // The reading is stopped before failed() is emitted, so listeners already see the Stopped
        // state.
        stop();
        Q_EMIT failed(QCoreApplication::translate("Speech", "পড়ে শোনানো মাঝপথে থেমে গেছে: কণ্ঠটি এই বাক্যটি পড়তে পারেনি"));
        return;
    }
    if (Utterance *u = find(seq))
        u->said = true;
    // The end of a sentence matters even without new sound: it lets feed() move on to the next one
    // and track() announce one that made no sound.
    feed();
    track();
    askMore();
}

// Hands the sink what it has room for, sentence after sentence in order.
void SpeechPlayer::feed()
{
    if (m_state == Stopped)
        return;
    for (Utterance &u : m_queue) {
        // Reached once all sound of the earlier sentences has been handed over, so the running
        // total is exactly where this one begins.
        if (u.start < 0)
            u.start = m_written;
        qint64 room = m_sink->room();
        const qint64 waiting = u.pending.size() / qint64(sizeof(qint16));
        const qint64 n = std::min(room, waiting);
        if (n > 0) {
            m_sink->write(reinterpret_cast<const qint16 *>(u.pending.constData()), n);
            u.pending.remove(0, n * qint64(sizeof(qint16)));
            u.length += n;
            m_written += n;
        }
        if (!u.said || !u.pending.isEmpty())
            return; // the next sentence's sound comes after all of this one's
    }
}

void SpeechPlayer::track()
{
    if (m_state == Stopped)
        return;
    const qint64 played = m_sink->played();
    for (Utterance &u : m_queue) {
        // A sentence without samples can never have played past its start, so it counts as heard
        // once its turn comes; otherwise it would block those behind it.
        const bool silent = u.said && u.pending.isEmpty() && u.length == 0;
        if (u.start < 0 || (played <= u.start && !silent))
            break;
        if (!u.announced) {
            u.announced = true;
            m_heardPlace = u.place;
            m_heard = u.sentence;
            m_heardSeq = u.seq;
            m_heardSpokenWord = u.spokenOffset;
            m_word = {-1, 0};
            Q_EMIT sentenceStarted(u.sentence, u.place);
        }
        // Marks count from the sentence's own start: with start 1000 and a mark at 500, the word
        // is announced once more than 1500 samples have played. One call may announce several
        // words.
        while (u.heardMarks < u.marks.size() && u.start + u.marks.at(u.heardMarks).sample < played) {
            const SpeechMark mark = u.marks.at(u.heardMarks++);
            if (mark.kind != SpeechMark::Word)
                continue;
            // With an offset of 12 and a mark at 5, the word starts at 17 in the whole spoken
            // sentence. setSpeed() restarts from this value.
            m_heardSpokenWord = u.spokenOffset + mark.position;
            const auto [from, length] = u.sentence.sourceOf(m_heardSpokenWord, mark.length);
            m_word = {from, length};
            Q_EMIT wordStarted(u.sentence.part, from, length);
        }
    }
    // Sentences wholly heard make way, all but the one last heard.
    while (m_queue.size() > 1) {
        const Utterance &u = m_queue.front();
        // A finished sentence stays until its successor has been announced.
        if (!(u.said && u.pending.isEmpty() && played >= u.start + u.length && m_queue[1].announced))
            break;
        m_queue.pop_front();
    }
    // The script is over when nothing is left to ask for and each queued sentence is complete and
    // played to its last sample. While paused, the ending waits for resume().
    const bool allHeard = !m_nextToAsk && std::all_of(m_queue.begin(), m_queue.end(), [&](const Utterance &u) {
        return u.said && u.pending.isEmpty() && u.start >= 0 && played >= u.start + u.length;
    });
    if (allHeard && m_state == Playing) {
        // Queue and state are settled before finished() is emitted, so a listener may start
        // another reading from it.
        halt();
        setState(Stopped);
        Q_EMIT finished();
    }
}
