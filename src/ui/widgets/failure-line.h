#pragma once

// The line a screen shows when a query failed.

#include <QWidget>

#include <functional>

class QLabel;
class ThemeProvider;
class xInk;

// One line saying what failed, with a "Try again" button that runs `retry`.
// Shown over what the screen already showed, which it leaves in place. A
// screen reader is told of it as an alert when it appears.
class FailureLine : public QWidget {
    Q_OBJECT
public:
    FailureLine(ThemeProvider *theme, const QString &message, std::function<void()> retry, QWidget *parent = nullptr);

    QString message() const;
    xInk *retryButton() const { return m_retry; }

    static QString retryText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_message;
    xInk *m_retry;
};

// A line of a screen's own text saying that nothing matched (centred, style "p").
QWidget *emptyStateLine(ThemeProvider *theme, const QString &text, const QString &objectName);
// A filter as such a line quotes it: in single quotes, trimmed, a long one cut
// short.
QString quotedFilter(const QString &filter);
