/*
 * Looks the function up at run time. Each output pointer may be null, and none is written on
 * failure.
 */
#include "process/nt_version.h"

bool GetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return false;
  using Fn = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers")));
  if (!fn) return false;
  DWORD ma = 0, mi = 0, bu = 0;
  fn(&ma, &mi, &bu);
  if (major) *major = ma;
  if (minor) *minor = mi;
  // For example, 0xF0004A65 becomes 0x4A65, which is build 19045.
  if (build) *build = bu & 0xFFFF;
  return true;
}
