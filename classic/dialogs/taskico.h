#pragma once

// The tray window, loaded hidden at the first start of a run. For now it carries its
// captions and its tray menu entries; the reminder behaviour joins it later.

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace jx {

class TASKICO : public QWidget {
    Q_OBJECT
public:
    explicit TASKICO(QWidget* parent = nullptr);

    QPushButton* OPENJTX;
    QPushButton* SLEEPJTX;
    QMenu* M14;
    QAction* MREST; // back to the program: enabled only while the program lives in the tray
    QAction* QTTI;  // end: likewise
};

} // namespace jx
