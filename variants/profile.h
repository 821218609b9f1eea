#pragma once

// One code base, six programs: each main.cpp names its profile once, and code asks
// the feature table, never which build it is.

#include <string_view>

#include "variants/calc_engine.h"

namespace jx {

enum class BuildProfile { Classic, ClassicB9, ClassicB2, Second, SecondBeta, SecondBeta22 };

enum class DocumentFormat { None, Current, Earlier };

// What the classic family's builds differ in. Defaults are the current build's.
struct ClassicFeatures {
    enum class StartupWindow { Login, MainWindow };
    // How the command line names the document: the current switches, the earlier rule that
    // drops only the first "/" word, or the first build's that strips every double quote.
    enum class CommandLineRule { Switches, FirstSlashWord, QuotesOnly };
    enum class DebugEntry { None, Offered, HiddenDisabled };
    enum class CloseBox { SaveAndClose, PressesQuit, Refused };
    enum class Printing { Dialog, DefaultPrinter, None };
    enum class WindowPlacement { ScreenShare, CentredDesignSize };

    bool languageFile = true; // else fixed English texts
    StartupWindow startupWindow = StartupWindow::Login;
    CommandLineRule commandLineRule = CommandLineRule::Switches;
    DebugEntry debugEntry = DebugEntry::None;
    bool debugHidesItemButtons = false;
    CloseBox closeBox = CloseBox::SaveAndClose;
    bool hasSearchPanel = true;
    Printing printing = Printing::Dialog;
    WindowPlacement windowPlacement = WindowPlacement::ScreenShare;

    // Earlier document format: header bytes carry Reverse Date, Search, Sorted and TaskBar.
    bool earlierOptionFlags = false;
    // Earlier document format: the notes are scrambled with "|" for line breaks.
    bool earlierScrambledNotes = false;
    bool hasFolderRename = false;       // the earlier name dialog's rename button
    bool schedulerPseudoFolder = false; // "#Sheduler" with the month-view dialog
    bool exportPseudoFolder = false;    // "#Export" collection, printed from there
    bool notesPadMenu = false;          // the notes pad pops up Print and Clear
    std::string_view itemDialogOkCaption = "Ok";
    bool itemTitleRequired = true;     // else title and body must not both be empty
    bool itemDialogColumnHint = false; // the item editor explains the "$" column titles
    bool itemToggleAtLeft = false;     // its notes-pad button at the left end, not mid-row
    bool treeClickSetsPath = false;    // a tree click writes the caption path
    bool minimiseBeforeSaving = false; // the main window is minimised while saving
};

// What the second-generation builds differ in. Defaults are the current build's.
struct SecondFeatures {
    enum class TopLeftStrip { InertStrip, TreeHeader, InertTextBox };
    enum class MenuEntries { Full, SeparatorOnly };
    enum class TextMenu { FindInert, SeparatorOnly };
    enum class Scheduler { Full, InertPanel, None };
    enum class CalcPanel { StripAndPanel, StripTogglesPanel, CollapsiblePanel };
    enum class ItemListKeys { DeleteOnly, DeleteAndEnter, None };
    enum class Splash { SplashThenAbout, StaysOpen, StaysOpenMaximised };
    enum class SplashLabels { Release, Beta };

    bool mainWindowSizable = false;
    int clientWidthTwips = 8055;
    int clientHeightTwips = 5145;
    TopLeftStrip topLeftStrip = TopLeftStrip::InertStrip;
    bool collapsibleTreePanel = false;
    MenuEntries fileMenu = MenuEntries::Full;
    TextMenu textMenu = TextMenu::FindInert;
    MenuEntries optionsMenu = MenuEntries::Full;
    Scheduler scheduler = Scheduler::Full;
    CalcPanel calcPanel = CalcPanel::StripAndPanel;
    bool calcErrorTexts = true;
    bool deleteCaptionNamesKey = true; // "&Delete (Del)" rather than "&Delete"
    bool menuAccessKeys = true;        // "&Folder" rather than "Folder" in the menu bar
    // Folder Copy, Cut, Paste and both Advanced submenus, their enable table and pop-up default.
    bool folderClipboard = false;
    bool treeKeysAndDrag = true;
    bool emptyTrashWorks = true;
    bool itemClipboard = true;
    bool itemDelete = true;
    ItemListKeys itemListKeys = ItemListKeys::DeleteOnly;
    Splash splash = Splash::SplashThenAbout;
    SplashLabels splashLabels = SplashLabels::Release;
};

struct Features {
    std::string_view programName; // the executable's name, also the default document's stem
    DocumentFormat documentFormat = DocumentFormat::None;
    CalcEngine calcEngine = CalcEngine::None; // the second family's calculator
    bool hasTrayMode = false;                 // the taskbar tray mode of the earlier classic builds
    ClassicFeatures classic;
    SecondFeatures second;
};

Features features(BuildProfile profile);

} // namespace jx
