#include "classic/dialogs/info.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace jx {

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(12);
}

void ProgressStrip::setProgress(std::uint64_t done, std::uint64_t total) {
    const double f = total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / total);
    if (f <= fraction_)
        return;
    fraction_ = f;
    update();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.fillRect(QRect(0, 0, static_cast<int>(width() * fraction_), height()), colour_);
}

INFO::INFO(const QString& versionLine) : QWidget(nullptr, Qt::Dialog) {
    setObjectName("INFO");
    setWindowTitle("Jotterix");
    TITLE = new QLabel("<b>Jotterix</b>", this);
    TITLE->setAlignment(Qt::AlignCenter);
    QFont f = TITLE->font();
    f.setPointSize(f.pointSize() * 2);
    TITLE->setFont(f);
    VERSION = new QLabel(versionLine, this);
    VERSION->setAlignment(Qt::AlignCenter);
    GFX = new ProgressStrip(this);
    GFX->setObjectName("GFX");
    GFX->hide();
    OKK = new QPushButton("OK", this);
    OKK->setObjectName("OKK");
    OKK->hide();
    auto* l = new QVBoxLayout(this);
    l->addWidget(TITLE);
    l->addWidget(VERSION);
    l->addWidget(GFX);
    l->addWidget(OKK, 0, Qt::AlignCenter);
    resize(360, 160);
    connect(OKK, &QPushButton::clicked, this, [this] { close(); });
}

void INFO::closeEvent(QCloseEvent* event) {
    // Every way out of the about box gives the main window back.
    if (auto ok = std::move(onOk)) {
        onOk = nullptr;
        ok();
    }
    QWidget::closeEvent(event);
}

} // namespace jx
