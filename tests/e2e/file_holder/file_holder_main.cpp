// Holds a file open so that nobody can delete it, until this process is ended:
//   FileHolder.exe PATH [EVENT]
// The file is opened for reading and shared for reading only (no FILE_SHARE_DELETE), as a running
// program holds its data files. Once it is open, the named event EVENT (when given) is set, so a
// test learns it without opening the file itself. Exit code 2 when the file cannot be opened.
#include <windows.h>

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 1;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file != INVALID_HANDLE_VALUE && argc >= 3) {
    if (HANDLE opened = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2])) {
      SetEvent(opened);
      CloseHandle(opened);
    }
  }
  LocalFree(argv);
  if (file == INVALID_HANDLE_VALUE) return 2;
  Sleep(INFINITE);
  CloseHandle(file);
  return 0;
}
