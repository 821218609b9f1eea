// The window's controls and their places, in twips, for each build's layout.

#include <algorithm>
#include <cmath>
#include <memory>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/textbox.h"
#include "second/organiser/model/folder_menu_state.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/icons.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

namespace {

// A strip or panel of the window: a sunken box whose own clicks the window may use.
QFrame* makeBox(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    // Filled, so a panel shown over other controls hides them instead of letting them show
    // through.
    f->setAutoFillBackground(true);
    return f;
}

// Sets the object name and hands back the same pointer with its own type, so creating and naming a
// control fit into one expression.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// The panel's frame: a button behind its controls that does nothing.
void frameButton(QFrame* panel, const char* name) {
    // Created before the panel's other children, so Qt stacks them above it. Its geometry is taken
    // once from the panel's current rect, so the panel's size must already be set.
    auto* frame = named(new QPushButton(panel), name);
    frame->setGeometry(panel->rect());
    // No focus, so Tab never stops on the frame.
    frame->setFocusPolicy(Qt::NoFocus);
}

QListWidget* makeVariablesList(QWidget* parent, const char* name) {
    auto* list = named(new QListWidget(parent), name);
    QFont mono(QStringLiteral("Lucida Console"));
    // The style hint lets Qt fall back to another fixed-pitch family where the named font is
    // missing.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    list->setFont(mono);
    return list;
}

} // namespace

void frmMain::addStrip(QFrame* strip, QWidget* content, QPushButton* button) {
    // The strip is laid out from its current size, so its geometry must be set before this call.
    // followClientSize lays out every entry again after a resize.
    strips_.push_back({strip, content, button});
    layOutStrip(strips_.back());
}

void frmMain::layOutStrip(const Strip& s) {
    // The content fills the strip up to its "..." button, which keeps the strip's right end.
    const int h = s.strip->height() - 2;
    s.button->setGeometry(s.strip->width() - 1 - h, 1, h, h);
    s.content->setGeometry(2, 1, s.strip->width() - h - 4, h);
}

void frmMain::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The design size in twips is converted to pixels once. It is the base that followClientSize
    // and sharedGeometry measure growth against.
    const QSize size(px(build().clientWidthTwips), px(build().clientHeightTwips));
    if (build().mainWindowSizable)
        client->setMinimumSize(size);
    else
        client->setFixedSize(size);
    setCentralWidget(client);

    // Order matters: buildTopLeft creates lTreMain in the TreeHeader layout, and every later
    // builder chooses its layout by whether it is set. The strips also enter strips_ in this
    // order.
    buildTopLeft(client);
    buildTreeAndItems(client);
    if (build().calcPanel == SecondFeatures::CalcPanel::CollapsiblePanel)
        buildCollapsibleCalculator(client);
    else
        buildCalculator(client);
    if (build().scheduler != SecondFeatures::Scheduler::None) buildScheduler(client);
    if (lTreMain) lTreMain->raise(); // the tree panel opens over the item list
    // A sizable window may grow. With the tree panel, the list and the text take what it
    // gains; otherwise every control gets its share, so the list shows more rows and the
    // strips more of their results, and the panels move along at their own size.
    if (build().mainWindowSizable) {
        if (lTreMain) { // the tree panel keeps its size over the list
            // lItem only grows taller, since the panel over it keeps its width, while lText grows
            // both ways.
            stretch_ = {{lItem, lItem->geometry(), false, true},
                        {lText, lText->geometry(), true, true}};
        } else {
            // The bounding rect of the tree and the text, which also takes in the list between
            // them. It is the area whose inner edges spread in proportion as the window grows.
            sharedArea_ = lTre->geometry() | lText->geometry();
            for (QWidget* w : {static_cast<QWidget*>(lTre), static_cast<QWidget*>(lItem),
                               static_cast<QWidget*>(lText)})
                stretch_.push_back({w, w->geometry(), true, true, Share::Edges});
            // A strip lies above the shared area, so sharedGeometry leaves its top and bottom
            // alone and spreads only its left and right edges.
            for (const Strip& strip : strips_)
                stretch_.push_back(
                    {strip.strip, strip.strip->geometry(), true, false, Share::Edges});
            // Only the InertTextBox layout puts sText straight on the client. In the InertStrip
            // layout the box lives inside a strip and moves with it.
            if (sText && sText->parentWidget() == client) { // a box and its button
                stretch_.push_back({sText, sText->geometry(), true, false, Share::Edges});
                // RightEnd keeps the button square: its right end follows the spread and its width
                // stays.
                stretch_.push_back({sButton, sButton->geometry(), false, false, Share::RightEnd});
            }
            for (QWidget* panel : {cCalcWinBack, dDateWinBack})
                if (panel)
                    stretch_.push_back({panel, panel->geometry(), false, false, Share::Place});
        }
        // Only a sizable window watches its client, through the window's own event filter.
        client->installEventFilter(this);
    }
    // The list's design top, taken before fitItemListToTreePanel can move it. That function
    // restores it whenever the tree panel is hidden.
    itemListTop_ = lItem->y();
    fitItemListToTreePanel();

    QWidget::setTabOrder(lTre, lItem);
    QWidget::setTabOrder(lItem, lText);
}

void frmMain::followClientSize(QSize size) {
    // Growth is clamped at zero, so a client smaller than the design never shrinks a control. For
    // a design width of 600 px and a client 750 px wide, dx is 150.
    const int dx = std::max(0, size.width() - px(build().clientWidthTwips));
    const int dy = std::max(0, size.height() - px(build().clientHeightTwips));
    for (const Stretch& s : stretch_)
        s.widget->setGeometry(s.share != Share::No
                                  ? sharedGeometry(s, size)
                                  : s.design.adjusted(0, 0, s.wide ? dx : 0, s.tall ? dy : 0));
    // The strips may have changed width, so their content and "..." button are placed again.
    for (const Strip& s : strips_)
        layOutStrip(s);
    // The third strip's box reaches its button, as in the design.
    if (sText && sText->parentWidget() == centralWidget() && !sharedArea_.isNull()) {
        QRect box = sText->geometry();
        box.setRight(sButton->x() - 1);
        sText->setGeometry(box);
    }
    // The list was just set back to its design rect, which starts under the tree panel, so it is
    // moved below the panel again.
    fitItemListToTreePanel();
}

QRect frmMain::sharedGeometry(const Stretch& s, QSize client) const {
    // The outer margins keep their size, as does the row of strips above the shared area;
    // within the area every edge moves in proportion to its place.
    const QSize design(px(build().clientWidthTwips), px(build().clientHeightTwips));
    const QRect& area = sharedArea_;
    // An edge at or before the area's start stays put. That covers the margins and the row of
    // strips. The second test guards against division by zero for an empty area.
    const auto spread = [](int at, int from, int designEnd, int end) {
        if (at <= from || designEnd <= from) return at;
        // With the area starting at 100, ending at 500 by design and now at 650, an edge at 300
        // goes to 100 + round(200 × 550 / 400) = 375.
        return from + static_cast<int>(std::lround(static_cast<double>(at - from) * (end - from) /
                                                   (designEnd - from)));
    };
    // The area's exclusive right end plus all of the client's growth. The margin beyond the area
    // therefore keeps its width.
    const int right = area.right() + 1 + std::max(0, client.width() - design.width());
    const int bottom = area.bottom() + 1 + std::max(0, client.height() - design.height());
    const auto x = [&](int at) { return spread(at, area.left(), area.right() + 1, right); };
    const auto y = [&](int at) { return spread(at, area.top(), area.bottom() + 1, bottom); };
    const QRect& d = s.design;
    const QPoint topLeft(x(d.left()), y(d.top()));
    // Edges are spread on the exclusive end (right + 1) and turned back into QRect's inclusive
    // corner by the final - 1.
    if (s.share == Share::Place) return QRect(topLeft, d.size());
    if (s.share == Share::RightEnd)
        return QRect(QPoint(x(d.right() + 1) - d.width(), topLeft.y()), d.size());
    return QRect(topLeft, QPoint(x(d.right() + 1) - 1, y(d.bottom() + 1) - 1));
}

void frmMain::fitItemListToTreePanel() {
    // With the tree panel open the list starts below it, so that no row, a new one and its
    // name editor included, lies hidden under the panel.
    if (!lTreMain) return;
    QRect list = lItem->geometry();
    // With the panel shown, the list starts 60 twips below the panel's bottom edge.
    list.setTop(lTreMain->isHidden() ? itemListTop_ : lTreMain->geometry().bottom() + 1 + px(60));
    lItem->setGeometry(list);
}

void frmMain::buildTopLeft(QWidget* client) {
    using S = SecondFeatures;
    // The build chooses one of three layouts for the top-left corner. Only TreeHeader creates
    // lTreMain and the collapsible tree panel.
    switch (build().topLeftStrip) {
    case S::TopLeftStrip::InertStrip: {
        QFrame* back = makeBox(client, "sBack");
        back->setGeometry(twipsRect(120, 120, 2415, 300));
        sButton = named(new QPushButton(QStringLiteral("..."), back), "sButton");
        sButton->setFocusPolicy(Qt::NoFocus);
        sText = named(new QLineEdit(back), "sText");
        sText->setFrame(false);
        // The strip's geometry is already set, so addStrip can place the line edit and the "..."
        // button inside it straight away.
        addStrip(back, sText, sButton);
        break;
    }
    case S::TopLeftStrip::InertTextBox: {
        const QRect r = twipsRect(120, 120, 2415, 300);
        sText = named(new QLineEdit(client), "sText");
        // The box stops one square short of r's right end. The button takes that square, with a
        // side of r.height(), so box and button touch without overlapping.
        sText->setGeometry(r.adjusted(0, 0, -r.height(), 0));
        sButton = named(new QPushButton(QStringLiteral("..."), client), "sButton");
        sButton->setGeometry(r.right() - r.height() + 1, r.top(), r.height(), r.height());
        sButton->setFocusPolicy(Qt::NoFocus);
        break;
    }
    case S::TopLeftStrip::TreeHeader: {
        lTreView = named(new QFrame(client), "lTreView");
        lTreView->setGeometry(twipsRect(120, 120, 3135, 300));
        lTreView->setAutoFillBackground(true);
        QPalette white = lTreView->palette();
        // A white header background, set through the palette, which the auto-filled frame paints.
        white.setColor(QPalette::Window, Qt::white);
        lTreView->setPalette(white);
        const QIcon icons[] = {notebookIcon(style()), trashIcon(style()), folderIcon(style())};
        // The design's picture box is as wide as the picture itself: the caption keeps a gap
        // after it, so that no letter reaches under the picture.
        const QRect picture(px(30), 0, 16, lTreView->height());
        // The three pictures share one place, and only the first shows at start.
        for (int i = 0; i < 3; ++i) {
            lTreIcon[i] = new QLabel(lTreView);
            lTreIcon[i]->setObjectName(QStringLiteral("lTreIcon_%1").arg(i));
            lTreIcon[i]->setPixmap(icons[i].pixmap(16, 16));
            lTreIcon[i]->setGeometry(picture);
            lTreIcon[i]->setAlignment(Qt::AlignCenter);
            lTreIcon[i]->setVisible(i == 0);
        }
        lTreCaption = named(new QLabel(lTreView), "lTreCaption");
        // The caption begins 75 twips after the picture's last pixel.
        const int captionLeft = picture.right() + 1 + px(75);
        lTreCaption->setGeometry(captionLeft, px(15), lTreView->width() - captionLeft, px(255));
        // The caption's events go to the window's event filter.
        lTreCaption->installEventFilter(this);
        lTreButton = named(new QPushButton(QStringLiteral("..."), client), "lTreButton");
        lTreButton->setGeometry(twipsRect(3240, 120, 255, 300));
        lTreButton->setFocusPolicy(Qt::NoFocus);
        connect(lTreButton, &QPushButton::clicked, this, [this] { lTreButtonClick(); });
        // lTreMain is built here, and its being set is what every later layout choice tests.
        lTreMain = makeBox(client, "lTreMain");
        lTreMain->setGeometry(twipsRect(120, 420, 3375, 2775));
        break;
    }
    }
}

void frmMain::buildTreeAndItems(QWidget* client) {
    const SecondFeatures& b = build();
    const int clientWidth = b.clientWidthTwips;
    // Folder tree: in its own panel where it collapses, else at its design place.
    if (lTreMain) {
        lTre = named(new FolderTree(lTreMain), "lTre");
        // contentsRect keeps the tree inside the panel's sunken border.
        lTre->setGeometry(lTreMain->contentsRect());
        lTre->viewport()->installEventFilter(this); // the double click that closes the panel
    } else {
        lTre = named(new FolderTree(client), "lTre");
        lTre->setGeometry(twipsRect(120, 480, 2895, 4575));
    }
    lTre->setIconSize(QSize(16, 16));
    auto* treeEdits = new LabelEditDelegate(lTre);
    lTre->setItemDelegate(treeEdits);
    connect(treeEdits, &LabelEditDelegate::labelEdited, this,
            [this](const QModelIndex& index, const QString& text) {
                // The node may go away in the rename: act once the editor has closed.
                const QPersistentModelIndex keep(index);
                // A zero-delay timer runs after the editor has closed. The persistent index
                // becomes invalid if the node is removed in the meantime, and the check then skips
                // the call.
                QTimer::singleShot(0, this, [this, keep, text] {
                    if (keep.isValid()) treeLabelEdited(lTre->itemFromIndex(keep), text);
                });
            });
    connect(lTre, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // syncing_ is set while the code itself changes the selection, so a refresh does not run
        // SelectFolder again.
        if (syncing_) return;
        lTre->showNode(current); // also when the keys walk into a deep level
        SelectFolder(true);
    });
    // A click on the node that is already current raises no currentItemChanged. This connection
    // still selects the folder in that case.
    connect(lTre, &QTreeWidget::itemClicked, this, [this] {
        if (!syncing_) SelectFolder(true);
    });
    connect(lTre, &FolderTree::rightButtonReleased, this, [this] {
        // The folder menu opens with Paste as its default entry only in builds with a folder
        // clipboard, and only when folderPopupDefault chooses Paste for the model's clip count.
        // Otherwise Rename is the default.
        const bool paste =
            build().folderClipboard &&
            folderPopupDefault(model_.FolderClipCount()) == FolderPopupDefault::Paste;
        popup(mFolder, paste ? mFolderCopy[2] : mFolderRename);
    });
    if (b.treeKeysAndDrag) {
        connect(lTre, &FolderTree::nodePressed, this, [this](QTreeWidgetItem* item) {
            if (item) lTreMouseDown(nodeIndex(item));
        });
        connect(lTre, &FolderTree::keyReleased, this, [this](int key) {
            // The Delete key acts only while the menu's Delete entry is enabled, so the key can do
            // no more than the menu.
            if (key == Qt::Key_Delete && mFolderDelete->isEnabled()) mFolderDeleteClick();
        });
        connect(lTre, &FolderTree::dragStarted, this, [this] { lTreOLEStartDrag(); });
        connect(lTre, &FolderTree::dragCompleted, this, [this] { lTreOLECompleteDrag(); });
        connect(lTre, &FolderTree::dropped, this,
                [this](QTreeWidgetItem* target, Qt::KeyboardModifiers modifiers) {
                    // A drop outside any node passes index 0.
                    lTreOLEDragDrop(target ? nodeIndex(target) : 0, modifiers);
                });
    } else {
        // Without keys and drag, all three switches are turned off, so the tree neither starts
        // drags nor accepts drops.
        lTre->setDragDropMode(QAbstractItemView::NoDragDrop);
        lTre->setDragEnabled(false);
        lTre->setAcceptDrops(false);
    }

    // Item list and item text: below the tree panel where it collapses, else right of it.
    lItem = named(new ItemList(client), "lItem");
    lText = named(new NotebookPlainTextBox(client), "lText");
    if (lTreMain) {
        lItem->setGeometry(twipsRect(120, 480, 2895, 4575));
        // For a client 7815 twips wide, the text is 4095 wide and ends at 7695, which keeps the
        // same 120-twip margin as the left side.
        lText->setGeometry(twipsRect(3600, 480, clientWidth - 3720, 4575));
    } else {
        // The list ends at 2055 twips and the text starts at 2160, leaving a 105-twip gap between
        // them.
        lItem->setGeometry(twipsRect(3120, 480, clientWidth - 3240, 1575));
        lText->setGeometry(twipsRect(3120, 2160, clientWidth - 3240, 2895));
    }
    lItem->setIconSize(QSize(16, 16)); // small icons: the style's list default is larger
    auto* itemEdits = new LabelEditDelegate(lItem);
    lItem->setItemDelegate(itemEdits);
    connect(itemEdits, &LabelEditDelegate::labelEdited, this,
            [this](const QModelIndex& index, const QString& text) {
                const QPersistentModelIndex keep(index);
                QTimer::singleShot(0, this, [this, keep, text] {
                    // The row is fetched again by the persistent index's row, which tracks rows
                    // that move.
                    if (keep.isValid()) itemLabelEdited(lItem->item(keep.row()), text);
                });
            });
    connect(lItem, &QListWidget::itemSelectionChanged, this, [this] { listSelectionChanged(); });
    connect(lItem, &ItemList::rightButtonReleased, this, [this] { popup(mItem, mItemRename); });
    using Keys = SecondFeatures::ItemListKeys;
    // The key handler is connected only when the build gives the list keys. Enter renames only in
    // the DeleteAndEnter variant.
    if (b.itemListKeys != Keys::None)
        connect(lItem, &ItemList::keyReleased, this, [this](int key) {
            // The keys run the menu entries, inert ones included.
            if (key == Qt::Key_Delete && mItemDelete->isEnabled()) mItemDelete->trigger();
            if (build().itemListKeys == Keys::DeleteAndEnter &&
                (key == Qt::Key_Return || key == Qt::Key_Enter) && mItemRename->isEnabled())
                mItemRename->trigger();
        });
    // The text box stays disabled until exactly one item is selected and loaded.
    lText->setEnabled(false);
    lText->installEventFilter(this);
    lItem->installEventFilter(this);
    lTre->installEventFilter(this);
    // Loading an item's text also fires this signal. ShowSelectedItem clears the flag again after
    // loading, so only the user's edits get stored.
    connect(lText, &QPlainTextEdit::textChanged, this, [this] { textDirty_ = true; });
}

void frmMain::buildCalculator(QWidget* client) {
    cCalcMenuBack = makeBox(client, "cCalcMenuBack");
    cCalcMenuBack->setGeometry(twipsRect(2640, 120, 2415, 300));
    cCalcMenuButton =
        named(new QPushButton(QStringLiteral("..."), cCalcMenuBack), "cCalcMenuButton");
    cCalcMenuButton->setFocusPolicy(Qt::NoFocus);
    cCalcMenuResult = named(new ResultStrip(cCalcMenuBack), "cCalcMenuResult");
    addStrip(cCalcMenuBack, cCalcMenuResult, cCalcMenuButton);
    // Both the strip and its result pass their events through the window's event filter.
    cCalcMenuBack->installEventFilter(this);
    cCalcMenuResult->installEventFilter(this);
    connect(cCalcMenuButton, &QPushButton::clicked, this, [this] { ShowCalcPanel(-1); });

    cCalcWinBack = makeBox(client, "cCalcWinBack");
    cCalcWinBack->setGeometry(twipsRect(1200, 480, 3975, 3885));
    frameButton(cCalcWinBack, "cCalcWinBackButton");
    cCalcWinInput = named(new QLineEdit(cCalcWinBack), "cCalcWinInput");
    // The panel's controls sit 60 twips lower than their design rects.
    cCalcWinInput->setGeometry(twipsRect(120, 0, 3735, 285).translated(0, px(60)));
    // Room beyond the engine's own limit, so that a longer paste is answered "Overflow"
    // instead of being cut into a shorter term that still evaluates.
    cCalcWinInput->setMaxLength(kCalcInputLimit);
    cCalcWinResult = named(new QLineEdit(cCalcWinBack), "cCalcWinResult");
    cCalcWinResult->setGeometry(twipsRect(120, 300, 3735, 285).translated(0, px(60)));
    cCalcWinResult->setReadOnly(true);
    cCalcWinResult->setAlignment(Qt::AlignRight);
    cCalcWinInfo = named(new TextBox(cCalcWinBack), "cCalcWinInfo");
    cCalcWinInfo->setGeometry(twipsRect(120, 600, 3735, 735).translated(0, px(60)));
    cCalcWinInfo->setFrameShape(QFrame::NoFrame);
    // The help text is display only: disabled and without a scroll bar.
    cCalcWinInfo->setEnabled(false);
    cCalcWinInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cCalcWinVarList = makeVariablesList(cCalcWinBack, "cCalcWinVarList");
    cCalcWinVarList->setGeometry(twipsRect(120, 1320, 3735, 2370).translated(0, px(60)));
    // The variable list's viewport is watched, since mouse events arrive there rather than at the
    // list itself.
    cCalcWinVarList->viewport()->installEventFilter(this);
    connect(cCalcWinInput, &QLineEdit::textChanged, this, [this] { cCalcWinInputChange(); });
    // A double click on a variable runs the calculator menu's command 0.
    connect(cCalcWinVarList, &QListWidget::itemDoubleClicked, this, [this] { mZNCalcClick(0); });
    // The panel stays hidden until ShowCalcPanel opens it.
    cCalcWinBack->hide();
}

// The first build's calculator: an input row with a short result and "...", which opens a
// panel with the long result, the help lines and the variables below it.
void frmMain::buildCollapsibleCalculator(QWidget* client) {
    // The right edge of the row in twips, keeping a 120-twip margin from the client's width.
    const int right = build().clientWidthTwips - 120;
    cText = named(new QLineEdit(client), "cText");
    // The short result has room for the version text it starts with.
    constexpr int shortWidth = 1560;
    // With a client 7815 twips wide, right is 7695. The input then spans 3600 to 5850, the short
    // result 5865 to 7425, and the button 7440 to 7695, with 15 twips between each.
    cText->setGeometry(twipsRect(3600, 120, right - 255 - shortWidth - 30 - 3600, 300));
    cText->setMaxLength(kCalcInputLimit);
    cResult = named(new ResultStrip(client), "cResult");
    cResult->setGeometry(twipsRect(right - 255 - shortWidth - 15, 120, shortWidth, 300));
    // A box like the input beside it.
    cResult->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    cResult->setBackgroundRole(QPalette::Base);
    cResult->setAutoFillBackground(true);
    cResult->setMargin(2);
    cButton = named(new QPushButton(QStringLiteral("..."), client), "cButton");
    cButton->setGeometry(twipsRect(right - 255, 120, 255, 300));
    cButton->setFocusPolicy(Qt::NoFocus);
    connect(cButton, &QPushButton::clicked, this, [this] { ShowCalcPanel(-1); });

    cCalcBack = makeBox(client, "cCalcBack");
    cCalcBack->setGeometry(twipsRect(3600, 480, right - 3600, 3885));
    // The panel's width less a 120-twip margin on each side.
    const int inner = right - 3600 - 240;
    cLongResult = named(new QLineEdit(cCalcBack), "cLongResult");
    cLongResult->setGeometry(twipsRect(120, 120, inner, 285));
    cLongResult->setReadOnly(true);
    cLongResult->setAlignment(Qt::AlignRight);
    for (int i = 0; i < 3; ++i) {
        cLabel[i] = new QLabel(cCalcBack);
        cLabel[i]->setObjectName(QStringLiteral("cLabel_%1").arg(i));
        cLabel[i]->setAlignment(Qt::AlignCenter);
        cLabel[i]->setWordWrap(true); // Qt's fonts run wider than the design's
        // The three help lines are stacked 255 twips apart from 480 down.
        cLabel[i]->setGeometry(twipsRect(120, 480 + 255 * i, inner, 255));
    }
    cVars = makeVariablesList(cCalcBack, "cVars");
    cVars->setGeometry(twipsRect(120, 1320, inner, 2445));
    cVars->viewport()->installEventFilter(this);
    connect(cText, &QLineEdit::textChanged, this, [this] { cCalcWinInputChange(); });
    connect(cVars, &QListWidget::itemDoubleClicked, this, [this] { mZNCalcClick(0); });
    cCalcBack->hide();
    // One calculator code for every layout.
    cCalcWinInput = cText;
    cCalcWinResult = cLongResult;
    cCalcWinVarList = cVars;
    cCalcWinBack = cCalcBack;
}

void frmMain::buildScheduler(QWidget* client) {
    // A build with any other scheduler value gets the panel's controls but none of its
    // connections.
    const bool works = build().scheduler == SecondFeatures::Scheduler::Full;
    dDateMenuBack = makeBox(client, "dDateMenuBack");
    dDateMenuBack->setGeometry(twipsRect(5160, 120, 2415, 300));
    dDateMenuButton =
        named(new QPushButton(QStringLiteral("..."), dDateMenuBack), "dDateMenuButton");
    dDateMenuButton->setFocusPolicy(Qt::NoFocus);
    dDateMenuDisplay = named(new QLabel(dDateMenuBack), "dDateMenuDisplay");
    dDateMenuDisplay->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addStrip(dDateMenuBack, dDateMenuDisplay, dDateMenuButton);
    dDateMenuBack->installEventFilter(this);
    dDateMenuDisplay->installEventFilter(this);
    connect(dDateMenuButton, &QPushButton::clicked, this, [this] { ShowDatePanel(-1); });

    dDateWinBack = makeBox(client, "dDateWinBack");
    dDateWinBack->setGeometry(twipsRect(3720, 480, 3975, 3885));
    // The frame button comes first, so every control added after it stacks above it.
    frameButton(dDateWinBack, "dDateWinBackButton");
    dDateWinScroller = named(new QScrollBar(Qt::Horizontal, dDateWinBack), "dDateWinScroller");
    dDateWinScroller->setGeometry(twipsRect(120, 120, 3735, 255));
    // The scroller rests at the middle of 0 to 2, so a click on either arrow changes its value.
    dDateWinScroller->setRange(0, 2);
    dDateWinScroller->setPageStep(1);
    dDateWinScroller->setValue(1);
    dDateWinDisplay = named(new QLineEdit(dDateWinBack), "dDateWinDisplay");
    // The display sits over the scroller's middle and is 30 twips shorter than its rect.
    dDateWinDisplay->setGeometry(twipsRect(360, 120, 1575, 285).adjusted(0, 0, 0, -px(30)));
    dDateWinDisplay->setReadOnly(true);
    dDateWinDisplay->setFocusPolicy(Qt::NoFocus);
    dDateWinButton =
        named(new QPushButton(QStringLiteral("Today"), dDateWinBack), "dDateWinButton");
    dDateWinButton->setGeometry(twipsRect(1920, 120, 855, 255));
    dBackWinDateList = named(new QListWidget(dDateWinBack), "dBackWinDateList");
    dBackWinDateList->setGeometry(twipsRect(120, 480, 3735, 2175));
    dBackWinDateList->setSelectionMode(QAbstractItemView::SingleSelection);
    dBackWinDateList->setUniformItemSizes(true);
    dBackWinDateList->setIconSize(QSize(16, 16));
    // Every row is drawn on one line.
    dBackWinDateList->setItemDelegate(new OneLineRowDelegate(dBackWinDateList));
    dDateWinBack->hide();
    if (!works) return; // the panel's look without its behaviour: no "All", no editor, no timer

    dDateWinAll = named(new QPushButton(QStringLiteral("All"), dDateWinBack), "dDateWinAll");
    dDateWinAll->setGeometry(twipsRect(2760, 120, 855, 255));
    dDateWinText = named(new NotebookPlainTextBox(dDateWinBack), "dDateWinText");
    dDateWinText->setGeometry(twipsRect(120, 2760, 3735, 975));
    connect(dDateWinScroller, &QScrollBar::valueChanged, this,
            [this](int v) { dDateWinScrollerChange(v); });
    connect(dDateWinButton, &QPushButton::clicked, this, [this] { dDateWinButtonClick(); });
    connect(dDateWinAll, &QPushButton::clicked, this, [this] { dDateWinAllClick(); });
    connect(dBackWinDateList, &QListWidget::currentRowChanged, this,
            [this](int row) { dateRowChanged(row); });
    // A click on the row that is already current raises no currentRowChanged. This connection
    // still reaches dateRowChanged.
    connect(dBackWinDateList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { dateRowChanged(dBackWinDateList->row(item)); });
    connect(dDateWinText, &QPlainTextEdit::textChanged, this, [this] {
        // Only the user's typing reaches the scheduler's editor text. Text loaded while syncing_
        // is set is ignored.
        if (!syncing_) sched_.setEditorText(boxText(*dDateWinText));
    });

    // The timer is created with a 6-second interval but not started here.
    dDateWinTimer = new QTimer(this);
    dDateWinTimer->setObjectName(QStringLiteral("dDateWinTimer"));
    dDateWinTimer->setInterval(6000);
    connect(dDateWinTimer, &QTimer::timeout, this, [this] { dDateWinTimerTimer(); });
}

} // namespace jx
