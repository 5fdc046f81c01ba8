#include "shell/dialog-confirm.h"

#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QLabel>

DialogConfirm::DialogConfirm(ThemeProvider *theme, QWidget *title, QWidget *content, std::function<void()> onConfirm, QWidget *parent)
    : DialogBox(theme, 5, parent), m_theme(theme), m_onConfirm(std::move(onConfirm)), m_context(parent)
{
    // Hidden until open() puts it in its sheet.
    hide();
    setMinimumWidth(320);
    setMaximumWidth(560);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(16);
    if (title)
        column->addWidget(title);
    if (content)
        column->addWidget(content);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    const InkOptions padded{.padding = QMargins(16, 8, 16, 8)};
    m_yes = new xInk(
        m_theme, m_theme->getText(tr("হ্যাঁ"), QStringLiteral("p"), {.colorRole = &ColorPalette::link}),
        [this] {
            QPointer<DialogConfirm> self(this);
            if (m_onConfirm) {
                const auto action = m_onConfirm;
                action();
            }
            // The action may already have closed (or deleted) the dialog.
            if (self)
                accept();
        },
        padded, this);
    m_yes->setObjectName(QStringLiteral("confirmYes"));
    m_no = new xInk(
        m_theme, m_theme->getText(tr("না"), QStringLiteral("p")), [this] { reject(); }, padded, this);
    m_no->setObjectName(QStringLiteral("confirmNo"));
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    column->addLayout(buttons);
}

void DialogConfirm::open()
{
    if (m_sheet || m_finished)
        return;
    QWidget *context = m_context ? m_context.data() : parentWidget();
    if (!context || !context->window()) {
        done(Rejected);
        return;
    }
    setAccessibleName(accessibleName().isEmpty() ? tr("প্রশ্ন") : accessibleName());
    m_sheet = ModalSheet::open(context, this);
    if (!m_sheet)
        return;
    // Tapped outside or Esc: the safe answer.
    connect(m_sheet, &ModalSheet::closed, this, [this] {
        if (!m_finished) {
            m_finished = true;
            m_result = Rejected;
            Q_EMIT finished(m_result);
            Q_EMIT rejected();
        }
    });
    m_no->setFocus(Qt::TabFocusReason);
}

void DialogConfirm::done(int result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_result = result;
    hide();
    // The sheet goes first, so that whoever is told can move the focus on the
    // screen below (the sheet deletes the question later; never opened: its
    // parent keeps it).
    if (m_sheet)
        m_sheet->close();
    Q_EMIT finished(result);
    if (result == Accepted)
        Q_EMIT accepted();
    else
        Q_EMIT rejected();
}
