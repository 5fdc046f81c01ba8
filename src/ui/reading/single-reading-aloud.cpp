// The reading screen's part in reading aloud: the player and its bar hooked in.

#include "reading/page-single.h"

#include "reading/reading-aloud.h"
#include "reading/speech-bar.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"

#include <QBoxLayout>
#include <QShortcut>

void PageSingle::setSpeech(SpeechService *service)
{
    // The first service given is kept and later calls do nothing. Without one, the listen button
    // stays hidden.
    if (m_aloud || !service)
        return;
    ReadingAloud::Hooks hooks;
    // Both hooks look at the page when called, not now, so a neighbour that becomes known later is
    // still found.
    hooks.nextPostId = [this] { return m_neighbourIds[1]; };
    hooks.openNext = [this] { openNeighbour(true); };
    m_aloud = new ReadingAloud(service, m_post, m_theme, this, m_scroll, hooks);
    m_aloud->setButton(m_listen);
    // The cast relies on the page's own layout being a QVBoxLayout; the bar goes in after the
    // items already there.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_aloud->bar());
    m_listen->show();
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), this);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, m_aloud, &ReadingAloud::listen);
}

QWidget *PageSingle::listenButton()
{
    auto *listen = new xIconButton(m_theme, 0xE050, [this] {
        // The button can exist before setSpeech() has made the reader, hence the test at each
        // press.
        if (m_aloud)
            m_aloud->listen();
    });
    listen->setObjectName(QStringLiteral("listen"));
    listen->setAccessibleName(tr("শুনুন"));
    listen->setToolTip(tr("শুনুন") + QStringLiteral(" (Ctrl+Shift+L)"));
    listen->hide(); // until there is a voice to listen with
    return listen;
}

ReadingAloud *PageSingle::readingAloud() const
{
    return m_aloud;
}
