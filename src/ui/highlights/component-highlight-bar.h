#pragma once

// The small bar over selected or highlighted text: colours, note, copy, remove.

#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class ThemeProvider;
class xIconButton;
class xInk;
class xTapArea;

// Floats above the text it is for. For a selection it offers the four colours,
// "নোট" and copy; for a highlight also its colour ticked, its note and remove.
// Keys, while the bar or its note has the focus: 1 to 4 choose a colour, N the
// note, C copies, Delete removes, Esc closes; in the note Ctrl+Enter keeps it
// and Esc leaves it unchanged.
class HighlightBar : public QWidget {
    Q_OBJECT
public:
    explicit HighlightBar(ThemeProvider *theme, QWidget *parent);

    struct Target {
        bool existing = false; // a highlight, not a new selection
        QString color;         // the highlight's colour
        QString note;
        QString quote; // what it is for, read out by a screen reader
    };
    // Shows the bar for `target` above `anchor` (below it when there is no room
    // above), within `area`; both in the parent's coordinates. With
    // `takeFocus` the keyboard goes to the first colour.
    void showFor(const Target &target, const QRect &anchor, const QRect &area, bool takeFocus);
    // Moves the bar with its text (hidden while the text is out of `area`).
    void follow(const QRect &anchor, const QRect &area);
    const Target &target() const { return m_target; }
    bool isActive() const { return m_active; }
    // Opens the note under the bar with the keyboard in it.
    void openNote();
    bool isNoteOpen() const;
    QPlainTextEdit *noteEdit() const { return m_noteEdit; }
    QList<xTapArea *> swatches() const { return m_swatches; }
    xTapArea *noteButton() const;
    xTapArea *copyButton() const;
    xTapArea *removeButton() const;
    // Hides the bar; closed() tells (not when it only follows its text out of sight).
    void dismiss();

Q_SIGNALS:
    void colorChosen(const QString &key);
    void noteSaved(const QString &note);
    void copyAsked();
    void removeAsked();
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restyle();
    void place();
    bool handleKey(QKeyEvent *event);
    void saveNote();
    void closeNote();

    QPointer<ThemeProvider> m_theme;
    Target m_target;
    QRect m_anchor;
    QRect m_area;
    QList<xTapArea *> m_swatches;
    xInk *m_note = nullptr;
    xIconButton *m_copy = nullptr;
    xIconButton *m_remove = nullptr;
    QWidget *m_noteBox = nullptr;
    QPlainTextEdit *m_noteEdit = nullptr;
    QLabel *m_noteTitle = nullptr;
    bool m_active = false; // shown for a target (hidden only while it is out of sight)
};
