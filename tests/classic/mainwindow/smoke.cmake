# A person's first days with the program, from the login window on, as main() wires it.
jx_qtest(classic_mainwindow_smoke_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/smoke_test.cpp
  LIBS jx_mainwindow_start)
