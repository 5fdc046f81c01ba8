/*
 * Ties a speech player to one open post: the player's signals move two tints through the body and
 * scroll the page after the voice, while keys and the bar steer the player. Places are character
 * offsets in the whole body, but the column shows it in pieces, so piece lengths are added up to
 * get from one to the other. onSentence() and onWord() store what is spoken, then tint it and
 * scroll to it. A scroll by the reader holds the following off for a while, and the sentence
 * reached is kept in the preferences when listening is broken off.
 */
#include "reading/reading-aloud.h"

#include "post/html-view.h"
#include "reading/post-content.h"
#include "reading/speech-bar.h"
#include "settings/user-pref.h"
#include "shell/notices.h"
#include "speech/speech-player.h"
#include "speech/speech-service.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The page follows the voice again this long after the reader last scrolled.
constexpr int kAwayMs = 4000;

// `accent` laid over the page as strongly as `strength` allows while the text
// on it keeps the contrast it has on the page (at least 4.5:1).
QColor tint(const ColorPalette &palette, double strength)
{
    const double keep = std::min(4.5, xColor::contrastRatio(palette.text, palette.backgroundCard));
    // Strongest first: a strength of 0.16 tries 0.16, 0.14, 0.12 and so on, and the first that
    // leaves the text readable is taken.
    for (double a = strength; a > 0.04; a -= 0.02) {
        QColor top = palette.accent;
        top.setAlphaF(float(a));
        const QColor color = xColor::over(top, palette.backgroundCard);
        if (xColor::contrastRatio(palette.text, color) >= keep)
            return color;
    }
    // No step passed, so the faintest tint is used whatever its contrast; the place stays marked.
    QColor top = palette.accent;
    top.setAlphaF(0.04f);
    return xColor::over(top, palette.backgroundCard);
}

QTextEdit::ExtraSelection range(QTextDocument *doc, int from, int to, const QTextCharFormat &format)
{
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(doc);
    // The count includes the closing paragraph mark, so the last cursor position is one less. Five
    // letters count as 6, and a range of 3 to 9 is cut to 3 to 5.
    const int last = doc->characterCount() - 1;
    s.cursor.setPosition(qBound(0, from, last));
    s.cursor.setPosition(qBound(0, to, last), QTextCursor::KeepAnchor);
    s.format = format;
    return s;
}

} // namespace

QColor ReadingAloud::sentenceTint(const ColorPalette &palette)
{
    return tint(palette, 0.16);
}

QColor ReadingAloud::wordTint(const ColorPalette &palette)
{
    return tint(palette, 0.40);
}

ReadingAloud::ReadingAloud(SpeechService *service, const Post &post, ThemeProvider *theme, QWidget *page, QScrollArea *scroll, Hooks hooks)
    : QObject(page), m_service(service), m_post(post), m_theme(theme), m_page(page), m_scroll(scroll), m_hooks(std::move(hooks))
{
    m_player = new SpeechPlayer(service->voice(), service->sink(), this);
    m_player->setSpeed(UserPref::speechSpeed());
    m_bar = new SpeechBar(theme, m_player, page);
    m_bar->setReadOn(UserPref::speechReadOn());
    m_bar->hide();

    connect(m_player, &SpeechPlayer::sentenceStarted, this, [this](const SpeechSentence &s) { onSentence(s); });
    connect(m_player, &SpeechPlayer::wordStarted, this, [this](SpeechSentence::Part part, int start, int length) {
        // Offsets in the title or the writer's name count from another text and would mark the
        // wrong words in the body.
        if (part == SpeechSentence::Body)
            onWord(start, length);
    });
    connect(m_player, &SpeechPlayer::stateChanged, this, [this](SpeechPlayer::State state) {
        m_bar->setVisible(state != SpeechPlayer::Stopped);
        m_bar->refresh();
        if (state == SpeechPlayer::Stopped) {
            qApp->removeEventFilter(this);
            // Cleared before paint(), which then finds no piece to mark and takes the old tints
            // away.
            m_sentence = m_word = {-1, 0};
            paint();
            m_bar->offerBackToVoice(false);
        } else {
            // Going from paused to playing comes here again; Qt keeps one entry for a filter
            // installed twice, so events are not seen double.
            qApp->installEventFilter(this);
        }
    });
    connect(m_player, &SpeechPlayer::finished, this, [this] {
        // Heard to the end, so there is no place left to go on from.
        UserPref::setSpeechStoppedAt(m_post.ID, std::nullopt);
        const qint64 next = m_hooks.nextPostId ? m_hooks.nextPostId() : 0;
        if (m_bar->readOn() && next > 0 && m_service && m_hooks.openNext) {
            // Asked for before the next post opens, because the constructor for that post is where
            // the request is taken.
            m_service->listenOnOpen(next);
            m_hooks.openNext();
        }
    });
    connect(m_player, &SpeechPlayer::failed, this, [this](const QString &reason) {
        if (m_button) {
            m_button->setToolTip(reason);
            m_button->setAccessibleDescription(reason);
        }
        if (m_page)
            Util::snack(m_page, m_theme, reason);
    });
    connect(m_bar, &SpeechBar::stopped, this, &ReadingAloud::stop);
    connect(m_bar, &SpeechBar::backToVoice, this, &ReadingAloud::backToVoice);
    connect(m_bar, &SpeechBar::readOnChanged, this, [](bool on) { UserPref::setSpeechReadOn(on); });
    connect(m_bar, &SpeechBar::speedChosen, this, [this](double speed) {
        m_player->setSpeed(speed);
        // The speed is read back from the player, so what is kept is what the player really uses.
        UserPref::setSpeechSpeed(m_player->speed());
    });
    connect(m_bar, &SpeechBar::goOn, this, [this] {
        const std::optional<int> at = UserPref::speechStoppedAt(m_post.ID);
        m_bar->offerGoOn(false);
        listenFrom(at.value_or(0));
    });
    connect(theme, &ThemeProvider::changed, this, [this] { QMetaObject::invokeMethod(this, &ReadingAloud::paint, Qt::QueuedConnection); });
    addKeys();
    // The pieces may not be in the page yet, so the search waits for the event loop; column()
    // searches again on later calls until it finds them.
    QMetaObject::invokeMethod(
        this, [this] { column(); }, Qt::QueuedConnection);

    // A post opened by reading on starts by itself from the top, and an older stopping place is
    // then not offered.
    if (service->takeListenOnOpen(post.ID))
        QMetaObject::invokeMethod(
            this, [this] { listenFrom(-1); }, Qt::QueuedConnection);
    else if (UserPref::speechStoppedAt(post.ID))
        m_bar->offerGoOn(true);
}

ReadingAloud::~ReadingAloud()
{
    qApp->removeEventFilter(this);
    // The player is a child of this object and still alive here, so its sentence can be asked for.
    keepStopped();
}

void ReadingAloud::addKeys()
{
    const auto addKey = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, m_page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            // The shortcuts exist as long as the page does, but act only while something is being
            // read or paused.
            if (m_player->state() != SpeechPlayer::Stopped)
                action();
        });
    };
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), [this] { m_player->previousSentence(); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), [this] { m_player->nextSentence(); });
    const auto step = [this](double by) {
        m_player->setSpeed(m_player->speed() + by);
        UserPref::setSpeechSpeed(m_player->speed());
        // The speed changed without the bar's doing, so the bar has to be brought up to date.
        m_bar->refresh();
    };
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), [step] { step(SpeechPlayer::kSpeedStep); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), [step] { step(-SpeechPlayer::kSpeedStep); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { stop(); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), [this] { backToVoice(); });
}

PostContentColumn *ReadingAloud::column()
{
    if (m_column || !m_page)
        return m_column;
    // Set before attach() is called: attach() comes back here through paint() and pieceAt(), and
    // must find the column already known.
    m_column = m_page->findChild<PostContentColumn *>();
    m_painted = nullptr;
    if (m_column) {
        connect(m_column, &PostContentColumn::piecesPlaced, this, &ReadingAloud::attach);
        connect(m_column, &PostContentColumn::realized, this, &ReadingAloud::attach);
        attach();
    }
    return m_column;
}

// Clicks in the body's runs are kept, for starting at the sentence clicked.
void ReadingAloud::attach()
{
    if (!m_column)
        return;
    for (QWidget *piece : m_column->pieces()) {
        auto *view = qobject_cast<HtmlView *>(piece);
        // This runs each time pieces are placed or realized; the property keeps a view from being
        // connected twice.
        if (!view || view->property("readingAloud").toBool())
            continue;
        view->setProperty("readingAloud", true);
        connect(view, &HtmlView::tapped, this, [this, view](int position) {
            int start = 0;
            // Added up at the click and not when connecting, as the pieces before this one may
            // have changed by then. One character stands between pieces: after a piece of 100,
            // position 7 in the next is 100 + 1 + 7 = 108.
            for (QWidget *p : m_column->pieces()) {
                if (p == view) {
                    m_lastTap = position < 0 ? -1 : start + position;
                    return;
                }
                const int chars = PostContentColumn::pieceChars(p);
                // A piece with no known length: nothing behind it can be given an offset.
                if (chars < 0)
                    return;
                start += chars + 1;
            }
        });
    }
    paint();
    if (m_player->state() == SpeechPlayer::Playing && !readerAway())
        follow();
}

void ReadingAloud::setButton(QWidget *button)
{
    m_button = button;
}

void ReadingAloud::listen()
{
    // One call both pauses and resumes; only a stopped player has its starting place worked out.
    switch (m_player->state()) {
    case SpeechPlayer::Playing:
        m_player->pause();
        return;
    case SpeechPlayer::Paused:
        m_player->resume();
        return;
    case SpeechPlayer::Stopped:
        listenFrom(startOffset());
    }
}

void ReadingAloud::listenFrom(int offset)
{
    // Made at the first listening and used again for later ones.
    if (!m_script) {
        const QString writer = m_post.author.isPlaceholder() ? QString() : m_post.author.displayName;
        m_script = std::make_shared<SpeechScript>(m_post.postTitle, writer, m_post.postContent);
        m_player->setScript(m_script);
    }
    // Starting is the reader's wish to hear and see the voice, so an earlier scroll no longer
    // holds the page back.
    m_scrolledAt.invalidate();
    m_bar->offerGoOn(false);
    // A negative offset passes no place, which starts before the body.
    m_player->play(offset >= 0 ? m_script->placeAtBody(offset) : std::nullopt);
}

void ReadingAloud::stop()
{
    // Before the player stops: keepStopped() saves nothing once the state is Stopped.
    keepStopped();
    m_player->stop();
}

void ReadingAloud::keepStopped()
{
    const auto sentence = m_player->sentence();
    // In the title there is no body offset to keep, so a place saved earlier stays. After the end
    // nothing is written either, and the place cleared there stays cleared.
    if (m_player->state() != SpeechPlayer::Stopped && sentence && sentence->part == SpeechSentence::Body)
        UserPref::setSpeechStoppedAt(m_post.ID, sentence->start);
}

void ReadingAloud::backToVoice()
{
    // First of all, or follow() would still take the reader for away and only offer the button
    // again.
    m_scrolledAt.invalidate();
    m_bar->offerBackToVoice(false);
    follow();
}

int ReadingAloud::startOffset()
{
    if (!column() || !m_scroll)
        return -1;
    // The reader's own choice first: selected text, then a click in sight.
    int start = 0;
    int tapped = -1;
    const QList<QWidget *> pieces = m_column->pieces();
    for (QWidget *piece : pieces) {
        const int chars = PostContentColumn::pieceChars(piece);
        if (chars < 0)
            break;
        // A selection counts even when it is out of sight, and the loop goes on after finding a
        // click, so a selection further down still wins over it.
        if (auto *view = qobject_cast<HtmlView *>(piece); view && view->textCursor().hasSelection())
            return start + view->textCursor().selectionStart();
        // The end is included for a click behind the last character: a piece of 100 takes 0 to
        // 100, and the next begins at 101. A cleared click of -1 fits no piece.
        if (m_lastTap >= start && m_lastTap <= start + chars && !piece->visibleRegion().isEmpty())
            tapped = m_lastTap;
        start += chars + 1;
    }
    if (tapped >= 0)
        return tapped;
    // From the top of the post while its title is in sight.
    if (m_scroll->verticalScrollBar()->value() == 0)
        return -1;
    start = 0;
    QWidget *viewport = m_scroll->viewport();
    for (QWidget *piece : pieces) {
        const int chars = PostContentColumn::pieceChars(piece);
        if (chars < 0)
            break;
        const int top = piece->mapTo(viewport, QPoint(0, 0)).y();
        // The first piece whose lower edge is below the top of the screen is the first in sight.
        if (top + piece->height() > 0) {
            // Asks for the text just under the top edge of the screen. A piece starting 300 pixels
            // above it is probed at 301, one starting lower at 1.
            if (auto *view = qobject_cast<HtmlView *>(piece))
                return start + view->cursorForPosition(QPoint(view->width() / 2, std::max(0, -top) + 1)).position();
            return start;
        }
        start += chars + 1;
    }
    return -1;
}

QWidget *ReadingAloud::pieceAt(int offset, int *pieceStart)
{
    if (offset < 0 || !column())
        return nullptr;
    int start = 0;
    for (QWidget *piece : m_column->pieces()) {
        const int chars = PostContentColumn::pieceChars(piece);
        if (chars < 0)
            return nullptr;
        // The character between two pieces belongs to the earlier one: with 100 characters in the
        // first, offset 100 is still there and 101 opens the second. pieceStart is written only
        // when a piece is found.
        if (offset < start + chars + 1) {
            *pieceStart = start;
            return piece;
        }
        start += chars + 1;
    }
    return nullptr;
}

void ReadingAloud::onSentence(const SpeechSentence &sentence)
{
    // The title and the writer are not in the body's pieces, so nothing is marked and the page
    // stays where it is.
    if (sentence.part != SpeechSentence::Body) {
        m_sentence = m_word = {-1, 0};
        paint();
        return;
    }
    m_sentence = {sentence.start, sentence.length};
    // The word marked last belongs to the sentence before.
    m_word = {-1, 0};
    paint();
    follow();
}

void ReadingAloud::onWord(int start, int length)
{
    m_word = {start, length};
    paint();
    // A long sentence runs on below the screen, and the page may have moved
    // on its own (its place put back, pictures above it settling).
    if (!readerAway() && m_painted && m_scroll) {
        QTextCursor cursor(m_painted->document());
        cursor.setPosition(qBound(0, start - m_paintedStart, m_painted->document()->characterCount() - 1));
        const QPoint at = m_painted->viewport()->mapTo(m_scroll->viewport(), m_painted->cursorRect(cursor).center());
        // The page moves only when the word is out of sight, not with each word. It goes to the
        // word itself, since the sentence's start may be far above.
        if (!m_scroll->viewport()->rect().contains(at))
            follow(start);
    }
}

void ReadingAloud::paint()
{
    int viewStart = 0;
    // Without a sentence there is no piece, and the rest of the method only clears the old marks.
    auto *view = m_theme ? qobject_cast<HtmlView *>(pieceAt(m_sentence.first, &viewStart)) : nullptr;
    if (m_painted && m_painted != view)
        m_painted->setVoiceSelections({});
    m_painted = view;
    // Kept for onWord(), which turns body offsets into positions in this piece.
    m_paintedStart = viewStart;
    if (!view)
        return;
    const ColorPalette &palette = m_theme->palette();
    QTextCharFormat sentence;
    sentence.setBackground(sentenceTint(palette));
    // Body offsets become positions in the piece: with the piece at 101, a sentence at 120 of
    // length 30 is marked from 19 to 49. What runs past the piece is cut off by range().
    QList<QTextEdit::ExtraSelection> selections{
        range(view->document(), m_sentence.first - viewStart, m_sentence.first + m_sentence.second - viewStart, sentence)};
    if (m_word.first >= 0) {
        QTextCharFormat word;
        word.setBackground(wordTint(palette));
        // Where contrast brings both tints down to the same strength, the underline still shows
        // the word.
        word.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        word.setUnderlineColor(palette.text);
        selections << range(view->document(), m_word.first - viewStart, m_word.first + m_word.second - viewStart, word);
    }
    view->setVoiceSelections(selections);
}

void ReadingAloud::follow(int offset)
{
    // A negative offset stands for the start of the current sentence.
    if (offset < 0)
        offset = m_sentence.first;
    if (!m_scroll || !m_scroll->widget() || offset < 0)
        return;
    if (readerAway()) {
        m_bar->offerBackToVoice(true);
        return;
    }
    m_bar->offerBackToVoice(false);
    int viewStart = 0;
    QWidget *piece = pieceAt(offset, &viewStart);
    auto *view = qobject_cast<HtmlView *>(piece);
    if (!view) {
        // A stand-in: brought into sight, it is put in place, then followed again.
        if (piece) {
            // Keeps eventFilter() from taking events during this scroll for the reader's own.
            m_following = true;
            m_scroll->ensureWidgetVisible(piece, 0, m_scroll->viewport()->height() / 3);
            m_following = false;
        }
        return;
    }
    QTextCursor cursor(view->document());
    cursor.setPosition(qBound(0, offset - viewStart, view->document()->characterCount() - 1));
    const QPoint at = view->viewport()->mapTo(m_scroll->widget(), view->cursorRect(cursor).center());
    m_following = true;
    // A third of the screen is kept free above and below, so at a height of 900 the line stays 300
    // pixels from either edge where the page allows it.
    m_scroll->ensureVisible(at.x(), at.y(), 0, m_scroll->viewport()->height() / 3);
    m_following = false;
}

void ReadingAloud::readerScrolled()
{
    // Each scroll starts the wait anew.
    m_scrolledAt.start();
    if (m_player->state() != SpeechPlayer::Stopped && m_sentence.first >= 0)
        m_bar->offerBackToVoice(true);
}

bool ReadingAloud::readerAway() const
{
    // Scrolled at 0, a sentence starting after 3000 ms leaves the page alone and one after 4000 ms
    // moves it. Nothing happens at the moment the time runs out; the next sentence, or a word out
    // of sight, brings the page back.
    return m_scrolledAt.isValid() && m_scrolledAt.elapsed() < kAwayMs;
}

bool ReadingAloud::eventFilter(QObject *watched, QEvent *event)
{
    // The reader moving the page: the wheel or the scroll bar over it, or a
    // scrolling key while it has the keyboard.
    auto *widget = qobject_cast<QWidget *>(watched);
    // Installed on the whole application, this sees events of other windows too, hence the tests
    // below for widgets inside this page.
    if (!widget || !m_scroll || m_following)
        return false;
    switch (event->type()) {
    case QEvent::Wheel:
        if (m_scroll->isAncestorOf(widget))
            readerScrolled();
        break;
    case QEvent::MouseButtonPress:
        if (widget == m_scroll->verticalScrollBar() || m_scroll->verticalScrollBar()->isAncestorOf(widget))
            readerScrolled();
        break;
    // Sent before a key is tried as a shortcut, so the key is noticed even if a shortcut then
    // takes it.
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool scrolls = key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_Up ||
            key == Qt::Key_Space || key == Qt::Key_Home || key == Qt::Key_End;
        // Plain keys only: Up and Down with Ctrl and Shift change the speed and must not count as
        // scrolling.
        if (scrolls && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && m_page &&
            (widget == m_page || m_page->isAncestorOf(widget)))
            readerScrolled();
        break;
    }
    default:
        break;
    }
    // Events are only watched; each one goes on to its widget.
    return false;
}
