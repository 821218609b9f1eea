#pragma once

// Small window helpers of the desktop layer: the twips the window layouts are given in, the
// topmost window that does not take the focus (the reminder pop-up), dialogs kept above the
// window they are opened over and that hold it disabled while open, and windows wide enough
// for their titles.

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

namespace jx {

// Window layouts are given in twips (1/1440 inch). Every conversion takes the nearest whole
// unit, halves away from zero, so that a pixel turned into twips and back stays the same
// pixel at any resolution below 1440 dpi; 15 twips a pixel at 96 dpi.
constexpr int roundedQuotient(long long numerator, long long denominator) {
    const long long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : (numerator - half) / denominator);
}
constexpr int twipsToPixels(int twips, int dpi) {
    return dpi > 0 ? roundedQuotient(static_cast<long long>(twips) * dpi, 1440)
                   : roundedQuotient(twips, 15);
}
constexpr int pixelsToTwips(int pixels, int dpi) {
    return dpi > 0 ? roundedQuotient(static_cast<long long>(pixels) * 1440, dpi) : pixels * 15;
}
inline int twipsToPixels(const QWidget* widget, int twips) {
    return twipsToPixels(twips, widget->logicalDpiX());
}
inline int pixelsToTwips(const QWidget* widget, int pixels) {
    return pixelsToTwips(pixels, widget->logicalDpiX());
}
// The exceptions to the nearest unit. The reminder pop-up hands the system its size in pixels
// cut to whole pixels, so that it is never larger than its twips.
constexpr int twipsToWholePixels(int twips, int dpi) {
    return static_cast<int>(static_cast<long long>(twips) * (dpi > 0 ? dpi : 96) / 1440);
}
// A screen or window measured for layout rules that expect whole twips of what is there.
constexpr int pixelsToWholeTwips(int pixels, int dpi) {
    return static_cast<int>(static_cast<long long>(pixels) * 1440 / (dpi > 0 ? dpi : 96));
}
constexpr double twipsPerPixel(int dpi) {
    return 1440.0 / (dpi > 0 ? dpi : 96);
}
// Rounded up both ways, for a minimum size: what it must hold is never a unit short.
constexpr int ceilingQuotient(long long numerator, long long denominator) {
    const long long q = numerator / denominator;
    return static_cast<int>(q * denominator < numerator ? q + 1 : q);
}
constexpr int pixelsToTwipsRoundedUp(int pixels, int dpi) {
    return ceilingQuotient(static_cast<long long>(pixels) * 1440, dpi > 0 ? dpi : 96);
}
constexpr int twipsToPixelsRoundedUp(int twips, int dpi) {
    return ceilingQuotient(static_cast<long long>(twips) * (dpi > 0 ? dpi : 96), 1440);
}

// Stays above other windows and, when shown, leaves the focus where it was.
inline void makeTopmostWithoutActivation(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
}

// The hints of a dialog with a fixed border: a title and a close box, no minimise or maximise
// button. A window manager that draws its buttons regardless still offers no maximise for a
// window of fixed size, so fixed windows also call setFixedSize.
inline void makeFixedDialog(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// A parentless dialog (so that disabling `over` leaves it usable) that the window manager
// keeps above `over`, the window it is opened over: a click on a disabled `over` would
// otherwise raise it over the dialog. Only a dialog-type window is kept above its transient
// parent, so a plain window becomes one and keeps the buttons of its frame. Call it before
// the window is first shown; a hidden `over` is left alone.
inline void keepAboveOpener(QWidget* window, QWidget* over) {
    if (!window || !over || !over->window()->isVisible()) return;
    QWidget* const top = over->window();
    Qt::WindowFlags flags = window->windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window) {
        if (!flags.testFlag(Qt::CustomizeWindowHint))
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        window->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
    }
    window->winId();
    top->winId();
    window->windowHandle()->setTransientParent(top->windowHandle());
}

namespace detail {
// Enables the opener again once, when the window is hidden by a close or by its code (a
// minimised window is hidden by the system: that is no close), or when the window goes.
class OpenerGivenBack : public QObject {
public:
    OpenerGivenBack(QWidget* window, QWidget* opener) : QObject(window), opener_(opener) {
        window->installEventFilter(this);
    }
    ~OpenerGivenBack() override { giveBack(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) {
            giveBack();
            deleteLater();
        }
        return false;
    }

private:
    void giveBack() {
        if (QWidget* opener = opener_) opener->setEnabled(true);
        opener_ = nullptr;
    }
    QPointer<QWidget> opener_;
};
} // namespace detail

// Opens `window` over `opener`, which stays disabled until `window` closes: the window is
// kept above it (keepAboveOpener), the opener disabled now and enabled again when the window
// is hidden or deleted. A window whose steps need the opener back earlier (before it shows
// the folder again) enables it itself; the second enabling changes nothing. Call it before
// the window is first shown.
inline void openOverDisabledOpener(QWidget* window, QWidget* opener) {
    if (!window || !opener) return;
    keepAboveOpener(window, opener);
    opener->setEnabled(false);
    new detail::OpenerGivenBack(window, opener);
}

// Enter and Escape as a dialog answers them, for a top-level window that is no QDialog (text
// boxes pass both keys on): Enter presses the focused button, else `accept`; Escape presses
// `cancel`. A disabled button ignores the press. False for any other key.
inline bool answerDialogKey(const QWidget* window, const QKeyEvent* event, QAbstractButton* accept,
                            QAbstractButton* cancel) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* focused = qobject_cast<QAbstractButton*>(window->focusWidget())) accept = focused;
        if (accept) accept->click();
        return true;
    case Qt::Key_Escape:
        if (cancel) cancel->click();
        return true;
    default:
        return false;
    }
}

// What the window manager needs to show a title whole: the text in a bold title-bar font,
// and room for the window icon and the frame's buttons beside it.
inline int titleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

// Never narrower than `width`, a fixed width included; a window that grows keeps its centre.
inline void keepAtLeastAsWide(QWidget* window, int width) {
    const int before = window->width();
    window->setMinimumWidth(std::max(window->minimumWidth(), width));
    window->setMaximumWidth(std::max(window->maximumWidth(), window->minimumWidth()));
    if (window->width() > before)
        window->move(window->x() - (window->width() - before) / 2, window->y());
}

// A window sized for its controls can come out narrower than its title, which the window
// manager then cuts in the middle: it never gets narrower than its title, and a window that
// grows for it keeps its centre.
inline void keepTitleWhole(QWidget* window) {
    keepAtLeastAsWide(window, titleBarWidth(window->windowTitle()));
}

// The width the widest of `buttons` needs to show its caption whole.
inline int widestCaption(std::initializer_list<const QAbstractButton*> buttons) {
    int widest = 0;
    for (const QAbstractButton* b : buttons)
        widest = std::max(widest, b->sizeHint().width());
    return widest;
}

// A window that lays its width out as `margins` pixels and `columns` equal columns, its
// buttons one column wide, never gets so narrow that a caption (from the language file) is
// cut. Each column gets two pixels more for the twips its layout rounds through.
inline void keepButtonsWhole(QWidget* window, std::initializer_list<const QAbstractButton*> buttons,
                             int columns, int margins) {
    keepAtLeastAsWide(window, columns * (widestCaption(buttons) + 2) + margins);
}

} // namespace jx
