// Skin base, the skin pool and the lookup by name.
#include "kit/app.h"
#include "kit/colorize.h"
#include "kit/log.h"
#include "kit/skin.h"

namespace SOUI {

void ISkinObj::DrawByState(IRenderTarget* rt, const RECT* rc, DWORD state, BYTE alpha) {
  DrawByIndex(rt, rc, State2Index(state), alpha);
}

// Subclasses draw in _DrawByIndex and can rely on the checks here: a target, a rectangle with a
// positive area and an index the skin has. An index out of range draws frame 0.
void ISkinObj::DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  if (!rt || !rc || rc->right <= rc->left || rc->bottom <= rc->top) return;
  if (index < 0 || index >= GetStates()) index = 0;
  _DrawByIndex(rt, rc, index, alpha);
}

// Scales are percentages, and a skin without a positive scale counts as 100. A width of 48 made
// for 200 becomes 48 * 150 / 200 = 36 at scale 150; fractions are cut off.
CSize SkinSizeAtScale(const ISkinObj* skin, int scale) {
  if (!skin) return CSize();
  SIZE s = skin->GetSkinSize();
  int own = skin->GetScale() > 0 ? skin->GetScale() : 100;
  return CSize(s.cx * scale / own, s.cy * scale / own);
}

int ISkinObj::State2Index(DWORD state) const {
  int index = StateToFrame(state);
  return index < GetStates() ? index : 0;
}

// S_FALSE means the attribute was taken, E_INVALIDARG that its value is bad, and E_FAIL that the
// name is not known here.
HRESULT ISkinObj::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"name") { m_strName = value; return S_FALSE; }
  if (name == L"alpha") {
    int a = 0;
    if (!ParseInt(value, a) || a < 0 || a > 255) return E_INVALIDARG;
    m_byAlpha = static_cast<BYTE>(a);
    return S_FALSE;
  }
  return E_FAIL;
}

BOOL ISkinObj::InitFromXml(pugi::xml_node node) {
  // The raw attributes are kept so that Scale can replay them on a new skin of the same class.
  m_attrs.clear();
  for (pugi::xml_attribute a : node.attributes()) m_attrs.emplace_back(XmlW(a.name()), XmlW(a.value()));
  return SObject::InitFromXml(node);
}

COLORREF WithAlpha(COLORREF c, BYTE alpha) {
  // Multiplies the two alphas: 128 with 128 gives 128 * 128 / 255 = 64. The colour bits stay as
  // they are.
  return (c & 0x00FFFFFF) | (static_cast<COLORREF>(GetAValue(c) * alpha / 255) << 24);
}

COLORREF ISkinObj::Colorized(COLORREF c) const { return ColorizeColor(c, m_crColorize); }

ISkinObj* ISkinObj::Scale(int scale) {
  SApplication* app = SApplication::getSingletonPtr();
  ISkinObj* skin = app ? app->CreateSkinByName(GetObjectClass()) : nullptr;
  if (!skin) return nullptr;
  for (auto& [n, v] : m_attrs) {
    // The copy may first take an attribute from this skin directly; only what it declines is set
    // from the text.
    if (!skin->TakeFromOriginal(*this, n, v)) skin->SetAttribute(n, v, TRUE);
  }
  skin->m_attrs = m_attrs;
  // Set after the replay, so that no replayed attribute can overwrite the requested scale.
  skin->m_nScale = scale;
  if (m_crColorize) skin->OnColorize(m_crColorize);
  return skin;
}

SSkinPool::~SSkinPool() { RemoveAll(); }

void SSkinPool::AddSkin(ISkinObj* skin) {
  if (!skin || skin->GetName().IsEmpty()) return;
  m_skins[skin->GetName()] = skin;
  // Scaled copies of a replaced skin must go too, or GetSkin would keep returning copies made from
  // the old one.
  for (auto s = m_scaled.begin(); s != m_scaled.end();) {
    if (s->first.first == skin->GetName()) s = m_scaled.erase(s);
    else ++s;
  }
}

int SSkinPool::LoadSkins(pugi::xml_node node) {
  SApplication* app = SApplication::getSingletonPtr();
  int added = 0;
  // The pictures of the skins are decoded side by side first; each skin then takes its own.
  std::vector<SStringW> pictures;
  for (pugi::xml_node child : node.children()) {
    if (pugi::xml_attribute src = child.attribute("src")) pictures.push_back(XmlW(src.value()));
  }
  if (app) app->PreloadImages(pictures);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    SStringW cls = XmlW(child.name());
    ISkinObj* skin = app ? app->CreateSkinByName(cls) : nullptr;
    if (!skin) {
      SLOG_FMTW(L"skin class %s is unknown; skin %s skipped", cls.c_str(), XmlW(child.attribute("name").value()).c_str());
      continue;
    }
    skin->InitFromXml(child);
    if (skin->GetName().IsEmpty()) {
      SLOG_FMTW(L"a skin of class %s has no name; skipped", cls.c_str());
    } else {
      AddSkin(skin);
      ++added;
    }
    // Gives up the reference held since creation, on the named and the unnamed path alike.
    skin->Release();
  }
  if (app) app->DropPreloadedImages();
  return added;
}

// Scaled copies are made on first request and cached by name and scale. If scaling fails, the base
// skin is returned and the empty entry makes the next call try again. Callers get a plain pointer
// with no reference added for them.
ISkinObj* SSkinPool::GetSkin(const SStringW& name, int scale) {
  auto it = m_skins.find(name);
  if (it == m_skins.end()) return nullptr;
  ISkinObj* base = it->second;
  if (base->GetScale() == scale) return base;
  SAutoRefPtr<ISkinObj>& scaled = m_scaled[std::make_pair(name, scale)];
  if (!scaled) scaled.Attach(base->Scale(scale));
  return scaled ? scaled.get() : base;
}

void SSkinPool::RemoveAll() {
  m_skins.clear();
  m_scaled.clear();
}

ISkinObj* GETSKIN(const SStringW& name, int scale) {
  SApplication* app = SApplication::getSingletonPtr();
  ISkinObj* skin = app ? app->GetSkinPool().GetSkin(name, scale) : nullptr;
  if (!skin) SLOG_FMTW(L"skin %s is not defined", name.c_str());
  return skin;
}

}  // namespace SOUI
