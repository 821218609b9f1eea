#pragma once

// SETTINGS: the options window, which is also the option store. Its two check lists show
// the marks of an OptionStore; CheckLayout and CheckSetts set a mark and carry out the
// option's whole effect through the window that owns the panes (OptionTarget).

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "classic/core/document_host.h"
#include "classic/dialogs/optionstore.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace jx {

class SoundPlayer;
struct RunState;

// The start-with-the-desktop values are named by this prefix and the upper-cased document.
constexpr std::string_view AutorunPrefix = "Jotterix - ";

// What applying an option does outside the store: the main window implements it.
class OptionTarget {
public:
    virtual ~OptionTarget() = default;
    virtual void applyLayoutOption(int index, bool on) = 0;
    virtual void applyBehaviourOption(int index, bool on) = 0;
    // The row texts, once the lists are filled, for the menu entries that mirror them.
    virtual void optionTextsChanged() {}
    // REMINDTERMIN became checked.
    virtual void remindersSwitchedOn() {}
    // The user closed the dialog (it only hides): the owner enables itself again.
    virtual void optionsDialogClosed() {}
    // Closed by its Close button: the owner also comes to the front.
    virtual void optionsDialogDone() {}
};

class SETTINGS : public QDialog {
    Q_OBJECT
public:
    // Created without a parent, so it stays usable while MAIN is disabled.
    explicit SETTINGS(OptionTarget* target = nullptr, RunState* run = nullptr);
    ~SETTINGS() override;

    void setTarget(OptionTarget* target) { target_ = target; }
    void setRunState(RunState* run) { run_ = run; }
    // The program file written into the file-type registration.
    void setProgramFilePath(std::string path) { programFilePath_ = std::move(path); }

    // i: option 1..8; mode as OptionMode (numbers other than 1, 2, 3 act as 0).
    void CheckLayout(double i, double mode);
    void CheckSetts(double i, double mode);
    void CheckLayout(int i, OptionMode mode) { CheckLayout(double(i), double(int(mode))); }
    void CheckSetts(int i, OptionMode mode) { CheckSetts(double(i), double(int(mode))); }

    bool layoutChecked(int i) const { return store_.layout(i); }
    bool behaviourChecked(int i) const { return store_.behaviour(i); }
    const OptionStore& store() const { return store_; }
    // Sets a behaviour mark alone, without its effect (the file-type state found at start).
    void setBehaviourMark(int i, bool on);

    // Row text i of a list (the language file's or the built-in one).
    std::string rowText(OptionSet set, int i) const;

    // REMINDTERMIN, SOUNDTERMIN, AUTORUN: setting a different state runs the click handling.
    bool remindersChecked() const;
    void setRemindersChecked(bool on);
    bool soundChecked() const;
    void setSoundChecked(bool on);
    bool autorunChecked() const;
    void setAutorunChecked(bool on);
    void setSoundFileCaption(const std::string& path);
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
    void showMark(OptionSet set, int i);
    void rowChanged(OptionSet set, QListWidgetItem* item);
    void remindersClicked();
    void soundClicked();
    void applyFileType(bool on);
    // Writes or deletes the current document's start with the desktop.
    void SetAutorun(bool on);

    SoundPlayer* sound_ = nullptr;
    OptionTarget* target_ = nullptr;
    RunState* run_ = nullptr;
    OptionStore store_;
    std::string programFilePath_;
    bool writingMarks_ = false;
};

} // namespace jx
