/*
 * Keeps the reader's appearance choices in memory and in the preference store, and turns them into
 * palettes, fonts, labels and a style sheet. Most changes take one path: an unknown name is
 * replaced by a default, the value is stored, the member is set, the HTML styles are rebuilt and a
 * signal tells the listeners. The store comes first because a failed write throws, and the members
 * must then still hold the old values. The styles are a snapshot of palette, fonts, size and page,
 * so whatever alters one of these has to rebuild them. "SYSTEM" and "AUTO" are resolved again by a
 * timer and by an application-wide event filter.
 */
#include "theme/theme-provider.h"

#include "base/log.h"
#include "settings/const.h"
#include "settings/environment.h"
#include "settings/user-pref.h"
#include "theme/fonts.h"
#include "theme/palettes.h"
#include "theme/text-label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace {

bool platformIsDark()
{
    // An empty function counts as no override, so the window colour decides below. Lightness runs
    // from 0 to 255, which makes 128 the middle.
    if (const auto &isDark = Environment::current().platformIsDark)
        return isDark();
    // Qt 6.4 has no colour-scheme query; a dark desktop shows as a dark window colour.
    return QGuiApplication::palette().window().color().lightness() < 128;
}

QTime localNow()
{
    const auto &clock = Environment::current().clock;
    return clock ? clock() : QTime::currentTime();
}

// Writes one preference and makes sure it reached the store; a failed write
// leaves the state as it was. Unchanged values are not rewritten.
void storePref(const QString &key, const QVariant &value)
{
    // Compared as text, because some QSettings formats hand numbers and booleans back as strings.
    // The validity test keeps a missing key apart from a stored empty string.
    QSettings &prefs = UserPref::prefs();
    const QVariant stored = prefs.value(key);
    if (stored.isValid() && stored.toString() == value.toString())
        return;
    // setValue may only buffer the value. The status tells of a failed write once sync has run, so
    // the order of these three steps matters.
    prefs.setValue(key, value);
    prefs.sync();
    if (prefs.status() != QSettings::NoError)
        throw std::runtime_error("could not store the preference");
}

// The load applies what it read whether or not the store takes a normalised value:
// a store that cannot write is reported and the window still comes up.
void storePrefOrReport(const QString &key, const QVariant &value)
{
    try {
        storePref(key, value);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Could not store the preference \"") + key + QStringLiteral("\": ") + QString::fromUtf8(e.what()));
    }
}

void removePref(const QString &key)
{
    // Removing a missing key is no change, so it returns before the store is touched and cannot
    // fail.
    QSettings &prefs = UserPref::prefs();
    if (!prefs.contains(key))
        return;
    prefs.remove(key);
    prefs.sync();
    if (prefs.status() != QSettings::NoError)
        throw std::runtime_error("could not store the preference");
}

double screenDpi()
{
    // Without a screen 96 dpi is assumed, at which one point is 4/3 of a pixel.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

void setFontPixelSizeF(QFont &font, double px)
{
    if (!(px > 0)) // also NaN
        return;
    // QFont takes pixel sizes as whole numbers only, so a fraction is set in points: 16.25 px at
    // 96 dpi is 16.25 * 72 / 96 = 12.1875 pt. The result therefore depends on the primary screen's
    // dpi at the time of the call.
    px = HtmlCss::drawableSize(px);
    if (px == qRound(px))
        font.setPixelSize(qRound(px));
    else
        font.setPointSizeF(px * 72.0 / screenDpi());
}

// The palette pointer starts at LIGHT so that palette() can be dereferenced before a theme has
// been applied.
ThemeProvider::ThemeProvider(QObject *parent) : QObject(parent), m_palette(&xColor::paletteOf(QStringLiteral("LIGHT")))
{
    m_autoTimer.setSingleShot(true);
    m_autoTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_autoTimer, &QTimer::timeout, this, [this] {
        checkAutoTheme(nullptr);
        // Also when nothing switched (a timer that fired a little early, a clock
        // that was set back): aim at the next boundary again.
        armAutoTimer();
    });
    // A QCoro task starts running when called, and _load awaits nothing, so the state is complete
    // when the constructor returns. The changed() it emits comes before anyone could connect to
    // this object.
    _load();
}

ThemeProvider::~ThemeProvider()
{
    // The shared instance is a child of the application and is deleted while that is being torn
    // down, when qApp is already null.
    if (m_appWatched && qApp)
        qApp->removeEventFilter(this);
}

ThemeProvider *ThemeProvider::of()
{
    // The QPointer turns null when the application deletes its child, so a later call builds a new
    // instance instead of returning a dangling one.
    static QPointer<ThemeProvider> shared;
    if (!shared)
        shared = new ThemeProvider(QCoreApplication::instance());
    return shared;
}

const QStringList &ThemeProvider::THEMES()
{
    return xColor::THEME_KEYS();
}

const QStringList &ThemeProvider::FONTS()
{
    // The first name is also the fallback for an unknown or unset family, so reordering the list
    // changes that default.
    static const QStringList names{QStringLiteral("NotoSans"), QStringLiteral("Atma"), QStringLiteral("Bornomala"),
                                   QStringLiteral("Galada"), QStringLiteral("HindSiliguri")};
    return names;
}

double ThemeProvider::styleSize(const QString &style)
{
    static const QMap<QString, double> sizes{{QStringLiteral("h1"), 25.0}, {QStringLiteral("h2"), 22.0},
                                             {QStringLiteral("h3"), 20.0}, {QStringLiteral("h4"), 18.0},
                                             {QStringLiteral("p"), 16.0},  {QStringLiteral("p2"), 14.0},
                                             {QStringLiteral("p3"), 12.0}};
    return sizes.value(style, 16.0);
}

double ThemeProvider::boundedFontSize(double size)
{
    // NaN and the infinities give the default size rather than a bound. Finite sizes are clamped:
    // 50 becomes 40 and 4 becomes 10.
    if (!std::isfinite(size))
        return Const::DEFAULT_FONT_SIZE();
    return qBound(kMinFontSize, size, kMaxFontSize);
}

// 06:30 gives 30 minutes and 18:00 gives 24 - 18 + 7 = 13 hours. A time exactly on a boundary
// counts as past it, so 07:00 gives 10 hours and never zero. An invalid time is taken as midnight.
qint64 ThemeProvider::msToNextAutoSwitch(QTime now)
{
    constexpr qint64 hour = 3600 * 1000;
    const qint64 ms = now.isValid() ? now.msecsSinceStartOfDay() : 0;
    if (ms < 7 * hour)
        return 7 * hour - ms;
    if (ms < 17 * hour)
        return 17 * hour - ms;
    return 24 * hour - ms + 7 * hour;
}

void ThemeProvider::armAutoTimer()
{
    if (m_theme != QStringLiteral("AUTO")) {
        m_autoTimer.stop();
        return;
    }
    // Aim just past the boundary; at most an hour ahead, so a clock moved by the
    // user or by daylight saving is noticed within the hour.
    constexpr qint64 slackMs = 20;
    constexpr qint64 hourMs = 3600 * 1000;
    // At 16:59:30 the wait is 30,000 + 20 ms; at 09:00 the eight hours are cut to one, and the
    // timeout arms the timer again. Starting a running timer replaces its old deadline.
    m_autoTimer.start(int(qMin(msToNextAutoSwitch(localNow()) + slackMs, hourMs)));
}

bool ThemeProvider::isDark() const
{
    return !m_actualTheme.isEmpty() && xColor::isDarkPalette(palette());
}

void ThemeProvider::setBrightnessProviderForTests(std::function<bool()> isDark)
{
    Environment::current().platformIsDark = std::move(isDark);
}

void ThemeProvider::setClockForTests(std::function<QTime()> now)
{
    Environment::current().clock = std::move(now);
}

QString ThemeProvider::_getActualTheme(const QString &name)
{
    if (name == QStringLiteral("SYSTEM"))
        return platformIsDark() ? QStringLiteral("DARK BLUE") : QStringLiteral("LIGHT");
    if (name == QStringLiteral("AUTO")) {
        // The hours 7 and 17 must match those in msToNextAutoSwitch, or the timer would wake at a
        // time when nothing changes. 06:59 is dark, 07:00 light and 17:00 dark again.
        const int h = localNow().hour();
        return (h >= 17 || h < 7) ? QStringLiteral("DARK BLUE") : QStringLiteral("LIGHT");
    }
    return name;
}

void ThemeProvider::notifyListeners()
{
    Q_EMIT changed();
}

QCoro::Task<> ThemeProvider::changeTheme(QString name, bool notify)
{
    if (!THEMES().contains(name))
        name = Const::DEFAULT_THEME();
    // A failed write throws here, before any member has changed. The exception stays in the
    // returned task and reaches the caller that awaits it.
    storePref(QStringLiteral("theme"), name);
    applyTheme(name);
    if (notify)
        notifyListeners();
    co_return;
}

void ThemeProvider::applyTheme(const QString &name)
{
    // m_theme keeps the choice, such as "AUTO", and m_actualTheme the palette name it resolves to
    // now. The palette must be set before the styles are built, since they copy its colours, and
    // m_theme before the timer is armed, since armAutoTimer reads it.
    const QString actual = _getActualTheme(name);
    m_theme = name;
    m_actualTheme = actual;
    m_palette = &xColor::paletteOf(actual);
    loadHtmlStyles();
    armAutoTimer();
}

QCoro::Task<> ThemeProvider::changeLoadImage(bool notify)
{
    // The flag is read back from the preferences, not passed in, so it has to be stored before
    // this is called.
    m_loadImage = UserPref::loadImage();
    if (notify)
        notifyListeners();
    co_return;
}

QCoro::Task<> ThemeProvider::changeIsShufflePage(bool notify)
{
    m_isShufflePageFirst = UserPref::isShuffleFirst();
    if (notify)
        notifyListeners();
    co_return;
}

QCoro::Task<> ThemeProvider::changeAppFont(QString family, bool notify)
{
    applyFont(QStringLiteral("app_font"), family, m_appFont, notify);
    co_return;
}

QCoro::Task<> ThemeProvider::changeContentFont(QString family, bool notify)
{
    applyFont(QStringLiteral("content_font"), family, m_contentFont, notify);
    co_return;
}

// `field` is the member to change, m_appFont or m_contentFont. It is assigned only after the store
// has taken the name.
void ThemeProvider::applyFont(const QString &key, QString family, QString &field, bool notify)
{
    if (!FONTS().contains(family))
        family = FONTS().first();
    storePref(key, family);
    Fonts::ensure(family);
    field = family;
    loadHtmlStyles();
    if (notify)
        notifyListeners();
}

QCoro::Task<> ThemeProvider::changeFontSize(double size, bool notify)
{
    storePref(QStringLiteral("font_size"), size);
    m_fontSize = size;
    loadHtmlStyles();
    if (notify)
        notifyListeners();
    co_return;
}

QString ThemeProvider::loadFont(const QString &key, QString family)
{
    if (!FONTS().contains(family))
        family = FONTS().first();
    storePrefOrReport(key, family);
    Fonts::ensure(family);
    return family;
}

void ThemeProvider::applyPage(const QString &key, const QVariant &stored, const PageStyle &page, bool notify)
{
    if (stored.isValid())
        storePref(key, stored);
    else
        removePref(key);
    // Compared before m_page is overwritten. The HTML styles take only the paragraph and list item
    // gaps from the page, so other page settings need no rebuild.
    const bool stylesChange = page.paragraphSpacing != m_page.paragraphSpacing;
    m_page = page;
    if (stylesChange)
        loadHtmlStyles();
    if (notify)
        Q_EMIT pageChanged();
}

QCoro::Task<> ThemeProvider::changePageSetting(QString key, QVariant value, bool notify)
{
    const PageSetting *row = PageStyle::setting(key);
    if (!row) {
        qCritical("theme: no page setting \"%s\"", qUtf8Printable(key));
        co_return;
    }
    // The row changes a copy, so m_page stays as it was if storing fails. What gets stored is the
    // row's own form of the applied value, not the raw argument.
    PageStyle page = m_page;
    row->apply(page, value);
    applyPage(key, row->stored(page), page, notify);
}

QCoro::Task<> ThemeProvider::changeLineSpacing(std::optional<double> spacing, bool notify)
{
    // No key at all is the font's own spacing, as in a file from before the setting.
    return changePageSetting(QStringLiteral("line_spacing"), spacing ? QVariant(*spacing) : QVariant(), notify);
}

QCoro::Task<> ThemeProvider::changeColumnWidth(QString name, bool notify)
{
    return changePageSetting(QStringLiteral("column_width"), name, notify);
}

QCoro::Task<> ThemeProvider::changeJustify(bool justify, bool notify)
{
    return changePageSetting(QStringLiteral("justify_text"), justify, notify);
}

QCoro::Task<> ThemeProvider::changeParagraphSpacing(QString name, bool notify)
{
    return changePageSetting(QStringLiteral("paragraph_spacing"), name, notify);
}

QCoro::Task<> ThemeProvider::checkAutoTheme(QWidget *context)
{
    if (context) {
        QWidget *window = context->window();
        // Each window is connected once, however often its screens call this. Its entry goes when
        // it is destroyed, so a new object at the same address is not taken for a watched one.
        if (!m_watched.contains(window)) {
            m_watched.insert(window);
            connect(window, &QObject::destroyed, this, [this](QObject *o) { m_watched.remove(o); });
        }
    }
    // One application-wide filter sees both the watched windows' resizes and
    // the platform's light/dark switch.
    if (!m_appWatched && qApp) {
        m_appWatched = true;
        qApp->installEventFilter(this);
    }
    if (m_theme != QStringLiteral("AUTO") && m_theme != QStringLiteral("SYSTEM"))
        co_return;
    // Re-applying an unchanged palette would only redraw every screen for nothing
    // (and a screen that calls this on each redraw would never settle).
    if (_getActualTheme(m_theme) == m_actualTheme)
        co_return;
    // The name is the one already chosen, so an unchanged stored value is not written again; the
    // call resolves it afresh and tells the listeners.
    co_await changeTheme(m_theme, true);
}

bool ThemeProvider::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes through here, so the cheap type test comes before the
    // set lookup. The event is only observed and goes on to its receiver.
    const auto type = event->type();
    const bool windowResized = type == QEvent::Resize && m_watched.contains(watched);
    const bool brightness = (type == QEvent::ApplicationPaletteChange && watched == qApp)
        || (type == QEvent::ThemeChange && watched->isWindowType());
    if (windowResized || brightness)
        checkAutoTheme(nullptr);
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> ThemeProvider::_load()
{
    // Every value is applied in memory whatever the store does with it: a store that
    // cannot write (or an unreadable file, read as defaults) never stops the load.
    QString theme = UserPref::theme();
    if (!THEMES().contains(theme))
        theme = Const::DEFAULT_THEME();
    storePrefOrReport(QStringLiteral("theme"), theme);
    applyTheme(theme);
    m_appFont = loadFont(QStringLiteral("app_font"), UserPref::appFont());
    m_contentFont = loadFont(QStringLiteral("content_font"), UserPref::contentFont());
    // The bounded size is also written back, so a size read as 50 is stored as 40.
    m_fontSize = boundedFontSize(UserPref::fontSize());
    storePrefOrReport(QStringLiteral("font_size"), m_fontSize);
    m_loadImage = UserPref::loadImage();
    m_isShufflePageFirst = UserPref::isShuffleFirst();
    // Read as they are: a file from before the page settings keeps its look
    // and gets no keys written.
    PageStyle page;
    for (const PageSetting &row : PageStyle::SETTINGS())
        row.apply(page, UserPref::prefs().value(row.key));
    m_page = page;
    // applyTheme has already built the styles once, but before the fonts, size and page were
    // known. This second build brings them in.
    loadHtmlStyles();
    m_isLoaded = true;
    notifyListeners();
    co_return;
}

QFont ThemeProvider::fontOfSize(double px, const QString &family) const
{
    // The family asked for wins, then the app font, then the first of FONTS while no app font is
    // set.
    const QString name = family.isEmpty() ? (m_appFont.isEmpty() ? FONTS().first() : m_appFont) : family;
    Fonts::ensure(name);
    QFont f(name);
    setFontPixelSizeF(f, px);
    return f;
}

QFont ThemeProvider::font(const QString &style, const QString &family) const
{
    return fontOfSize(styleSize(style), family);
}

void ThemeProvider::styleLabel(QLabel *label, const QString &style, const TextOptions &options) const
{
    QFont f = fontOfSize(options.fontSize.value_or(styleSize(style)), options.fontFamily.value_or(QString()));
    f.setWeight(options.fontWeight.value_or(QFont::Normal));
    label->setFont(f);
    QPalette pal = label->palette();
    // The role is a pointer to a member of ColorPalette, read from the current palette at each
    // call. That is how a label styled again after a theme change gets the new colour.
    pal.setColor(QPalette::WindowText, options.colorRole ? palette().*(*options.colorRole) : options.color.value_or(palette().text));
    label->setPalette(pal);
}

QLabel *ThemeProvider::getText(const QString &text, const QString &style, const TextOptions &options) const
{
    // The label has no parent, so the caller must give it one or delete it.
    auto *label = new xTextLabel;
    styleLabel(label, style, options);
    label->setWordWrap(true);
    label->setAlignment(options.align.value_or(Qt::AlignLeft) | Qt::AlignVCenter);
    if (options.lineHeight) {
        // Only rich text carries a line height.
        QString html = text.toHtmlEscaped();
        // Line breaks are put in after escaping, or the tags themselves would be shown as text.
        html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        label->setTextFormat(Qt::RichText);
        // A line height of 1.25 becomes 125%. The number is filled in before the text is joined
        // on, so a "%1" in the text stays as it is.
        label->setText(QStringLiteral("<p style=\"line-height:%1%\">").arg(qRound(*options.lineHeight * 100)) + html
                       + QStringLiteral("</p>"));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    // What the caller left to the theme (colour, family) follows it.
    if (!options.color || !options.fontFamily) {
        // With the label as context the connection ends when the label is deleted. The options are
        // copied, so overrides the caller did give are applied again unchanged.
        connect(this, &ThemeProvider::changed, label,
                [this, label, style, options] { styleLabel(label, style, options); });
    }
    return label;
}

TextStyle ThemeProvider::getStyle(const QString &style, std::optional<QColor> color) const
{
    // A plain copy of font and colour: it does not follow a later theme change, so the caller has
    // to ask again.
    return TextStyle{font(style), color.value_or(palette().text)};
}

HtmlStyle ThemeProvider::getHtmlStyle(const QString &style, std::optional<QMarginsF> padding,
                                      Qt::Alignment align) const
{
    HtmlStyle s;
    s.color = palette().text;
    if (!m_appFont.isEmpty())
        s.fontFamily = m_appFont;
    s.fontSize = styleSize(style);
    s.textAlign = align;
    s.padding = padding;
    return s;
}

void ThemeProvider::loadHtmlStyles()
{
    const ColorPalette &p = palette();
    QMap<QString, HtmlStyle> styles;

    HtmlStyle html;
    html.backgroundColor = p.backgroundCard;
    html.color = p.text;
    // Family and size are left unset while unknown, as in the first build during loading.
    if (!m_contentFont.isEmpty())
        html.fontFamily = m_contentFont;
    if (m_fontSize > 0)
        html.fontSize = m_fontSize;
    styles.insert(QStringLiteral("html"), html);

    HtmlStyle quote;
    quote.margin = QMarginsF(5, 5, 5, 5);
    quote.padding = QMarginsF(10, 0, 10, 0);
    quote.borderLeftWidth = 1;
    quote.borderLeftColor = p.accent;
    styles.insert(QStringLiteral("blockquote"), quote);

    // Headings are set in the app font with fixed sizes, so neither the content font nor its size
    // changes them.
    for (const QString &h : {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4")})
        styles.insert(h, getHtmlStyle(h));

    HtmlStyle a;
    a.color = p.link;
    a.textDecoration = QStringLiteral("none");
    styles.insert(QStringLiteral("a"), a);

    HtmlStyle para;
    para.margin = QMarginsF(0, 0, 0, m_page.paragraphGap());
    styles.insert(QStringLiteral("p"), para);

    HtmlStyle li;
    li.margin = QMarginsF(0, 0, 0, m_page.listItemGap());
    styles.insert(QStringLiteral("li"), li);

    styles.insert(QStringLiteral("figcaption"),
                  getHtmlStyle(QStringLiteral("p3"), QMarginsF(0, 10, 0, 0), Qt::AlignHCenter));

    // The finished map replaces the old one in a single step, so a style from an earlier build
    // cannot linger.
    m_htmlStyles = styles;
}

QString ThemeProvider::htmlCss() const
{
    return HtmlCss::stylesheet(m_htmlStyles, screenDpi());
}
