/*
 * Starts the window's work and answers taps on links, images and the app bar. An address goes
 * through launchURL, which opens a matching post inside the program and passes anything else to
 * launchURLInOS, where isHandedToSystem decides whether openUrl gets it. Results reach the reader
 * through Notify, either as a toast or, by way of snack, as a notice. The URL opener, the gallery
 * saver and the download flag are file-level variables shared by all callers. The app bar paints
 * from the theme's current palette and rebuilds its title when the theme changes.
 */
#include "helper/util.h"

#include "file-util/file-util.h"
#include "helper/log.h"
#include "helper/net.h"
#include "helper/os-specific.h"
#include "helper/notifier.h"
#include "helper/router.h"
#include "helper/user-pref.h"
#include "provider/theme-provider.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <exception>

QCoro::Task<> Util::appBoot(QWidget *window)
{
    // Covers a null window too: the sizing below is then skipped.
    QPointer<QWidget> guard(window);
    const int launchCount = UserPref::launchCount();
    QSettings &prefs = UserPref::prefs();
    // The stored count includes this launch while the logged one does not: a read of 4 stores 5
    // and logs 4. sync() writes it out now instead of at some later turn of the event loop.
    prefs.setValue(QStringLiteral("launch_count"), launchCount + 1);
    prefs.sync();
    makeAppFullScreen();
    if (OS::isDesktop() && guard) {
        guard->setMinimumSize(450, 750);
        guard->showFullScreen();
    }
    Net::checkUpdates(false); // runs on by itself; its messages appear when it gets there
    VELO_DEBUG << "launchCount: " << launchCount;
    const QString dir = co_await FileUtil::dirDatabases();
    VELO_DEBUG << "dirDatabases, " << dir;
}

void Util::makeAppFullScreen()
{
    // Only phones hide their system bars; the desktop window goes full screen in appBoot.
}

namespace {

// Empty means that QDesktopServices opens the address.
std::function<bool(const QUrl &)> g_urlOpenerOverride;
Util::GallerySaver g_gallerySaver;
// One gallery download at a time in the whole program.
bool g_isDownloadingImage = false;

bool openUrl(const QUrl &url)
{
    // An installed opener replaces the desktop service entirely, and its return value then counts
    // as the result.
    return g_urlOpenerOverride ? g_urlOpenerOverride(url) : QDesktopServices::openUrl(url);
}

// Only web and mail addresses leave the program: a file:, javascript: or custom
// scheme address in a post body must not reach the system's handlers.
bool isHandedToSystem(const QUrl &url)
{
    // A relative address such as "image.png" has no scheme to judge by, so it is refused before
    // the scheme is looked at.
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A bare "mailto:" names no recipient and is refused, as a web address without a host is.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

// Stands in when no saver is installed. Its empty answer means neither saved nor failed, so
// onImageLongTap shows no closing notice.
QCoro::Task<std::optional<bool>> noGallery(QString)
{
    co_return std::nullopt;
}

} // namespace

void Util::setUrlOpenerForTests(std::function<bool(const QUrl &)> opener)
{
    g_urlOpenerOverride = std::move(opener);
}

void Util::setGallerySaver(GallerySaver saver)
{
    g_gallerySaver = std::move(saver);
}

// The address is taken by value because it is used again after the wait, when the caller's own
// string may be gone.
QCoro::Task<> Util::launchURL(QWidget *context, QString address)
{
    // Tells a call made without a widget from one whose widget was destroyed during the lookup.
    // The first still opens the address; the second opens nothing.
    const bool hadContext = context != nullptr;
    QPointer<QWidget> guard(context);
    std::optional<Post> post;
    try {
        post = co_await _veloPostFromUrl(address);
    } catch (const std::exception &e) {
        // A site link with a broken post number, or a failed lookup: open nothing.
        Log::print(QStringLiteral("Could not open ") + address + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (hadContext && !guard)
        co_return;
    if (post)
        xRoute::singleById(guard.data(), post->ID);
    else
        launchURLInOS(address);
}

QCoro::Task<> Util::launchURLInOS(QString address)
{
    const QUrl url(address);
    // A refused address and one the system fails to open end the same way, in the log line and
    // toast below.
    if (isHandedToSystem(url) && openUrl(url))
        co_return;
    const QString message = QStringLiteral("Could not open ") + address;
    Log::print(message);
    Notify::toast(message);
}

void Util::snack(QWidget *context, ThemeProvider *theme, const QString &message)
{
    Q_UNUSED(context) // one window: the installed notifier is its notice host
    Q_UNUSED(theme)
    Notify::notice(message);
}

void Util::copyToCB(QWidget *context, ThemeProvider *theme, const QString &text, const CopyMessages &messages)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // A toast message wins over a snack message; with neither set, the notice reads "Copied".
    if (messages.toastMsg)
        Notify::toast(*messages.toastMsg);
    else
        snack(context, theme, messages.snackMsg.value_or(QStringLiteral("Copied")));
}

void Util::onImageTap(QWidget *context, ThemeProvider *theme, const QString &imageUrl)
{
    if (OS::isDesktop())
        launchURLInOS(imageUrl);
    else
        snack(context, theme, QStringLiteral("Long press on image to save in your gallery (requires internet)!"));
}

QCoro::Task<> Util::onImageLongTap(QWidget *context, ThemeProvider *theme, QString imageUrl)
{
    // The flag is tested and set with no wait in between, so a second long tap during a download
    // returns here.
    if (OS::isDesktop() || g_isDownloadingImage)
        co_return;
    g_isDownloadingImage = true;
    Notify::toast(QStringLiteral("Downloading..."));
    // This copy lives in the coroutine until the download ends, so a setGallerySaver call in the
    // meantime cannot replace the function that is running.
    const GallerySaver saver = g_gallerySaver ? g_gallerySaver : GallerySaver(noGallery);
    std::optional<bool> saved;
    try {
        saved = co_await saver(imageUrl);
    } catch (const std::exception &e) {
        // Counted as an answer of neither kind, so that later long taps still work.
        Log::print(QStringLiteral("Saving the image failed: ") + QString::fromUtf8(e.what()));
    }
    // Reached after an answer and after a caught exception alike; left set, the flag would block
    // later long taps for the rest of the run.
    g_isDownloadingImage = false;
    // snack reads neither pointer, which matters here because the tapped widget may have been
    // destroyed during the download.
    if (saved.has_value())
        snack(context, theme, *saved ? QStringLiteral("Saved!") : QStringLiteral("Failed to save!"));
}

namespace {

// The bar widget is 56 + 4 = 60 high; the lowest 4 hold its shadow.
constexpr int kBarHeight = 56;
constexpr int kBarShadow = 4;

// The app bar's back arrow, in the accent colour.
class BackButton : public QAbstractButton {
public:
    BackButton(ThemeProvider *theme, QWidget *parent) : QAbstractButton(parent), m_theme(theme)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setToolTip(QStringLiteral("Back"));
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ColorPalette &palette = m_theme->palette();
        if (isDown() || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? palette.link : palette.hoverCard);
            p.drawEllipse(rect().adjusted(2, 2, -2, -2));
        }
        QPen pen(palette.accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        // The arrow head, its tip meeting the shaft's left end. In the 44 by 44 button the centre
        // is (22, 22), so the tip lies at (14, 22) and the arms end at (21, 15) and (21, 29).
        p.drawPolyline(QPolygonF({c + QPointF(-1, -7), c + QPointF(-8, 0), c + QPointF(-1, 7)}));
    }
    // The hover circle depends on underMouse() at paint time, so entering and leaving must each
    // ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    ThemeProvider *m_theme;
};

// The title's tap area: hover and pressed feedback, radius 5.
class TitleTap : public QWidget {
public:
    TitleTap(ThemeProvider *theme, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_theme(theme), m_onTap(std::move(onTap))
    {
        setAttribute(Qt::WA_Hover);
        auto *layout = new QHBoxLayout(this);
        // 5 left and right, 2.5 top and bottom in logical pixels.
        layout->setContentsMargins(5, 3, 5, 2);
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

    // Takes ownership of the label and deletes the one before it, so a pointer obtained from
    // label() is stale after the next call.
    void setLabel(QLabel *label)
    {
        delete m_label;
        m_label = label;
        m_label->setWordWrap(false);
        // Lets presses on the text reach this widget, whose handlers decide what counts as a tap.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(m_label);
    }
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_pressed && !underMouse())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pressed fill is the link colour at a quarter opacity, which keeps the title readable
        // over it.
        QColor fill = m_pressed ? m_theme->palette().link : m_theme->palette().hoverCard;
        if (m_pressed)
            fill.setAlphaF(0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        m_pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap needs a left press that began here and a release inside the area; dragging off
        // before letting go cancels it. This is worked out before m_pressed is cleared.
        const bool tapped = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        update();
        // The callback runs after the pressed state is reset, so a screen change it starts does
        // not leave the title marked as pressed.
        if (tapped && m_onTap)
            m_onTap();
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    ThemeProvider *m_theme;
    std::function<void()> m_onTap;
    QLabel *m_label = nullptr;
    bool m_pressed = false;
};

class AppBar : public QWidget {
public:
    AppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions, std::function<void()> onTitleTap)
        : m_theme(theme), m_title(title)
    {
        setObjectName(QStringLiteral("appBar"));
        setFixedHeight(kBarHeight + kBarShadow);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        // The bottom margin keeps the row out of the shadow strip, so items are centred in the
        // upper 56.
        row->setContentsMargins(4, 0, 8, kBarShadow);
        row->setSpacing(4);
        m_back = new BackButton(theme, this);
        m_back->hide();
        // The navigator is looked up at the click, since the bar is not yet in any screen while it
        // is being built.
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
        });
        row->addWidget(m_back);
        m_titleTap = new TitleTap(theme, std::move(onTitleTap), this);
        m_titleTap->setLabel(theme->getText(title, QStringLiteral("h4")));
        row->addSpacing(8);
        row->addWidget(m_titleTap, 0, Qt::AlignVCenter);
        row->addStretch(1);
        // Null entries are skipped; the others become children of the bar and are deleted with it.
        for (QWidget *action : actions) {
            if (action)
                row->addWidget(action, 0, Qt::AlignVCenter);
        }
        // The text is kept in m_title because a theme change makes a new label rather than
        // restyling the old one.
        connect(theme, &ThemeProvider::changed, this, [this] {
            m_titleTap->setLabel(m_theme->getText(m_title, QStringLiteral("h4")));
            update();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Known only once the screen holding the bar is on the stack.
        const Navigator *nav = Navigator::of(this);
        // Decided anew at each show. Outside a navigator, or in a screen that was not pushed, the
        // arrow stays hidden.
        m_back->setVisible(nav && nav->isInPushedScreen(this));
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const ColorPalette &palette = m_theme->palette();
        p.fillRect(QRect(0, 0, width(), kBarHeight), palette.backgroundCard);
        // Fades the shadow colour from full strength at 56 down to nothing at 60.
        QLinearGradient shade(0, kBarHeight, 0, height());
        QColor from = palette.shadow;
        QColor to = from;
        to.setAlpha(0);
        shade.setColorAt(0, from);
        shade.setColorAt(1, to);
        p.fillRect(QRect(0, kBarHeight, width(), kBarShadow), shade);
    }

private:
    ThemeProvider *m_theme;
    QString m_title;
    BackButton *m_back;
    TitleTap *m_titleTap;
};

} // namespace

// The bar is returned without a parent, so the caller owns it until a layout or parent takes it
// over.
QWidget *Util::defaultAppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions,
                             std::function<void()> onTitleTap)
{
    return new AppBar(theme, title, actions, std::move(onTitleTap));
}
