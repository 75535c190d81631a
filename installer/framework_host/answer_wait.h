// Waiting for an answer that a window of another thread hands back through an event, for as long
// as that window's thread keeps handling messages.
//
// Whether the window is hung is decided here, not by SMTO_NOTIMEOUTIFNOTHUNG: under Wine that flag
// gives up after its time-out even while the receiver handles messages in a modal loop. While it
// waits, the caller probes the window every kProbeIntervalMs with a WM_NULL sent with a time-out of
// `silenceMs`: a thread that handles messages (in any loop, a box's modal one included) answers it
// at once, and one that leaves it unanswered for `silenceMs` counts as hung.
#pragma once

#include <windows.h>

constexpr DWORD kProbeIntervalMs = 250;

// Waits until `answered` is signalled (true) or the window stops answering probes for `silenceMs`
// or goes away (false, unless the answer came meanwhile). Messages sent to the calling thread are
// handled while it waits, as they are while a thread waits in SendMessage: the window's thread may
// send to a window of the caller, such as a box's owner.
bool WaitWhileWindowAnswers(HWND window, HANDLE answered, DWORD silenceMs);
