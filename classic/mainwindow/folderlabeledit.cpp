/*
 * Renames a folder in place. startLabelEdit lays a line editor over the node's row, and Enter or
 * the event filter leads to endLabelEdit, which closes the editor and queues TRE_AfterLabelEdit to
 * apply renameFolder. The folder is named by its key across that deferred step.
 */
#include "classic/mainwindow/folderlabeledit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include "classic/core/folderops.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/boxtext.h"
#include "platform/codec.h"

namespace jx {

FolderLabelEdit::FolderLabelEdit(MAIN& main, QObject* parent) : QObject(parent), main_(main) {}

QLineEdit* FolderLabelEdit::labelEditor() const {
    return labelEditor_;
}

// A node outside 1..count is ignored. An edit that is already open is abandoned first, and the
// tree is synced so the model's index for the node matches the document before it is scrolled to
// and measured.
void FolderLabelEdit::startLabelEdit(int node) {
    const Document& doc = main_.document();
    if (node < 1 || node > doc.tree.count()) return;
    if (labelEditor_) endLabelEdit(false);
    main_.syncTree();
    const QModelIndex index = main_.folderTreeModel()->indexOfNode(node);
    main_.TRE->scrollTo(index);
    QRect rect = main_.TRE->visualRect(index);
    rect.setWidth(std::max(rect.width(), 160));
    // The deferred rename looks the folder up again by this key, not by node number.
    labelKey_ = doc.tree.node(node).key;
    auto* editor = new QLineEdit(main_.TRE->viewport());
    editor->setObjectName("TRE_label");
    keepNotebookLetters(editor);
    editor->setText(toQt(doc.tree.node(node).caption));
    editor->selectAll();
    editor->setGeometry(rect);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::returnPressed, this, [this] { endLabelEdit(true); });
    labelEditor_ = editor;
    editor->show();
    editor->setFocus();
}

void FolderLabelEdit::endLabelEdit(bool accepted) {
    QLineEdit* editor = labelEditor_;
    if (!editor) return;
    // The pointer is cleared before the editor hides and focus moves, so a call that comes back
    // while it closes finds no editor and returns.
    labelEditor_ = nullptr;
    std::optional<std::string> text;
    if (accepted) text = fromQt(editor->text());
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    main_.TRE->setFocus();
    // The rename re-creates tree nodes: it must not run while the editor is still open.
    const std::string key = labelKey_;
    QTimer::singleShot(0, this, [this, key, text] { TRE_AfterLabelEdit(key, text); });
}

void FolderLabelEdit::TRE_AfterLabelEdit(const std::string& key,
                                         const std::optional<std::string>& text) {
    Document& doc = main_.document();
    const int node = doc.tree.find(key);
    // If the folder is gone by then, or the edit was abandoned (no text), nothing changes. Any
    // result but Refused refreshes the window.
    if (node == 0 || !text) return;
    if (renameFolder(doc, node, *text, main_.folderImageCount()) != RenameResult::Refused)
        main_.DoReFresh();
}

bool FolderLabelEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != labelEditor_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        endLabelEdit(false);
        return true;
    }
    // Losing focus accepts the text. Returning false still lets the editor see the event.
    if (event->type() == QEvent::FocusOut) endLabelEdit(true);
    return false;
}

} // namespace jx
