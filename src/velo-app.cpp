/*
 * Sets up the main window: no title text, 1000 by 800 at first.
 */
#include "velo-app.h"

VeloApp::VeloApp(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString());
    resize(1000, 800);
}
