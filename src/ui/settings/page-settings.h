#pragma once

// The settings screen ("/settings").

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

class ModalSheet;
class PageStyleRows;
class QLabel;
class QScrollArea;
class ThemeProvider;
class xCardTile;
class xInk;
class xSwitch;
class xChoiceChips;

// The settings screen ("/settings"): theme, interface and content fonts, the main
// picture and shuffle-first switches, the content font size, and a content fetch by
// hand. Every change is stored and applied to the appearance state at once, so every
// open screen redraws.
class PageSettings : public QWidget {
    Q_OBJECT
public:
    explicit PageSettings(ThemeProvider *theme, QWidget *parent = nullptr);
    ~PageSettings() override;

    // Setting key -> its choices, in the order the options dialog shows them.
    static const QList<std::pair<QString, QStringList>> &options();
    static QStringList optionsFor(const QString &key);
    // Shown under the theme choices while the theme is "AUTO".
    static const QString &noteTheme();
    static constexpr double kFontStep = 0.25;

    // What the screen shows: the appearance state's values, which hold every
    // setting (the screen keeps no copy). isLoaded() once the rows are built.
    bool isLoaded() const { return !m_rows.isEmpty(); }
    QString theme() const;
    QString appFont() const;
    QString contentFont() const;
    double fontSize() const;
    bool loadImage() const;
    bool isShuffleFirst() const;

    // Builds the rows once the appearance state has loaded, and shows its values.
    QCoro::Task<> _load();
    // Opens the options dialog of "theme", "app_font" or "content_font"; returns
    // its box.
    QWidget *_showOptions(QWidget *context, const QString &key);
    // Stores and applies a choice of the options dialog, then shows it.
    QCoro::Task<> choose(QString key, QString value);
    // "+" and "-": one step, within the readable range (a notice says when a limit
    // is reached).
    void stepFontSize(int direction);
    // The two switches.
    QCoro::Task<> setLoadImage(bool on);
    QCoro::Task<> setShuffleFirst(bool on);
    // "Fetch New Contents": the dialog watching the running check, or a new one.
    ModalSheet *fetchNewContents();
    // Shows the state's values again (after a change that could not be stored, say).
    void refresh();

    // The rows in order (empty until loaded), and the controls in them.
    QList<xCardTile *> rows() const { return m_rows; }
    QLabel *valueLabel(const QString &key) const;
    xSwitch *imageSwitch() const { return m_imageSwitch; }
    xSwitch *shuffleSwitch() const { return m_shuffleSwitch; }
    xChoiceChips *languageChoices() const { return m_language; }
    QLabel *sizeLabel() const { return m_sizeLabel; }
    xInk *plusButton() const { return m_plus; }
    xInk *minusButton() const { return m_minus; }
    // The rows of the reader's page (line spacing, column width, justification,
    // paragraph spacing, sample); null until loaded.
    PageStyleRows *pageRows() const { return m_pageRows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void draw();
    void buildRows();
    QList<xInk *> _optionsList(const QString &key, const QString &current, QWidget *dialog);

    QPointer<ThemeProvider> m_provider;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_loading = nullptr;
    QList<xCardTile *> m_rows;
    QLabel *m_themeValue = nullptr;
    QLabel *m_appFontValue = nullptr;
    QLabel *m_contentFontValue = nullptr;
    xSwitch *m_imageSwitch = nullptr;
    xSwitch *m_shuffleSwitch = nullptr;
    xChoiceChips *m_language = nullptr;
    QLabel *m_sizeLabel = nullptr;
    xInk *m_plus = nullptr;
    xInk *m_minus = nullptr;
    PageStyleRows *m_pageRows = nullptr;
};
