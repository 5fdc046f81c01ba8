#pragma once

// A one-line label that cuts its text with "…" where it does not fit.

#include <QLabel>
#include <QString>

class QFont;

namespace Util {
// The longest start of `text` that fits `width` with "…" after it, cut only
// between whole graphemes and never inside a conjunct (a cluster that ends in a
// virama or a zero-width joiner stays with what follows it). The text itself
// when it fits.
QString elideText(const QString &text, const QFont &font, qreal width);
}

// A one-line label that elides its text with "…" (see Util::elideText) when
// narrower than it. text() stays the full text, which is also the tooltip and
// the accessible name.
class xElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit xElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);
    void setFullText(const QString &text);
    // What is painted at the current width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
