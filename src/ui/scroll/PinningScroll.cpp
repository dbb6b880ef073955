#include "ui/scroll/PinningScroll.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"

namespace twinspot {
namespace {

constexpr std::size_t BOTTOM_LEFT = 0;
constexpr std::size_t TOP_LEFT = 1;

} // namespace

void PinningScroll::Setup(Node* topPinnedItem, Node* bottomPinnedItem, ScrollRect* scroll, Node* viewport) {
    _topPinnedItem = topPinnedItem;
    _bottomPinnedItem = bottomPinnedItem;
    _scroll = scroll;
    _viewport = viewport;
}

void PinningScroll::Start() {
    if (ScrollRect* scroll = _scroll.Get()) {
        _scrolled = scroll->OnValueChanged().Add(this, &PinningScroll::OnScrolled);
    }
}

void PinningScroll::SetPinnedItem(std::int32_t index, Node* item) {
    _pinnedItem = item;
    _pinnedItemIndex = index;
    const ScrollRect* scroll = _scroll.Get();
    const Node* content = scroll != nullptr ? scroll->Content() : nullptr;
    // Counted only here, so SetPinnedItem has to be called again once the content's children
    // change.
    _itemsCount = content != nullptr ? static_cast<std::int32_t>(content->ChildCount()) : 0;
    Refresh();
}

void PinningScroll::Reset() {
    Show(_topPinnedItem.Get(), false);
    Show(_bottomPinnedItem.Get(), false);
}

void PinningScroll::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _scrolled.Disconnect();
    DisposableBehaviour::Dispose();
}

void PinningScroll::OnScrolled(Vector2) { Refresh(); }

void PinningScroll::Refresh() {
    const ScrollRect* scroll = _scroll.Get();
    if (!_pinnedItem || scroll == nullptr || _itemsCount <= 0) {
        Reset();
        return;
    }
    // The item's place on the normalised vertical axis, 1 at the top.
    const float t = 1.0f - static_cast<float>(_pinnedItemIndex) / static_cast<float>(_itemsCount);
    // With 10 items, index 3 gives t = 0.7: a scroll position of 0.9 puts the item below, one of
    // 0.4 puts it above.
    const bool itemBelow = scroll->VerticalNormalizedPosition() > t;
    if (IsItemInView(itemBelow)) {
        Reset();
        return;
    }
    Show(_bottomPinnedItem.Get(), itemBelow);
    Show(_topPinnedItem.Get(), !itemBelow);
}

// Dereferences the pinned item, so the caller checks it first. Without a viewport the item counts
// as out of view and a copy is shown.
bool PinningScroll::IsItemInView(bool checkBottom) {
    const Node* viewport = _viewport.Get();
    if (viewport == nullptr) {
        return false;
    }
    _worldCornersCache = _pinnedItem->GetWorldCorners();
    const Vector3 corner = _worldCornersCache[checkBottom ? BOTTOM_LEFT : TOP_LEFT];
    return viewport->WorldBounds().Contains(Vector2{corner.x, corner.y});
}

void PinningScroll::Show(Node* node, bool shown) const {
    if (node != nullptr && node->ActiveSelf() != shown) {
        node->SetActive(shown);
    }
}

} // namespace twinspot
