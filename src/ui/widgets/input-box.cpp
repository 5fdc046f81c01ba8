#include "widgets/input-box.h"

#include "settings/os-specific.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {
// Geometry of the outline: the floating label sits on the top edge.
constexpr int kLabelTop = 8;          // outline's top edge, half the label's height
constexpr qreal kRadius = 5;
constexpr int kLabelGap = 4;
constexpr int kPadLeft = 10, kPadTop = 0, kPadRight = 10, kPadBottom = 10;
constexpr int kEditTop = kLabelTop + 12; // below the floating label
}

InputBox1::InputBox1(ThemeProvider *theme, const InputBoxOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_options(options)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    // Inside a list whose scroll bar has a style sheet, the edit would get the
    // style sheet's opaque white panel; the box draws its own outline.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_edit->setText(options.text);
    m_edit->setAlignment(options.align | Qt::AlignVCenter);
    m_edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_edit->installEventFilter(this);
    if (options.keyboardType == InputBoxOptions::Keyboard::Number)
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only an explicit false disables the box.
    if (options.enabled.has_value() && !*options.enabled) {
        m_edit->setEnabled(false);
        m_edit->setReadOnly(true);
        m_edit->setFocusPolicy(Qt::NoFocus);
    }
    setFocusProxy(m_edit);
    m_edit->setAccessibleName(labelText());
    setAccessibleName(labelText()); // the box around it, as a screen reader walks the screen

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        updatePlaceholder();
        update();
        if (m_options.onValueChange)
            m_options.onValueChange(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        // Give up focus first (closing an on-screen keyboard), then report.
        if (!OS::isDesktop())
            m_edit->clearFocus();
        if (m_options.onSubmitted)
            m_options.onSubmitted(m_edit->text());
    });
    connect(m_theme, &ThemeProvider::changed, this, &InputBox1::applyStyle);
    applyStyle();
}

QString InputBox1::text() const
{
    return m_edit->text();
}

void InputBox1::setText(const QString &text)
{
    m_edit->setText(text);
}

QString InputBox1::labelText() const
{
    return m_options.label.isEmpty() ? m_options.placeholder : m_options.label;
}

bool InputBox1::isLabelFloating() const
{
    return m_edit->hasFocus() || !m_edit->text().isEmpty();
}

void InputBox1::applyStyle()
{
    const ColorPalette &palette = m_theme->palette();
    const TextStyle text = m_theme->getStyle(QStringLiteral("p"));
    m_edit->setFont(text.font);
    QPalette pal = m_edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Text, palette.text);
    pal.setColor(QPalette::Disabled, QPalette::Text, palette.border);
    pal.setColor(QPalette::PlaceholderText, palette.hint);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Highlight, palette.accent);
    pal.setColor(QPalette::HighlightedText, palette.textOnAccent);
    m_edit->setPalette(pal);
    const int lineHeight = QFontMetrics(text.font).height() + 4;
    setFixedHeight(kEditTop + kPadTop + lineHeight + kPadBottom);
    m_edit->setGeometry(kPadLeft, kEditTop + kPadTop, qMax(0, width() - kPadLeft - kPadRight), lineHeight);
    updatePlaceholder();
    update();
}

void InputBox1::updatePlaceholder()
{
    // The hint shows only once the label has moved out of its way.
    m_edit->setPlaceholderText(isLabelFloating() ? m_options.placeholder : QString());
}

QSize InputBox1::sizeHint() const
{
    return QSize(240, height());
}

QSize InputBox1::minimumSizeHint() const
{
    return QSize(80, height());
}

bool InputBox1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            updatePlaceholder();
            update();
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            // Esc clears the text before it may go back.
            auto *key = static_cast<QKeyEvent *>(event);
            if (!m_options.escapeClears || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || m_edit->text().isEmpty() ||
                m_edit->isReadOnly())
                break;
            if (event->type() == QEvent::KeyPress)
                m_edit->clear();
            event->accept();
            return true;
        }
        case QEvent::ContextMenu: {
            // Copy, cut, paste and select all; nothing else.
            auto *menuEvent = static_cast<QContextMenuEvent *>(event);
            QMenu menu(m_edit);
            const bool hasSelection = m_edit->hasSelectedText();
            const bool editable = m_edit->isEnabled() && !m_edit->isReadOnly();
            menu.addAction(tr("কপি"), m_edit, &QLineEdit::copy)->setEnabled(hasSelection);
            menu.addAction(tr("কাটুন"), m_edit, &QLineEdit::cut)->setEnabled(hasSelection && editable);
            menu.addAction(tr("পেস্ট"), m_edit, &QLineEdit::paste)->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
            menu.addAction(tr("সব বেছে নিন"), m_edit, &QLineEdit::selectAll)->setEnabled(!m_edit->text().isEmpty());
            menu.exec(menuEvent->globalPos());
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputBox1::mousePressEvent(QMouseEvent *event)
{
    if (m_edit->isEnabled())
        m_edit->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void InputBox1::resizeEvent(QResizeEvent *event)
{
    // Keep the edit spanning the box (simpler than a layout for one child).
    m_edit->setGeometry(kPadLeft, kEditTop + kPadTop, qMax(0, width() - kPadLeft - kPadRight), m_edit->height());
    QWidget::resizeEvent(event);
}

void InputBox1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &palette = m_theme->palette();
    const QString label = labelText();
    const TextStyle labelStyle = m_theme->getStyle(QStringLiteral("p3"), palette.accent);
    const QFontMetricsF metrics(labelStyle.font);
    // Focus shows as a wider outline in the focus colour: the accent alone is
    // not enough to find the field one is typing into.
    const bool focused = m_edit->hasFocus();
    const qreal pen = focused ? kFocusRingWidth : 1.0;
    const QRectF outline = QRectF(pen / 2, kLabelTop + pen / 2, width() - pen, height() - kLabelTop - pen);

    QPainterPath border;
    border.addRoundedRect(outline, kRadius, kRadius);
    const bool floating = isLabelFloating();
    p.save();
    if (floating && !label.isEmpty()) {
        // Leave a gap in the top edge for the label.
        const qreal labelWidth = metrics.horizontalAdvance(label) + 2 * kLabelGap;
        QRectF gap(kPadLeft - kLabelGap, 0, labelWidth, kLabelTop + 2);
        if (m_options.align & Qt::AlignHCenter)
            gap.moveLeft((width() - labelWidth) / 2);
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRect(gap);
        p.setClipPath(clip.subtracted(hole));
    }
    p.setPen(QPen(focused ? palette.focus : palette.accent, pen));
    p.setBrush(Qt::NoBrush);
    p.drawPath(border);
    p.restore();

    if (label.isEmpty())
        return;
    p.setFont(labelStyle.font);
    p.setPen(labelStyle.color);
    QRectF labelRect;
    if (floating)
        labelRect = QRectF(kPadLeft, kLabelTop - metrics.height() / 2, width() - 2 * kPadLeft, metrics.height());
    else
        labelRect = QRectF(m_edit->geometry());
    Qt::Alignment align = Qt::AlignVCenter;
    align |= (m_options.align & Qt::AlignHCenter) ? Qt::AlignHCenter
        : (m_options.align & Qt::AlignRight)      ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    p.drawText(labelRect, int(align), metrics.elidedText(label, Qt::ElideRight, labelRect.width()));
}
