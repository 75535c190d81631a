// Skins: named drawing recipes with frames by window state, drawn at a scale (percent). Classes:
// "imglist" (image frames, nine-grid with "margin"), "gradient", "colorrect", "button" (colour tables),
// and the built-in check-box and radio marks "_skin.sys.*".
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "kit/object.h"
#include "kit/xml.h"
#include "kit/render.h"
#include "kit/units.h"

namespace SOUI {

class ISkinObj : public SObject {
 public:
  typedef SObject SBaseClass;
  static const wchar_t* ClassName() { return L"skinobj"; }
  static int GetClassType() { return Skin; }
  const wchar_t* GetObjectClass() const override { return L"skinobj"; }
  int GetObjectType() const override { return Skin; }
  bool IsClass(const wchar_t* name) const override {
    return (name && wcscmp(name, L"skinobj") == 0) || SObject::IsClass(name);
  }

  // Frame by window state bits (see State2Index), or by frame number, at the given alpha.
  void DrawByState(IRenderTarget* rt, const RECT* rc, DWORD state, BYTE alpha);
  void DrawByState(IRenderTarget* rt, const RECT* rc, DWORD state) { DrawByState(rt, rc, state, GetAlpha()); }
  void DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha);
  void DrawByIndex(IRenderTarget* rt, const RECT* rc, int index) { DrawByIndex(rt, rc, index, GetAlpha()); }

  // Size of one frame in pixels at the skin's own scale (0 x 0 when it has no natural size).
  virtual SIZE GetSkinSize() const { return SIZE{0, 0}; }
  virtual int GetStates() const { return 1; }
  // Frame of a window state: disabled 3, pushed or checked 2, hover 1, else 0; a frame the skin
  // does not have falls back to 0.
  virtual int State2Index(DWORD state) const;
  int GetScale() const { return m_nScale; }
  BYTE GetAlpha() const { return m_byAlpha; }
  void SetAlpha(BYTE a) { m_byAlpha = a; }
  const SStringW& GetName() const { return m_strName; }
  // The same skin made for another scale (a new object with one reference), or null.
  virtual ISkinObj* Scale(int scale);
  // Colorizes the skin's pictures and colours (0: back to its own); classes with pictures override
  // it and call this one.
  virtual void OnColorize(COLORREF cr) { m_crColorize = cr; }
  COLORREF GetColorize() const { return m_crColorize; }

  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  BOOL InitFromXml(pugi::xml_node node) override;

 protected:
  virtual void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) = 0;
  // Scale() sets each attribute of the definition on the copy through this: a class may take what
  // the attribute made from this original instead of making it again (true when it did).
  virtual bool TakeFromOriginal(const ISkinObj& original, const SStringW& name, const SStringW& value) {
    return false;
  }
  // A pixel length of the skin's definition at its scale.
  int Scaled(int v) const { return MulDiv(v, m_nScale, 100); }
  // A colour of the skin's definition as drawn (colorized when the skin is).
  COLORREF Colorized(COLORREF c) const;

  SStringW m_strName;
  BYTE m_byAlpha = 0xFF;
  int m_nScale = 100;
  COLORREF m_crColorize = 0;
  std::vector<std::pair<SStringW, SStringW>> m_attrs;  // as defined, for Scale()
};

// "imglist": "src" image reference ("TYPE:name"), "states" frame count, "vertical" frames stacked,
// "margin" "l,t,r,b" nine-grid margins in image pixels (the middle stretches, the margins keep their
// size at the skin's scale), "srcScale" the scale in percent the picture is drawn at (default 100;
// a picture drawn at twice its size says 200, and its frames measure half its pixels at scale 100).
class SSkinImgList : public ISkinObj {
  SOUI_CLASS_NAME(ISkinObj, L"imglist")
 public:
  SIZE GetSkinSize() const override;
  int GetStates() const override { return m_nStates; }
  void SetImage(IBitmap* bmp);
  // The picture as drawn (colorized when the skin is).
  IBitmap* GetImage() const { return m_pImg; }
  void OnColorize(COLORREF cr) override;
  void SetStates(int n) { m_nStates = n < 1 ? 1 : n; }
  int GetSrcScale() const { return m_nSrcScale; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  // The copy for another scale shares the original's decoded picture (the same pixels).
  bool TakeFromOriginal(const ISkinObj& original, const SStringW& name, const SStringW& value) override;
  CRect FrameRect(int index) const;  // in image pixels
  // Draws a part of the picture (image pixels) into rc, as a nine-grid when there are margins.
  void DrawImagePart(IRenderTarget* rt, const RECT* rc, const CRect& src, BYTE alpha);
  // Image pixels to pixels at the skin's scale.
  int FromSource(int v) const { return MulDiv(v, m_nScale, m_nSrcScale); }

  SAutoRefPtr<IBitmap> m_pImgOwn;  // as loaded
  SStringW m_strSrc;               // the reference m_pImgOwn was loaded from (empty when set directly)
  SAutoRefPtr<IBitmap> m_pImg;     // as drawn
  int m_nStates = 1;
  int m_nSrcScale = 100;
  bool m_bVertical = false;
  CRect m_rcMargin;
  bool m_bHasMargin = false;
};

// "gradient": "colorFrom", "colorTo", "vertical", "cornerRadius" (layout size).
class SSkinGradient : public ISkinObj {
  SOUI_CLASS_NAME(ISkinObj, L"gradient")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  COLORREF m_crFrom = CR_INVALID;
  COLORREF m_crTo = CR_INVALID;
  bool m_bVertical = false;
  SLayoutSize m_radius{0.f, SLayoutSize::px};
};

// "colorrect": colours per state "normal", "hover", "pushdown", "disable" (missing ones use normal),
// "cornerRadius" (layout size).
class SSkinColorRect : public ISkinObj {
  SOUI_CLASS_NAME(ISkinObj, L"colorrect")
 public:
  int GetStates() const override { return 4; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  COLORREF m_crStates[4] = {CR_INVALID, CR_INVALID, CR_INVALID, CR_INVALID};
  SLayoutSize m_radius{0.f, SLayoutSize::px};
};

// "button": per state 0 normal, 1 hover, 2 pushed, 3 disabled a first ("colorUp...") and second
// ("colorDown...") colour and a border colour ("colorBorder..."); "cornerRadius" (pixels) or
// "cornerPercent" (fraction of the shorter side, used when above 0). A state whose two colours are
// equal is filled flat, otherwise with a top-to-bottom gradient; then the border is stroked.
class SSkinButton : public ISkinObj {
  SOUI_CLASS_NAME(ISkinObj, L"button")
 public:
  SSkinButton();
  int GetStates() const override { return 4; }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

  struct BtnColors {
    COLORREF m_crBorder[4];
    COLORREF m_crUp[4];
    COLORREF m_crDown[4];
  };
  const BtnColors& GetColors() const { return m_colors; }

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  // Corner radius in pixels for a rectangle of that size.
  int CornerRadius(int width, int height) const;

  BtnColors m_colors;
  int m_nCornerRadius = 2;
  float m_fCornerPercent = 0.f;
};

// Built-in check-box and radio marks ("_skin.sys.checkbox", "_skin.sys.radio": 8 frames, 16 x 16,
// frames 4-7 checked) and their focus marks ("_skin.sys.focuscheckbox", "_skin.sys.focusradio").
class SSkinSysMark : public ISkinObj {
  SOUI_CLASS_NAME(ISkinObj, L"sysmark")
 public:
  enum Kind { CheckBox, Radio, FocusCheckBox, FocusRadio };
  explicit SSkinSysMark(Kind kind = CheckBox) : m_kind(kind) {}
  SIZE GetSkinSize() const override;
  int GetStates() const override { return (m_kind == CheckBox || m_kind == Radio) ? 8 : 1; }
  // The marks show the checked state: the state's frame plus 4 when the check bit is set.
  int State2Index(DWORD state) const override;
  ISkinObj* Scale(int scale) override;

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;
  Kind m_kind;
};

// The skins of the UI defaults by name, and their versions for other scales (made on first use).
class SSkinPool {
 public:
  ~SSkinPool();
  // Adds or replaces a skin (takes a reference).
  void AddSkin(ISkinObj* skin);
  // Creates the skins of a node's children (element name = skin class); returns how many were added.
  // Unknown classes and skins without a name are logged and skipped.
  int LoadSkins(pugi::xml_node node);
  // The skin at that scale (no reference added), or null when the name is unknown.
  ISkinObj* GetSkin(const SStringW& name, int scale);
  void RemoveAll();

 private:
  std::map<SStringW, SAutoRefPtr<ISkinObj>> m_skins;                   // as defined
  std::map<std::pair<SStringW, int>, SAutoRefPtr<ISkinObj>> m_scaled;  // made for other scales
};

// A colour word whose alpha is multiplied by alpha / 255 (a skin drawn at an alpha).
COLORREF WithAlpha(COLORREF c, BYTE alpha);

// Skin lookup through the application's pool; null (and one log line) when the name is unknown.
ISkinObj* GETSKIN(const SStringW& name, int scale);

// A skin's frame size for a window at `scale`: its size times `scale` divided by the skin's own
// scale, in integers; 0 x 0 without a skin.
CSize SkinSizeAtScale(const ISkinObj* skin, int scale);

}  // namespace SOUI
