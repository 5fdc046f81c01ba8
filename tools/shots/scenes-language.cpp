// Scenes of the interface languages: the settings screen at its language row and
// the bookmarks screen, in each of the three choices.
#include "scenes.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/page-bookmark.h"
#include "settings/page-settings.h"
#include "shell/language.h"
#include "theme/theme-provider.h"

#include <QScrollArea>
#include <QScrollBar>

// Registers two scenes for each language choice, the settings screen scrolled to its end and the
// bookmarks screen. The language is application-wide state, so each build sets its own before
// creating a page and doesn't depend on which scene ran before.
void registerLanguageScenes(QList<Scene> &scenes)
{
    using UiLanguage::Choice;
    for (const auto &[suffix, language] :
         {std::pair{QStringLiteral("original"), Choice::Original}, std::pair{QStringLiteral("all-bengali"), Choice::AllBengali},
          std::pair{QStringLiteral("english"), Choice::English}}) {
        // A plain copy for the lambdas to capture, as structured bindings can't be captured in
        // every C++ standard.
        const Choice choice = language;
        Scene settings;
        settings.name = QStringLiteral("language-settings-") + suffix;
        settings.size = {480, 1000};
        settings.build = [choice](ThemeProvider *t) -> QWidget * {
            // Applied here and not in the loop, which runs through all three choices before a page
            // is built and would leave the last one in force.
            Language::apply(choice);
            return new PageSettings(t);
        };
        settings.ready = [](QWidget *content) { return static_cast<PageSettings *>(content)->isLoaded(); };
        // Down to the language row, the last one.
        settings.prepare = [](QWidget *content) {
            if (auto *scroll = content->findChild<QScrollArea *>())
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        };
        scenes << settings;

        Scene bookmarks;
        bookmarks.name = QStringLiteral("language-bookmarks-") + suffix;
        bookmarks.size = {480, 860};
        bookmarks.build = [choice](ThemeProvider *t) -> QWidget * {
            Language::apply(choice);
            return new PageBookmarks(t, BookmarkProvider::of());
        };
        scenes << bookmarks;
    }
}
