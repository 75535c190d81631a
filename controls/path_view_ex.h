// SPathViewEx ("SPathViewEx"): a small overlay window that draws one marker centred in itself: a
// cross-hair with an empty centre, a dot, a circle, or a picture from a file. What it draws, in which
// colour, line width and opacity, and where it sits relative to its parent's centre all come in one
// PathViewRecord handed to UpdateFromRecord, which then fires EventPath with the length of the path
// the window last drew.
//
// Attributes: "lineStyle" (the pen style of the cross-hair and the circle: 0 solid, 1 dashes, 2
// dots), and "lineWidth", "lineColor", "frameSize", "cornerRadius", which are kept for layouts: the
// drawing takes width and colour from the record and rounds the circle's corners by half the
// record's line width. Each repaints when set after loading.
#pragma once

#include "kit/kit.h"
#include "kit/path.h"

namespace SOUI {

// What the path view draws. Copied whole into the window.
struct PathViewRecord {
  enum Kind { CrossHair = 0, Dot = 1, Circle = 2, Picture = 3, Picture2 = 4 };

  COLORREF color = 0xFFFFFFFF;         // lines, dots and pen
  wchar_t colorText[8] = L"#ffffff";   // the colour as text (not read by the window)
  int size = 25;                       // cross-hair's outer size, dot or circle diameter, picture's size
  int lineWidth = 3;                   // pen width in pixels
  int innerGap = 0;                    // the cross-hair's empty centre
  int centerDotSize = 0;               // dot drawn over the cross-hair and the circle
  int kind = CrossHair;
  int spare1 = 3;                      // not read by the window
  BYTE spareFlag = 0;                  // not read by the window
  char picturePath[260] = {};          // picture file of kinds 3 and 4, ANSI code page; read up to 260 bytes
  int opacity = 100;                   // window alpha in percent
  int x = 0;                           // offset from the parent's centre, pixels, right positive
  int y = 0;                           // up positive
  int spare2 = -1;                     // not read by the window
};

// Fired by UpdateFromRecord.
class EventPath : public EventArgs {
  SOUI_EVENT_ID(10023451, L"on_EventPath")
 public:
  EventPath(SWindow* sender, float length) : EventArgs(sender), fLength(length) {}
  float fLength;  // length of the path of the window's last painting (0 before the first)
};

class SPathViewEx : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"SPathViewEx")
 public:
  SPathViewEx();
  ~SPathViewEx() override;
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

  // Takes the record: loads (kinds 3 and 4) and scales the picture so that its longer side is the
  // record's size, sets the window's alpha and its place ("|x,|-y" from the parent's centre), fires
  // EventPath and repaints. A picture that does not load leaves none.
  void UpdateFromRecord(const PathViewRecord& record);

  const PathViewRecord& GetRecord() const { return m_record; }
  IBitmap* GetPicture() const { return m_picture; }
  int GetLineWidth() const { return m_lineWidth; }
  int GetLineStyle() const { return m_lineStyle; }
  COLORREF GetLineColor() const { return m_lineColor; }
  int GetFrameSize() const { return m_frameSize; }
  float GetCornerRadius() const { return m_cornerRadius; }

 protected:
  void OnPaint(IRenderTarget* rt);
  void DrawCrossHair(IRenderTarget* rt, CPoint center);
  void DrawCircle(IRenderTarget* rt, CPoint center);
  void DrawDot(IRenderTarget* rt, CPoint center, int diameter);
  void DrawPicture(IRenderTarget* rt);

  int m_lineWidth = 2;
  int m_lineStyle = PS_DASH;
  COLORREF m_lineColor = 0xFF0000FF;
  int m_frameSize = 9;
  float m_cornerRadius = 0.f;
  PathViewRecord m_record;
  SAutoRefPtr<IPath> m_path;  // null when the window was made without an application
  SAutoRefPtr<IBitmap> m_picture;

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

}  // namespace SOUI
