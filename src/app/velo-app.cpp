/*
 * Runs the main window: it holds the navigator with its screens, shows toasts and notices over
 * them and keeps the windowed geometry between runs. The window registers itself with Notifier,
 * and its two OverlayMessage widgets time and fade themselves. Moves and resizes store the
 * geometry while the window is in its normal state, and leaving full screen puts the stored one
 * back. The routes must be installed before the window is constructed, because the constructor
 * builds the home screen.
 */
#include "velo-app.h"

#include "app-shortcuts.h"

#include "settings/user-pref.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "theme/theme-provider.h"
#include "widgets/accessible.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Every toast looks the same whatever the theme.
const QColor kToastBackground = QColor::fromRgba(0xFF33AF7F);
const QColor kToastText = QColor::fromRgba(0xFFFFFFFF);
// Vertical alignment of toasts on a scale from -1 (top) to 1 (bottom).
constexpr double kToastAlignY = 0.618;
constexpr int kNoticeMs = 4000;
constexpr int kFadeMs = 200;
// The windowed size and position of the last run, restored when leaving full screen.
const QString kWindowGeometryKey = QStringLiteral("window_geometry");
// A limit for remembered geometries only; the window itself can be made smaller.
const QSize kMinimumWindow(450, 750);

// A remembered geometry is used only when it is big enough and most of it lies
// on a screen that is still there.
bool isUsableGeometry(const QRect &rect)
{
    // A preference that was never stored reads as an invalid rectangle and ends here.
    if (!rect.isValid() || rect.width() < kMinimumWindow.width() || rect.height() < kMinimumWindow.height())
        return false;
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&rect](const QScreen *screen) {
        const QRect shown = screen->availableGeometry().intersected(rect);
        // Each screen is tested alone, and exactly half is enough: of 1000 by 800, a visible part
        // of 500 by 800 gives 400000 * 2 >= 800000. The 64-bit products cannot overflow on large
        // sizes.
        return qint64(shown.width()) * shown.height() * 2 >= qint64(rect.width()) * rect.height();
    });
}

} // namespace

// A message over the window that fades in, stays for a while and fades out; a
// new message replaces the one shown. Toasts float below the middle and let
// clicks through; notices span the bottom edge and close when clicked.
class OverlayMessage : public QWidget {
public:
    enum class Kind { Toast, Notice };

    OverlayMessage(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents, kind == Kind::Toast);
        m_label = new QLabel(this);
        m_label->setWordWrap(true);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAlignment(kind == Kind::Toast ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        m_effect = new QGraphicsOpacityEffect(this);
        m_effect->setOpacity(0);
        setGraphicsEffect(m_effect);
        m_fade = new QPropertyAnimation(m_effect, "opacity", this);
        m_fade->setDuration(kFadeMs);
        // An animation stopped halfway does not emit finished, so a message shown during a
        // fade-out is not hidden by the old fade.
        connect(m_fade, &QPropertyAnimation::finished, this, [this] {
            if (m_effect->opacity() <= 0)
                hide();
            else
                m_effect->setEnabled(false); // nothing to blend while fully shown
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { fadeTo(0); });
        // Only notices take their colours from the theme, so only they follow a theme change while
        // shown.
        if (kind == Kind::Notice)
            connect(ThemeProvider::of(), &ThemeProvider::changed, this, [this] {
                if (isVisible())
                    restyle();
            });
        hide();
    }

    // The text is set before restyle(), which measures it to place the widget. Starting the timer
    // again drops the time left of the previous message, and a negative duration counts as 0.
    void showMessage(const QString &text, int durationMs)
    {
        m_label->setText(text);
        restyle();
        raise();
        show();
        fadeTo(1);
        m_timer.start(std::max(0, durationMs));
    }

    // Sizes the widget to its text. In a window 1000 wide a toast's text gets at most min(952,
    // 600) - 32 = 568 pixels, and the 2 extra pixels keep a short text from wrapping. For a toast
    // 36 high in a window 800 high, the top is at 764 * 1.618 / 2, rounded to 618.
    void place()
    {
        const QWidget *host = parentWidget();
        const int hostW = host->width();
        const int hostH = host->height();
        const QFontMetrics metrics(m_label->font());
        const QMargins pad = padding();
        int textW;
        if (m_kind == Kind::Toast) {
            const int widest = std::max(0, std::min(hostW - 48, 600) - pad.left() - pad.right());
            textW = std::min(metrics.horizontalAdvance(m_label->text()) + 2, widest);
        } else {
            textW = std::max(0, hostW - pad.left() - pad.right());
        }
        const int textH = m_label->heightForWidth(textW);
        m_label->setGeometry(pad.left(), pad.top(), textW, textH);
        const QSize size(textW + pad.left() + pad.right(), textH + pad.top() + pad.bottom());
        QPoint at;
        if (m_kind == Kind::Toast)
            at = QPoint((hostW - size.width()) / 2,
                        int(std::lround((hostH - size.height()) * (1 + kToastAlignY) / 2)));
        else
            at = QPoint(0, hostH - size.height());
        setGeometry(QRect(at, size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_kind == Kind::Notice) {
            p.fillRect(rect(), m_background);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, m_background);
    }

    void mousePressEvent(QMouseEvent *) override
    {
        // Without the stop, the timeout would start a second fade-out.
        m_timer.stop();
        fadeTo(0);
    }

private:
    QMargins padding() const { return m_kind == Kind::Toast ? QMargins(16, 8, 16, 8) : QMargins(24, 14, 24, 14); }

    void restyle()
    {
        ThemeProvider *theme = ThemeProvider::of();
        QColor text = kToastText;
        m_background = kToastBackground;
        if (m_kind == Kind::Notice) {
            m_background = theme->palette().accent;
            text = theme->palette().textOnAccent;
        }
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, text);
        m_label->setPalette(pal);
        m_label->setFont(theme->font(QStringLiteral("p")));
        place();
        update();
    }

    // Starts from the present opacity, so a fade that interrupts another goes on without a jump.
    // The effect is enabled again first, since the end of a fade-in switches it off.
    void fadeTo(double opacity)
    {
        m_fade->stop();
        m_effect->setEnabled(true);
        m_fade->setStartValue(m_effect->opacity());
        m_fade->setEndValue(opacity);
        m_fade->start();
    }

    Kind m_kind;
    QLabel *m_label;
    QColor m_background;
    QGraphicsOpacityEffect *m_effect;
    QPropertyAnimation *m_fade;
    QTimer m_timer;
};

VeloApp::VeloApp(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString());
    xAccessible::install();
    resize(1000, 800);
    m_navigator = new Navigator(this);
    setCentralWidget(m_navigator);
    // An empty widget stands in when no home screen can be built, so the navigator has a root in
    // either case.
    QWidget *home = xRoute::build(QStringLiteral("/"));
    m_navigator->setRoot(home ? home : new QWidget, QStringLiteral("/"));
    m_toast = new OverlayMessage(OverlayMessage::Kind::Toast, this);
    m_notice = new OverlayMessage(OverlayMessage::Kind::Notice, this);
    Notifier::install(this);

    const QRect saved = UserPref::prefs().value(kWindowGeometryKey).toRect();
    if (isUsableGeometry(saved)) {
        m_windowed = saved;
        setGeometry(saved); // the window manager's "before full screen" size, too
    }
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // Set up apart from AppShortcuts, so F11 also works while a dialog is open or a text field has
    // the focus.
    fullScreen->setContext(Qt::ApplicationShortcut);
    connect(fullScreen, &QShortcut::activated, this, &VeloApp::toggleFullScreen);
    m_shortcuts = new AppShortcuts(this, m_navigator);
}

void VeloApp::startOpeningStores()
{
    Repo::dbMain();
    Repo::dbBookmark();
}

void VeloApp::keyPressEvent(QKeyEvent *event)
{
    // Keys no control used end up here.
    if (m_shortcuts->handleUnusedKey(event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

VeloApp::~VeloApp()
{
    // Withdraws only its own registration; a notifier installed later stays.
    if (Notifier::current() == this)
        Notifier::install(nullptr);
}

void VeloApp::toast(const QString &message, int durationMs)
{
    m_toast->showMessage(message, durationMs);
}

void VeloApp::notice(const QString &message)
{
    m_notice->showMessage(message, kNoticeMs);
}

QWidget *VeloApp::toastView() const
{
    return m_toast;
}

QWidget *VeloApp::noticeView() const
{
    return m_notice;
}

// The overlays are in no layout, so they have to be placed again by hand. The constructor's
// resize() runs before they exist, but Qt holds back the resize event of a hidden widget until it
// is shown.
void VeloApp::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_toast->place();
    m_notice->place();
    rememberWindowedGeometry();
}

void VeloApp::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    rememberWindowedGeometry();
}

void VeloApp::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Only the step out of full screen into a plain window counts; a window that ends up maximised
    // or minimised keeps the platform's size.
    const bool leftFullScreen = (change->oldState() & Qt::WindowFullScreen) && !(windowState() & Qt::WindowFullScreen);
    if (!leftFullScreen || m_restoring || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        || !m_windowed.isValid())
        return;
    // The platform applies its own idea of the size after the state change; the
    // remembered one goes in after that.
    m_restoring = true;
    // While m_restoring is set, rememberWindowedGeometry() stores nothing, so the platform's
    // passing size cannot replace the remembered one. The state is tested again in the timer
    // because it may have changed by then.
    const QRect target = m_windowed;
    QTimer::singleShot(0, this, [this, target] {
        m_restoring = false;
        if (!(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
            setGeometry(target);
    });
}

// Runs on every move and resize, and writes the preference only for a new, usable geometry. A
// window pulled down to 1000 by 700 is below the minimum height, so the last usable geometry stays
// stored.
void VeloApp::rememberWindowedGeometry()
{
    if (m_restoring || !isVisible() || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    const QRect now = geometry();
    if (now == m_windowed || !isUsableGeometry(now))
        return;
    m_windowed = now;
    UserPref::prefs().setValue(kWindowGeometryKey, now);
}

void VeloApp::bringToFront()
{
    // Clears the minimised flag alone, so a maximised or full-screen window comes back as it was.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void VeloApp::toggleFullScreen()
{
    // showNormal() leads to changeEvent(), which puts the remembered geometry back.
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}
