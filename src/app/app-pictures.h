#pragma once

// The pictures kept offline for this run: their store and download, made on first use.

class PictureKeeper;
class QWidget;

namespace AppPictures {
// The keeper of the data folder's pictures, made on first use: the picture
// widgets read its store first, and every finished content sync tells it.
PictureKeeper *keeper();
// Goes on with a download that was under way, once the first screen has painted.
void startAtLaunch(QWidget *root);
// Test-only: the next keeper() makes a new keeper (for a new data folder).
void reset();
}
