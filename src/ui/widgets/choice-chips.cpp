/*
 * Builds tappable choice chips and a wrapping row of them with one value marked as current. A chip
 * keeps its text and its selected state as dynamic properties, so it can be restyled for a new
 * palette from the chip alone. A tap only hands the value to the caller's callback; the mark moves
 * when setCurrent is called, which restyles every chip in the row.
 */
#include "widgets/choice-chips.h"

#include "theme/theme-provider.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
const char *const kSelected = "selected";
const char *const kText = "choiceText";
} // namespace

xInk *makeChoiceChip(ThemeProvider *theme, const QString &text, bool selected, std::function<void()> onTap)
{
    QLabel *label = theme->getText(text, QStringLiteral("p"));
    label->setWordWrap(false);
    InkOptions options;
    options.margin = QMargins(5, 5, 5, 5);
    auto *chip = new xInk(theme, label, std::move(onTap), options);
    // Stored before the first styling: styleChoiceChip reads the text back from here to build the
    // accessible name.
    chip->setProperty(kText, text);
    styleChoiceChip(chip, theme->palette(), selected);
    // An open dialog follows a change of theme; this runs after the label's own restyle.
    QObject::connect(theme, &ThemeProvider::changed, chip, [chip, theme] {
        // The stored state is read, not the `selected` argument, which may be out of date by the
        // time the theme changes.
        styleChoiceChip(chip, theme->palette(), chip->property(kSelected).toBool());
    });
    return chip;
}

void styleChoiceChip(xInk *chip, const ColorPalette &palette, bool selected)
{
    const QString text = chip->property(kText).toString();
    chip->setProperty(kSelected, selected);
    chip->setAccessibleName(selected ? text + QCoreApplication::translate("ChoiceChips", " (বেছে নেওয়া)") : text);
    // Fill and outline exclude each other: a selected chip has the accent and no border, the
    // others a border and no fill.
    chip->setBackground(selected ? std::optional<QColor>(palette.accent) : std::nullopt);
    chip->setBorderColor(selected ? std::nullopt : std::optional<QColor>(palette.border));
    if (auto *label = qobject_cast<QLabel *>(chip->content())) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, selected ? palette.textOnAccent : palette.text);
        label->setPalette(pal);
    }
}

xChoiceChips::xChoiceChips(ThemeProvider *theme, const QList<std::pair<QString, QString>> &choices,
                           std::function<void(const QString &value)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    auto *wrap = new WrapLayout(this);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto &choice : choices) {
        const QString value = choice.first;
        xInk *chip = makeChoiceChip(theme, choice.second, false, [value, onPick] {
            if (onPick)
                onPick(value);
        });
        chip->setObjectName(QStringLiteral("choice:") + value);
        wrap->addWidget(chip);
        m_chips.append({value, chip});
    }
    // After the chips' own labels have followed a theme change.
    connect(theme, &ThemeProvider::changed, this, &xChoiceChips::restyle);
}

void xChoiceChips::setCurrent(const QString &value)
{
    m_current = value;
    restyle();
}

xInk *xChoiceChips::chip(const QString &value) const
{
    // The first match wins if a value is listed twice, though restyle would mark both chips as
    // selected.
    for (const auto &[v, chip] : m_chips) {
        if (v == value)
            return chip;
    }
    return nullptr;
}

void xChoiceChips::restyle()
{
    // m_theme turns null when the theme is destroyed; the chips then keep their last look.
    if (!m_theme)
        return;
    for (const auto &[value, chip] : m_chips)
        styleChoiceChip(chip, m_theme->palette(), value == m_current);
}
