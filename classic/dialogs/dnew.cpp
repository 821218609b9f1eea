#include "classic/dialogs/dnew.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

namespace {

constexpr int kDesignWidth = 4530, kDesignHeight = 1290;
constexpr int kMaxReminderText = 65535;

// The clock of the picture box: a face with its hands at half past six.
QPixmap clockPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = size / 2.0 - 2;
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.drawLine(c, c + QPointF(0, r * 0.8));
    p.drawLine(c, c + QPointF(r * 0.2, r * 0.45));
    return pm;
}

} // namespace

DNEW::DNEW(ReminderEditorContext context)
    : QWidget(nullptr), context_(std::move(context)), main_(context_.main) {
    makeFixedDialog(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("DNEW");
    setWindowTitle("Add / edit reminder");

    A1 = new QLabel(this);
    A1->setPixmap(clockPicture(px(495)));
    A1->setGeometry(px(120), px(120), px(495), px(495));
    BRWS = new QDateEdit(this);
    BRWS->setObjectName("BRWS");
    BRWS->setCalendarPopup(true);
    // The form the reminders are stored and listed in.
    BRWS->setDisplayFormat("yyyy-MM-dd");
    BRWS->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    BRWS->setDate(QDate(context_.today.year, context_.today.month, context_.today.day));
    // This toolkit's picker needs more room than the design's 1215 twips to show a whole
    // date: it takes the gaps beside it up to the clock and the time box.
    BRWS->setGeometry(px(660), px(240), px(1440), px(285));
    DTD = new QLineEdit("06:30", this);
    DTD->setObjectName("DTD");
    DTD->setGeometry(px(2160), px(240), px(615), px(285));
    REMT = new QLineEdit("Reminder", this);
    REMT->setObjectName("REMT");
    REMT->setMaxLength(kMaxReminderText);
    REMT->setGeometry(px(120), px(720), px(2655), px(285));
    keepNotebookLetters(DTD);
    keepNotebookLetters(REMT);
    OKK[0] = new QPushButton("New", this);
    OKK[1] = new QPushButton("Update", this);
    CCC = new QPushButton("Cancel", this);
    OKK[0]->setGeometry(px(3000), px(120), px(1455), px(375));
    OKK[1]->setGeometry(px(3000), px(480), px(1455), px(375));
    CCC->setGeometry(px(3000), px(840), px(1455), px(375));
    // A focused button takes Enter; elsewhere Enter goes to the default button.
    for (QPushButton* b : {OKK[0], OKK[1], CCC})
        b->setAutoDefault(true);
    OKK[0]->setDefault(true);
    OKK[1]->setEnabled(false);

    setTabOrder(DTD, REMT);
    setTabOrder(REMT, OKK[0]);
    setTabOrder(OKK[0], OKK[1]);
    setTabOrder(OKK[1], CCC);
    setTabOrder(CCC, BRWS);

    for (int i = 0; i < 2; ++i)
        connect(OKK[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { OKK_Click(i); });
    connect(CCC, &QPushButton::clicked, this, &DNEW::CCC_Click);
    // Closing MAIN (the program withdrawing to the tray) takes the editor with it.
    if (main_) connect(main_, &QObject::destroyed, this, &QWidget::close);

    setFixedSize(px(kDesignWidth), px(kDesignHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    const auto texts = LangSection("[Reminder]", {"Add / edit reminder", "Reminder"});
    setWindowTitle(toQt(texts[0]));
    keepTitleWhole(this);
    if (!OKK[1]->isEnabled()) REMT->setText(toQt(texts[1]));
    CCC->setText(toQt(LangLine("[Common]", 2, builtin::Common[1])));
    OKK[0]->setText(toQt(LangLine("[Common]", 3, builtin::Common[2])));
    OKK[1]->setText(toQt(LangLine("[Common]", 4, builtin::Common[3])));
    // Longer captions widen the button column, and the window keeps its margin beside it.
    const int grow = widestCaption({OKK[0], OKK[1], CCC}) - CCC->width();
    if (grow > 0) {
        const int margin = px(kDesignWidth) - CCC->geometry().right() - 1;
        for (QPushButton* b : {OKK[0], OKK[1], CCC})
            b->resize(b->width() + grow, b->height());
        keepAtLeastAsWide(this, CCC->geometry().right() + 1 + margin);
    }
}

DNEW* DNEW::openForNew(ReminderEditorContext context, const ReminderDate& pickerDay) {
    auto* editor = new DNEW(std::move(context));
    openOverDisabledOpener(editor, editor->main_);
    editor->setPickerDate(pickerDay);
    editor->show();
    editor->focusDefaultButton();
    return editor;
}

DNEW* DNEW::openForEdit(ReminderEditorContext context, const std::string& itemText) {
    auto* editor = new DNEW(std::move(context));
    openOverDisabledOpener(editor, editor->main_);
    // No input reaches a half-filled editor.
    editor->setEnabled(false);
    editor->show();
    const ReminderEditorContext& c = editor->context_;
    const int maxItems = c.run && c.run->MaxItems > 0 ? c.run->MaxItems : kMaxItems;
    editor->OKK[0]->setEnabled(c.document && c.document->items.count() < maxItems);
    editor->OKK[1]->setEnabled(true);
    editor->OKK[0]->setDefault(false);
    editor->OKK[1]->setDefault(true);
    const SchedulerFields f = splitSchedulerItem(itemText);
    // A date that is no real day leaves the picker where it started.
    if (const auto day = reminderDateOf(f.date)) editor->setPickerDate(*day);
    editor->DTD->setText(toQt(f.time));
    editor->REMT->setText(toQt(f.text));
    editor->setEnabled(true);
    editor->focusDefaultButton();
    return editor;
}

ReminderDate DNEW::pickerDate() const {
    const QDate d = BRWS->date();
    return {d.year(), d.month(), d.day()};
}

// The whole date at once: setting day, month and year one by one could pass through a day
// that does not exist (the 31st on the way into April).
void DNEW::setPickerDate(const ReminderDate& date) {
    const QDate d(date.year, date.month, date.day);
    if (d.isValid()) BRWS->setDate(d);
}

void DNEW::OKK_Click(int index) {
    if (!context_.document) return;
    Document& doc = *context_.document;
    std::optional<std::string> text =
        schedulerItemText(pickerDate(), fromQt(DTD->text()), fromQt(REMT->text()));
    if (!text) return;
    if (index == 1) {
        const int row = context_.lastSelectedRow ? context_.lastSelectedRow() : 0;
        if (row < 1 || row > doc.items.count()) return;
        doc.items.set(row, std::move(*text));
    } else {
        const int maxItems =
            context_.run && context_.run->MaxItems > 0 ? context_.run->MaxItems : kMaxItems;
        if (doc.items.count() >= maxItems) return;
        doc.items.append(std::move(*text));
    }
    if (main_) main_->setEnabled(true);
    if (context_.refresh) context_.refresh();
    if (context_.nextReminder) context_.nextReminder();
    close();
}

void DNEW::CCC_Click() {
    close();
}

void DNEW::focusDefaultButton() {
    if (OKK[1]->isEnabled())
        OKK[1]->setFocus();
    else
        OKK[0]->setFocus();
}

bool DNEW::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) focusDefaultButton();
    return QWidget::event(event);
}

void DNEW::keyPressEvent(QKeyEvent* event) {
    QPushButton* accept = OKK[0]->isDefault() ? OKK[0] : OKK[1]->isDefault() ? OKK[1] : nullptr;
    if (!answerDialogKey(this, event, accept, CCC)) QWidget::keyPressEvent(event);
}

int DNEW::px(int t) const {
    return twipsToPixels(this, t);
}

} // namespace jx
