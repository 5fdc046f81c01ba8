#pragma once

// Running work after the next frame is painted.

#include <functional>

class QObject;

namespace xUI {
// Runs `run` once, from the event loop, after the next frame any window paints,
// or after `fallbackMs` when nothing paints by then (widgets never shown);
// never when `context` is gone. For set-up work the first frame does not need.
void afterNextPaint(QObject *context, std::function<void()> run, int fallbackMs = 100);

// Layouts that have been asked to update do so now, and those their changes
// ask in turn: the geometry read next is the one the next frame paints.
void settleLayouts();
}
