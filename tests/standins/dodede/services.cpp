/*
 * Finds a service by comparing the given name, case included, with a fixed table and calling the
 * getter of the entry that matches.
 */
#include "services.h"

#include <cwchar>

namespace standin {

void* FindService(const wchar_t* name) {
  if (!name) return nullptr;
  struct Entry {
    const wchar_t* name;
    void* (*get)();
  };
  // Each getter casts from its interface type to void*, so the caller must cast back to that same
  // interface type.
  static const Entry kServices[] = {
      {L"IZentariUrlManager", [] { return static_cast<void*>(UrlManager()); }},
      {L"IZentariGameManager", [] { return static_cast<void*>(GameManager()); }},
      {L"IZentariNetworkService", [] { return static_cast<void*>(NetworkService()); }},
      {L"IZentariAuthorityManager", [] { return static_cast<void*>(AuthorityManager()); }},
      {L"IZentariGeneralConfig", [] { return static_cast<void*>(GeneralConfig()); }},
  };
  for (const Entry& e : kServices) {
    if (std::wcscmp(e.name, name) == 0) return e.get();
  }
  return nullptr;
}

}  // namespace standin
