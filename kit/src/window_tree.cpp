// SWindow: the tree, lookup, creation from XML and attributes.
#include "kit/app.h"
#include "kit/hostwnd.h"
#include "kit/window.h"

namespace SOUI {

bool SWindow::IsClass(const wchar_t* name) const {
  return name && (wcscmp(name, L"window") == 0 || wcscmp(name, L"IWindow") == 0 || SObject::IsClass(name));
}

SWindow::SWindow() = default;

// The host holds plain registrations of this window, so they have to be withdrawn before the
// object is gone.
SWindow::~SWindow() {
  DestroyAllChildren();
  if (m_pContainer) {
    m_pContainer->UnregisterTimelineHandler(this);
    m_pContainer->OnWindowDetached(this);
  }
}

// Siblings are found by scanning the parent's list; there is no wrap-around, so the first child
// has no previous sibling and the last no next one.
SWindow* SWindow::GetWindow(int code) const {
  switch (code) {
    case GSW_FIRSTCHILD: return m_children.empty() ? nullptr : m_children.front().get();
    case GSW_LASTCHILD: return m_children.empty() ? nullptr : m_children.back().get();
    case GSW_PARENT: return m_pParent;
    case GSW_PREVSIBLING:
    case GSW_NEXTSIBLING: {
      if (!m_pParent) return nullptr;
      const auto& sib = m_pParent->m_children;
      for (size_t i = 0; i < sib.size(); ++i) {
        if (sib[i] != this) continue;
        if (code == GSW_PREVSIBLING) return i > 0 ? sib[i - 1].get() : nullptr;
        return i + 1 < sib.size() ? sib[i + 1].get() : nullptr;
      }
      return nullptr;
    }
    default: return nullptr;
  }
}

SWindow* SWindow::GetChild(int index) const {
  return index >= 0 && index < GetChildrenCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

SWindow* SWindow::GetRoot() const {
  const SWindow* w = this;
  while (w->m_pParent) w = w->m_pParent;
  return const_cast<SWindow*>(w);
}

// Does nothing for a null child or one that already has a parent. With children A, B, C and after
// = A the order becomes A, child, B, C; when after is null or not a child here, the new one goes
// last. The list takes its own reference, so the caller keeps its own.
void SWindow::InsertChild(SWindow* child, SWindow* after) {
  if (!child || child->m_pParent) return;
  auto pos = m_children.end();
  if (after) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
      if (*it == after) { pos = it + 1; break; }
    }
  }
  m_children.insert(pos, SAutoRefPtr<SWindow>(child));
  // Set before SetContainer, so that OnContainerChanged already sees the window in its place in
  // the tree.
  child->m_pParent = this;
  child->SetContainer(m_pContainer);
  m_bLayoutDirty = true;
  if (m_pContainer) m_pContainer->MarkLayoutDirty();
}

// Takes a direct child out of the tree and gives false for any other window. The object itself
// lives on while someone else holds a reference.
bool SWindow::DestroyChild(SWindow* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (*it != child) continue;
    SAutoRefPtr<SWindow> gone = *it;  // the tree's reference goes once the child has left
    m_children.erase(it);
    child->SetContainer(nullptr);
    child->m_pParent = nullptr;
    m_bLayoutDirty = true;
    if (m_pContainer) m_pContainer->MarkLayoutDirty();
    return true;
  }
  return false;
}

// Each pass removes the last child, so no remaining entries have to shift.
void SWindow::DestroyAllChildren() {
  while (!m_children.empty()) DestroyChild(m_children.back());
}

// Moves the whole subtree to another host, or to none with null. The old host is told first, while
// m_pContainer still names it; children follow after this window has switched.
void SWindow::SetContainer(SHostWnd* host) {
  if (m_pContainer == host) return;
  SHostWnd* old = m_pContainer;
  if (old) {
    old->UnregisterTimelineHandler(this);
    old->OnWindowDetached(this);
  }
  m_pContainer = host;
  OnContainerChanged(old, host);
  for (SWindow* c : m_children) c->SetContainer(host);
  // An animation started while there was no host could not register then, so it gets its frames
  // from here on.
  if (host && WantsFrames()) host->RegisterTimelineHandler(this);
}

// Builds one window per element child and returns TRUE only if at least one was created.
BOOL SWindow::CreateChildren(pugi::xml_node node) {
  if (!node) return FALSE;
  SApplication* app = SApplication::getSingletonPtr();
  int created = 0;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    SWindow* w = app ? app->CreateWindowByName(XmlW(child.name())) : nullptr;
    if (!w) {
      SLOG_FMTW(L"window class %s is unknown; the element and its children are skipped", XmlW(child.name()).c_str());
      continue;
    }
    // Inserted before its attributes are read, because scale and translation context come from the
    // host; a window outside the tree would load its skin at scale 100.
    InsertChild(w);
    w->InitFromXml(child);
    // Drops the creation reference; the parent's list now keeps the window alive.
    w->Release();
    ++created;
  }
  if (created) RequestRelayout();
  return created > 0;
}

// Later sources override earlier ones: class defaults from base to derived, then the style class,
// then the element's own attributes. Everything is set with bLoading TRUE, which holds back
// relayout and repaint for each attribute.
BOOL SWindow::InitFromXml(pugi::xml_node node) {
  if (!node) return FALSE;
  SApplication* app = SApplication::getSingletonPtr();
  if (app) {
    // Per-class defaults of the UI defaults, most basic class first.
    std::vector<SStringW> chain;
    for (SStringW cls = GetObjectClass(); !cls.IsEmpty();
         cls = app->GetObjectFactoryMgr().BaseClassOf(SObjectInfo{cls, Window})) {
      chain.insert(chain.begin(), cls);
      // Ends the walk after 17 entries, so a base class chain that loops cannot run forever.
      if (chain.size() > 16) break;
    }
    for (const SStringW& cls : chain) {
      for (pugi::xml_attribute a : app->GetObjDefAttr(cls).attributes()) {
        SetAttribute(XmlW(a.name()), XmlW(a.value()), TRUE);
      }
    }
  }
  // Applied ahead of the other attributes wherever it stands in the element, so explicit
  // attributes win over the style class. The loop below skips it for that reason.
  if (pugi::xml_attribute cls = node.attribute("class")) SetAttribute(SStringW(L"class"), XmlW(cls.value()), TRUE);
  for (pugi::xml_attribute a : node.attributes()) {
    SStringW name = XmlW(a.name()), value = XmlW(a.value());
    if (name == L"class") continue;
    HRESULT hr = SetAttribute(name, value, TRUE);
    if (hr == E_INVALIDARG) {
      SLOG_FMTW(L"attribute %s=\"%s\" of %s \"%s\" is malformed; ignored", name.c_str(), value.c_str(), GetObjectClass(),
                m_strName.c_str());
    }
  }
  // Inner text counts only when there is no text attribute; even an empty attribute suppresses it.
  if (!node.attribute("text")) {
    SStringW inner = XmlW(node.text().get());
    inner.Trim();
    if (!inner.IsEmpty()) SetAttribute(SStringW(L"text"), inner, TRUE);
  }
  CreateChildren(node);
  // Runs after the children exist, so an override can look them up.
  OnInitFinished(node);
  return TRUE;
}

// Checks all direct children before going deeper, then searches each child's subtree in turn. A
// depth of 1 covers direct children only, 2 adds grandchildren, and a negative depth has no limit.
// With duplicate names the first match in this order wins.
SWindow* SWindow::FindChildByName(const wchar_t* name, int deep) const {
  if (!name || deep == 0) return nullptr;
  for (SWindow* c : m_children) {
    if (c->m_strName == name) return c;
  }
  for (SWindow* c : m_children) {
    if (SWindow* w = c->FindChildByName(name, deep < 0 ? -1 : deep - 1)) return w;
  }
  return nullptr;
}

// Same search order and depth rule as FindChildByName.
SWindow* SWindow::FindChildByID(int id, int deep) const {
  if (deep == 0) return nullptr;
  for (SWindow* c : m_children) {
    if (c->m_nID == id) return c;
  }
  for (SWindow* c : m_children) {
    if (SWindow* w = c->FindChildByID(id, deep < 0 ? -1 : deep - 1)) return w;
  }
  return nullptr;
}

void SWindow::ApplyClassAttributes(const SStringW& className, BOOL bLoading) {
  SApplication* app = SApplication::getSingletonPtr();
  pugi::xml_node cls = app ? app->GetStyleClass(className) : pugi::xml_node();
  if (!cls) {
    SLOG_FMTW(L"style class %s is not defined", className.c_str());
    return;
  }
  for (pugi::xml_attribute a : cls.attributes()) {
    SStringW name = XmlW(a.name());
    // The name attribute identifies the style class; passing it on would rename the window.
    if (name != L"name") SetAttribute(name, XmlW(a.value()), bLoading);
  }
}

// Returns the shared skin unless a colour is set. The coloured copies are cached by name and made
// again when the skin's scale differs; if copying fails, the shared skin is used.
ISkinObj* SWindow::LookupSkin(const SStringW& name) const {
  ISkinObj* skin = GETSKIN(name, GetScale());
  if (!skin || !m_crColorize) return skin;
  // A colorized window draws with colorized copies of its own; the shared skins stay as they are.
  SAutoRefPtr<ISkinObj>& held = m_colorizedSkins[name];
  if (!held || held->GetScale() != skin->GetScale()) {
    held.Attach(skin->Scale(skin->GetScale()));
    if (held) held->OnColorize(m_crColorize);
  }
  return held ? held.get() : skin;
}

void SWindow::DoColorize(COLORREF cr) {
  m_crColorize = cr;
  // Must happen before OnColorize, which looks the skin up again and would otherwise get a copy in
  // the old colour.
  m_colorizedSkins.clear();
  OnColorize(cr);
  for (SWindow* c : m_children) c->DoColorize(cr);
  Invalidate();
}

// Looking the skin up again by name is all that a new colour needs, and OnScaleChanged does just
// that.
void SWindow::OnColorize(COLORREF cr) { OnScaleChanged(GetScale()); }

void SWindow::SetToolTipText(const wchar_t* text) {
  m_strToolTip = text ? text : L"";
  if (m_pContainer) m_pContainer->OnToolTipChanged(this);
}

// The result also steers painting: S_OK leads to a repaint in AfterAttribute, S_FALSE means
// accepted without one. Malformed numbers and layout values return E_INVALIDARG early, skipping
// relayout and AfterAttribute.
HRESULT SWindow::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  HRESULT hr = E_FAIL;
  bool relayout = false;
  if (name == L"name") {
    m_strName = value;
    // Only fills in an id that is still 0, so an id set earlier is kept, while an id attribute
    // that comes later replaces this one.
    if (!m_nID) m_nID = SNamedValues::Instance().NamedId(value);
    hr = S_FALSE;
  } else if (name == L"tip") {
    m_strToolTip = value;
    if (!bLoading && m_pContainer) m_pContainer->OnToolTipChanged(this);
    hr = S_FALSE;
  } else if (name == L"msgTransparent") {
    m_bMsgTransparent = ParseBool(value);
    hr = S_FALSE;
  } else if (name == L"id") {
    int id = 0;
    if (!ParseInt(value, id)) return E_INVALIDARG;
    m_nID = id;
    hr = S_FALSE;
  } else if (name == L"pos") {
    if (!m_layout.ParsePos(value)) return E_INVALIDARG;
    // Takes back the flag that Move sets.
    m_bFloat = false;
    relayout = true;
    hr = S_FALSE;
  } else if (name == L"size") {
    if (!m_layout.ParseSize(value)) return E_INVALIDARG;
    relayout = true;
    hr = S_FALSE;
  } else if (name == L"width" || name == L"height") {
    SLayoutSize s;
    if (!s.Parse(value)) return E_INVALIDARG;
    (name == L"width" ? m_layout.width : m_layout.height) = s;
    (name == L"width" ? m_layout.hasWidth : m_layout.hasHeight) = true;
    relayout = true;
    hr = S_FALSE;
  } else if (name == L"offset") {
    if (!m_layout.ParseOffset(value)) return E_INVALIDARG;
    relayout = true;
    hr = S_FALSE;
  } else if (name == L"float") {
    m_bFloat = ParseBool(value);
    relayout = true;
    hr = S_FALSE;
  } else if (name == L"visible" || name == L"show") {
    SetVisible(ParseBool(value), !bLoading);
    hr = S_FALSE;
  } else if (name == L"enable") {
    EnableWindow(ParseBool(value), !bLoading);
    hr = S_FALSE;
  } else if (name == L"text") {
    m_text.raw = GETSTRING(value);
    // Marks the text as coming from a translatable source; SetWindowText clears the mark.
    m_text.autoTranslate = true;
    m_text.shown = tr(m_text.raw);
    relayout = true;
    hr = S_OK;
  } else if (name == L"skin") {
    // The name is kept so that OnScaleChanged can fetch the skin again.
    m_strSkinName = value;
    m_pBgSkin = value.IsEmpty() ? nullptr : LookupSkin(value);
    relayout = true;
    hr = S_OK;
  } else if (name == L"class") {
    ApplyClassAttributes(value, bLoading);
    hr = S_OK;
  } else if (name == L"focusable") {
    m_bFocusable = ParseBool(value);
    hr = S_FALSE;
  } else if (name == L"layeredWindow") {
    m_bLayeredWindow = ParseBool(value);
    hr = S_OK;
  } else if (name == L"clipClient") {
    m_bClipClient = ParseBool(value);
    hr = S_FALSE;
  } else {
    // Names not handled above belong to the style. Of these, only font, padding and multiLines ask
    // for a new layout.
    hr = m_style.SetAttribute(name, value);
    if (FAILED(hr)) return hr;
    relayout = name == L"font" || name == L"padding" || name == L"multiLines";
  }
  if (relayout && !bLoading) RequestRelayout();
  return AfterAttribute(name, value, bLoading, hr);
}

HRESULT SWindow::AfterAttribute(const SStringW& name, const SStringW& value, BOOL bLoading, HRESULT hr) {
  if (hr == S_OK && !bLoading) Invalidate();
  return hr;
}

SStringW SWindow::GetWindowText(BOOL bRawText) const { return bRawText ? m_text.raw : m_text.shown; }

// The text is shown exactly as given, without translation; null counts as empty.
void SWindow::SetWindowText(const wchar_t* text) {
  m_text.raw = text ? text : L"";
  m_text.shown = m_text.raw;
  m_text.autoTranslate = false;
  RequestRelayout();
  Invalidate();
}

SStringW SWindow::tr(const SStringW& text) const {
  SApplication* app = SApplication::getSingletonPtr();
  if (!app || text.IsEmpty()) return text;
  return app->tr(text, m_pContainer ? m_pContainer->GetTranslatorContext() : SStringW());
}

// A window without a host works at 100.
int SWindow::GetScale() const { return m_pContainer ? m_pContainer->GetScale() : 100; }

HWND SWindow::GetHostHwnd() const { return m_pContainer ? m_pContainer->m_hWnd : nullptr; }

IRenderFactory* SWindow::GetRenderFactory() const {
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetRenderFactory() : nullptr;
}

void SWindow::OnScaleChanged(int scale) {
  if (!m_strSkinName.IsEmpty()) m_pBgSkin = LookupSkin(m_strSkinName);
}

}  // namespace SOUI
