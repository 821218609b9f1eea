#pragma once

// INFO: the about window, shown first as the splash while the main window loads; its strip
// GFX then shows the progress of reading the document.

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/desktopservices.h"

class QLabel;
class QPushButton;
class QTimer;

namespace jx {

class LinkOpener;

// The progress strip: a picture box that the loader fills from the left.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget* parent = nullptr);
    void setColour(QColor colour) { colour_ = colour; }
    // The bar only grows.
    void setProgress(std::uint64_t done, std::uint64_t total);
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filledWidth() const { return static_cast<int>(width() * fraction_); }
    QColor colour_{32, 64, 192};
    double fraction_ = 0.0;
    QElapsedTimer painted_; // since the strip last painted at once
};

// What the about box shows beyond its fixed lines.
struct AboutContext {
    LinkOpener& links; // the homepage and mail links open through it
    QString versionLine;
    std::string homepage;         // `A3`
    std::string contactAddress;   // `A4`, opened as a mail link
    std::string languageIconPath; // native: the program's name and ".ICO" beside the language file
    const MemoryStatus* memory = nullptr; // nullptr: the free memory of this machine
};

class INFO : public QWidget {
    Q_OBJECT
public:
    // Top level, so it stays usable while MAIN is disabled.
    explicit INFO(AboutContext context);

    // Writes the free-memory line.
    void GetRamData();

    ProgressStrip* GFX = nullptr;
    QLabel* A1 = nullptr;                // version line
    std::array<QLabel*, 4> fixedLines{}; // one centred line, then three
    QLabel* A3 = nullptr;                // homepage link
    QLabel* A4 = nullptr;                // mail link
    QLabel* LNGINF1 = nullptr;
    QLabel* LNGINF2 = nullptr;
    QLabel* MEMVEW = nullptr;
    QLabel* LNGICON = nullptr;
    QPushButton* OKK = nullptr;
    QTimer* TMX = nullptr;

    // Run when OKK closes the about box (MAIN enables and shows itself).
    std::function<void()> onOk;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label(int left, int top, int width, int height, Qt::Alignment align, bool bold);
    QLabel* link(int left, int top, int width, int height, const QString& caption,
                 std::string target);

    AboutContext context_;
    std::string memoryTemplate_ = "$ MB physical ram free";
    ProcMemoryStatus ownMemory_;
};

} // namespace jx
