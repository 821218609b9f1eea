/*
 * The options window. Two check lists mirror an OptionStore's layout and behaviour marks, and
 * check boxes mirror its reminder and sound switches. A user's click goes from a list's
 * itemChanged through rowChanged into the store. The store calls back through the OptionObserver
 * methods to move marks and boxes, and writingMarks_ keeps those writes by code from being fed
 * back as clicks. Applying the file-type behaviour option writes or removes the registration
 * through KeyStore and DesktopEntries, and the autorun box does the same for the current
 * document's start entry. Closing only hides the window and tells the OptionTarget.
 */
#include "classic/dialogs/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "base/desktopservices.h"
#include "base/keystore.h"
#include "base/registry.h"
#include "base/text.h"
#include "classic/core/document_model.h"
#include "classic/core/lang.h"
#include "classic/dialogs/filetype.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

namespace {

// Key under HKEY_LOCAL_MACHINE that holds the per-document start values; SetAutorun writes and
// deletes them there, and NOAUTORUN_Click clears them.
constexpr std::string_view RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Longest sound path kept: SNDFILE_Click cuts a longer chosen path to this many characters.
constexpr std::size_t MaxSoundPathLength = 65535;

// Maps optionPicture's code for row i to a style icon; any code not listed gives a null icon, so
// that row shows no picture.
QIcon rowPicture(QStyle* style, OptionSet set, int i) {
    switch (optionPicture(set, i)) {
    case 8:
    case 11:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 12:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case 15:
    case 16:
        return style->standardIcon(QStyle::SP_TrashIcon);
    default:
        return {};
    }
}

} // namespace

SETTINGS::SETTINGS(OptionStore& store, KeyStore& keys, DesktopEntries& entries,
                   OptionTarget* target, RunState* run)
    : QDialog(nullptr), desktopEntries_(entries), target_(target), run_(run), store_(store),
      keys_(keys) {
    setObjectName("SETTINGS");
    makeFixedDialog(this);
    // The caption is the main window's settings entry, without its access key.
    setWindowTitle(toQt(LangLine("[MMOptions]", 5, "Preferences")).remove('&'));
    LAYOUT = new QListWidget(this);
    LAYOUT->setObjectName("LAYOUT");
    SETTS = new QListWidget(this);
    SETTS->setObjectName("SETTS");
    const auto texts = readLangLines("[OMReminder]", 5);
    // Line numbers are 1-based and index texts[line - 1], so text(3, "File...") reads the third
    // "[OMReminder]" line and falls back to the built-in when it is absent; the five calls below
    // match the five lines requested.
    auto text = [&texts](std::size_t line, const char* builtIn) {
        return toQt(texts[line - 1].value_or(builtIn));
    };
    REMINDTERMIN = new QCheckBox(text(1, "Schedular reminder"), this);
    REMINDTERMIN->setObjectName("REMINDTERMIN");
    SOUNDTERMIN = new QCheckBox(text(2, "Use sound"), this);
    SOUNDTERMIN->setObjectName("SOUNDTERMIN");
    SNDNAME = new QLabel(this);
    SNDNAME->setObjectName("SNDNAME");
    SNDNAME->setTextFormat(Qt::PlainText);
    SNDFILE = new QPushButton(text(3, "File..."), this);
    SNDFILE->setObjectName("SNDFILE");
    SNDPLAY = new QPushButton(">", this);
    SNDPLAY->setObjectName("SNDPLAY");
    AUTORUN = new QCheckBox(text(4, "Autorun on windows startup"), this);
    AUTORUN->setObjectName("AUTORUN");
    NOAUTORUN = new QPushButton(text(5, "Remove all startups"), this);
    NOAUTORUN->setObjectName("NOAUTORUN");
    CLOSEBTN = new QPushButton(toQt(LangLine("[Common]", 1, "Close")), this);
    // The object name is "OKK", matching its handler OKK_Click rather than the member name.
    CLOSEBTN->setObjectName("OKK");
    CLOSEBTN->setDefault(true);

    // The reminder and start switches sit on a white panel above the two lists.
    auto* panel = new QFrame(this);
    panel->setObjectName("ICONSETTS");
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(REMINDTERMIN, 0, 0, 1, 3);
    grid->addWidget(SOUNDTERMIN, 1, 0);
    grid->addWidget(SNDFILE, 1, 1);
    grid->addWidget(SNDPLAY, 1, 2);
    grid->addWidget(SNDNAME, 2, 0, 1, 3);
    grid->addWidget(AUTORUN, 3, 0);
    grid->addWidget(NOAUTORUN, 3, 1, 1, 2);
    grid->setColumnStretch(0, 1);
    for (QWidget* w : {REMINDTERMIN, SOUNDTERMIN, AUTORUN})
        w->setParent(panel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(panel);
    root->addWidget(LAYOUT);
    root->addWidget(SETTS);
    root->addWidget(CLOSEBTN, 0, Qt::AlignRight);

    // The rows are filled before the itemChanged connections exist, and fillRows also sets
    // writingMarks_, so the starting marks never reach the store as clicks.
    fillRows();
    // The boxes show the store as it is; their click handling is not run for it.
    REMINDTERMIN->setChecked(store_.reminders());
    SOUNDTERMIN->setChecked(store_.sound());
    // The file button starts disabled; remindersClicked and soundClicked, reached through
    // remindersChanged and soundChanged, are what enable it.
    SNDFILE->setEnabled(false);
    // The size is fixed once from the laid-out size hint, so later text changes do not resize the
    // window.
    setFixedSize(sizeHint());

    connect(LAYOUT, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { rowChanged(OptionSet::Layout, item); });
    connect(SETTS, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { rowChanged(OptionSet::Behaviour, item); });
    // These boxes only write the store here; enabling the sound controls happens in
    // remindersChanged and soundChanged.
    connect(REMINDTERMIN, &QCheckBox::toggled, this, [this](bool on) { store_.setReminders(on); });
    connect(SOUNDTERMIN, &QCheckBox::toggled, this, [this](bool on) { store_.setSound(on); });
    connect(SNDFILE, &QPushButton::clicked, this, [this] { SNDFILE_Click(); });
    connect(SNDPLAY, &QPushButton::clicked, this, [this] { SNDPLAY_Click(); });
    connect(AUTORUN, &QCheckBox::toggled, this, [this](bool on) { SetAutorun(on); });
    connect(NOAUTORUN, &QPushButton::clicked, this, [this] { NOAUTORUN_Click(); });
    connect(CLOSEBTN, &QPushButton::clicked, this, [this] { OKK_Click(); });
    // The dialog is registered only after every widget exists, because each observer method
    // touches them; the destructor unregisters it.
    store_.addObserver(this);
}

SETTINGS::~SETTINGS() {
    store_.removeObserver(this);
}

// Builds eight rows in each list, numbered from 1 as builtInOptionText and the store expect. Each
// row's mark is taken from the store. writingMarks_ makes rowChanged ignore the itemChanged that
// setCheckState emits.
void SETTINGS::fillRows() {
    writingMarks_ = true;
    const auto layoutTexts = readLangLines("[OMLayout]", 8);
    const auto behaviourTexts = readLangLines("[OMSettings]", 8);
    for (int i = 1; i <= 8; ++i) {
        // Option numbers are 1-based, but the language lines are indexed from 0.
        const auto& lt = layoutTexts[static_cast<std::size_t>(i - 1)];
        auto* item = new QListWidgetItem(
            toQt(lt ? *lt : std::string(builtInOptionText(OptionSet::Layout, i))), LAYOUT);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(store_.layout(i) ? Qt::Checked : Qt::Unchecked);
        const auto& bt = behaviourTexts[static_cast<std::size_t>(i - 1)];
        auto* row = new QListWidgetItem(
            toQt(bt ? *bt : std::string(builtInOptionText(OptionSet::Behaviour, i))), SETTS);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(store_.behaviour(i) ? Qt::Checked : Qt::Unchecked);
    }
    writingMarks_ = false;
}

// The window is made hidden with every start and shown only when asked for: its pictures,
// the style's, and the image readers the first of them loads wait until then.
void SETTINGS::setVisible(bool visible) {
    // picturesLoaded_ makes this run only at the first showing; later shows and hides skip it.
    if (visible && !picturesLoaded_) {
        picturesLoaded_ = true;
        setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // A row's picture is a change of the row, which is no click on its mark.
        writingMarks_ = true;
        // Counts from 1 so that i matches optionPicture's numbering, while item() is indexed from
        // 0.
        for (int i = 1; i <= LAYOUT->count(); ++i)
            LAYOUT->item(i - 1)->setIcon(rowPicture(style(), OptionSet::Layout, i));
        for (int i = 1; i <= SETTS->count(); ++i)
            SETTS->item(i - 1)->setIcon(rowPicture(style(), OptionSet::Behaviour, i));
        writingMarks_ = false;
    }
    QDialog::setVisible(visible);
}

// An index outside 1..count returns an empty string instead of touching an item; with eight rows,
// i = 9 gives "".
std::string SETTINGS::rowText(OptionSet set, int i) const {
    const QListWidget* list = set == OptionSet::Layout ? LAYOUT : SETTS;
    if (i < 1 || i > list->count()) return {};
    return fromQt(list->item(i - 1)->text());
}

// The index is 1-based and is not checked, so the store must pass an existing row.
void SETTINGS::optionMarked(OptionSet set, int i, bool on) {
    QListWidget* list = set == OptionSet::Layout ? LAYOUT : SETTS;
    // Without the flag, the itemChanged caused by setCheckState would reach rowChanged and write
    // the mark back into the store.
    writingMarks_ = true;
    list->item(i - 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    writingMarks_ = false;
}

void SETTINGS::optionApplied(OptionSet set, int i, bool on) {
    // Only the file-type behaviour option has an effect here; any other applied option is ignored
    // by this window.
    if (set == OptionSet::Behaviour && i == RegisterFileType) applyFileType(on);
}

void SETTINGS::rowChanged(OptionSet set, QListWidgetItem* item) {
    // Skips the changes made by code: fillRows, the icons set in setVisible, and optionMarked.
    if (writingMarks_) return;
    // A user click: the mark has changed already; mode 0 applies it.
    const int i = (set == OptionSet::Layout ? LAYOUT : SETTS)->row(item) + 1;
    store_.setMark(set, i, item->checkState() == Qt::Checked);
    // Layout rows go to CheckLayout and behaviour rows to CheckSetts, after the store already
    // holds the new mark.
    if (set == OptionSet::Layout)
        store_.CheckLayout(i, OptionMode::Keep);
    else
        store_.CheckSetts(i, OptionMode::Keep);
}

void SETTINGS::applyFileType(bool on) {
    // Every apply writes or removes again, so the registration follows the last document.
    if (on) {
        // Writes the path last given to setProgramFilePath into both the key store and the desktop
        // entry.
        registerFileType(keys_, programFilePath_);
        desktopEntries_.writeFileType(programFilePath_);
    } else {
        unregisterFileType(keys_);
        desktopEntries_.removeFileType();
    }
}

bool SETTINGS::autorunChecked() const {
    return AUTORUN->isChecked();
}
void SETTINGS::setAutorunChecked(bool on) {
    // setChecked emits toggled only on a real change, so setting the same state writes nothing.
    AUTORUN->setChecked(on);
}

void SETTINGS::remindersChanged(bool on) {
    // When the state changes, the toggled connection also writes the value back to the store
    // before the enabling below runs.
    REMINDTERMIN->setChecked(on);
    remindersClicked();
}

void SETTINGS::soundChanged(bool on) {
    SOUNDTERMIN->setChecked(on);
    soundClicked();
}

void SETTINGS::soundFileShown(std::string_view path) {
    SNDNAME->setText(toQt(path));
}

// The sound box follows the reminder box, and both buttons need reminders and sound on. For
// example, reminders off with sound on disables the file and play buttons.
void SETTINGS::remindersClicked() {
    const bool on = REMINDTERMIN->isChecked();
    SOUNDTERMIN->setEnabled(on);
    SNDFILE->setEnabled(on && SOUNDTERMIN->isChecked());
    SNDPLAY->setEnabled(on && SOUNDTERMIN->isChecked());
}

void SETTINGS::soundClicked() {
    const bool on = SOUNDTERMIN->isChecked();
    SNDFILE->setEnabled(on);
    SNDPLAY->setEnabled(on);
    // The tray window's timer reads this flag before playing the reminder sound.
    if (run_) run_->ReminderSoundOn = on;
}

void SETTINGS::SNDFILE_Click() {
    // An unset chooser counts as a cancel: the empty path returns before anything changes.
    const std::string path = chooseSoundFile ? chooseSoundFile() : std::string();
    if (path.empty()) return;
    if (run_) {
        // The label shows the stored path, which may be shortened.
        run_->ReminderSoundFile = path.substr(0, MaxSoundPathLength);
        run_->ReminderSoundOn = true;
        soundFileShown(run_->ReminderSoundFile);
    }
    // Play is enabled even when there is no run state, though SNDPLAY_Click then does nothing.
    SNDPLAY->setEnabled(true);
}

void SETTINGS::SNDPLAY_Click() {
    // Without a player or run state the test play is silent.
    if (sound_ && run_) sound_->play(run_->ReminderSoundFile);
}

void SETTINGS::SetAutorun(bool on) {
    if (!run_) return;
    const std::string& document = run_->DocumentPath();
    // One value per document: AutorunPrefix followed by the upper-cased path, so "c:\notes.jtx"
    // and "C:\Notes.jtx" share one name.
    const std::string name = std::string(AutorunPrefix) + upperCase(document);
    // Failures are ignored: the box keeps the state the user gave it.
    if (on) {
        // Both paths are quoted, so paths with blanks stay whole on the command line.
        RegSave(keys_, HKEY_LOCAL_MACHINE, RunKey, 2, name,
                "\"" + programFilePath_ + "\" \"" + document + "\"");
        desktopEntries_.writeAutostart(programFilePath_, document, upperCase(document));
    } else {
        RegDelete(keys_, HKEY_LOCAL_MACHINE, RunKey, name);
        desktopEntries_.removeAutostart(upperCase(document));
    }
}

void SETTINGS::NOAUTORUN_Click() {
    // Deletes every value whose name starts with AutorunPrefix, for all documents. Unchecking the
    // box afterwards fires toggled when it was checked, and SetAutorun(false) then deletes the
    // current document's entry once more.
    RegDeleteNames(keys_, HKEY_LOCAL_MACHINE, RunKey, AutorunPrefix);
    desktopEntries_.removeAllAutostarts();
    AUTORUN->setChecked(false);
}

// The target is told about the close first and then asked to come to the front, in that order.
void SETTINGS::OKK_Click() {
    hide();
    if (target_) {
        target_->optionsDialogClosed();
        target_->optionsDialogDone();
    }
}

void SETTINGS::closeEvent(QCloseEvent* event) {
    // A close by the user only hides the store; it lives as long as the main window.
    event->ignore();
    hide();
    if (target_) target_->optionsDialogClosed();
}

// Escape takes this path: the window hides like a title-bar close, and the target is not brought
// to the front.
void SETTINGS::reject() {
    hide();
    if (target_) target_->optionsDialogClosed();
}

} // namespace jx
