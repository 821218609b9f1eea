#include "platform/qtservices.h"

#include "base/services.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/soundeffect.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace jx {
namespace {

QString titleOrProgram(std::string_view title) {
    return toQt(title.empty() ? ProgramTitle : title);
}

// Message text lines may end with CR LF or a lone CR.
QString boxText(std::string_view text) {
    return toQtLines(text);
}

// Window managers cut a title that does not fit down to its first and last letters: where the
// title is the only text that says what went wrong ("Error saving file"), that hides the
// reason. A box is as wide as its whole title, and never wider than the screen.
int wholeTitleOnScreen(const QWidget& window) {
    int width = QtPrompter::wholeTitleWidth(window.windowTitle(), &window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}

// A message box sets its own fixed size from its layout when it shows, so the width goes into
// the layout as a spacer; the box builds its layout again when its icon is set, so this comes
// after that.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const QMargins margins = grid->contentsMargins();
    const int width = wholeTitleOnScreen(box) - margins.left() - margins.right();
    if (width <= 0) return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// An input box makes its layout only when it shows, and the layout then sets its size: its
// prompt, which spans it, holds the width.
void keepTitleWhole(QInputDialog& box) {
    auto* prompt = box.findChild<QLabel*>();
    if (prompt == nullptr) return;
    const QStyle* style = box.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &box) +
                        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &box);
    prompt->setMinimumWidth(std::max(0, wholeTitleOnScreen(box) - margins));
}

} // namespace

int QtPrompter::wholeTitleWidth(const QString& title, const QWidget* window) {
    const QStyle* style = window ? window->style() : QApplication::style();
    // The room of the icon and the buttons, as the style lays out a title bar with all of
    // them. Window managers centre the title in the bar, so it needs the wider of the two
    // sides on both sides.
    QStyleOptionTitleBar bar;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    bar.text = title;
    const int barWidth = 1000;
    bar.rect = QRect(0, 0, barWidth, style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const QRect label =
        style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window);
    const int buttons = 2 * std::max(label.left(), barWidth - 1 - label.right());
    // Window managers draw titles bold, and often larger than the text of the window.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (window && window->font().pointSizeF() > font.pointSizeF()) font = window->font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + buttons;
}

std::unique_ptr<QMessageBox> QtPrompter::buildMessageBox(std::string_view title,
                                                         std::string_view text, int style,
                                                         QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(titleOrProgram(title));
    box->setText(boxText(text));
    box->setTextFormat(Qt::PlainText);
    QList<QMessageBox::StandardButton> buttons;
    switch (style & 15) {
    case StyleOkCancel:
        buttons = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case StyleYesNoCancel:
        buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case StyleYesNo:
        buttons = {QMessageBox::Yes, QMessageBox::No};
        break;
    default:
        buttons = {QMessageBox::Ok};
    }
    for (auto b : buttons)
        box->addButton(b);
    const int defaultIndex = (style >> 8) & 3;
    box->setDefaultButton(buttons[std::min<qsizetype>(defaultIndex, buttons.size() - 1)]);
    switch (style & 0x70) {
    case StyleStop:
        box->setIcon(QMessageBox::Critical);
        break;
    case StyleQuestion:
        box->setIcon(QMessageBox::Question);
        break;
    case StyleWarning:
        box->setIcon(QMessageBox::Warning);
        break;
    case StyleInformation:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
    }
    keepTitleWhole(*box);
    return box;
}

int QtPrompter::answerFor(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Cancel:
        return AnswerCancel;
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    default:
        return AnswerOk;
    }
}

int QtPrompter::message(std::string_view title, std::string_view text, int style) {
    auto box = buildMessageBox(title, text, style, QApplication::activeWindow());
    box->exec();
    return answerFor(box->standardButton(box->clickedButton()));
}

std::unique_ptr<QInputDialog> QtPrompter::buildInputDialog(std::string_view prompt,
                                                           std::string_view title,
                                                           std::string_view defaultText,
                                                           QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(titleOrProgram(title));
    dialog->setLabelText(boxText(prompt));
    dialog->setTextValue(toQt(defaultText));
    keepTitleWhole(*dialog);
    // The answer comes back as 8-bit text: the box shows what will come back.
    if (auto* box = dialog->findChild<QLineEdit*>()) keepNotebookLetters(box);
    return dialog;
}

std::optional<std::string> QtPrompter::input(std::string_view prompt, std::string_view title,
                                             std::string_view defaultText) {
    auto dialog = buildInputDialog(prompt, title, defaultText, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return fromQt(dialog->textValue());
}

QUrl linkUrl(std::string_view target) {
    const QString t = toQt(target).trimmed();
    const QUrl url(t, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not a scheme.
    if (url.isValid() && url.scheme().size() > 1) return url;
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + t);
    return QUrl::fromLocalFile(t);
}

bool QtLinkOpener::open(std::string_view target) {
    return QDesktopServices::openUrl(linkUrl(target));
}

std::optional<std::string> QtFileChooser::openFile(std::string_view title, std::string_view filter,
                                                   std::string_view start) {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), toQt(title),
                                                      qtPath(start), toQt(filter));
    if (path.isEmpty()) return std::nullopt;
    return fsPath(path);
}

std::optional<std::string> QtFileChooser::saveFile(std::string_view title, std::string_view filter,
                                                   std::string_view start) {
    // The program asks its own overwrite question (with its texts and its No and Cancel),
    // so the dialog must not ask a second time.
    const QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), toQt(title), qtPath(start),
                                     toQt(filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return fsPath(path);
}

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

QStringList QtSoundPlayer::effectModulePaths() {
    return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/../" JX_SOUND_MODULE_INSTALLED),
            QStringLiteral(JX_SOUND_MODULE_BUILT)};
}

namespace {

std::unique_ptr<SoundEffect> loadSoundEffect() {
    for (const QString& path : QtSoundPlayer::effectModulePaths()) {
        // Never unloaded: the effect's objects and threads live until the program ends.
        QLibrary module(path);
        if (const auto make =
                reinterpret_cast<MakeSoundEffect>(module.resolve(MakeSoundEffectSymbol)))
            return std::unique_ptr<SoundEffect>(make());
    }
    qWarning("The sound effect module was not found; sounds stay silent.");
    return nullptr;
}

} // namespace

void QtSoundPlayer::play(std::string_view localPath) {
    if (!moduleTried_) {
        moduleTried_ = true;
        effect_ = loadSoundEffect();
    }
    // Without an audio device the effect stays silent; that is all we want then.
    if (effect_) effect_->play(toQt(localPath));
}

void QtProgramEnder::end(int code) {
    if (!ended_) code_ = code;
    ended_ = true;
    QCoreApplication::exit(code_);
}

} // namespace jx
