#pragma once

// SETTINGS: the options window. Its two check lists and reminder switches show the open
// notebook's OptionStore and change it on the user's clicks; applying behaviour option 5
// (the file-type registration) is its part of the options' effects.

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "classic/core/option_store.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace jx {

class DesktopEntries;
class KeyStore;
class SoundPlayer;
struct RunState;

// The start-with-the-desktop values are named by this prefix and the upper-cased document.
constexpr std::string_view AutorunPrefix = "Jotterix - ";

// What closing the dialog asks of the window that opened it: the main window implements it.
class OptionTarget {
public:
    virtual ~OptionTarget() = default;
    // The user closed the dialog (it only hides): the owner enables itself again.
    virtual void optionsDialogClosed() {}
    // Closed by its Close button: the owner also comes to the front.
    virtual void optionsDialogDone() {}
};

class SETTINGS : public QDialog, private OptionObserver {
    Q_OBJECT
public:
    // Created without a parent, so it stays usable while MAIN is disabled. The stores must
    // outlive the window: `keys` holds the file type and the start with the desktop, which
    // `entries` writes into the desktop's own folders.
    SETTINGS(OptionStore& store, KeyStore& keys, DesktopEntries& entries,
             OptionTarget* target = nullptr, RunState* run = nullptr);
    ~SETTINGS() override;

    void setTarget(OptionTarget* target) { target_ = target; }
    void setRunState(RunState* run) { run_ = run; }
    // The program file written into the file-type registration.
    void setProgramFilePath(std::string path) { programFilePath_ = std::move(path); }

    OptionStore& store() const { return store_; }
    void setVisible(bool visible) override;

    // Row text i of a list (the language file's or the built-in one).
    std::string rowText(OptionSet set, int i) const;

    // AUTORUN: setting a different state runs the click handling.
    bool autorunChecked() const;
    void setAutorunChecked(bool on);
    // Plays the reminder sound for the test play; nullptr: silence.
    void setSoundPlayer(SoundPlayer* sound) { sound_ = sound; }
    // `PreSave` with the sound-file kind: the chosen path, "" when cancelled.
    std::function<std::string()> chooseSoundFile;

    // The button handlers.
    void SNDFILE_Click();
    void SNDPLAY_Click();
    void NOAUTORUN_Click();
    void OKK_Click();

    QListWidget* LAYOUT = nullptr;
    QListWidget* SETTS = nullptr;
    QCheckBox* REMINDTERMIN = nullptr;
    QCheckBox* SOUNDTERMIN = nullptr;
    QCheckBox* AUTORUN = nullptr;
    QLabel* SNDNAME = nullptr;
    QPushButton* SNDFILE = nullptr;
    QPushButton* SNDPLAY = nullptr;
    QPushButton* NOAUTORUN = nullptr;
    QPushButton* CLOSEBTN = nullptr;

protected:
    void closeEvent(class QCloseEvent* event) override;
    void reject() override;

private:
    void fillRows();
    void rowChanged(OptionSet set, QListWidgetItem* item);
    void remindersClicked();
    void soundClicked();
    // OptionObserver: the lists and boxes follow the store.
    void optionMarked(OptionSet set, int index, bool on) override;
    void optionApplied(OptionSet set, int index, bool on) override;
    void remindersChanged(bool on) override;
    void soundChanged(bool on) override;
    void soundFileShown(std::string_view path) override;
    void applyFileType(bool on);
    // Writes or deletes the current document's start with the desktop.
    void SetAutorun(bool on);

    SoundPlayer* sound_ = nullptr;
    DesktopEntries& desktopEntries_;
    OptionTarget* target_ = nullptr;
    RunState* run_ = nullptr;
    OptionStore& store_;
    KeyStore& keys_;
    std::string programFilePath_;
    bool writingMarks_ = false;
    bool picturesLoaded_ = false;
};

} // namespace jx
