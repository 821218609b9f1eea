#pragma once

// The main window of the earlier classic builds: one class for both, driven by the feature
// table. It edits the notebook in memory and never writes the file itself: its Quit calls
// the save hook, then the quit hook.

#include "classic/earlier/notebook.h"
#include "platform/services.h"
#include "variants/profile.h"

#include <QWidget>
#include <functional>

namespace jx {

class EarlierMainWindow : public QWidget {
public:
    struct Hooks {
        std::function<bool()> save;   // writes the notebook; false when it failed (message shown)
        std::function<void()> quit;   // ends the program (after a successful save or a discard)
        std::function<void()> toTray; // tray mode: hide into the tray window
    };
    EarlierMainWindow(const Features& features, EarlierNotebook& notebook, Prompter& prompter,
                      Hooks hooks, QWidget* parent = nullptr);
    // After the notebook is loaded: fills the tree and the list.
    void loadDocumentView();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Features features_;
    EarlierNotebook& notebook_;
    Hooks hooks_;
};

} // namespace jx
