#pragma once

// InputBox1: the app's text field with its label, hint and error.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class ThemeProvider;

// A one-line outlined text input with a floating label.
struct InputBoxOptions {
    QString placeholder;
    QString label;         // default: the placeholder
    QString text;          // initial text
    std::optional<bool> enabled;
    Qt::Alignment align = Qt::AlignLeft;
    enum class Keyboard { Text, Number } keyboardType = Keyboard::Text;
    std::function<void(const QString &)> onValueChange;
    std::function<void(const QString &)> onSubmitted;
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
