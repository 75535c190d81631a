/*
 * Reads resources out of a Windows module and finds them across a list of providers. The manager
 * splits an id into type and name, then asks its providers in list order until one succeeds. New
 * providers go to the front, so the one added last hides earlier ones with the same resource. The
 * module provider needs Init first, because its lookups all go through the handle stored there.
 */
#include "kit/res.h"

#include <algorithm>

#include "kit/units.h"

namespace SOUI {

BOOL SResProviderPE::Init(WPARAM wParam, LPARAM lParam) {
  m_hInst = reinterpret_cast<HINSTANCE>(wParam);
  return m_hInst != nullptr;
}

BOOL SResProviderPE::HasResource(const wchar_t* type, const wchar_t* name) {
  return m_hInst && FindResourceW(m_hInst, name, type) != nullptr;
}

BOOL SResProviderPE::GetRawBuffer(const wchar_t* type, const wchar_t* name, std::vector<char>& out) {
  if (!m_hInst) return FALSE;
  HRSRC res = FindResourceW(m_hInst, name, type);
  if (!res) return FALSE;
  DWORD size = SizeofResource(m_hInst, res);
  HGLOBAL mem = ::LoadResource(m_hInst, res);  // module memory: nothing to free
  const void* data = mem ? LockResource(mem) : nullptr;
  if (!data) return FALSE;
  out.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  return TRUE;
}

HICON SResProviderPE::LoadIcon(const wchar_t* name, int size) {
  if (!m_hInst || !FindResourceW(m_hInst, name, RT_GROUP_ICON)) return nullptr;
  // A size of 0 lets Windows pick its default icon size. The icon is not loaded as shared, so
  // whoever receives it must destroy it.
  return static_cast<HICON>(LoadImageW(m_hInst, name, IMAGE_ICON, size, size, size ? 0 : LR_DEFAULTSIZE));
}

BOOL SouiFactory::CreateResProvider(BUILTIN_RESTYPE type, IResProvider** out) {
  if (!out) return FALSE;
  *out = type == RES_PE ? new SResProviderPE : nullptr;
  return *out != nullptr;
}

// Splits at the first colon, so "a:b:c" gives type "a" and name "b:c". An id with no colon, or
// with nothing before or after it, fails and leaves both outputs untouched.
bool SplitResId(const SStringW& resId, SStringW& type, SStringW& name) {
  int colon = resId.Find(L':');
  if (colon <= 0 || colon == resId.GetLength() - 1) return false;
  type = resId.Left(colon);
  name = resId.Mid(colon + 1);
  return true;
}

SResProviderMgr::~SResProviderMgr() { RemoveAll(); }

void SResProviderMgr::AddResProvider(IResProvider* provider) {
  if (!provider) return;
  m_providers.insert(m_providers.begin(), SAutoRefPtr<IResProvider>(provider));
}

void SResProviderMgr::RemoveResProvider(IResProvider* provider) {
  auto it = std::find(m_providers.begin(), m_providers.end(), provider);
  if (it == m_providers.end()) return;
  m_providers.erase(it);
}

void SResProviderMgr::RemoveAll() {
  m_providers.clear();
}

BOOL SResProviderMgr::HasResource(const SStringW& resId) {
  SStringW type, name;
  if (!SplitResId(resId, type, name)) return FALSE;
  for (IResProvider* p : m_providers) {
    if (p->HasResource(type, name)) return TRUE;
  }
  return FALSE;
}

BOOL SResProviderMgr::GetRawBuffer(const SStringW& resId, std::vector<char>& out) {
  SStringW type, name;
  if (!SplitResId(resId, type, name)) return FALSE;
  for (IResProvider* p : m_providers) {
    if (p->GetRawBuffer(type, name, out)) return TRUE;
  }
  return FALSE;
}

// The part after the last colon is the size: "app:32" asks for "app" at 32, while plain "app"
// keeps size 0. A size that does not parse or is negative fails before a provider is asked.
HICON SResProviderMgr::LoadIcon(const SStringW& iconRef) {
  SStringW name = iconRef;
  int size = 0;
  int colon = iconRef.ReverseFind(L':');
  if (colon > 0) {
    if (!ParseInt(iconRef.Mid(colon + 1), size) || size < 0) return nullptr;
    name = iconRef.Left(colon);
  }
  for (IResProvider* p : m_providers) {
    if (HICON icon = p->LoadIcon(name, size)) return icon;
  }
  return nullptr;
}

}  // namespace SOUI
