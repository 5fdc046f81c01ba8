// The reading screen's part in reading aloud: the player and its bar hooked in.

#include "reading/page-single.h"

#include "reading/post-content.h"
#include "reading/reading-aloud.h"
#include "reading/speech-bar.h"
#include "theme/theme-provider.h"

#include <QBoxLayout>

void PageSingle::setSpeech(SpeechService *service)
{
    if (m_aloud || !service)
        return;
    ReadingAloud::Hooks hooks;
    hooks.nextPostId = [this] { return m_neighbourIds[1]; };
    hooks.openNext = [this] { openNeighbour(true); };
    m_aloud = new ReadingAloud(service, m_post, m_theme, this, m_scroll, hooks);
    m_aloud->setButton(m_listen);
    m_aloud->setColumn(m_content);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_aloud->bar());
    m_listen->show();
}

ReadingAloud *PageSingle::readingAloud() const
{
    return m_aloud;
}
