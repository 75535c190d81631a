/*
 * Formats a new GUID into a static buffer under a mutex, which is held until the returned string
 * has been copied, so concurrent calls cannot mix their texts.
 */
#include "analytics/cookie_id.h"

#include <objbase.h>

#include <cstdio>
#include <mutex>

std::string MakeCookieId() {
  static char buffer[64] = {};
  static std::mutex bufferLock;
  std::lock_guard<std::mutex> lock(bufferLock);
  GUID guid;
  if (SUCCEEDED(CoCreateGuid(&guid))) {
    std::snprintf(buffer, sizeof buffer, "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  }
  return buffer;
}
