// "animateimg": plays the frames of its skin (an image list) one after another on the host's frame
// clock, each for at least "speed" milliseconds (default 50). "autoStart" (default 1): plays once
// loaded; "repeat": rounds to play, ending on the last frame (-1, the default: for ever). Stopped,
// it shows the frame it stopped at.
#pragma once

#include "kit/window.h"

namespace SOUI {

class SAnimateImgWnd : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"animateimg")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void OnInitFinished(pugi::xml_node node) override;
  // Plays from the first frame.
  void Start();
  void Stop();
  BOOL IsPlaying() const { return m_bPlaying; }
  int GetCurrentFrame() const { return m_nFrame; }
  void OnNextFrame() override;

 protected:
  bool WantsFrames() const override;
  void OnPaint(IRenderTarget* rt);
  CSize MeasureContent(int wid, int hei) override;
  int FrameCount() const { return m_pBgSkin ? m_pBgSkin->GetStates() : 0; }

  int m_nSpeed = 50;
  int m_nRepeat = -1;
  bool m_bAutoStart = true;
  bool m_bPlaying = false;
  int m_nFrame = 0;
  int m_nRounds = 0;
  ULONGLONG m_start = 0;  // when the frame shown began

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
