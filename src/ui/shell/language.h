#pragma once

// Loading the interface language and putting it on every open screen.

#include "base/ui-language.h"

#include <QString>

namespace Language {
// Loads the translations of `choice` (the program's and the toolkit's own dialogs')
// and re-translates the texts of every open window at once. Screens that compose
// texts from values also redraw on QEvent::LanguageChange or on the appearance
// state's change. Safe to call again with the same choice.
void apply(UiLanguage::Choice choice);

// The choice read from the preference store, applied (at start-up).
void applyStored();

// The reader-facing name of a choice ("মূল", "সব বাংলা", "English"), in the choice's own words.
QString displayName(UiLanguage::Choice choice);
} // namespace Language
