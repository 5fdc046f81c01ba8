/*
 * Builds the row of playback controls for reading aloud and keeps it in step with the
 * SpeechPlayer. Sentence steps, pause and resume go straight to the player, while going on, speed,
 * stop, the read-on tick and the way back to the voice leave as signals for the owner to carry
 * out. The player's stateChanged runs refresh() and the theme's changed runs restyle(); both write
 * to child widgets, so the constructor calls them last.
 */
#include "reading/speech-bar.h"

#include "base/bengali-digits.h"
#include "speech/speech-player.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Material Icons code points of the player's controls.
constexpr char32_t kPlay = 0xE037;
constexpr char32_t kPause = 0xE034;
constexpr char32_t kPrevious = 0xE045;
constexpr char32_t kNext = 0xE044;
constexpr char32_t kStop = 0xE047;
constexpr char32_t kSlower = 0xE15B;
constexpr char32_t kFaster = 0xE145;

// The key only goes into the tooltip, in the platform's own notation; the button does not bind it.
// The name doubles as the accessible name, since a glyph alone tells a screen reader nothing.
xIconButton *control(ThemeProvider *theme, char32_t glyph, const QString &name, const QString &objectName, const QKeySequence &key,
                     std::function<void()> onTap)
{
    auto *button = new xIconButton(theme, glyph, std::move(onTap), 24);
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setToolTip(name + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    return button;
}
} // namespace

SpeechBar::SpeechBar(ThemeProvider *theme, SpeechPlayer *player, QWidget *parent) : QWidget(parent), m_theme(theme), m_player(player)
{
    setObjectName(QStringLiteral("speechBar"));
    // Without this attribute a QWidget subclass does not paint the background and top line that
    // restyle() sets.
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(tr("পড়ে শোনানো"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(4);

    row->addWidget(control(theme, kPrevious, tr("আগের বাক্য"), QStringLiteral("speechPrevious"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), [this] { m_player->previousSentence(); }));
    // A tap pauses while Playing, resumes while Paused and otherwise emits goOn(), as the go-on
    // button does. The glyph and name given here last only until the first refresh().
    m_play = control(theme, kPause, tr("থামান"), QStringLiteral("speechPlay"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), [this] {
        if (m_player->state() == SpeechPlayer::Playing)
            m_player->pause();
        else if (m_player->state() == SpeechPlayer::Paused)
            m_player->resume();
        else
            Q_EMIT goOn();
    });
    row->addWidget(m_play);
    row->addWidget(control(theme, kNext, tr("পরের বাক্য"), QStringLiteral("speechNext"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                           [this] { m_player->nextSentence(); }));
    row->addSpacing(8);
    row->addWidget(
        control(theme, kSlower, tr("ধীরে"), QStringLiteral("speechSlower"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), [this] {
            // The bar asks for a speed and does not set it. With a direct connection the receiver
            // has run before refresh() reads the player, so the label shows the speed in force.
            Q_EMIT speedChosen(m_player->speed() - SpeechPlayer::kSpeedStep);
            refresh();
        }));
    m_speed = new QLabel;
    m_speed->setObjectName(QStringLiteral("speechSpeed"));
    m_speed->setMinimumWidth(48);
    m_speed->setAlignment(Qt::AlignCenter);
    row->addWidget(m_speed);
    row->addWidget(control(theme, kFaster, tr("দ্রুত"), QStringLiteral("speechFaster"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), [this] {
        Q_EMIT speedChosen(m_player->speed() + SpeechPlayer::kSpeedStep);
        refresh();
    }));
    row->addSpacing(8);
    row->addWidget(control(theme, kStop, tr("শোনা বন্ধ করুন"), QStringLiteral("speechStop"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                           [this] { Q_EMIT stopped(); }));
    row->addSpacing(8);

    m_readOn = new QCheckBox(tr("পরেরটাও শুনুন"));
    m_readOn->setObjectName(QStringLiteral("speechReadOn"));
    m_readOn->setAccessibleName(tr("পরেরটাও শুনুন"));
    connect(m_readOn, &QCheckBox::toggled, this, &SpeechBar::readOnChanged);
    row->addWidget(m_readOn);
    row->addStretch(1);

    auto *back = new QPushButton(tr("কণ্ঠের কাছে ফিরুন"));
    back->setObjectName(QStringLiteral("speechBack"));
    back->setAccessibleName(tr("কণ্ঠের কাছে ফিরুন"));
    back->setToolTip(tr("কণ্ঠের কাছে ফিরুন") + QStringLiteral(" (") +
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    connect(back, &QPushButton::clicked, this, &SpeechBar::backToVoice);
    // Hidden explicitly, so that showing the bar does not show this button with it.
    back->hide();
    m_back = back;
    row->addWidget(back);

    auto *goOn = new QPushButton(tr("যেখানে থেমেছিলেন সেখান থেকে শুনুন"));
    goOn->setObjectName(QStringLiteral("speechGoOn"));
    goOn->setAccessibleName(goOn->text());
    connect(goOn, &QPushButton::clicked, this, &SpeechBar::goOn);
    goOn->hide();
    m_goOn = goOn;
    row->addWidget(goOn);

    connect(player, &SpeechPlayer::stateChanged, this, &SpeechBar::refresh);
    connect(theme, &ThemeProvider::changed, this, &SpeechBar::restyle);
    restyle();
    refresh();
}

void SpeechBar::setReadOn(bool on)
{
    // Keeps toggled, and so readOnChanged, silent: a value set by code is not reported as the
    // reader's choice.
    const QSignalBlocker quiet(m_readOn);
    m_readOn->setChecked(on);
}

bool SpeechBar::readOn() const
{
    return m_readOn->isChecked();
}

void SpeechBar::offerBackToVoice(bool offer)
{
    m_back->setVisible(offer);
}

void SpeechBar::offerGoOn(bool offer)
{
    // The button sits inside the bar, so an offer shows the bar too; withdrawing it leaves the bar
    // as it is.
    m_goOn->setVisible(offer);
    if (offer)
        show();
}

void SpeechBar::refresh()
{
    if (!m_player)
        return;
    // Paused and Stopped look alike here, though a tap does different things in them.
    const bool playing = m_player->state() == SpeechPlayer::Playing;
    m_play->icon()->setCodePoint(playing ? kPause : kPlay);
    const QString name = playing ? tr("থামান") : tr("চালিয়ে যান");
    m_play->setAccessibleName(name);
    m_play->setToolTip(name + QStringLiteral(" (") + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
    // The speed as the reader reads numbers: "১.২৫×".
    m_speed->setText(t_num(QString::number(m_player->speed())) + QStringLiteral("×"));
    m_speed->setAccessibleName(tr("গতি %1 গুণ").arg(t_num(QString::number(m_player->speed()))));
    // While Playing or Paused the offer is withdrawn. Returning to Stopped does not bring it back;
    // offerGoOn() has to.
    if (m_player->state() != SpeechPlayer::Stopped)
        m_goOn->hide();
    update();
}

void SpeechBar::restyle()
{
    if (!m_theme)
        return;
    const ColorPalette &p = m_theme->palette();
    // The selector relies on the object name set in the constructor; it keeps the background and
    // line off the child widgets.
    setStyleSheet(QStringLiteral("#speechBar { background: %1; border-top: 1px solid %2; } QLabel, QCheckBox { color: %3; }")
                      .arg(p.backgroundCard.name(), p.divider.name(), p.text.name()));
    const QFont font = m_theme->getStyle(QStringLiteral("p2")).font;
    m_speed->setFont(font);
    m_readOn->setFont(font);
}
