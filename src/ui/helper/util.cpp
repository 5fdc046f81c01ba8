/*
 * Connects the screens to the system and to the shared window furniture: launch set-up, links,
 * notices, the clipboard, image taps, the app bar and shortened text. A link enters at launchURL,
 * which looks for a stored post first and otherwise passes the address to launchURLInOS, where a
 * scheme check comes before the system opener. Saving an image depends on two program-wide
 * globals, the installed saver and a busy flag. The bar draws its own background and shadow, and
 * its title is a label that works out its shortened text at each paint.
 */
#include "helper/util.h"

#include "constants/x-icons.h"
#include "file-util/file-util.h"
#include "helper/after-paint.h"
#include "helper/environment.h"
#include "helper/log.h"
#include "helper/net.h"
#include "helper/notifier.h"
#include "helper/os-specific.h"
#include "helper/router.h"
#include "helper/user-pref.h"
#include "provider/theme-provider.h"
#include "widgets/widgets.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <exception>

QCoro::Task<> Util::appBoot(QWidget *window)
{
    // A null window skips only the sizing below; the count, the update check and the directory are
    // still dealt with.
    QPointer<QWidget> guard(window);
    const int launchCount = UserPref::launchCount();
    QSettings &prefs = UserPref::prefs();
    // launchCount keeps the value from before this launch: when it is 4, 5 is stored and the log
    // line below prints 4. The sync writes it out now instead of at some later point.
    prefs.setValue(QStringLiteral("launch_count"), launchCount + 1);
    prefs.sync();
    makeAppFullScreen();
    if (OS::isDesktop() && guard) {
        // The minimum matters once the window leaves full screen.
        guard->setMinimumSize(450, 750);
        guard->showFullScreen();
    }
    // Runs on by itself; its messages appear when it gets there. Its network
    // set-up waits for the window's first frame.
    xUI::afterNextPaint(qApp, [] { Net::checkUpdates(false); });
    VELO_DEBUG << "launchCount: " << launchCount;
    const QString dir = co_await FileUtil::dirDatabases();
    VELO_DEBUG << "dirDatabases, " << dir;
}

void Util::makeAppFullScreen()
{
    // Only phones hide their system bars; the desktop window goes full screen in appBoot.
}

namespace {

// Empty until setGallerySaver is called; onImageLongTap then uses noGallery in its place.
Util::GallerySaver g_gallerySaver;
// One gallery download at a time in the whole program.
bool g_isDownloadingImage = false;

bool openUrl(const QUrl &url)
{
    // An opener set in the current environment takes the place of the desktop service. Its result
    // is used the same way: false makes launchURLInOS report the failure.
    const auto &opener = Environment::current().openUrl;
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

// Only web and mail addresses leave the program: a file:, javascript: or custom
// scheme address in a post body must not reach the system's handlers.
bool isHandedToSystem(const QUrl &url)
{
    // An address without a scheme, such as "page.html", parses as relative and is refused here.
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // The recipient is the path of a mail address, so one with only a subject query is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

// Answers nullopt, so a long tap without a gallery ends with neither "Saved!" nor "Failed to
// save!".
QCoro::Task<std::optional<bool>> noGallery(QString)
{
    co_return std::nullopt;
}

} // namespace

void Util::setUrlOpenerForTests(std::function<bool(const QUrl &)> opener)
{
    Environment::current().openUrl = std::move(opener);
}

void Util::setGallerySaver(GallerySaver saver)
{
    g_gallerySaver = std::move(saver);
}

QCoro::Task<> Util::launchURL(QWidget *context, QString address)
{
    // Tells a caller that passed no widget from one whose widget was destroyed during the lookup.
    // The first still gets its link opened; the second has left the screen, so nothing opens.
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
    // The order matters: the opener runs only for an accepted address. A refused address and a
    // declined one both fall through to the same message.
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
    // When both messages are given only the toast appears. The test is for presence, so an empty
    // toastMsg still counts as given.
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
    // A long tap during a running download is dropped without a notice.
    if (OS::isDesktop() || g_isDownloadingImage)
        co_return;
    g_isDownloadingImage = true;
    Notify::toast(QStringLiteral("Downloading..."));
    // The copy keeps the function alive during the wait, even if setGallerySaver replaces the
    // global meanwhile.
    const GallerySaver saver = g_gallerySaver ? g_gallerySaver : GallerySaver(noGallery);
    std::optional<bool> saved;
    try {
        saved = co_await saver(imageUrl);
    } catch (const std::exception &e) {
        // Counted as an answer of neither kind, so that later long taps still work.
        Log::print(QStringLiteral("Saving the image failed: ") + QString::fromUtf8(e.what()));
    }
    // Reached after an answer and after a caught exception alike; were it left set, each later
    // long tap would return at the top.
    g_isDownloadingImage = false;
    if (saved.has_value())
        snack(context, theme, *saved ? QStringLiteral("Saved!") : QStringLiteral("Failed to save!"));
}

namespace {

// The shadow is part of the widget: the fixed height is 56 + 4 = 60, and the row's bottom margin
// of 4 keeps the buttons and title inside the upper 56.
constexpr int kBarHeight = 56;
constexpr int kBarShadow = 4;

class AppBar : public QWidget {
public:
    AppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions, std::function<void()> onTitleTap)
        : m_theme(theme)
    {
        setObjectName(QStringLiteral("appBar"));
        setFixedHeight(kBarHeight + kBarShadow);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 8, kBarShadow);
        row->setSpacing(4);
        // The navigator is looked up at the click, because the bar is not yet inside a screen
        // while it is being built.
        m_back = new xIconButton(theme, xIcons::arrowBack, [this] {
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
        });
        m_back->setObjectName(QStringLiteral("back"));
        m_back->setToolTip(QStringLiteral("Back"));
        // Stays hidden until showEvent finds out whether the screen was pushed.
        m_back->hide();
        row->addWidget(m_back, 0, Qt::AlignVCenter);
        m_title = new xElidedLabel(title);
        m_title->setObjectName(QStringLiteral("appBarTitle"));
        restyleTitle();
        InkOptions ink;
        ink.padding = QMargins(5, 3, 5, 2); // 2.5 above and below, rounded to whole pixels
        // Without a handler the ink gets a lambda that does nothing, so it has a function to call
        // in either case.
        auto *titleTap = new xInk(theme, m_title, onTitleTap ? std::move(onTitleTap) : [] {}, ink);
        titleTap->setObjectName(QStringLiteral("title"));
        titleTap->setAccessibleName(title);
        row->addSpacing(8);
        // The title gives way to the actions: it shrinks (and elides) first.
        titleTap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(titleTap, 0, Qt::AlignVCenter);
        // Takes the spare width, which pushes the actions to the end of the bar.
        row->addStretch(1);
        for (QWidget *action : actions) {
            // Null entries are skipped, so a caller may leave a gap for an action it does not
            // have.
            if (action)
                row->addWidget(action, 0, Qt::AlignVCenter);
        }
        // The title's font and colour are copies set on the label, so they must be set again; the
        // background is read from the palette at paint time and needs only a repaint.
        connect(theme, &ThemeProvider::changed, this, [this] {
            restyleTitle();
            update();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Known only once the screen holding the bar is on the stack.
        const Navigator *nav = Navigator::of(this);
        // Checked at each show. A bar outside any navigator gets no back button.
        m_back->setVisible(nav && nav->isInPushedScreen(this));
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const ColorPalette &palette = m_theme->palette();
        p.fillRect(QRect(0, 0, width(), kBarHeight), palette.backgroundCard);
        // Runs from y = 56 to y = 60, from the shadow colour to the same colour at alpha 0.
        QLinearGradient shade(0, kBarHeight, 0, height());
        QColor faded = palette.shadow;
        faded.setAlpha(0);
        shade.setColorAt(0, palette.shadow);
        shade.setColorAt(1, faded);
        p.fillRect(QRect(0, kBarHeight, width(), kBarShadow), shade);
    }

private:
    void restyleTitle()
    {
        // Once the theme is destroyed the label keeps its last look.
        if (!m_theme)
            return;
        m_title->setFont(m_theme->font(QStringLiteral("h4")));
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::WindowText, m_theme->palette().text);
        m_title->setPalette(pal);
    }

    QPointer<ThemeProvider> m_theme;
    xIconButton *m_back;
    xElidedLabel *m_title;
};

} // namespace

QWidget *Util::defaultAppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions,
                             std::function<void()> onTitleTap)
{
    // Has no parent yet: the caller must put it into a layout or delete it.
    return new AppBar(theme, title, actions, std::move(onTitleTap));
}

namespace {
const QString kEllipsis = QStringLiteral("…");

// Where a line may be cut: grapheme boundaries, less those inside a conjunct.
QList<qsizetype> cutPoints(const QString &text)
{
    QList<qsizetype> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Both ends of the text are left out: "abc" gives 1 and 2. A text of one grapheme gives an
    // empty list.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
        const QChar before = text.at(at - 1);
        const QChar after = text.at(at);
        // A virama (combining class 9) or a joiner binds the next letter into
        // one cluster; cutting there leaves a dangling half-form.
        const bool joins = before.combiningClass() == 9 || before.unicode() == 0x200D || after.unicode() == 0x200D
            || after.unicode() == 0x200C;
        if (!joins)
            out << at;
    }
    return out;
}
} // namespace

QString Util::elideText(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QList<qsizetype> cuts = cutPoints(text);
    // Spaces before the cut are dropped: "Hello world" cut at 6 shows as "Hello…", without a gap.
    const auto shown = [&text](qsizetype cut) -> QString {
        QString head = text.left(cut);
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        return head + kEllipsis;
    };
    // Shaping makes widths of prefixes only roughly monotonic; a binary search
    // over the cut points is close enough and keeps long titles cheap.
    qsizetype lo = 0;
    // With no cut points this is -1, the loop is skipped and best stays -1.
    qsizetype hi = cuts.size() - 1;
    qsizetype best = -1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        // Finds the last cut that fits. With ten cuts of which 0 to 3 fit, it tries 4 (too wide),
        // then 1, 2 and 3, and best ends at 3.
        if (metrics.horizontalAdvance(shown(cuts.at(mid))) <= width) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // When not even the first cut fits, the ellipsis is returned alone, even if it is wider than
    // the width.
    return best < 0 ? kEllipsis : shown(cuts.at(best));
}

xElidedLabel::xElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Markup in a title is shown as typed, which matches paintEvent, where the raw string is
    // drawn.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFullText(text);
}

void xElidedLabel::setFullText(const QString &text)
{
    // Change the text through this method: a plain setText would leave the old tooltip and
    // accessible name behind.
    setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

QString xElidedLabel::shownText() const
{
    // Nothing is cached, so a new width, font or text takes effect at the next paint.
    return Util::elideText(text(), font(), contentsRect().width());
}

QSize xElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins m = contentsMargins();
    // Only the ellipsis is asked for in width. QLabel's own hint for an unwrapped line is the full
    // text, which would stop a layout from shrinking the label.
    return {metrics.horizontalAdvance(kEllipsis) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void xElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // The label's own palette supplies the colour, so the one set by AppBar::restyleTitle is used
    // here.
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}
