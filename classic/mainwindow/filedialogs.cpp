#include "classic/mainwindow/filedialogs.h"

#include "classic/core/message.h"

namespace jx {

std::optional<std::string> ChooserDialogHost::choose(const FileDialogRequest& request) {
    // The dialog starts where the last choice was; the pattern name is only a filter.
    const std::string start = request.fileName.starts_with("*") ? std::string{} : request.fileName;
    return request.save ? chooser_.saveFile(request.title, request.description, start)
                        : chooser_.openFile(request.title, request.description, start);
}

int ChooserDialogHost::message(std::string_view text, int style, std::string_view percentValue) {
    return LangMsgBox(prompter_, text, style, percentValue);
}

} // namespace jx
