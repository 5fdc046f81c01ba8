#pragma once

// The player bar at the foot of the reading screen while a post is read aloud.

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class SpeechPlayer;
class ThemeProvider;
class xIconButton;

// Play or pause, the previous and next sentence, slower and faster with the
// speed in Bengali digits, stop, "পরেরটাও শুনুন" and, once the reader has
// scrolled away from the voice, a button back to it. Each control has a key
// (shown in its tooltip and the F1 sheet) and an accessible name.
class SpeechBar : public QWidget {
    Q_OBJECT
public:
    SpeechBar(ThemeProvider *theme, SpeechPlayer *player, QWidget *parent = nullptr);

    void setReadOn(bool on);
    bool readOn() const;
    // Shows or hides the button back to the voice.
    void offerBackToVoice(bool offer);
    // Offers to go on from where the reading stopped last time (hidden: no offer).
    void offerGoOn(bool offer);
    // Shows the player's state and speed again.
    void refresh();

Q_SIGNALS:
    void backToVoice();
    void goOn();
    void readOnChanged(bool on);
    void speedChosen(double speed);
    void stopped();

private:
    void restyle();

    QPointer<ThemeProvider> m_theme;
    QPointer<SpeechPlayer> m_player;
    xIconButton *m_play = nullptr;
    QLabel *m_speed = nullptr;
    QCheckBox *m_readOn = nullptr;
    QWidget *m_back = nullptr;
    QWidget *m_goOn = nullptr;
};
