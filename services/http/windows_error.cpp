/*
 * Builds the text from the number first and the system's message second, so a failed lookup still
 * leaves the code readable.
 */
#include "http/windows_error.h"

#include <windows.h>

std::string FormatWindowsError(unsigned long code) {
  std::string text = std::to_string(code) + ":";
  // Network error codes have their texts in netmsg.dll; it is only read, never run.
  HMODULE netmsg = nullptr;
  if (code >= 2100 && code <= 2999) netmsg = LoadLibraryExA("netmsg.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_MAX_WIDTH_MASK;
  if (netmsg) flags |= FORMAT_MESSAGE_FROM_HMODULE;
  char* message = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer in message, hence the
  // cast; LocalFree releases it below.
  DWORD length = FormatMessageA(flags, netmsg, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
  if (length > 0 && message) text.append(message, length);
  if (message) LocalFree(message);
  if (netmsg) FreeLibrary(netmsg);
  return text;
}
