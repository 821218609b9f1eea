#pragma once

// Qt implementations of the toolkit-free seams: message and input boxes, links, file
// chooser, sound and ending the program (printing: platform/printing.h).

#include "base/desktopservices.h"
#include "base/services.h"
#include "base/shell.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QInputDialog;
class QWidget;

namespace jx {

class SoundEffect;

// Message boxes from the style value: buttons (0 OK, 1 OK Cancel, 3 Yes No Cancel, 4 Yes No),
// icon (16 stop, 32 question, 48 warning, 64 information), default (256 second, 512 third).
class QtPrompter : public Prompter {
public:
    int message(std::string_view title, std::string_view text, int style) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) override;

    // The box as shown, not yet run: for `message` and its tests.
    static std::unique_ptr<QMessageBox> buildMessageBox(std::string_view title,
                                                        std::string_view text, int style,
                                                        QWidget* parent = nullptr);
    static std::unique_ptr<QInputDialog> buildInputDialog(std::string_view prompt,
                                                          std::string_view title,
                                                          std::string_view defaultText,
                                                          QWidget* parent = nullptr);
    // The answer code of a pressed button (OK for a button no style has).
    static int answerFor(QMessageBox::StandardButton button);
    // How wide a window must be for the window manager to show `title` whole: the text in the
    // title bar's bold font and the room its icon and buttons take. A box whose message is
    // in its title ("Error saving file") is at least this wide.
    static int wholeTitleWidth(const QString& title, const QWidget* window);
};

// Web and mail addresses as they are; anything else is a local file.
QUrl linkUrl(std::string_view target);

class QtLinkOpener : public LinkOpener {
public:
    bool open(std::string_view target) override;
};

class QtFileChooser : public FileChooser {
public:
    std::optional<std::string> openFile(std::string_view title, std::string_view filter,
                                        std::string_view start) override;
    std::optional<std::string> saveFile(std::string_view title, std::string_view filter,
                                        std::string_view start) override;
};

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(std::string_view localPath) override;

    // Where the sound effect module is looked for, in this order: beside an installed
    // program, then where this build made it.
    static QStringList effectModulePaths();

private:
    // Made at the first sound: the module loads the audio back end and starts its threads,
    // which a run that plays nothing should not wait for. Without the module, silence.
    std::unique_ptr<SoundEffect> effect_;
    bool moduleTried_ = false;
};

// Leaves the running event loop; before the loop runs, main asks `ended()` and returns.
class QtProgramEnder : public ProgramEnder {
public:
    void end(int code) override;
    bool ended() const { return ended_; }
    int code() const { return code_; }

private:
    bool ended_ = false;
    int code_ = 0;
};

} // namespace jx
