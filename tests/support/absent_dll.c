/* The DLL that needs_absent_dll.exe imports from; it is never beside the program. */
__declspec(dllexport) int absent_dll_value(void) { return 0; }
