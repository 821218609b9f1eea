/*
 * A window in which the person picks a folder of the archive branch as the destination for copying
 * or moving, either notes (openForItems) or a whole folder (openForFolder). The constructor builds
 * a tree, two Copy/Move button pairs, Cancel, four decoration pictures and a status panel;
 * showPair then leaves only one pair visible, since both pairs share the same places. buildTree
 * fills the tree from the document's folder tree. A click hands the selected folder key to the
 * context's copyNotes or copyNodes callback and closes the window only when that callback reports
 * success. Positions are worked out in twips, turned into pixels by px, and recomputed by
 * LayoutDestinationDialog at every resize.
 */
#include "classic/dialogs/cpp_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <unordered_map>

#include "classic/core/builtintexts.h"
#include "classic/core/globaltexts.h"
#include "classic/core/lang.h"
#include "classic/folderimages/folderimagelist.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

namespace {

// Design sizes are in twips and are turned into pixels by px; the window starts at 4545 by 4905.
constexpr int kDesignWidth = 4545, kDesignHeight = 4905;
constexpr int kTreeLeft = 120, kTreeTop = 120;
constexpr int kButtonHeight = 375;
constexpr int kUpperTop = 120, kLowerTop = 480, kCancelTop = 960;
constexpr int kIconSize = 495;
constexpr int kStatusHeight = 255;
constexpr int kCaptionHeight = 360; // what the outer height spends on the title bar

// Decoration: archive drawer, closed folder, open folder, page of text.
constexpr std::array<std::array<int, 2>, 4> kDesignIconPos{
    {{3360, 1560}, {3720, 1920}, {3480, 3000}, {3840, 3360}}};

QByteArray keyBytes(const std::string& key) {
    // The size is passed along, so every byte of the key is kept, a zero byte included.
    return QByteArray(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

CPP::CPP(DestinationDialogContext context)
    : QWidget(nullptr), context_(std::move(context)), main_(context_.main),
      images_(std::make_unique<FolderImageList>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("CPP");
    setWindowTitle("Select destination");

    TX = new QTreeWidget(this);
    TX->setObjectName("TX");
    TX->setHeaderHidden(true);
    TX->setColumnCount(1);
    TX->setSelectionMode(QAbstractItemView::SingleSelection);
    TX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Index 0 is Move and index 1 is Copy in both pairs; OKKM serves a folder and OKK serves
    // notes.
    OKKM[1] = new QPushButton("Copy", this);
    OKKM[0] = new QPushButton("Move", this);
    OKK[1] = new QPushButton("Copy", this);
    OKK[0] = new QPushButton("Move", this);
    CCC = new QPushButton("Cancel", this);
    // The focused button takes Enter; elsewhere Enter goes to the shown pair's Move.
    for (QPushButton* b : {OKKM[1], OKKM[0], OKK[1], OKK[0], CCC})
        b->setAutoDefault(true);
    // The pictures are the archive drawer, the closed folder, the open folder (the selected
    // picture of image 2) and the page, in kDesignIconPos order.
    const std::array<int, 4> pictures{3, 2, images_->selectedImageFor(2), 1};
    for (std::size_t i = 0; i < B.size(); ++i) {
        B[i] = new QLabel(this);
        B[i]->setPixmap(images_->pixmap(pictures[i]));
        B[i]->setScaledContents(true);
        B[i]->setGeometry(px(kDesignIconPos[i][0]), px(kDesignIconPos[i][1]), px(kIconSize),
                          px(kIconSize));
    }
    STAT = new QLabel(this);
    STAT->setFrameShape(QFrame::Panel);
    STAT->setFrameShadow(QFrame::Sunken);
    // The panel stays hidden unless the context asks for a status bar.
    STAT->hide();

    setTabOrder(TX, OKKM[1]);
    setTabOrder(OKKM[1], OKKM[0]);
    setTabOrder(OKKM[0], OKK[1]);
    setTabOrder(OKK[1], OKK[0]);
    setTabOrder(OKK[0], CCC);

    for (int i = 0; i < 2; ++i) {
        // The clicked index goes with the call, and index 0 asks the callback to move rather than
        // copy.
        connect(OKK[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { OKK_Click(i); });
        connect(OKKM[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { OKKM_Click(i); });
    }
    connect(CCC, &QPushButton::clicked, this, &CPP::CCC_Click);
    // Closing MAIN (the program withdrawing to the tray) takes the dialog with it.
    if (main_) connect(main_, &QObject::destroyed, this, &QWidget::close);

    resize(px(kDesignWidth), px(kDesignHeight));
    if (context_.showStatusBar) STAT->show();
    // The window is centred on the primary screen; without one it keeps the position the system
    // gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    // Language lines replace the English texts set above, and the same Copy and Move words go to
    // both pairs.
    const auto copy = LangSection("[Copy]", {"Select destination", "Copy", "Move"});
    setWindowTitle(toQt(copy[0]));
    keepTitleWhole(this);
    OKK[1]->setText(toQt(copy[1]));
    OKKM[1]->setText(toQt(copy[1]));
    OKK[0]->setText(toQt(copy[2]));
    OKKM[0]->setText(toQt(copy[2]));
    CCC->setText(toQt(LangLine("[Common]", 2, builtin::Common[1])));
    // The buttons take one of three columns beside the tree's two.
    keepButtonsWhole(this, {OKK[0], OKK[1], OKKM[0], OKKM[1], CCC}, 3, px(4 * kTreeLeft));

    buildTree();
    LayoutDestinationDialog();
    TX->setFocus();
}

CPP::~CPP() = default;

CPP* CPP::openForItems(DestinationDialogContext context) {
    auto* dialog = new CPP(std::move(context));
    openOverDisabledOpener(dialog, dialog->main_);
    // The notes pair is chosen before the window is shown, so the folder pair never appears.
    dialog->showPair(false);
    dialog->show();
    return dialog;
}

CPP* CPP::openForFolder(DestinationDialogContext context, const std::string& sourceKey) {
    auto* dialog = new CPP(std::move(context));
    openOverDisabledOpener(dialog, dialog->main_);
    // OKKM_Click passes this key on as the source of the copy or move.
    dialog->sourceKey_ = sourceKey;
    // No input reaches the dialog before its status text is written.
    dialog->setEnabled(false);
    dialog->showPair(true);
    dialog->show();
    if (const Document* doc = dialog->context_.document)
        dialog->STAT->setText(
            toQt(FolderStatusText(sourceKey, 0, doc->tree.nodes(), doc->items.texts())));
    dialog->setEnabled(true);
    dialog->TX->setFocus();
    return dialog;
}

void CPP::showPair(bool folderMode) {
    for (std::size_t i = 0; i < 2; ++i) {
        // Both pairs stand in the same places, so exactly one pair is visible at a time.
        OKK[i]->setVisible(!folderMode);
        OKKM[i]->setVisible(folderMode);
    }
    QPushButton* move = folderMode ? OKKM[0] : OKK[0];
    move->setDefault(true);
}

// The archive branch of the main tree in its node order: parents come before their children,
// so every parent exists when its children arrive.
void CPP::buildTree() {
    TX->clear();
    if (!context_.document) return;
    const FolderTree& tree = context_.document->tree;
    std::unordered_map<std::string, QTreeWidgetItem*> added;
    QTreeWidgetItem* selected = nullptr;
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        // Only nodes of the archive branch are listed; nodes are numbered from 1.
        if (!inRootBranch(n.key)) continue;
        QTreeWidgetItem* item = nullptr;
        if (n.key == "ROOT") {
            item = new QTreeWidgetItem(TX);
        } else {
            // A parent is found only if it was added earlier, so a node whose parent was skipped
            // is skipped along with all its descendants.
            const auto parent = added.find(std::string(parentKey(n.key)));
            if (parent == added.end()) continue; // a damaged tree: no place to show it
            item = new QTreeWidgetItem(parent->second);
        }
        const int selectedImage = images_->selectedImageFor(n.image);
        QIcon icon(images_->pixmap(n.image));
        // An image without a selected picture (0) shows the same picture when it is selected.
        if (selectedImage != 0) icon.addPixmap(images_->pixmap(selectedImage), QIcon::Selected);
        item->setText(0, toQt(n.caption));
        item->setIcon(0, icon);
        // The key, image and selected image ride on the item. The key is stored as raw bytes so
        // that selectedDestination and nodeOfKey compare it exactly.
        item->setData(0, KeyRole, keyBytes(n.key));
        item->setData(0, ImageRole, n.image);
        item->setData(0, SelectedImageRole, selectedImage);
        item->setExpanded(n.expanded);
        if (tree.selected() == i) selected = item;
        // With a repeated key the first item stays in the map, so later children hang below that
        // first item.
        added.emplace(n.key, item);
    }
    // The main tree's selection is carried over when that node is shown here.
    if (selected) TX->setCurrentItem(selected);
}

std::string CPP::selectedDestination() const {
    const QList<QTreeWidgetItem*> chosen = TX->selectedItems();
    // When nothing is selected the key is empty, which the click handlers take as no destination.
    if (chosen.isEmpty()) return {};
    return chosen.front()->data(0, KeyRole).toByteArray().toStdString();
}

QTreeWidgetItem* CPP::nodeOfKey(const std::string& key) const {
    // The search walks every item and the first match wins; it returns nullptr when no item
    // carries the key.
    for (QTreeWidgetItemIterator it(TX); *it; ++it)
        if ((*it)->data(0, KeyRole).toByteArray() == keyBytes(key)) return *it;
    return nullptr;
}

// Without a chosen folder there is no destination: the buttons do nothing.
void CPP::OKK_Click(int index) {
    const std::string destination = selectedDestination();
    if (!main_ || destination.empty() || !context_.copyNotes) return;
    // The window closes only when the callback reports success; otherwise it stays open for
    // another choice.
    if (context_.copyNotes(destination, index == 0)) close();
}

void CPP::OKKM_Click(int index) {
    const std::string destination = selectedDestination();
    if (!main_ || destination.empty() || !context_.copyNodes) return;
    if (context_.copyNodes(sourceKey_, destination, index == 0)) close();
}

void CPP::CCC_Click() {
    close();
}

void CPP::keyPressEvent(QKeyEvent* event) {
    // Move of the pair that is shown is the default button.
    QPushButton* accept = !OKK[0]->isHidden() ? OKK[0] : !OKKM[0]->isHidden() ? OKKM[0] : nullptr;
    // Keys that answerDialogKey does not take reach the base class.
    if (!answerDialogKey(this, event, accept, CCC)) QWidget::keyPressEvent(event);
}

int CPP::px(int t) const {
    return twipsToPixels(this, t);
}

int CPP::twips(int pixels) const {
    return pixelsToTwips(this, pixels);
}

void CPP::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutDestinationDialog();
}

void CPP::LayoutDestinationDialog() {
    // The layout is left as it was while the window is minimized.
    if (isMinimized()) return;
    const QRect frame = frameGeometry();
    // Work is done in twips, using the larger of the outer and inner sizes.
    const int width = twips(std::max(frame.width(), this->width()));
    const int height = twips(std::max(frame.height(), this->height()));
    const int m = kTreeLeft;
    // The width left after four margins is cut into three columns of width u: two for the tree and
    // one for the buttons. At 4545 twips wide, u is (4545 - 480) / 3 = 1355, so the tree is 2710
    // wide starting at 120 and the buttons start at 2950.
    const int u = std::max(0, (width - 4 * m) / 3);
    // The tree runs from 120 down to the status panel, leaving out the title bar's 360. At a
    // height of 4905 that is 4305, or 4050 with the status bar.
    int h = height - 2 * kTreeTop - kCaptionHeight;
    if (context_.showStatusBar) h -= kStatusHeight;
    h = std::max(0, h);
    TX->setGeometry(px(m), px(kTreeTop), px(2 * u), px(h));

    const int left = 2 * m + 2 * u;
    for (std::size_t i = 0; i < 2; ++i) {
        // Copy (index 1) sits at the top, Move (index 0) below it, then Cancel, and both pairs
        // share these places.
        const int top = i == 1 ? kUpperTop : kLowerTop;
        OKK[i]->setGeometry(px(left), px(top), px(u), px(kButtonHeight));
        OKKM[i]->setGeometry(px(left), px(top), px(u), px(kButtonHeight));
    }
    CCC->setGeometry(px(left), px(kCancelTop), px(u), px(kButtonHeight));

    const int s = kIconSize;
    // Two pictures overlapping by a quarter span 1.75 icons, and the pair is centred in the button
    // column below Cancel. With u = 1355 and s = 495, b1Left is 2950 + 244 = 3194 and b1Top is
    // 1575, and the second picture sits at 3565, 1946.
    const int b1Left = std::max(0, static_cast<int>((u - 1.75 * s) / 2)) + left;
    const int b1Top = 2 * kTreeTop + kCancelTop + kButtonHeight;
    const int b2Left = b1Left + s * 3 / 4, b2Top = b1Top + s * 3 / 4;
    // r is the room from the upper pair down to the bottom, never less than 6 margins plus 2.75
    // icons, which keeps the lower pair clear of the upper one in a short window. At a height of
    // 4905, r is 2344 and the lower pair lands at tops 2928 and 3299.
    int r = 2 * kTreeTop + (height - kCaptionHeight) - b2Top - s;
    r = std::max(r, static_cast<int>(6 * kTreeTop + 2.75 * s));
    const int b3Top = static_cast<int>((r - 1.75 * s) / 2) + kTreeTop + b1Top + s;
    const int b4Top = b3Top + s * 3 / 4;
    const std::array<std::array<int, 2>, 4> at{
        {{b1Left, b1Top}, {b2Left, b2Top}, {b1Left, b3Top}, {b2Left, b4Top}}};
    for (std::size_t i = 0; i < B.size(); ++i)
        B[i]->setGeometry(px(at[i][0]), px(at[i][1]), px(s), px(s));

    // One panel along the bottom edge, wider than the window as it always was.
    STAT->setGeometry(0, this->height() - px(kStatusHeight), px(width + 1440), px(kStatusHeight));
}

} // namespace jx
