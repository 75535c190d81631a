// The "pos" layout engine.
#include "kit/layout.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "kit/window.h"

namespace SOUI {
namespace {

// Reads one item of a "pos" text: an optional prefix character chooses the type and the rest is
// the value. "10" is Near 10, "-10" is Far 10, and "--10" is refused. "[", "}" and "|" may stand
// alone and then mean an offset of 0. out is written only on success.
bool ParseItem(const SStringW& textIn, int index, SPosItem& out) {
  SStringW text(textIn);
  text.Trim();
  if (text.IsEmpty()) return false;
  SPosItem item;
  SStringW rest = text.Mid(1);
  switch (text[0]) {
    case L'@': item.type = SPosItem::Size; break;
    case L'[': item.type = SPosItem::Prev; break;
    case L'}': item.type = SPosItem::Next; break;
    case L'|': item.type = SPosItem::Center; break;
    case L'-': item.type = SPosItem::Far; break;
    default: item.type = SPosItem::Near; rest = text; break;
  }
  // A size is accepted only in the third and fourth places; the first two must give a position.
  if (item.type == SPosItem::Size && index < 2) return false;
  if (item.type == SPosItem::Far || item.type == SPosItem::Near) {
    // The sign belongs to the type: the number itself must not carry one.
    if (!rest.IsEmpty() && (rest[0] == L'-' || rest[0] == L'+')) return false;
  }
  if (rest.IsEmpty()) {
    if (item.type == SPosItem::Near || item.type == SPosItem::Far || item.type == SPosItem::Size) return false;
    item.value = SLayoutSize(0.f);
  } else if (!item.value.Parse(rest)) {
    return false;
  }
  out = item;
  return true;
}

bool ParseFloatPair(const SStringW& text, float& a, float& b) {
  std::vector<SStringW> parts = SplitString(text, L',');
  if (parts.size() != 2) return false;
  float v[2];
  for (int i = 0; i < 2; ++i) {
    if (!ParseFloat(parts[i], v[i])) return false;
  }
  // Assigned only once both numbers have parsed, so a failure leaves the caller's values alone.
  a = v[0];
  b = v[1];
  return true;
}

// Lays out the children of one parent: computes each rectangle once, following "[" and "}" to the
// sibling they name (a cycle falls back to the parent's near edge).
class ChildLayout {
 public:
  explicit ChildLayout(SWindow* parent) : m_parent(parent), m_rc(parent->GetClientRect()) {
    for (int i = 0; i < parent->GetChildrenCount(); ++i) m_kids.push_back(parent->GetChild(i));
    m_rects.resize(m_kids.size());
    m_state.resize(m_kids.size(), 0);
  }

  void Run() {
    for (size_t i = 0; i < m_kids.size(); ++i) Resolve(i);
  }
  const CRect& RectOf(size_t i) const { return m_rects[i]; }
  bool Placed(size_t i) const { return m_state[i] == 2; }

 private:
  bool Takes(size_t i) const { return !m_kids[i]->IsFloat(); }
  // Hidden children still get a rectangle of their own, but siblings look past them as if they
  // were absent.
  bool Counts(size_t i) const { return Takes(i) && m_kids[i]->IsVisible(); }

  // The visible sibling before (dir -1) or after (dir +1) child i, or -1.
  long Sibling(size_t i, int dir) const {
    for (long j = static_cast<long>(i) + dir; j >= 0 && j < static_cast<long>(m_kids.size()); j += dir) {
      if (Counts(static_cast<size_t>(j))) return j;
    }
    return -1;
  }

  // Position of an edge item on one axis.
  int Edge(size_t i, const SPosItem& item, bool horz, int scale) {
    int v = item.value.toPixelSize(scale);
    int nearEdge = horz ? m_rc.left : m_rc.top, farEdge = horz ? m_rc.right : m_rc.bottom;
    switch (item.type) {
      case SPosItem::Near: return nearEdge + v;
      case SPosItem::Far: return farEdge - v;
      case SPosItem::Center: return (nearEdge + farEdge) / 2 + v;
      case SPosItem::Prev:
      case SPosItem::Next: {
        long j = Sibling(i, item.type == SPosItem::Prev ? -1 : +1);
        // Resolving the sibling first makes the result independent of child order, except in a
        // cycle. With no sibling, or one still in progress, the item acts like Near.
        if (j < 0 || !Resolve(static_cast<size_t>(j))) return nearEdge + v;
        const CRect& s = m_rects[static_cast<size_t>(j)];
        return (horz ? s.right : s.bottom) + v;
      }
      default: return nearEdge + v;
    }
  }

  // Computes child i on demand, recursing through Edge into the siblings it refers to. False means
  // only that i is already being computed further up the call chain. The state covers the whole
  // child, not one axis, so two children that refer to each other on different axes also form a
  // cycle.
  bool Resolve(size_t i) {
    if (m_state[i] == 2) return true;
    if (m_state[i] == 1) return false;  // a cycle
    if (!Takes(i)) { m_state[i] = 2; m_rects[i] = m_kids[i]->GetWindowRect(); return true; }
    // Marked before any call to Edge; without this a cycle would recurse forever.
    m_state[i] = 1;
    SWindow* w = m_kids[i];
    const SPosLayout& pos = w->GetLayoutParam();
    int scale = w->GetScale();
    CRect rc;
    if (pos.count == 0) {
      rc = m_rc;
    } else {
      int x1 = Edge(i, pos.items[0], true, scale), y1 = Edge(i, pos.items[1], false, scale);
      // -1 marks a dimension still to be measured: one absent from a two-item pos, or given as a
      // negative size.
      int wid = -1, hei = -1;
      if (pos.count == 4) {
        const SPosItem& ix = pos.items[2];
        const SPosItem& iy = pos.items[3];
        if (ix.type == SPosItem::Size) wid = ix.value.fSize < 0 ? -1 : ix.value.toPixelSize(scale);
        else wid = std::max(0, Edge(i, ix, true, scale) - x1);
        if (iy.type == SPosItem::Size) hei = iy.value.fSize < 0 ? -1 : iy.value.toPixelSize(scale);
        else hei = std::max(0, Edge(i, iy, false, scale) - y1);
      }
      if (wid < 0 || hei < 0) {
        // The measurement receives the fixed width, or else the room left up to the parent's right
        // edge, and -1 for a height not yet known.
        CSize natural = w->GetDesiredSize(wid >= 0 ? wid : m_rc.right - x1, hei >= 0 ? hei : -1);
        if (wid < 0) wid = natural.cx;
        if (hei < 0) hei = natural.cy;
      }
      // The offset is a fraction of the child's own size, applied last. With x1 100, width 80 and
      // offsetX -0.5, the child spans 60 to 140, centred on 100.
      x1 += static_cast<int>(std::lround(pos.offsetX * wid));
      y1 += static_cast<int>(std::lround(pos.offsetY * hei));
      rc = CRect(x1, y1, x1 + wid, y1 + hei);
    }
    m_rects[i] = rc;
    m_state[i] = 2;
    return true;
  }

  SWindow* m_parent;
  CRect m_rc;
  std::vector<SWindow*> m_kids;
  std::vector<CRect> m_rects;
  std::vector<int> m_state;  // 0 not done, 1 in progress, 2 done
};

}  // namespace

// Takes two items (position, with a measured size) or four. All are parsed into a local array
// first, so a malformed text leaves the previous layout unchanged.
bool SPosLayout::ParsePos(const SStringW& text) {
  std::vector<SStringW> parts;
  // Split keeping empty pieces: "1,,2" is malformed.
  int start = 0;
  // Runs one step past the last character so that the final piece is stored too.
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i == text.GetLength() || text[i] == L',') {
      parts.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 2 && parts.size() != 4) return false;
  SPosItem items[4];
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!ParseItem(parts[i], static_cast<int>(i), items[i])) return false;
  }
  count = static_cast<int>(parts.size());
  // All four slots are copied, so a two-item pos also resets the last two left by an earlier one.
  for (int i = 0; i < 4; ++i) this->items[i] = items[i];
  return true;
}

bool SPosLayout::ParseSize(const SStringW& text) {
  SLayoutSize v[2];
  if (!ParseLayoutSize2(text, v)) return false;
  width = v[0];
  height = v[1];
  hasWidth = hasHeight = true;
  return true;
}

bool SPosLayout::ParseOffset(const SStringW& text) { return ParseFloatPair(text, offsetX, offsetY); }

void LayoutChildren(SWindow* parent) {
  // Cleared first, so a request for layout raised while the children are being placed is not lost.
  parent->m_bLayoutDirty = false;
  if (parent->GetChildrenCount() == 0) return;
  ChildLayout layout(parent);
  layout.Run();
  // Every rectangle is ready before the first child moves. Rectangles are matched to children by
  // index, so the child list must not change until this loop ends.
  for (int i = 0; i < parent->GetChildrenCount(); ++i) {
    SWindow* c = parent->GetChild(i);
    if (!c->IsFloat()) c->OnRelayout(layout.RectOf(static_cast<size_t>(i)));
  }
}

}  // namespace SOUI
