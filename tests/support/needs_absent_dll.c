/* A program the loader cannot start: it imports from a DLL that the build leaves in another folder. */
__declspec(dllimport) int absent_dll_value(void);

int main(void) { return absent_dll_value(); }
