#pragma once

// The interface language choice of the settings screen.

#include "base/ui-language.h"

class ThemeProvider;
class xChoiceChips;

namespace SettingsLanguage {
// The three choices, the stored one selected; a pick stores it and applies it at once.
xChoiceChips *choices(ThemeProvider *theme);
// Stores `choice`, loads its translations, re-translates the open screens and has
// every listening screen redraw.
void change(ThemeProvider *theme, UiLanguage::Choice choice);
} // namespace SettingsLanguage
