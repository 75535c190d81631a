// ZentariMessageBoxDialog: what the box shows and how large it is, and its show animations.
#include <cstdio>

#include "controls/message_box/zentari_message_box.h"
#include "kit/app.h"
#include "kit/controls.h"
#include "kit/values.h"

using namespace SOUI;

namespace {

constexpr UINT kButtonSetMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
constexpr int kIconDrop = 16;
constexpr int kCheckRowHeight = 40;
constexpr int kFewButtonsShrink = 16;

const wchar_t* const kButtonNames[3] = {L"button1st", L"button2nd", L"button3rd"};

// The icon frame of the type's icon field: error 2, warning 0, information 1; -1 none.
int IconFrame(UINT type) {
  // The field is compared as a whole, so a question icon, like no icon at all, gives -1 and the
  // dialog hides its icon window.
  switch (type & kIconMask) {
    case MB_ICONERROR: return 2;
    case MB_ICONWARNING: return 0;
    case MB_ICONINFORMATION: return 1;
    default: return -1;
  }
}

// Each carriage return and line feed pair becomes one line feed.
SStringW OneLineFeed(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return directly before a line feed is dropped; a lone one, even at the very
    // end, is kept.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    out += text[i];
  }
  return SStringW(out.c_str());
}

// The pattern has to take exactly two ints, and the result must fit in 63 characters.
SStringW Format(const wchar_t* pattern, int a, int b) {
  wchar_t text[64];
  swprintf(text, 64, pattern, a, b);
  return SStringW(text);
}

}  // namespace

// Returns the number of buttons even when the tab or its page is missing, because OnInitDialog
// needs it for the height.
int ZentariMessageBoxDialog::SetUpButtons() {
  UINT set = m_type & kButtonSetMask;
  const bool custom = set == kMessageBoxCustomButtons;
  if (custom) {
    const size_t n = m_buttonTexts.size();
    // Custom buttons borrow the ids of a standard set: two texts use set 1, three use set 3, and
    // any other number uses set 0. The caller therefore gets a standard id back, whatever the
    // label says.
    set = n == 2 ? 1 : n == 3 ? 3 : 0;
  } else if (set >= 6) {
    set = 0;  // outside the six sets: one OK button
  }
  const ButtonSet& buttons = kButtonSets[set];
  STabCtrl* tab = FindChildByName2<STabCtrl>(L"btnSwitch");
  if (!tab) return buttons.count;
  // The tab has one page per button count, so two buttons are found on page 1.
  tab->SetCurSel(buttons.count - 1);
  STabPage* page = tab->GetItem(buttons.count - 1);
  if (!page) return buttons.count;
  pugi::xml_node roles = GetMsgTemplate().child("buttonText");
  for (int i = 0; i < buttons.count; ++i) {
    SWindow* button = page->FindChildByName(kButtonNames[i]);
    if (!button) continue;
    button->SetID(buttons.ids[i]);
    SStringW label;
    if (custom) {
      if (static_cast<size_t>(i) < m_buttonTexts.size()) label = m_buttonTexts[i];
    } else {
      label = GetButtonText(buttons.ids[i]);
      // The label is looked for in three places: the text set for the id, then the template's
      // "buttonText" entry for the role, and last the role name itself. The outcome is then
      // translated, which custom labels are not.
      if (label.IsEmpty()) {
        pugi::xml_node given = roles.child(XmlA(buttons.roles[i]).c_str());
        label = given ? GETSTRING(XmlW(given.text().get())) : SStringW(buttons.roles[i]);
      }
      label = button->tr(label);
    }
    button->SetWindowText(label);
  }
  ApplyButtonStyle(page);
  return buttons.count;
}

void ZentariMessageBoxDialog::ApplyButtonStyle(SWindow* page) {
  SWindow* first = page->FindChildByName(L"button1st");
  SWindow* second = page->FindChildByName(L"button2nd");
  if (m_buttonStyle == 1) {
    if (second) second->SetAttribute(L"pos", L"0,0,@128,@32", FALSE);
    if (first) first->SetAttribute(L"pos", L"}16,0,@128,@32", FALSE);
  } else if (m_buttonStyle == 2) {
    if (first) first->SetAttribute(L"class", L"btn_green", FALSE);
    if (second) second->SetAttribute(L"class", L"gray_height32_radius32", FALSE);
  }
}

// Returns the height that the visible texts add. With the icon, a title 24 high and a text 40 high
// give 64 + 24 + 12 + 40 = 140. If the title is hidden, the text takes over the large gap: 64 + 40
// = 104.
int ZentariMessageBoxDialog::PlaceTexts(bool iconShown) {
  const int gap = iconShown ? 64 : 48;
  if (iconShown) {
    // Leaves 16 free below the card, the distance of kIconDrop by which StartShowAnimations moves
    // it down.
    if (SWindow* card = FindChildByName(L"main_lay")) card->SetAttribute(L"pos", L"0,0,-0,-16", FALSE);
  }
  SWindow* title = FindChildByName(L"msgtitle");
  SWindow* text = FindChildByName(L"msgtext");
  const bool titleShown = title && title->IsVisible();
  const bool textShown = text && text->IsVisible();
  int added = 0;
  if (titleShown) {
    // This is the height from the last layout, so OnInitDialog has to update the layout with the
    // final texts before calling here.
    const int h = title->GetWindowRect().Height();
    title->SetAttribute(L"pos", Format(L"15,[%d,-15,@%d", gap, h), FALSE);
    added += gap + h;
    if (textShown) {
      const int th = text->GetWindowRect().Height();
      text->SetAttribute(L"pos", Format(L"15,[%d,-15,@%d", 12, th), FALSE);
      added += 12 + th;
    }
  } else if (textShown) {
    const int th = text->GetWindowRect().Height();
    text->SetAttribute(L"pos", Format(L"15,[%d,-15,@%d", gap, th), FALSE);
    added += gap + th;
  }
  return added;
}

// The order matters: texts and visibility are set first, then the tree is laid out, then
// PlaceTexts measures it. The height is summed up along the way, and the window is sized, centred
// and animated last.
void ZentariMessageBoxDialog::OnInitDialog() {
  InitFromXml(GetMsgTemplate());
  const int buttonCount = SetUpButtons();

  SLayoutSize minSize[2];
  SStringW minText = XmlW(GetMsgTemplate().attribute("minSize").value());
  const int comma = minText.Find(L',');
  // Both parts are read only when something stands before the comma: "300,200" gives a width and a
  // height, while ",200" sets neither.
  if (comma > 0) {
    minSize[0].Parse(minText.Left(comma));
    minSize[1].Parse(minText.Mid(comma + 1));
  }

  SWindow* title = FindChildByName(L"msgtitle");
  SWindow* text = FindChildByName(L"msgtext");
  if (title) {
    if (m_caption.empty()) {
      title->SetVisible(FALSE);
    } else {
      title->SetWindowText(OneLineFeed(m_caption));
    }
  }
  if (text) {
    if (m_text.empty()) {
      text->SetVisible(FALSE);
    } else {
      text->SetWindowText(OneLineFeed(m_text));
    }
  }

  CRect rc;
  GetWindowRect(&rc);
  int width = rc.Width(), height = rc.Height();

  const int frame = IconFrame(m_type);
  SWindow* icon = FindChildByName(L"msgicon");
  if (icon) {
    // The class is checked before the cast, as the template could give this name to another kind
    // of window.
    if (frame >= 0 && icon->IsClass(SImageWnd::ClassName())) {
      static_cast<SImageWnd*>(icon)->SetIcon(frame);
      height += kIconDrop;
    } else {
      icon->SetVisible(FALSE);
    }
  }
  const bool iconShown = icon && icon->IsVisible();

  GetRoot()->RequestRelayout();
  // Forces the layout now, so that the heights PlaceTexts reads belong to the new texts.
  GetRoot()->UpdateLayout();
  if (icon) {
    // Subscribed before the animation begins, because StartShowAnimations hides the icon and its
    // start event is what shows it again.
    icon->SubscribeEvent(EventAnimationStart::EventID, Subscriber(&ZentariMessageBoxDialog::OnIconAnimationStart, this));
    icon->SubscribeEvent(EventAnimationStop::EventID, Subscriber(&ZentariMessageBoxDialog::OnIconAnimationStop, this));
  }

  height += PlaceTexts(iconShown);
  if (buttonCount < 3) height -= kFewButtonsShrink;

  SWindow* check = FindChildByName(L"check");
  if (CheckShown()) {
    if (check) {
      check->SetCheck(m_checkState != 0);
      if (!m_checkText.empty()) check->SetWindowText(m_checkText.c_str());
    }
  } else {
    // The window loses the height of the row that is hidden here.
    height -= kCheckRowHeight;
    if (SWindow* row = FindChildByName(L"check_bkg")) row->SetVisible(FALSE);
  }

  if (SWindow* service = FindChildByName(L"btn_online_server")) {
    service->SubscribeEvent(EventCmd::EventID, Subscriber(&ZentariMessageBoxDialog::OnBtnCustomServiceClicked, this));
    if (m_type & kMessageBoxHideCustomerService) service->SetVisible(FALSE);
  }

  const int scale = SHostWnd::GetScale();
  // The template's minimum is converted at the dialog's scale, since width and height are already
  // in pixels.
  width = std::max(width, minSize[0].toPixelSize(scale));
  height = std::max(height, minSize[1].toPixelSize(scale));
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Centring depends on the final size, so it follows the resize, which itself leaves the position
  // alone.
  CenterWindow(::GetWindow(m_hWnd, GW_OWNER));
  StartShowAnimations(iconShown ? kIconDrop : 0);
}

// With a drop of 0, as when no icon is shown, the card stays still.
void ZentariMessageBoxDialog::StartShowAnimations(int drop) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!app) return;
  SWindow* icon = FindChildByName(L"msgicon");
  if (icon && icon->IsVisible()) {
    // Hidden until OnIconAnimationStart, so the icon is not seen at full strength before it fades
    // in.
    icon->SetVisible(FALSE);
    SAutoRefPtr<IAnimation> fade;
    fade.Attach(app->CreateAnimationByName(L"alpha"));
    if (fade) {
      const wchar_t* const attrs[][2] = {{L"name", L"IconShow"},     {L"startOffset", L"100"},
                                         {L"duration", L"300"},      {L"interpolator", L"Decelerate"},
                                         {L"repeatCount", L"0"},     {L"fromAlpha", L"0.0"},
                                         {L"toAlpha", L"1.0"}};
      for (const auto& a : attrs) fade->SetAttribute(a[0], a[1], TRUE);
      icon->StartAnimation(fade);
    }
  }
  SWindow* card = FindChildByName(L"main_lay");
  if (drop >= 1 && card) {
    SAutoRefPtr<IAnimation> down;
    down.Attach(app->CreateAnimationByName(L"translate"));
    if (down) {
      // The table below keeps a pointer to this buffer, so it must live until the attributes are
      // set. Sixteen characters hold any 32-bit int with its sign and terminator.
      wchar_t to[16];
      swprintf(to, 16, L"%d", drop);
      const wchar_t* const attrs[][2] = {{L"name", L"MainlayDown"},   {L"duration", L"300"},
                                         {L"interpolator", L"Decelerate"}, {L"repeatCount", L"0"},
                                         {L"fromYDelta", L"0"},          {L"toYDelta", to}};
      for (const auto& a : attrs) down->SetAttribute(a[0], a[1], TRUE);
      card->StartAnimation(down);
    }
  }
}

BOOL ZentariMessageBoxDialog::OnIconAnimationStart(EventArgs* evt) {
  auto* start = static_cast<EventAnimationStart*>(evt);
  // The event id is tested first, so the animation pointer is read only from an event that has
  // one. The name keeps other animations of the icon from making it visible.
  if (evt->GetID() == EventAnimationStart::EventID && evt->sender && start->pAni &&
      start->pAni->GetName() == L"IconShow") {
    evt->sender->SetVisible(TRUE);
  }
  return TRUE;
}

BOOL ZentariMessageBoxDialog::OnIconAnimationStop(EventArgs*) {
  // Repaints the whole dialog once an animation of the icon has ended.
  GetRoot()->Invalidate();
  return TRUE;
}
