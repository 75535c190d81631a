// SPathViewEx: one centred marker described by a record.
#include "controls/path_view_ex.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <system_error>

#include "controls/enum_attribute.h"
#include "kit/bitmap_file.h"
#include "util/string_convert.h"

namespace SOUI {
namespace {

// The record's picture, loaded and scaled so that its longer side is `size` pixels; null when the
// file does not load or the size leaves nothing to draw.
SAutoRefPtr<IBitmap> LoadPicture(IRenderFactory* factory, const PathViewRecord& record) {
  SAutoRefPtr<IBitmap> picture;
  std::wstring path;
  try {
    // The length is bounded by the array because a path may fill all 260 bytes and leave no
    // terminator. A path that cannot be converted counts as no picture.
    path = NarrowToWide(std::string(record.picturePath, strnlen(record.picturePath, sizeof(record.picturePath))), CP_ACP);
  } catch (const std::system_error&) {
    return nullptr;
  }
  if (!LoadBitmapFromFile(factory, path.c_str(), &picture)) return nullptr;
  const int longer = std::max(picture->Width(), picture->Height());
  if (longer == record.size) return picture;
  // The percentage is cut to a whole number: size 25 for a longer side of 200 gives 12, not 12.5.
  // A size of zero or less gives 0.
  const int percent = record.size > 0 ? static_cast<int>(static_cast<float>(record.size) / longer * 100) : 0;
  SAutoRefPtr<IBitmap> scaled;
  if (!ScaleBitmap(picture, percent, kMedium_FilterLevel, &scaled)) return nullptr;
  return scaled;
}

}  // namespace

SPathViewEx::SPathViewEx() {
  m_evtSet.addEvent(EventPath::EventID, L"on_EventPath");
  // Without a render factory m_path stays null, and OnPaint then leaves the painting to SWindow.
  if (IRenderFactory* factory = GetRenderFactory()) factory->CreatePath(&m_path);
}

SPathViewEx::~SPathViewEx() = default;

HRESULT SPathViewEx::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  // Each row ties an attribute name to the member it fills; another integer attribute needs only
  // another row.
  static const SIntAttribute<SPathViewEx> kInts[] = {{L"lineWidth", &SPathViewEx::m_lineWidth},
                                                      {L"lineStyle", &SPathViewEx::m_lineStyle},
                                                      {L"frameSize", &SPathViewEx::m_frameSize}};
  if (const auto* a = FindIntAttribute(name, kInts)) {
    if (!ParseInt(value, this->*a->field)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name.CompareNoCase(L"lineColor") == 0) {
    if (value.IsEmpty()) return E_FAIL;
    if (!ParseColor(value, m_lineColor)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (name.CompareNoCase(L"cornerRadius") == 0) {
    // Parsed into a local first, so a value that is not a number leaves the present radius alone.
    float radius = 0.f;
    if (swscanf(value.c_str(), L"%f", &radius) != 1) return E_INVALIDARG;
    m_cornerRadius = radius;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SPathViewEx::UpdateFromRecord(const PathViewRecord& record) {
  // Other kinds leave the previous picture loaded, but OnPaint does not draw it for them.
  if (record.kind == PathViewRecord::Picture || record.kind == PathViewRecord::Picture2) {
    m_picture = nullptr;
    m_picture = LoadPicture(GetRenderFactory(), record);
  }
  m_record = record;
  // Clamped first, since a value outside 0 to 100 would wrap in the BYTE: 150 counts as 100 and
  // gives 255, while 50 gives 127.
  SetAlpha(static_cast<BYTE>(std::clamp(record.opacity, 0, 100) * 255 / 100));
  SStringW pos;
  // The record counts y upwards and the layout downwards, hence the sign: x 10 and y 5 give
  // "|10,|-5".
  pos.Format(L"|%d,|%d", record.x, -record.y);
  SetAttribute(SStringW(L"pos"), pos, FALSE);
  // Replaces whatever the "cornerRadius" attribute set; a line width of 3 gives 1.5.
  m_cornerRadius = record.lineWidth / 2.f;
  // Only painting rebuilds m_path, so its length here still belongs to the marker drawn before
  // this record.
  EventPath evt(this, m_path ? m_path->GetLength() : 0.f);
  FireEvent(&evt);
  Invalidate();
}

void SPathViewEx::OnPaint(IRenderTarget* rt) {
  if (!m_path) {
    SWindow::OnPaint(rt);
    return;
  }
  CRect rc = GetClientRect();
  CPoint center((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  SAutoRefPtr<IPen> pen;
  // The style comes from the "lineStyle" attribute, colour and width from the record. If no pen
  // can be made, nothing is drawn, not even a dot or picture.
  if (!GetRenderFactory()->CreatePen(m_lineStyle, m_record.color, m_record.lineWidth, &pen)) return;
  IRenderObj* old = rt->SelectObject(pen);
  switch (m_record.kind) {
    case PathViewRecord::CrossHair:
      DrawCrossHair(rt, center);
      // Drawn after the lines so that the dot lies on top of them.
      DrawDot(rt, center, m_record.centerDotSize);
      break;
    case PathViewRecord::Dot:
      DrawDot(rt, center, m_record.size);
      break;
    case PathViewRecord::Circle:
      DrawCircle(rt, center);
      DrawDot(rt, center, m_record.centerDotSize);
      break;
    case PathViewRecord::Picture:
    case PathViewRecord::Picture2:
      DrawPicture(rt);
      break;
    default:
      break;
  }
  // Gives the target its earlier pen back, so that later drawing does not use this one.
  if (old) rt->SelectObject(old);
}

void SPathViewEx::DrawCrossHair(IRenderTarget* rt, CPoint center) {
  const int gap = m_record.innerGap, size = m_record.size;
  // A gap equal to the size leaves arms of no length, so the window's plain painting is used. A
  // gap larger than the size is caught by the next test and draws nothing.
  if (gap == size || m_record.lineWidth == 0) {
    SWindow::OnPaint(rt);
    return;
  }
  if (size - gap <= 0) return;
  const float cx = static_cast<float>(center.x), cy = static_cast<float>(center.y);
  // Halves are kept as floats so that odd sizes stay symmetric: size 25 and gap 5 make each arm
  // run from 2.5 to 12.5 pixels off the centre.
  const float g = gap / 2.f, s = size / 2.f;
  // The same path object serves each painting; without the reset the old arms would pile up in it.
  m_path->Reset();
  m_path->MoveTo(cx - g, cy);
  m_path->LineTo(cx - s, cy);
  m_path->MoveTo(cx + g, cy);
  m_path->LineTo(cx + s, cy);
  m_path->MoveTo(cx, cy - s);
  m_path->LineTo(cx, cy - g);
  m_path->MoveTo(cx, cy + s);
  m_path->LineTo(cx, cy + g);
  SCornerPathEffect sharp(0.f);
  rt->DrawPath(m_path, &sharp);
}

void SPathViewEx::DrawCircle(IRenderTarget* rt, CPoint center) {
  if (m_record.size == 0 || m_record.lineWidth == 0) {
    SWindow::OnPaint(rt);
    return;
  }
  m_path->Reset();
  // The radius is halved as an integer, so sizes 24 and 25 both give 12.
  m_path->AddCircle(static_cast<float>(center.x), static_cast<float>(center.y), static_cast<float>(m_record.size / 2));
  SCornerPathEffect corners(m_cornerRadius);
  rt->DrawPath(m_path, &corners);
}

// A diameter of 0 hands over to SWindow's painting, so a cross-hair or circle without a centre
// dot, the record's default, gets that painting after its lines.
void SPathViewEx::DrawDot(IRenderTarget* rt, CPoint center, int diameter) {
  if (diameter == 0) {
    SWindow::OnPaint(rt);
    return;
  }
  if (diameter < 0) return;
  // Diameter 1 needs its own case: 1 / 2 is 0 and the general form would give an empty rectangle.
  // Diameter 5 reaches 2 pixels to each side.
  CRect dot = diameter == 1 ? CRect(center.x, center.y, center.x + 1, center.y + 1)
                            : CRect(center.x - diameter / 2, center.y - diameter / 2, center.x + diameter / 2,
                                    center.y + diameter / 2);
  rt->FillSolidEllipse(&dot, m_record.color);
}

void SPathViewEx::DrawPicture(IRenderTarget* rt) {
  if (!m_picture) return;
  CRect rc = GetClientRect();
  const int w = m_picture->Width(), h = m_picture->Height();
  // A picture larger than the window gets a negative offset and overhangs equally: width 40 in a
  // window of 30 starts 5 pixels left of it.
  CRect dst(rc.left + (rc.Width() - w) / 2, rc.top + (rc.Height() - h) / 2, 0, 0);
  dst.right = dst.left + w;
  dst.bottom = dst.top + h;
  rt->DrawBitmapEx(&dst, m_picture, nullptr, 0xFF);
}

}  // namespace SOUI
