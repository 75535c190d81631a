// What the user sees when the window kit cannot start.
#pragma once

// The error box "无法正常初使化SOUI" titled "错误", without owner; returns when it is closed.
void ShowStartupFailure();
