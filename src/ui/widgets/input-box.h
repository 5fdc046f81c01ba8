#pragma once

// InputBox1: the app's text field with its label, hint and error.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class ThemeProvider;

// A one-line outlined text input with a floating label. Submitting (Enter)
// keeps the focus on desktops, so the text can be refined; on phones the box
// gives it up, closing the on-screen keyboard.
struct InputBoxOptions {
    QString placeholder;
    QString label;         // default: the placeholder
    QString text;          // initial text
    std::optional<bool> enabled;
    Qt::Alignment align = Qt::AlignLeft;
    enum class Keyboard { Text, Number } keyboardType = Keyboard::Text;
    std::function<void(const QString &)> onValueChange;
    std::function<void(const QString &)> onSubmitted;
    // Esc in a box with text clears it (a change like any other); Esc in an
    // empty box is the back key as everywhere.
    bool escapeClears = false;
};

class InputBox1 : public QWidget {
    Q_OBJECT
public:
    explicit InputBox1(ThemeProvider *theme, const InputBoxOptions &options = {}, QWidget *parent = nullptr);

    // The text holder the caller reads and writes.
    QLineEdit *controller() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    bool isLabelFloating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();
    void updatePlaceholder();
    QString labelText() const;

    QPointer<ThemeProvider> m_theme;
    InputBoxOptions m_options;
    QLineEdit *m_edit;
};
