#pragma once

// `PreSave` and `ErrSave` on the desktop: the file chooser of the platform layer, message
// boxes through the language service, existence tested without opening the file.

#include "base/desktopservices.h"
#include "base/services.h"
#include "classic/core/textfiles.h"

#include <string>

namespace jx {

class ChooserDialogHost : public FileDialogHost {
public:
    ChooserDialogHost(FileChooser& chooser, Prompter& prompter)
        : chooser_(chooser), prompter_(prompter) {}
    std::optional<std::string> choose(const FileDialogRequest& request) override;
    bool exists(const std::string& path) override { return pathExists(path); }
    int message(std::string_view text, int style, std::string_view percentValue) override;

private:
    FileChooser& chooser_;
    Prompter& prompter_;
};

// The main window's file dialogs: the texts of "[MSGIO]" and the last chosen path.
class FileDialogs {
public:
    FileDialogs(FileChooser& chooser, Prompter& prompter)
        : host_(chooser, prompter), messages_(FileMessages::fromLanguage()) {}
    // Reads "[MSGIO]" again (after the language file changed).
    void reloadTexts() { messages_ = FileMessages::fromLanguage(); }

    std::string PreSave(int kind) { return preSave(kind, host_, messages_, lastChosen_); }
    void ErrSave(int kind) { errSave(kind, host_, messages_, lastChosen_); }
    const FileMessages& messages() const { return messages_; }
    const std::string& lastChosen() const { return lastChosen_; }
    FileDialogHost& host() { return host_; }

private:
    ChooserDialogHost host_;
    FileMessages messages_;
    std::string lastChosen_;
};

} // namespace jx
