#pragma once

// What the search screen shows beside its cards when the index answered: the
// writers named by the term, the words found by sound and "did you mean".

#include "catalogue/ranked-search.h"

#include <QWidget>

#include <functional>

class MasonryLayout;
class ThemeProvider;

class SearchExtras : public QWidget {
    Q_OBJECT
public:
    enum class Part { Writers, BySound };
    // `search` is called with a term to search instead ("did you mean").
    SearchExtras(ThemeProvider *theme, const RankedSearch &ranked, Part part, std::function<void(QString)> search, QWidget *parent = nullptr);

    // Whether there is anything to show for this part.
    static bool hasAny(const RankedSearch &ranked, Part part);
    // A snippet as rich text: its words escaped, the matches in bold, an
    // ellipsis where text was left out.
    static QString snippetHtml(const SearchSnippet &snippet);
    // "আপনি কি … খুঁজছেন?" for a word.
    static QString didYouMeanText(const QString &word);
};
