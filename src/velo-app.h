#pragma once

#include <QMainWindow>

// The application root: one window holding the screens.
class VeloApp : public QMainWindow {
    Q_OBJECT
public:
    explicit VeloApp(QWidget *parent = nullptr);
};
