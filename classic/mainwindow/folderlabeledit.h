#pragma once

// The folder tree's label edit: a line editor over the folder's caption, ended by Enter or
// the focus leaving (the rename) or Esc (abandoned). The rename runs once the editor has
// closed, as it re-creates the tree's nodes.

#include <QObject>
#include <QPointer>
#include <optional>
#include <string>

class QEvent;
class QLineEdit;

namespace jx {

class MAIN;

class FolderLabelEdit : public QObject {
    Q_OBJECT
public:
    FolderLabelEdit(MAIN& main, QObject* parent);

    void startLabelEdit(int node);
    // The open editor; null when none is open.
    QLineEdit* labelEditor() const;
    // Ends the open edit: accepted (Enter, focus lost) or abandoned (Esc).
    void endLabelEdit(bool accepted);
    // `MAIN.TRE.AfterLabelEdit` for the folder that had `key` when its edit began.
    void TRE_AfterLabelEdit(const std::string& key, const std::optional<std::string>& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MAIN& main_;
    QPointer<QLineEdit> labelEditor_;
    std::string labelKey_;
};

} // namespace jx
