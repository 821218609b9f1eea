/*
 * Builds the about window and the progress strip it carries. INFO places its labels by twips
 * converted to pixels, takes the OK caption, two language lines and the memory template from the
 * language file, and rewrites the free-memory line at once and then every five seconds through
 * TMX. The two link labels send their mouse releases through the event filter to the link opener,
 * with each target stored as a property. ProgressStrip keeps a fraction that only grows and paints
 * at once while reading holds the event loop. Closing runs onOk once, whichever way the window is
 * closed.
 */
#include "classic/dialogs/info.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "base/shell.h"
#include "classic/core/lang.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

namespace {

// The fixed lines of the box.
constexpr std::array<const char*, 4> AboutFixedLines = {
    "Personal notes organiser",
    "Folders, notes, reminders and a calculator",
    "Your notebook stays in one file of your own.",
    "Free software, given as it is, without warranty.",
};

} // namespace

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(12);
}

void ProgressStrip::setProgress(std::uint64_t done, std::uint64_t total) {
    // A total of 0 counts as complete; otherwise done/total is capped at 1. Example: 30 of 120
    // gives 0.25, and a later call with 20 of 120 gives 0.167, which is returned early.
    const double f = total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / total);
    if (f <= fraction_) return;
    // Compares filled pixels, not fractions: on a 200-pixel strip both 0.25 and 0.252 fill 50
    // pixels, so the second call paints nothing.
    const int shownBefore = filledWidth();
    fraction_ = f;
    if (filledWidth() == shownBefore || !isVisible()) return;
    // The notebook is read with the event loop held: a queued update would show only once
    // the reading is over, so the strip paints at once, as often as the eye can follow.
    if (fraction_ < 1.0 && painted_.isValid() && painted_.elapsed() < 40) {
        update();
        return;
    }
    painted_.start();
    repaint();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The unfilled part takes the palette's Base colour, the filled part from the left takes
    // colour_.
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.fillRect(QRect(0, 0, filledWidth(), height()), colour_);
}

INFO::INFO(AboutContext context)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), context_(std::move(context)) {
    setObjectName("INFO");
    setWindowTitle("Jotterix");
    setAttribute(Qt::WA_X11NetWmWindowTypeDialog);
    // A thin fixed border around a white client area.
    setFixedSize(twipsToPixels(this, 5910), twipsToPixels(this, 4410));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    // The label helper takes left, top, width and height in twips.
    A1 = label(120, 720, 5655, 255, Qt::AlignCenter, true);
    A1->setObjectName("A1");
    A1->setText(context_.versionLine);
    fixedLines[0] = label(120, 960, 5655, 255, Qt::AlignCenter, false);
    fixedLines[1] = label(120, 1560, 5655, 255, Qt::AlignLeft, true);
    fixedLines[2] = label(120, 1800, 5655, 255, Qt::AlignLeft, false);
    fixedLines[3] = label(120, 2040, 5655, 255, Qt::AlignLeft, false);
    // fixedLines and AboutFixedLines both hold four entries, paired by index.
    for (std::size_t i = 0; i < fixedLines.size(); ++i)
        fixedLines[i]->setText(QString::fromUtf8(AboutFixedLines[i]));
    A3 = link(3465, 120, 2310, 195, QStringLiteral("Jotterix homepage"), context_.homepage);
    A3->setObjectName("A3");
    // The mailto: prefix makes the opener treat the address as a mail link.
    A4 = link(4530, 360, 1245, 195, QStringLiteral("Contact"), "mailto:" + context_.contactAddress);
    A4->setObjectName("A4");
    LNGINF1 = label(120, 3600, 4215, 255, Qt::AlignLeft, false);
    LNGINF1->setObjectName("LNGINF1");
    LNGINF1->setText(QStringLiteral("Language: english (default)"));
    LNGINF2 = label(120, 3840, 4215, 255, Qt::AlignLeft, false);
    LNGINF2->setObjectName("LNGINF2");
    MEMVEW = label(120, 4080, 4215, 255, Qt::AlignLeft, false);
    MEMVEW->setObjectName("MEMVEW");
    // LNGICON covers part of the language lines' column, so it stays hidden unless an icon loads.
    LNGICON = label(120, 3720, 480, 480, Qt::AlignCenter, false);
    LNGICON->setObjectName("LNGICON");
    LNGICON->hide();

    OKK = new QPushButton("Ok", this);
    OKK->setObjectName("OKK");
    OKK->setGeometry(twipsToPixels(this, 4440), twipsToPixels(this, 3960),
                     twipsToPixels(this, 1335), twipsToPixels(this, 375));
    OKK->setDefault(true);
    // OKK and GFX start hidden; keyPressEvent answers keys only while OKK is visible.
    OKK->hide();
    GFX = new ProgressStrip(this);
    GFX->setObjectName("GFX");
    // Clears the strip's own 12-pixel minimum so it can take the design height, kept at 4 pixels
    // or more.
    GFX->setMinimumHeight(0);
    GFX->setGeometry(twipsToPixels(this, 4440), twipsToPixels(this, 4200),
                     twipsToPixels(this, 1335), std::max(4, twipsToPixels(this, 135)));
    GFX->hide();
    connect(OKK, &QPushButton::clicked, this, [this] { close(); });

    // Loading: centred, the texts of the language file, the memory line.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sg = screen->geometry();
        move(sg.x() + (sg.width() - width()) / 2, sg.y() + (sg.height() - height()) / 2);
    }
    if (const auto ok = readLangLines("[Common]", 1); ok[0]) OKK->setText(toQt(*ok[0]));
    // The first three lines are read in this order: two language lines, then an optional
    // replacement for the memory template; the file is closed afterwards.
    if (OpenLangSection("")) {
        const auto one = langFile().readLine();
        const auto two = langFile().readLine();
        const auto three = langFile().readLine();
        LNGINF1->setText(toQt(one.value_or("")));
        LNGINF2->setText(toQt(two.value_or("")));
        if (three) memoryTemplate_ = *three;
        langFile().close();
        const QPixmap icon(QString::fromStdString(context_.languageIconPath));
        if (!context_.languageIconPath.empty() && !icon.isNull()) {
            LNGICON->setPixmap(
                icon.scaled(LNGICON->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            LNGICON->show();
            for (QLabel* l : {LNGINF1, LNGINF2, MEMVEW})
                l->move(2 * l->x() + LNGICON->width(), l->y());
        }
    }
    // Fills the line once now, since the timer first fires five seconds later.
    GetRamData();
    TMX = new QTimer(this);
    TMX->setInterval(5000);
    connect(TMX, &QTimer::timeout, this, [this] { GetRamData(); });
    TMX->start();
}

QLabel* INFO::label(int left, int top, int width, int height, Qt::Alignment align, bool bold) {
    auto* l = new QLabel(this);
    l->setGeometry(twipsToPixels(this, left), twipsToPixels(this, top), twipsToPixels(this, width),
                   twipsToPixels(this, height));
    // Vertical centring is added to every alignment; plain text shows language-file lines exactly
    // as they are written.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* INFO::link(int left, int top, int width, int height, const QString& caption,
                   std::string target) {
    QLabel* l = label(left, top, width, height, Qt::AlignRight, false);
    l->setText(caption);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    // The target is kept as a dynamic property and read back in eventFilter.
    l->setProperty("target", QString::fromStdString(target));
    return l;
}

bool INFO::eventFilter(QObject* watched, QEvent* event) {
    // A release on either link opens its target and is consumed; every other event goes on to the
    // base class.
    if ((watched == A3 || watched == A4) && event->type() == QEvent::MouseButtonRelease) {
        OpenLink(context_.links, watched->property("target").toString().toStdString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void INFO::GetRamData() {
    // The context's memory source wins when given; otherwise the window's own reader is used.
    const MemoryStatus& memory = context_.memory ? *context_.memory : ownMemory_;
    MEMVEW->setText(toQt(freeMemoryText(memoryTemplate_, memory.availablePhysical())));
}

void INFO::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    // The background picture: a band along the top behind the links, and a thin border.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0xF0, 0xC8, 0x40));
    band.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, width(), twipsToPixels(this, 600)), band);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void INFO::keyPressEvent(QKeyEvent* event) {
    // OK is both the default and the cancel button; the splash has none.
    const int key = event->key();
    // Return, Enter and Escape all click OK, and only while it is visible; during the splash they
    // go to the base class.
    if (OKK->isVisible() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        OKK->click();
        return;
    }
    QWidget::keyPressEvent(event);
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
