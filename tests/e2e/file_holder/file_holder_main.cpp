// Holds a file open so that nobody can delete it, until this process is ended:
//   FileHolder.exe PATH
// The file is opened for reading and shared for reading only (no FILE_SHARE_DELETE), as a running
// program holds its data files. Exit code 2 when the file cannot be opened.
#include <windows.h>

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 1;
  // A test that looks whether the file is held opens it for a moment without sharing it: that
  // open is waited out rather than taken for a file that cannot be opened.
  HANDLE file;
  while ((file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr)) == INVALID_HANDLE_VALUE &&
         GetLastError() == ERROR_SHARING_VIOLATION) {
    Sleep(10);
  }
  LocalFree(argv);
  if (file == INVALID_HANDLE_VALUE) return 2;
  Sleep(INFINITE);
  CloseHandle(file);
  return 0;
}
