/*
 * Builds the language chips of the settings screen and carries out a pick. A pick goes from the
 * chip's key through fromKey() to change(), which stores it, loads its translations and then
 * notifies the theme.
 */
#include "settings/settings-language.h"

#include "settings/user-pref.h"
#include "shell/language.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"

#include <QPointer>

namespace SettingsLanguage {
xChoiceChips *choices(ThemeProvider *theme)
{
    using UiLanguage::Choice;
    QList<std::pair<QString, QString>> list;
    for (Choice c : {Choice::Original, Choice::AllBengali, Choice::English})
        list.append({UiLanguage::key(c), Language::displayName(c)});
    // Becomes null if the theme is destroyed before a pick; change() then still stores and applies
    // the language.
    const QPointer<ThemeProvider> provider(theme);
    auto *chips = new xChoiceChips(theme, list, [provider](const QString &value) { change(provider, UiLanguage::fromKey(value)); });
    chips->setObjectName(QStringLiteral("languageChoices"));
    chips->setCurrent(UiLanguage::key(UiLanguage::current()));
    return chips;
}

void change(ThemeProvider *theme, UiLanguage::Choice choice)
{
    UserPref::setUiLanguage(UiLanguage::key(choice));
    Language::apply(choice);
    if (theme)
        theme->languageChanged();
}
} // namespace SettingsLanguage
