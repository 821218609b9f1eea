#include "classic/dialogs/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "classic/core/document_model.h"
#include "classic/core/lang.h"
#include "classic/dialogs/filetype.h"
#include "platform/codec.h"

namespace jx {

namespace {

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

SETTINGS::SETTINGS(OptionTarget* target, RunState* run)
    : QDialog(nullptr), target_(target), run_(run) {
    setObjectName("SETTINGS");
    setWindowTitle(toQt(LangLine("[MMOptions]", 5, "&settings")).remove('&'));
    LAYOUT = new QListWidget(this);
    LAYOUT->setObjectName("LAYOUT");
    SETTS = new QListWidget(this);
    SETTS->setObjectName("SETTS");
    REMINDTERMIN = new QCheckBox(tr("reminders"), this);
    REMINDTERMIN->setObjectName("REMINDTERMIN");
    SOUNDTERMIN = new QCheckBox(tr("sound"), this);
    SOUNDTERMIN->setObjectName("SOUNDTERMIN");
    AUTORUN = new QCheckBox(tr("start with the desktop"), this);
    AUTORUN->setObjectName("AUTORUN");
    SNDNAME = new QLabel(this);
    SNDNAME->setObjectName("SNDNAME");
    SNDFILE = new QPushButton("...", this);
    SNDFILE->setObjectName("SNDFILE");
    PLAYSND = new QPushButton(">", this);
    PLAYSND->setObjectName("PLAYSND");
    CLOSEBTN = new QPushButton(toQt(LangLine("[Common]", 1, "OK")), this);
    CLOSEBTN->setObjectName("OKK");

    auto* lists = new QHBoxLayout;
    lists->addWidget(LAYOUT);
    lists->addWidget(SETTS);
    auto* sound = new QHBoxLayout;
    sound->addWidget(SOUNDTERMIN);
    sound->addWidget(SNDNAME, 1);
    sound->addWidget(SNDFILE);
    sound->addWidget(PLAYSND);
    auto* root = new QVBoxLayout(this);
    root->addLayout(lists);
    root->addWidget(REMINDTERMIN);
    root->addLayout(sound);
    root->addWidget(AUTORUN);
    root->addWidget(CLOSEBTN, 0, Qt::AlignRight);

    fillRows();
    SOUNDTERMIN->setEnabled(false);
    SNDFILE->setEnabled(false);
    PLAYSND->setEnabled(false);

    connect(LAYOUT, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { rowChanged(OptionSet::Layout, item); });
    connect(SETTS, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { rowChanged(OptionSet::Behaviour, item); });
    connect(REMINDTERMIN, &QCheckBox::toggled, this, [this] { remindersClicked(); });
    connect(SOUNDTERMIN, &QCheckBox::toggled, this, [this] { soundClicked(); });
    connect(CLOSEBTN, &QPushButton::clicked, this, [this] { close(); });
}

SETTINGS::~SETTINGS() = default;

void SETTINGS::fillRows() {
    writingMarks_ = true;
    const auto layoutTexts = readLangLines("[OMLayout]", 8);
    const auto behaviourTexts = readLangLines("[OMSettings]", 8);
    for (int i = 1; i <= 8; ++i) {
        const auto& lt = layoutTexts[static_cast<std::size_t>(i - 1)];
        auto* item = new QListWidgetItem(
            toQt(lt ? *lt : std::string(builtInOptionText(OptionSet::Layout, i))), LAYOUT);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setIcon(rowPicture(style(), OptionSet::Layout, i));
        const auto& bt = behaviourTexts[static_cast<std::size_t>(i - 1)];
        auto* row = new QListWidgetItem(
            toQt(bt ? *bt : std::string(builtInOptionText(OptionSet::Behaviour, i))), SETTS);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(Qt::Unchecked);
        row->setIcon(rowPicture(style(), OptionSet::Behaviour, i));
    }
    writingMarks_ = false;
}

std::string SETTINGS::rowText(OptionSet set, int i) const {
    const QListWidget* list = set == OptionSet::Layout ? LAYOUT : SETTS;
    if (i < 1 || i > list->count())
        return {};
    return fromQt(list->item(i - 1)->text());
}

void SETTINGS::showMark(OptionSet set, int i) {
    QListWidget* list = set == OptionSet::Layout ? LAYOUT : SETTS;
    writingMarks_ = true;
    list->item(i - 1)->setCheckState(store_.mark(set, i) ? Qt::Checked : Qt::Unchecked);
    writingMarks_ = false;
}

void SETTINGS::rowChanged(OptionSet set, QListWidgetItem* item) {
    if (writingMarks_)
        return;
    // A user click: the mark has changed already; mode 0 applies it.
    const int i = (set == OptionSet::Layout ? LAYOUT : SETTS)->row(item) + 1;
    store_.setMark(set, i, item->checkState() == Qt::Checked);
    if (set == OptionSet::Layout)
        CheckLayout(i, OptionMode::Keep);
    else
        CheckSetts(i, OptionMode::Keep);
}

void SETTINGS::CheckLayout(double i, double mode) {
    const int index = static_cast<int>(i);
    if (index < 1 || index > 8)
        return;
    const bool state = store_.change(OptionSet::Layout, index, optionModeFrom(mode));
    showMark(OptionSet::Layout, index);
    if (target_)
        target_->applyLayoutOption(index, state);
}

void SETTINGS::CheckSetts(double i, double mode) {
    const int index = static_cast<int>(i);
    if (index < 1 || index > 8)
        return;
    const bool state = store_.change(OptionSet::Behaviour, index, optionModeFrom(mode));
    showMark(OptionSet::Behaviour, index);
    if (index == ReverseDate && run_)
        run_->ReverseDateFlag = state;
    if (index == RegisterFileType)
        applyFileType(state);
    if (target_)
        target_->applyBehaviourOption(index, state);
}

void SETTINGS::setBehaviourMark(int i, bool on) {
    if (i < 1 || i > 8)
        return;
    store_.setMark(OptionSet::Behaviour, i, on);
    showMark(OptionSet::Behaviour, i);
}

void SETTINGS::applyFileType(bool on) {
    // Every apply writes or removes again, so the registration follows the last document.
    if (on) {
        registerFileType(programFilePath_);
        writeDesktopFileType(userDataHome(), programFilePath_);
    } else {
        unregisterFileType();
        removeDesktopFileType(userDataHome());
    }
}

bool SETTINGS::remindersChecked() const { return REMINDTERMIN->isChecked(); }
void SETTINGS::setRemindersChecked(bool on) { REMINDTERMIN->setChecked(on); }
bool SETTINGS::soundChecked() const { return SOUNDTERMIN->isChecked(); }
void SETTINGS::setSoundChecked(bool on) { SOUNDTERMIN->setChecked(on); }
bool SETTINGS::autorunChecked() const { return AUTORUN->isChecked(); }
void SETTINGS::setAutorunChecked(bool on) { AUTORUN->setChecked(on); }

void SETTINGS::setSoundFileCaption(const std::string& path) { SNDNAME->setText(toQt(path)); }

void SETTINGS::remindersClicked() {
    const bool on = REMINDTERMIN->isChecked();
    SOUNDTERMIN->setEnabled(on);
    SNDFILE->setEnabled(on && SOUNDTERMIN->isChecked());
    PLAYSND->setEnabled(on && SOUNDTERMIN->isChecked());
    if (on && target_)
        target_->remindersSwitchedOn();
}

void SETTINGS::soundClicked() {
    const bool on = SOUNDTERMIN->isChecked();
    SNDFILE->setEnabled(on);
    PLAYSND->setEnabled(on);
    if (run_)
        run_->ReminderSoundOn = on;
}

void SETTINGS::closeEvent(QCloseEvent* event) {
    // A close by the user only hides the store; it lives as long as the main window.
    event->ignore();
    hide();
    if (target_)
        target_->optionsDialogClosed();
}

void SETTINGS::reject() {
    hide();
    if (target_)
        target_->optionsDialogClosed();
}

} // namespace jx
