#pragma once

// ThemeProvider: the appearance state (theme, fonts, size) and the text styles.

#include "theme/color-palette.h"
#include "theme/html-css.h"
#include "theme/page-style.h"

#include <QCoroTask>
#include <QColor>
#include <QFont>
#include <QMap>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// Optional overrides of getText: anything left unset comes from the style name
// and the current palette and fonts.
struct TextOptions {
    std::optional<Qt::Alignment> align;
    std::optional<QColor> color;
    // A palette colour that follows the theme (wins over `color`).
    std::optional<PaletteRole> colorRole;
    std::optional<QString> fontFamily;
    std::optional<double> fontSize;
    std::optional<QFont::Weight> fontWeight;
    std::optional<double> lineHeight; // a multiple of the font's own line spacing
};

// What getStyle hands to input boxes: a font and a colour.
struct TextStyle {
    QFont font;
    QColor color;
};

// The appearance state: chosen theme and its palette, the two font families, the
// content font size, the image and shuffle flags. Every setter stores the value
// in the preference store first, then applies it and emits changed().
class ThemeProvider : public QObject {
    Q_OBJECT
public:
    // A private instance (tests); the application uses of(). Starts _load() at once.
    explicit ThemeProvider(QObject *parent = nullptr);
    ~ThemeProvider() override;

    // The application's one instance, created (and loaded) on first use. Only the
    // application root asks for it; it hands it to every screen it builds.
    static ThemeProvider *of();

    // The ten theme names and the five font families, in their settings order.
    static const QStringList &THEMES();
    static const QStringList &FONTS();
    // Named text sizes: "h1" 25 ... "p3" 12. Unknown names give 16.
    static double styleSize(const QString &style);
    // The readable range of the content font size. A stored size outside it (or no
    // number at all) is brought into it when the state loads.
    static constexpr double kMinFontSize = 10.0;
    static constexpr double kMaxFontSize = 40.0;
    static double boundedFontSize(double size);
    // Line height of post titles (reading screen and cards), as a multiple of
    // the font's own line spacing: that spacing already leaves room for the
    // vowel signs above and below Bengali letters (1.33 em in NotoSans, about
    // 1.6 em in the other four), and anything more pulls a title's two lines apart.
    static constexpr double kTitleLineHeight = 1.0;

    const ColorPalette &palette() const { return *m_palette; }
    QString appFont() const { return m_appFont; }
    QString contentFont() const { return m_contentFont; }
    QString actualTheme() const { return m_actualTheme; }
    QString theme() const { return m_theme; }
    double fontSize() const { return m_fontSize; }
    const QMap<QString, HtmlStyle> &htmlStyles() const { return m_htmlStyles; }
    bool isLoaded() const { return m_isLoaded; }
    bool loadImage() const { return m_loadImage; }
    bool isShufflePageFirst() const { return m_isShufflePageFirst; }
    // The reader's page: line spacing, column width, justification and
    // paragraph spacing of post bodies.
    const PageStyle &page() const { return m_page; }
    // True when the current palette is one of the dark ones.
    bool isDark() const;

    QCoro::Task<> changeTheme(QString name, bool notify = true);
    QCoro::Task<> changeLoadImage(bool notify = true);
    QCoro::Task<> changeIsShufflePage(bool notify = true);
    QCoro::Task<> changeAppFont(QString family, bool notify = true);
    QCoro::Task<> changeContentFont(QString family, bool notify = true);
    QCoro::Task<> changeFontSize(double size, bool notify = true);
    // The page settings: stored, applied, then pageChanged() (not changed():
    // only post bodies and their column follow them). No line spacing is the
    // font's own; a name outside its choices is the default.
    // One row of PageStyle::SETTINGS() by its key, with a stored value or a
    // choice; the four below are this with their keys.
    QCoro::Task<> changePageSetting(QString key, QVariant value, bool notify = true);
    QCoro::Task<> changeLineSpacing(std::optional<double> spacing, bool notify = true);
    QCoro::Task<> changeColumnWidth(QString name, bool notify = true);
    QCoro::Task<> changeJustify(bool justify, bool notify = true);
    QCoro::Task<> changeParagraphSpacing(QString name, bool notify = true);
    // Re-resolves "SYSTEM" and "AUTO". The context's window is watched from then
    // on: a resize or a platform light/dark switch checks again. While "AUTO" is
    // chosen a timer checks again at 07:00 and 17:00, so an open app switches on time.
    QCoro::Task<> checkAutoTheme(QWidget *context = nullptr);
    // Milliseconds from `now` to the next 07:00 or 17:00.
    static qint64 msToNextAutoSwitch(QTime now);
    // Whether the 07:00/17:00 timer is armed (it is exactly while "AUTO" is chosen).
    bool isAutoTimerArmed() const { return m_autoTimer.isActive(); }

    // A font of a named style (or of `fontSize` px when given) in `family`
    // (appFont when empty).
    QFont font(const QString &style, const QString &family = QString()) const;
    QFont fontOfSize(double px, const QString &family = QString()) const;
    QLabel *getText(const QString &text, const QString &style = QStringLiteral("p"),
                    const TextOptions &options = {}) const;
    TextStyle getStyle(const QString &style, std::optional<QColor> color = std::nullopt) const;
    HtmlStyle getHtmlStyle(const QString &style, std::optional<QMarginsF> padding = std::nullopt,
                           Qt::Alignment align = Qt::AlignLeft) const;
    void loadHtmlStyles();
    // htmlStyles as a style sheet for Qt's rich-text renderer.
    QString htmlCss() const;

    // Resolves a theme name to a palette key ("SYSTEM" and "AUTO" by brightness/clock).
    static QString _getActualTheme(const QString &name);

    // Test hooks: replace the platform's brightness and the local clock (empty
    // functions restore the real ones).
    static void setBrightnessProviderForTests(std::function<bool()> isDark);
    static void setClockForTests(std::function<QTime()> now);

    // The interface language changed: every listener redraws its composed texts.
    void languageChanged() { notifyListeners(); }

Q_SIGNALS:
    void changed();
    void pageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> _load();
    void notifyListeners();
    void styleLabel(QLabel *label, const QString &style, const TextOptions &options) const;
    void applyFont(const QString &key, QString family, QString &field, bool notify);
    void applyTheme(const QString &name);
    // A font family as the load applies it (unknown names give the first).
    QString loadFont(const QString &key, QString family);
    void armAutoTimer();
    // Stores one page setting under `key` (an invalid value: no key), then
    // applies `page`.
    void applyPage(const QString &key, const QVariant &stored, const PageStyle &page, bool notify);

    const ColorPalette *m_palette;
    QString m_appFont;
    QString m_contentFont;
    QString m_actualTheme;
    QString m_theme;
    double m_fontSize = 0;
    QMap<QString, HtmlStyle> m_htmlStyles;
    bool m_isLoaded = false;
    bool m_loadImage = false;
    bool m_isShufflePageFirst = false;
    PageStyle m_page;
    QSet<QObject *> m_watched;
    bool m_appWatched = false;
    QTimer m_autoTimer;
};

// Sets a font's size in logical pixels; fractional sizes go through points so
// that steps of 0.25 still show.
void setFontPixelSizeF(QFont &font, double px);
