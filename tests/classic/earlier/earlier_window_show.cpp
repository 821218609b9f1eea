// Shows the earlier main window of one build over a small notebook, for a look on a real
// display: `classic_earlier_window_show b2|b9`. Quit and Abort end it; nothing is written.

#include "classic/core/earlier_format.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "platform/qtservices.h"

#include <QApplication>
#include <cstring>

// Opens the earlier main window of one build over a notebook built in memory, for looking at on a
// real display. An argument of exactly "b2" selects ClassicB2 and its path; any other argument, or
// none, gives ClassicB9 with search shown. The notebook is marked loaded, has no password, five
// folders and six items, two of them #SHEDULER reminders, one dated in the past and one far ahead.
// The save hook reports success without writing, and Quit and the tray hook both end the event
// loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool b2 = argc > 1 && std::strcmp(argv[1], "b2") == 0;
    jx::EarlierNotebook notebook;
    notebook.path = b2 ? "/home/user/jotterix-b2.jtx" : "/home/user/jotterix-b9.jtx";
    notebook.loaded = true;
    notebook.header.passwordField = jx::earlierNoPasswordField();
    notebook.header.options.search = !b2;
    jx::addEarlierFolders(notebook.tree,
                          {"Work", "Work\\Letters", "Work\\Projects", "Home", "Home\\Garden"}, 0);
    for (const char* item :
         {"WORK Meeting notes|Agenda: budget|Owner: Anna", "WORK Phone list|Anna 123|Ben 456",
          "WORK\\LETTERS Dear Sir|Thank you for your letter.", "HOME Shopping|Milk|Bread",
          "#SHEDULER 2001-02-03|08:00|Old reminder", "#SHEDULER 2999-01-02|09:30|Dentist"})
        notebook.items.append(item);
    notebook.notes = "Notes pad text\r\nsecond line";
    jx::QtPrompter prompter;
    jx::EarlierMainWindow::Hooks hooks;
    hooks.save = [] { return true; };
    hooks.quit = [] { QCoreApplication::exit(0); };
    hooks.toTray = [] { QCoreApplication::exit(0); };
    jx::EarlierMainWindow window(
        jx::features(b2 ? jx::BuildProfile::ClassicB2 : jx::BuildProfile::ClassicB9), notebook,
        prompter, hooks);
    window.show();
    window.loadDocumentView();
    return QApplication::exec();
}
