/*
 * Blocks on a plain system message box, independent of the kit.
 */
#include "app/startup_failure.h"

#include <windows.h>

void ShowStartupFailure() { MessageBoxW(nullptr, L"无法正常初使化SOUI", L"错误", MB_ICONERROR); }
