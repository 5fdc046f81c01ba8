#pragma once

// PageStyle: how the body of a post is set on its page.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

struct PageStyle;

// One setting of the reader's page: its preference key, what the settings
// offer, and how a stored value or a choice applies to the page. A new page
// setting is one row of PageStyle::SETTINGS() plus its apply function.
struct PageSetting {
    QString key; // the preference key ("line_spacing")
    QString name; // what its controls are named after ("lineSpacing")
    const char *title; // the settings row's title (translatable, context "PageStyle")
    bool isSwitch = false; // on or off ("true", "false") instead of choices
    // Each choice as stored and its label (translatable, context "PageStyle").
    QList<std::pair<QString, const char *>> choices;
    // A stored value or a choice onto the page; anything outside the choices
    // gives the default.
    std::function<void(PageStyle &, const QVariant &)> apply;
    // What the page holds, as stored (invalid: no key at all) and as the
    // settings name it.
    std::function<QVariant(const PageStyle &)> stored;
    std::function<QString(const PageStyle &)> choice;
};

// The reader's page: the space between the lines of a post's body, how wide
// its column is, whether its text is justified and the space after each
// paragraph. The defaults are the look the app has always had.
struct PageStyle {
    enum class Width { Narrow, Medium, Wide, Full };
    enum class Spacing { Compact, Normal, Airy };

    // The distance from one line to the next as a multiple of the font size;
    // none: the font's own line spacing.
    std::optional<double> lineSpacing;
    Width width = Width::Medium;
    bool justify = false;
    Spacing paragraphSpacing = Spacing::Normal;

    static constexpr double kMinLineSpacing = 1.2;
    static constexpr double kMaxLineSpacing = 2.2;
    static constexpr double kLineSpacingStep = 0.1;

    // Every page setting, in the order the settings show them.
    static const QList<PageSetting> &SETTINGS();
    // The row of a preference key; null for a key that is none of them.
    static const PageSetting *setting(const QString &key);

    // The choices of the settings screen, in order, as stored: "narrow",
    // "medium", "wide", "full" and "compact", "normal", "airy".
    static const QStringList &WIDTHS();
    static const QStringList &SPACINGS();
    // Every line spacing the settings offer: 1.2, 1.3 ... 2.2.
    static QList<double> lineSpacings();

    // A stored value read back: a line spacing is brought onto a step within
    // the range (none for no number); an unknown name is the default.
    static std::optional<double> lineSpacingFrom(const QVariant &stored);
    static Width widthFrom(const QString &name);
    static Spacing spacingFrom(const QString &name);
    static QString nameOf(Width width);
    static QString nameOf(Spacing spacing);

    // The widest the reading column may be, in logical pixels (the whole
    // window for Full).
    double maxColumnWidth() const;
    // The space after a paragraph and after a list item.
    double paragraphGap() const;
    double listItemGap() const;
    // The line height of body text set in `font`, as a percentage of the
    // font's own line height (what Qt's proportional line height takes);
    // 0 when the font's own spacing is kept.
    double lineHeightPercent(const QFont &font) const;

    bool operator==(const PageStyle &) const = default;
};
