/*
 * Builds the feature table for one build profile: a Features value starts from its field defaults,
 * which are those of the current classic and second-generation builds, and the switch overwrites
 * only what the chosen build changes. Two helpers hold the changes that two builds of a family
 * share. Each case calls its helper first and then sets its own fields, so a build-specific line
 * comes after, and can override, the shared one.
 */
#include "variants/profile.h"

namespace jx {

namespace {

// What both earlier classic builds share against the current one.
void earlierClassic(Features& f) {
    // Shared by ClassicB9 and ClassicB2; sets only these two fields, everything else each case
    // does itself.
    f.documentFormat = DocumentFormat::Earlier;
    f.classic.languageFile = false;
}

// What both beta builds share against the current second-generation one.
void secondBeta(SecondFeatures& s) {
    // Shared by SecondBeta and SecondBeta22. The width is left to each case because they differ:
    // 7635 and 9375 twips against the default 8055.
    s.mainWindowSizable = true;
    s.clientHeightTwips = 5130;
    s.fileMenu = SecondFeatures::MenuEntries::SeparatorOnly;
    s.textMenu = SecondFeatures::TextMenu::SeparatorOnly;
    s.optionsMenu = SecondFeatures::MenuEntries::SeparatorOnly;
    s.deleteCaptionNamesKey = false;
    s.menuAccessKeys = false;
    s.itemClipboard = false;
    s.itemDelete = false;
    s.splashLabels = SecondFeatures::SplashLabels::Beta;
}

} // namespace

Features features(BuildProfile profile) {
    using C = ClassicFeatures;
    using S = SecondFeatures;
    // The documentFormat default is None and the calcEngine default is None. The classic cases
    // therefore set a format, while the second-family cases set an engine and leave the format at
    // None.
    Features f;
    switch (profile) {
    case BuildProfile::Classic:
        f.programName = "jotterix";
        f.documentFormat = DocumentFormat::Current;
        break;
    case BuildProfile::ClassicB9:
        f.programName = "jotterix-b9";
        // Called before the case's own assignments so that those can still change any shared
        // field.
        earlierClassic(f);
        f.hasTrayMode = true;
        f.classic.commandLineRule = C::CommandLineRule::FirstSlashWord;
        f.classic.debugEntry = C::DebugEntry::HiddenDisabled;
        f.classic.closeBox = C::CloseBox::PressesQuit;
        f.classic.printing = C::Printing::DefaultPrinter;
        f.classic.earlierOptionFlags = true;
        f.classic.earlierScrambledNotes = true;
        f.classic.schedulerPseudoFolder = true;
        f.classic.exportPseudoFolder = true;
        f.classic.notesPadMenu = true;
        f.classic.itemDialogOkCaption = "New";
        f.classic.itemTitleRequired = false;
        f.classic.itemDialogColumnHint = true;
        f.classic.itemToggleAtLeft = true;
        f.classic.treeClickSetsPath = true;
        f.classic.minimiseBeforeSaving = true;
        break;
    case BuildProfile::ClassicB2:
        f.programName = "jotterix-b2";
        earlierClassic(f);
        f.classic.startupWindow = C::StartupWindow::MainWindow;
        f.classic.commandLineRule = C::CommandLineRule::QuotesOnly;
        f.classic.debugEntry = C::DebugEntry::Offered;
        f.classic.debugHidesItemButtons = true;
        f.classic.closeBox = C::CloseBox::Refused;
        f.classic.hasSearchPanel = false;
        f.classic.printing = C::Printing::None;
        f.classic.hasFolderRename = true;
        f.classic.windowPlacement = C::WindowPlacement::CentredDesignSize;
        break;
    case BuildProfile::Second:
        f.programName = "jotterix2";
        f.calcEngine = CalcEngine::Current;
        break;
    case BuildProfile::SecondBeta:
        f.programName = "jotterix2-beta";
        f.calcEngine = CalcEngine::Current;
        // Leaves the beta's mainWindowSizable true and the client height at 5130 against the
        // default 5145.
        secondBeta(f.second);
        f.second.clientWidthTwips = 7635;
        f.second.topLeftStrip = S::TopLeftStrip::TreeHeader;
        f.second.collapsibleTreePanel = true;
        f.second.scheduler = S::Scheduler::None;
        f.second.calcPanel = S::CalcPanel::CollapsiblePanel;
        f.second.calcErrorTexts = false;
        f.second.folderClipboard = true;
        f.second.treeKeysAndDrag = false;
        f.second.emptyTrashWorks = false;
        f.second.itemListKeys = S::ItemListKeys::None;
        f.second.splash = S::Splash::StaysOpen;
        break;
    case BuildProfile::SecondBeta22:
        f.programName = "jotterix2-beta22";
        f.calcEngine = CalcEngine::Current;
        secondBeta(f.second);
        f.second.clientWidthTwips = 9375;
        f.second.topLeftStrip = S::TopLeftStrip::InertTextBox;
        f.second.scheduler = S::Scheduler::InertPanel;
        f.second.calcPanel = S::CalcPanel::StripTogglesPanel;
        f.second.itemListKeys = S::ItemListKeys::DeleteAndEnter;
        f.second.splash = S::Splash::StaysOpenMaximised;
        break;
    }
    // No default branch: a value outside the six profiles returns the plain defaults with an empty
    // programName.
    return f;
}

} // namespace jx
