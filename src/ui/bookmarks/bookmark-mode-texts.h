#pragma once

// The bookmarks screen's select modes: kept by their key ("Export", "Delete"), shown translated.

#include <QString>

namespace BookmarkModeTexts {
// `text` is a mode's key or a text made of it ("Export Mode", "Exit Delete Mode").
QString shown(const QString &text);
} // namespace BookmarkModeTexts
