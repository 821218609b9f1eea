// The folder tree of the earlier main window: showing the notebook's tree, its click and
// pop-up menu, and the New, Rename and Delete folder commands.

#include "classic/core/earlier_format.h"
#include "classic/earlier/folder_rules.h"
#include "classic/earlier/item_rules.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "platform/codec.h"

#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <unordered_map>

namespace jx {

namespace {
constexpr int kNodeRole = Qt::UserRole;
}

void EarlierMainWindow::fillTree() {
    const QScopedValueRollback<bool> setting(settingTree_, true);
    TRE->clear();
    std::unordered_map<std::string, QTreeWidgetItem*> byKey;
    const FolderTree& tree = notebook_.tree;
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        const auto parent = byKey.find(std::string(parentKey(n.key)));
        auto* item =
            parent == byKey.end() ? new QTreeWidgetItem(TRE) : new QTreeWidgetItem(parent->second);
        item->setText(0, toQt(n.caption));
        item->setData(0, kNodeRole, i);
        byKey[n.key] = item;
    }
    // The tree is rebuilt after every folder change; closing every branch each time would
    // lose the user's place.
    TRE->expandAll();
    if (tree.selected() != 0) selectNode(tree.selected());
}

void EarlierMainWindow::selectNode(int node) {
    const QScopedValueRollback<bool> setting(settingTree_, true);
    notebook_.tree.select(node);
    QTreeWidgetItemIterator it(TRE);
    for (; *it; ++it) {
        if ((*it)->data(0, kNodeRole).toInt() != node) continue;
        TRE->setCurrentItem(*it);
        TRE->scrollToItem(*it);
        return;
    }
    TRE->setCurrentItem(nullptr);
}

void EarlierMainWindow::releaseTreeSelection() {
    // The list shows no folder of the tree: no node is highlighted, and the folder commands,
    // which act on the selected node, find none rather than one the user cannot see.
    selectNode(0);
    TRE->clearSelection();
}

int EarlierMainWindow::selectedNode() const {
    const int node = notebook_.tree.selected();
    return node >= 1 && node <= notebook_.tree.count() ? node : 0;
}

std::string EarlierMainWindow::currentPath() const {
    if (features_.classic.treeClickSetsPath) return fromQt(CDIR->text());
    const int node = selectedNode();
    return node == 0 ? std::string() : notebook_.tree.fullPath(node);
}

void EarlierMainWindow::TRE_Click(QTreeWidgetItem* item) {
    if (!item) return;
    const int node = item->data(0, kNodeRole).toInt();
    selectNode(node);
    if (features_.classic.treeClickSetsPath) CDIR->setText(toQt(notebook_.tree.fullPath(node)));
    REFR_Click();
}

void EarlierMainWindow::treeContextMenu(const QPoint& pos) {
    // The folder commands of the menu act on the folder under the pointer, which the list
    // then shows, so that nothing acts on a folder other than the one the user pointed at.
    QTreeWidgetItem* node = TRE->itemAt(pos);
    if (node && node != TRE->currentItem()) TRE_Click(node);
    popup(M2);
}

void EarlierMainWindow::openFolderNameDialog(bool mainOnly) {
    auto accept = [this](const std::string& name, bool main) {
        const int parent = main ? 0 : selectedNode();
        const int added = addEarlierFolder(notebook_.tree, parent, name, 0);
        if (added == 0) return false;
        fillTree();
        setEnabled(true);
        if (QTreeWidgetItem* item = TRE->currentItem()) TRE_Click(item);
        return true;
    };
    showDialog(new EarlierFolderNameDialog(this, accept, true, mainOnly || notebook_.tree.empty()));
}

void EarlierMainWindow::madd_Click() {
    if (notebook_.tree.count() >= kMaxFolders) return;
    openFolderNameDialog(false);
}

void EarlierMainWindow::RENM_Click() {
    const int node = selectedNode();
    if (node == 0) return;
    auto accept = [this, node](const std::string& name, bool) {
        if (!renameEarlierFolder(notebook_.tree, notebook_.items, node, name, kEarlierItemLimit))
            return false;
        fillTree();
        setEnabled(true);
        if (QTreeWidgetItem* item = TRE->currentItem()) TRE_Click(item);
        return true;
    };
    showDialog(
        new EarlierFolderNameDialog(this, accept, false, false, notebook_.tree.node(node).caption));
}

void EarlierMainWindow::mrem_Click() {
    const int node = selectedNode();
    if (node == 0 || !earlierFolderDeletable(notebook_.tree, notebook_.items, node)) return;
    const std::string path = notebook_.tree.fullPath(node);
    notebook_.tree.remove(node);
    notebook_.tree.select(0);
    fillTree();
    if (features_.classic.treeClickSetsPath && fromQt(CDIR->text()) == path) CDIR->clear();
    REFR_Click();
}

} // namespace jx
