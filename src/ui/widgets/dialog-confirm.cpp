/*
 * Builds a modal yes/no box from an optional title and content, with the answer buttons below, and
 * repaints its background whenever the theme changes.
 */
#include "widgets/dialog-confirm.h"

#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

DialogConfirm::DialogConfirm(ThemeProvider *theme, QWidget *title, QWidget *content, std::function<void()> onConfirm,
                             QWidget *parent)
    : QDialog(parent)
    , m_theme(theme)
    , m_onConfirm(std::move(onConfirm))
{
    setModal(true);
    setAutoFillBackground(true);
    setMinimumWidth(320);
    setMaximumWidth(560);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(16);
    // Title and content may each be null; the layout makes those given children of the dialog,
    // which then deletes them.
    if (title)
        column->addWidget(title);
    if (content)
        column->addWidget(content);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    const InkOptions padded{.padding = QMargins(16, 8, 16, 8)};
    m_yes = new xInk(
        m_theme,
        m_theme->getText(QCoreApplication::translate("DialogConfirm", "হ্যাঁ"), QStringLiteral("p"), {.colorRole = &ColorPalette::link}),
        [this] {
            // The action can delete this dialog while it runs, so `self` lives on the stack and is
            // tested before any member is touched again.
            QPointer<DialogConfirm> self(this);
            if (m_onConfirm) {
                // Runs a local copy, because deleting the dialog would destroy m_onConfirm, and
                // what it captured, in the middle of the call.
                const auto action = m_onConfirm;
                action();
            }
            // The action may already have closed (or deleted) the dialog.
            if (self && isVisible())
                accept();
        },
        padded, this);
    m_no = new xInk(
        m_theme, m_theme->getText(QCoreApplication::translate("DialogConfirm", "না"), QStringLiteral("p")), [this] { reject(); }, padded,
        this);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    column->addLayout(buttons);
    connect(m_theme, &ThemeProvider::changed, this, &DialogConfirm::applyStyle);
    applyStyle();
}

void DialogConfirm::applyStyle()
{
    // Starting from the current palette changes the Window role alone.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_theme->palette().backgroundCard);
    setPalette(pal);
}
