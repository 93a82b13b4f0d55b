#pragma once
// The application object (ApplicationMain.cpp, library platform_app): the process's
// GUI entry confines the DLL search, calls the program's entry once and then ends
// the application: the runtime's clean-up, then the exit with the quit message's code.

// Defined by the program. A result of 0 means the program ran its own message loop;
// any other result makes the application run the runtime's loop before it ends.
int ProgramEntry();
