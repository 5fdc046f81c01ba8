/*
 * Builds the row a screen shows for a failure, message on the left and retry button on the right,
 * and raises a screen reader alert when it is shown. Two free helpers serve the empty result
 * instead: one quotes the filter, the other makes the centred line.
 */
#include "widgets/failure-line.h"

#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

FailureLine::FailureLine(ThemeProvider *theme, const QString &message, std::function<void()> retry, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("failureLine"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(12);
    m_message = theme->getText(message, QStringLiteral("p"));
    m_message->setObjectName(QStringLiteral("failureMessage"));
    m_message->setAccessibleName(message);
    // Stretch 1 gives the message all spare width, so the button keeps its own size.
    row->addWidget(m_message, 1);
    QLabel *label = theme->getText(retryText(), QStringLiteral("p"), {.colorRole = &ColorPalette::accent, .fontWeight = QFont::DemiBold});
    label->setWordWrap(false);
    m_retry = new xInk(theme, label, std::move(retry), {.padding = QMargins(12, 5, 12, 5), .borderRole = &ColorPalette::accent});
    m_retry->setObjectName(QStringLiteral("failureRetry"));
    m_retry->setAccessibleName(retryText());
    // Someone who lands on the button first still hears what failed.
    m_retry->setAccessibleDescription(message);
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
}

QString FailureLine::retryText()
{
    return QCoreApplication::translate("FailureLine", "আবার চেষ্টা করুন");
}

QString FailureLine::message() const
{
    return m_message->text();
}

void FailureLine::showEvent(QShowEvent *event)
{
    // Runs again on each later show, so a line hidden and shown again is announced again.
    QWidget::showEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QString quotedFilter(const QString &filter)
{
    constexpr int kLongest = 40;
    // Trimming comes before measuring: 40 units after it stay whole, 41 become the first 40 plus
    // an ellipsis.
    const QString trimmed = filter.trimmed();
    const QString shown = trimmed.size() > kLongest ? trimmed.left(kLongest) + QChar(0x2026) : trimmed;
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

QWidget *emptyStateLine(ThemeProvider *theme, const QString &text, const QString &objectName)
{
    QLabel *line = theme->getText(text, QStringLiteral("p"), {.align = Qt::AlignHCenter});
    line->setObjectName(objectName);
    line->setAccessibleName(text);
    line->setContentsMargins(20, 20, 20, 10);
    return line;
}
