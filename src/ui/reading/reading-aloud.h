#pragma once

// Reading the open post aloud: the player, the marked sentence and word, the bar.

#include "catalogue/post.h"
#include "speech/speech-script.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ColorPalette;
class HtmlView;
class PostContentColumn;
class QScrollArea;
class SpeechBar;
class SpeechPlayer;
class SpeechService;
class ThemeProvider;

// Reads the reading screen's post aloud through the app's voice. It starts at
// the selected text, else at the sentence last clicked if it is in sight, else
// at the first sentence in sight. The sentence being heard is tinted and the
// word in it marked; the page follows the voice unless the reader scrolled in
// the last few seconds (the bar then offers the way back). At the end it reads
// on into the next post when asked to; where it stopped is offered again when
// the post is opened again.
class ReadingAloud : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<qint64()> nextPostId; // 0: none (yet)
        std::function<void()> openNext;
    };
    ReadingAloud(SpeechService *service, const Post &post, ThemeProvider *theme, QWidget *page, QScrollArea *scroll, Hooks hooks);
    ~ReadingAloud() override;

    SpeechBar *bar() const { return m_bar; }
    SpeechPlayer *player() const { return m_player; }
    // The listen button: its tooltip tells why it cannot read, when it cannot.
    void setButton(QWidget *button);

    // Ctrl+Shift+L and the listen button: starts reading, or pauses and resumes.
    void listen();
    // Reads from `offset` of the post's plain text.
    void listenFrom(int offset);
    void stop();
    // Scrolls back to the sentence being read and follows it again.
    void backToVoice();

    // The tints of the sentence and the word being read: readable in every theme.
    static QColor sentenceTint(const ColorPalette &palette);
    static QColor wordTint(const ColorPalette &palette);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSentence(const SpeechSentence &sentence);
    void onWord(int start, int length);
    void paint();
    // Brings `offset` (the sentence being read when none) into sight.
    void follow(int offset = -1);
    void readerScrolled();
    bool readerAway() const;
    // The body's column, found again after each drawing of the screen.
    PostContentColumn *column();
    void attach();
    int startOffset();
    // The piece of the body holding `offset` (a run, or a stand-in until it is
    // put in place) and where it starts.
    QWidget *pieceAt(int offset, int *pieceStart);
    void keepStopped();
    void addKeys();

    QPointer<SpeechService> m_service;
    Post m_post;
    QPointer<ThemeProvider> m_theme;
    QPointer<QWidget> m_page;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_button;
    Hooks m_hooks;
    QPointer<PostContentColumn> m_column;
    SpeechPlayer *m_player = nullptr;
    SpeechBar *m_bar = nullptr;
    std::shared_ptr<SpeechScript> m_script;
    std::pair<int, int> m_sentence{-1, 0}; // in the post's plain text
    std::pair<int, int> m_word{-1, 0};
    QPointer<HtmlView> m_painted;
    int m_paintedStart = 0;
    int m_lastTap = -1;
    QElapsedTimer m_scrolledAt;
    bool m_following = false; // the page itself is scrolling to the voice
};
