#pragma once

// INFO: the about window, shown first as the splash while the main window loads; its strip
// GFX then shows the progress of reading the document.

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace jx {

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
    QColor colour_{32, 64, 192};
    double fraction_ = 0.0;
};

class INFO : public QWidget {
    Q_OBJECT
public:
    // Top level, so it stays usable while MAIN is disabled.
    explicit INFO(const QString& versionLine);

    ProgressStrip* GFX = nullptr;
    QLabel* TITLE = nullptr;
    QLabel* VERSION = nullptr;
    QPushButton* OKK = nullptr;

    // Run when OKK closes the about box (MAIN enables and shows itself).
    std::function<void()> onOk;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace jx
