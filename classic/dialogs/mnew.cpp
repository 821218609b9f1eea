/*
 * Shows the folder pictures as a 1-based list whose row i holds picture i. From it the user can
 * apply a picture scheme, mark the default picture, reset all folders, or give the selected tree
 * node the chosen picture. open builds the dialog, fills the list and selects a start row. The
 * buttons then act on the tree, the default number and the image list that FolderIconContext
 * points to, calling treeChanged after each tree change. ress places every control from the
 * current size and runs on each resize, and every close runs the closed callback at most once.
 */
#include "classic/dialogs/mnew.h"

#include "classic/core/foldericons.h"
#include "classic/core/lang.h"
#include "classic/folderimages/folderimagelist.h"
#include "platform/codec.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace jx {

MNEW::MNEW(FolderIconContext context) : QWidget(nullptr), context_(std::move(context)) {
    setObjectName(QStringLiteral("MNEW"));
    makeFixedDialog(this); // resizable, yet without minimise and maximise
    // The dialog is deleted once it closes, so nothing may keep its pointer past closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(this, 5940), twipsToPixels(this, 3585));

    PRICON = new QListWidget(this);
    PRICON->setObjectName(QStringLiteral("PRICON"));
    PRICON->setViewMode(QListView::IconMode);
    PRICON->setIconSize(QSize(16, 16));
    PRICON->setGridSize(QSize(40, 36));
    PRICON->setResizeMode(QListView::Adjust);
    PRICON->setMovement(QListView::Static);
    PRICON->setUniformItemSizes(true);
    for (int k = 0; k < 4; ++k) {
        QPushButton* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("APPSHEME%1").arg(k));
        // Each scheme button shows picture k * ImagesPerScheme + 2, the same row APPSHEME_Click
        // later selects for that scheme.
        if (context_.images) b->setIcon(context_.images->icon(k * ImagesPerScheme + 2));
        b->setIconSize(QSize(32, 32));
        b->setEnabled(k < UsableIconSchemes);
        connect(b, &QPushButton::clicked, this, [this, k] { APPSHEME_Click(k); });
        APPSHEME[std::size_t(k)] = b;
    }
    CCC = new QPushButton(this);
    SETDEFICON = new QPushButton(this);
    SETDEFICON->setEnabled(false);
    RSTFLD = new QPushButton(this);
    CCC->setObjectName(QStringLiteral("CCC"));
    SETDEFICON->setObjectName(QStringLiteral("SETDEFICON"));
    RSTFLD->setObjectName(QStringLiteral("RSTFLD"));
    connect(CCC, &QPushButton::clicked, this, [this] { CCC_Click(); });
    connect(SETDEFICON, &QPushButton::clicked, this, [this] { SETDEFICON_Click(); });
    connect(RSTFLD, &QPushButton::clicked, this, [this] { RSTFLD_Click(); });
    connect(PRICON, &QListWidget::itemClicked, this, [this] { rowClicked(); });
    // Keyboard moves change the current row without a click; both signals keep SETDEFICON in step.
    connect(PRICON, &QListWidget::currentRowChanged, this, [this] { rowClicked(); });

    const auto lines = readLangLines("[Folder]", 4);
    setWindowTitle(toQt(lines[0].value_or("Select Icon")));
    SETDEFICON->setText(toQt(lines[1].value_or("Set default icon")));
    RSTFLD->setText(toQt(lines[2].value_or("Reset folders")));
    for (QPushButton* b : APPSHEME)
        b->setText(toQt(lines[3].value_or("Apply Sheme")));
    CCC->setText(toQt(LangLine("[Common]", 1, "Close")));

    // Wide enough for the captions: the layout gives each button a quarter of the width.
    int button = 0;
    for (QPushButton* b : {CCC, SETDEFICON, RSTFLD, APPSHEME[0]})
        button = std::max(button, b->sizeHint().width());
    // Example: widest caption 100 px and a 120-twip gap of 8 px give at least 4 * 100 + 3 * 8 =
    // 424 px.
    resize(std::max(width(), 4 * button + 3 * twipsToPixels(this, 120)), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sg = screen->geometry();
        move(sg.x() + (sg.width() - width()) / 2, sg.y() + (sg.height() - height()) / 2);
    }
    ress();
}

MNEW* MNEW::open(FolderIconContext context) {
    auto* dialog = new MNEW(std::move(context));
    openOverDisabledOpener(dialog, dialog->context_.main);
    dialog->show();
    // Kept disabled while the list fills and the start row is selected, then enabled again.
    dialog->setEnabled(false);
    const FolderIconContext& c = dialog->context_;
    // The four open-folder pictures are not offered.
    const int rows = c.images ? c.images->count() - FolderSchemes : 0;
    // Item i - 1 shows picture i, so a 1-based row number is the picture number.
    for (int i = 1; i <= rows; ++i)
        dialog->PRICON->addItem(
            new QListWidgetItem(c.images->icon(i), QString::fromStdString(iconNumberText(i))));
    const int selected = c.tree ? c.tree->selected() : 0;
    // A null tree gives selected 0, so node() is only called on a tree that exists.
    const int picture = selected > 0 ? c.tree->node(selected).image : 0;
    const int current = iconDialogStartRow(picture, rows);
    dialog->selectRow(current);
    // The default is stored 0-based: row 3 matches a stored default of 2, and then Set default
    // stays disabled.
    dialog->SETDEFICON->setEnabled(c.defaultFolderIcon && current - 1 != *c.defaultFolderIcon);
    dialog->setEnabled(true);
    return dialog;
}

int MNEW::selectedRow() const {
    const QList<QListWidgetItem*> items = PRICON->selectedItems();
    return items.isEmpty() ? 0 : PRICON->row(items.front()) + 1;
}

void MNEW::selectRow(int row) {
    PRICON->setCurrentRow(row - 1);
    // An out-of-range row, such as 0, has no item and scrolls nothing.
    if (QListWidgetItem* item = PRICON->item(row - 1)) PRICON->scrollToItem(item);
}

void MNEW::ress() {
    // A minimised window has no usable size to lay out from.
    if (isMinimized()) return;
    FolderIconDesign d;
    d.listLeft = twipsToPixels(this, 120);
    d.listTop = twipsToPixels(this, 120);
    d.buttonHeight = twipsToPixels(this, 375);
    d.closeLeft = twipsToPixels(this, 120);
    d.captionAllowance = twipsToPixels(this, 360);
    // The outer size, as the design measures it; before the frame exists, the caption's
    // allowance stands for it.
    const QRect frame = frameGeometry();
    const int outerHeight =
        frame.height() > height() ? frame.height() : height() + d.captionAllowance;
    const FolderIconLayout l = folderIconLayout(frame.width(), outerHeight, d);
    auto place = [](QWidget* w, const Box& b) { w->setGeometry(b.left, b.top, b.width, b.height); };
    place(PRICON, l.list);
    for (std::size_t i = 0; i < APPSHEME.size(); ++i)
        place(APPSHEME[i], l.schemes[i]);
    place(CCC, l.close);
    place(SETDEFICON, l.setDefault);
    place(RSTFLD, l.reset);
}

void MNEW::rowClicked() {
    const int row = selectedRow();
    if (row > 0 && context_.defaultFolderIcon)
        SETDEFICON->setEnabled(row - 1 != *context_.defaultFolderIcon);
}

void MNEW::APPSHEME_Click(int scheme) {
    if (!context_.tree || !context_.defaultFolderIcon || !context_.images) return;
    // selectRow below fires currentRowChanged, whose rowClicked would recompute the button; the
    // saved state is put back afterwards.
    const bool setDefaultEnabled = SETDEFICON->isEnabled();
    applyIconScheme(*context_.tree, *context_.defaultFolderIcon, scheme, context_.images->count());
    selectRow(scheme * ImagesPerScheme + 2);
    SETDEFICON->setEnabled(setDefaultEnabled);
    if (context_.treeChanged) context_.treeChanged();
}

void MNEW::SETDEFICON_Click() {
    const int row = selectedRow();
    if (row == 0 || !context_.defaultFolderIcon) return;
    *context_.defaultFolderIcon = row - 1;
    SETDEFICON->setEnabled(false);
}

void MNEW::RSTFLD_Click() {
    if (!context_.tree || !context_.defaultFolderIcon || !context_.images) return;
    resetFolderIcons(*context_.tree, *context_.defaultFolderIcon, context_.images->count());
    if (context_.treeChanged) context_.treeChanged();
}

void MNEW::CCC_Click() {
    const int row = selectedRow();
    FolderTree* tree = context_.tree;
    if (row > 0 && tree && tree->selected() > 0 && context_.images) {
        // Only Close writes a picture, and only when both a list row and a tree node are selected.
        tree->setImage(tree->selected(), row, SelectedImageFor(row, context_.images->count()));
        if (context_.treeChanged) context_.treeChanged();
    }
    close();
}

void MNEW::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ress();
}

void MNEW::keyPressEvent(QKeyEvent* event) {
    // Escape backs out as the close box does: the folder keeps its picture.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MNEW::closeEvent(QCloseEvent* event) {
    // Every way out gives the main window back, once.
    if (auto closed = std::move(context_.closed)) {
        // A moved-from std::function is not guaranteed empty; clearing it makes a second close
        // skip the callback.
        context_.closed = nullptr;
        closed();
    }
    QWidget::closeEvent(event);
}

} // namespace jx
