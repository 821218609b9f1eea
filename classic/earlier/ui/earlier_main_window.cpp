#include "classic/earlier/ui/earlier_main_window.h"

#include "platform/codec.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jx {

EarlierMainWindow::EarlierMainWindow(const Features& features, EarlierNotebook& notebook, Prompter&,
                                     Hooks hooks, QWidget* parent)
    : QWidget(parent), features_(features), notebook_(notebook), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("MAIN"));
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("QIT"));
    layout->addWidget(summary);
    layout->addWidget(quit);
    connect(quit, &QPushButton::clicked, this, [this] {
        if (hooks_.save && hooks_.save() && hooks_.quit) hooks_.quit();
    });
    resize(480, 320);
}

void EarlierMainWindow::loadDocumentView() {
    setWindowTitle(QStringLiteral("Jotterix - ") + toQt(notebook_.path));
    findChild<QLabel*>(QStringLiteral("summary"))
        ->setText(QStringLiteral("%1 folders, %2 items")
                      .arg(notebook_.tree.count())
                      .arg(notebook_.items.count()));
}

void EarlierMainWindow::closeEvent(QCloseEvent* event) {
    if (!event->spontaneous() ||
        features_.classic.closeBox != ClassicFeatures::CloseBox::PressesQuit) {
        if (event->spontaneous()) event->ignore();
        return;
    }
    event->ignore();
    findChild<QPushButton*>(QStringLiteral("QIT"))->click();
}

} // namespace jx
