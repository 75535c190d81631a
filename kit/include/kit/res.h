// Resources: providers that read "TYPE:name" resources, the provider manager, and the factory that
// makes providers. A PE provider reads the Win32 resources of a module (windres: `name TYPE "file"`).
#pragma once

#include <vector>

#include "kit/ref.h"
#include "kit/sstring.h"

namespace SOUI {

class IResProvider : public SObjRef {
 public:
  // For the PE provider: wParam is the module handle (HINSTANCE); true when it is usable.
  virtual BOOL Init(WPARAM wParam, LPARAM lParam) = 0;
  virtual BOOL HasResource(const wchar_t* type, const wchar_t* name) = 0;
  virtual BOOL GetRawBuffer(const wchar_t* type, const wchar_t* name, std::vector<char>& out) = 0;
  // An icon resource at a size in pixels (0: the system's default size), or null.
  virtual HICON LoadIcon(const wchar_t* name, int size) = 0;
};

class SResProviderPE : public IResProvider {
 public:
  BOOL Init(WPARAM wParam, LPARAM lParam) override;
  BOOL HasResource(const wchar_t* type, const wchar_t* name) override;
  BOOL GetRawBuffer(const wchar_t* type, const wchar_t* name, std::vector<char>& out) override;
  HICON LoadIcon(const wchar_t* name, int size) override;

 private:
  HINSTANCE m_hInst = nullptr;
};

enum BUILTIN_RESTYPE { RES_PE = 0 };

class SouiFactory {
 public:
  // A new provider of that kind (one reference), or false.
  BOOL CreateResProvider(BUILTIN_RESTYPE type, IResProvider** out);
};

// Splits "TYPE:name" at the first colon; false when there is none or a part is empty.
bool SplitResId(const SStringW& resId, SStringW& type, SStringW& name);

// The providers in search order: the one added last is asked first.
class SResProviderMgr {
 public:
  ~SResProviderMgr();
  void AddResProvider(IResProvider* provider);
  void RemoveResProvider(IResProvider* provider);
  void RemoveAll();
  BOOL HasResource(const SStringW& resId);
  // Reads "TYPE:name"; false when no provider has it.
  BOOL GetRawBuffer(const SStringW& resId, std::vector<char>& out);
  // An icon by reference "NAME" or "NAME:size" (size in pixels); null when none has it.
  HICON LoadIcon(const SStringW& iconRef);

 private:
  std::vector<SAutoRefPtr<IResProvider>> m_providers;
};

}  // namespace SOUI
