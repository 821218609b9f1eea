# The destination dialog CPP, opened through the main window's copy-to-folder commands.
jx_qtest(cpp_dialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpp_dialog_test.cpp
  LIBS jx_mainwindow_start classic_cppdialog)
