// "imglist": frames cut from one image, drawn stretched or as a nine-grid.
#include "kit/app.h"
#include "kit/colorize.h"
#include "kit/log.h"
#include "kit/skin.h"

namespace SOUI {

HRESULT SSkinImgList::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"src") {
    SApplication* app = SApplication::getSingletonPtr();
    SAutoRefPtr<IBitmap> img;
    img.Attach(app ? app->LoadImage(value) : nullptr);
    // SetImage empties m_strSrc, so the source text has to be stored after this call; a failed
    // load still records the text and returns S_FALSE.
    SetImage(img);
    m_strSrc = value;
    return S_FALSE;
  }
  if (name == L"states") {
    int n = 0;
    // FrameRect divides the image by this count, so zero and negative values are refused here.
    if (!ParseInt(value, n) || n < 1) return E_INVALIDARG;
    m_nStates = n;
    return S_FALSE;
  }
  if (name == L"srcScale") {
    int n = 0;
    if (!ParseInt(value, n) || n < 1) return E_INVALIDARG;
    m_nSrcScale = n;
    return S_FALSE;
  }
  if (name == L"vertical") { m_bVertical = ParseBool(value); return S_FALSE; }
  if (name == L"margin") {
    std::vector<SStringW> parts = SplitString(value, L',');
    int v[4] = {0, 0, 0, 0};
    // One number applies to all four sides and four numbers go left, top, right, bottom: "4" gives
    // 4,4,4,4. Other counts are refused before the loop indexes parts.
    if (parts.size() != 1 && parts.size() != 4) return E_INVALIDARG;
    for (size_t i = 0; i < 4; ++i) {
      if (!ParseInt(parts[parts.size() == 1 ? 0 : i], v[i]) || v[i] < 0) return E_INVALIDARG;
    }
    m_rcMargin = CRect(v[0], v[1], v[2], v[3]);
    m_bHasMargin = v[0] || v[1] || v[2] || v[3];
    return S_FALSE;
  }
  return ISkinObj::SetAttribute(name, value, bLoading);
}

// Shares the bitmap of another image list when both name the same source, which spares a second
// load. It takes m_pImgOwn, the uncoloured bitmap, so the other skin's tint is not inherited;
// SetImage applies this skin's own.
bool SSkinImgList::TakeFromOriginal(const ISkinObj& original, const SStringW& name, const SStringW& value) {
  if (name != L"src") return false;
  const auto* from = dynamic_cast<const SSkinImgList*>(&original);
  if (!from || !from->m_pImgOwn || from->m_strSrc != value) return false;
  SetImage(from->m_pImgOwn);
  m_strSrc = value;
  return true;
}

void SSkinImgList::SetImage(IBitmap* bmp) {
  m_strSrc.Empty();
  m_pImgOwn = bmp;
  m_pImg = bmp;
  if (m_crColorize) {
    COLORREF cr = m_crColorize;
    // OnColorize returns early when the colour is unchanged, so the stored colour is zeroed first
    // to force the new bitmap to be tinted.
    m_crColorize = 0;
    OnColorize(cr);
  }
}

void SSkinImgList::OnColorize(COLORREF cr) {
  if (cr == m_crColorize) return;
  ISkinObj::OnColorize(cr);
  SAutoRefPtr<IBitmap> colored;
  // Tinting starts from m_pImgOwn, so successive colours do not pile up; colour 0 or a failed
  // conversion falls back to the untinted bitmap.
  if (cr && ColorizeBitmap(m_pImgOwn, cr, &colored)) m_pImg = colored;
  else m_pImg = m_pImgOwn;
}

// Frames are equal slices and integer division drops the remainder: a 103-pixel-wide strip with 4
// states has 25-pixel frames, frame 2 spans 50 to 75, and the last 3 columns go unused.
CRect SSkinImgList::FrameRect(int index) const {
  if (!m_pImg) return CRect();
  int w = m_pImg->Width(), h = m_pImg->Height();
  if (m_bVertical) {
    int fh = h / m_nStates;
    return CRect(0, fh * index, w, fh * (index + 1));
  }
  int fw = w / m_nStates;
  return CRect(fw * index, 0, fw * (index + 1), h);
}

SIZE SSkinImgList::GetSkinSize() const {
  CRect f = FrameRect(0);
  return SIZE{FromSource(f.Width()), FromSource(f.Height())};
}

void SSkinImgList::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  DrawImagePart(rt, rc, FrameRect(index), alpha);
}

void SSkinImgList::DrawImagePart(IRenderTarget* rt, const RECT* rc, const CRect& src, BYTE alpha) {
  if (!m_pImg || src.IsRectEmpty()) return;
  if (m_bHasMargin) {
    // m_rcMargin is in image pixels and cuts the source; the target needs its own margins,
    // converted by FromSource.
    CRect dm(FromSource(m_rcMargin.left), FromSource(m_rcMargin.top), FromSource(m_rcMargin.right),
             FromSource(m_rcMargin.bottom));
    rt->DrawBitmap9Patch(rc, m_pImg, &src, &m_rcMargin, &dm, alpha);
  } else {
    rt->DrawBitmapEx(rc, m_pImg, &src, alpha);
  }
}

}  // namespace SOUI
