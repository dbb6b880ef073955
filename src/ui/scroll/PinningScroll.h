#pragma once

#include <array>
#include <cstdint>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/utils/Vector2.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Node;
class ScrollRect;

// Keeps one item of a vertical scroll view in sight: while the real item is not fully shown, a copy of
// it is pinned to the bottom edge (the item is below the visible part) or to the top edge (above).
// Follows the scroll view's position changes.
class PinningScroll final : public ComponentOf<PinningScroll, DisposableBehaviour> {
public:
    PinningScroll() = default;

    // The two copies, the scroll view and its viewport.
    void Setup(Node* topPinnedItem, Node* bottomPinnedItem, ScrollRect* scroll, Node* viewport);

    // The item to keep in sight and its index among the scroll content's children (whose current count
    // is taken); the copies follow at once.
    void SetPinnedItem(std::int32_t index, Node* item);
    // Hides both copies.
    void Reset();
    // Shows the copy the current scroll position calls for.
    void Refresh();

    // Stops following the scroll view.
    void Dispose() override;

protected:
    void Start() override;

private:
    void OnScrolled(Vector2 position);
    bool IsItemInView(bool checkBottom);
    void Show(Node* node, bool shown) const;

    Ref<Node> _topPinnedItem;
    Ref<Node> _bottomPinnedItem;
    Ref<ScrollRect> _scroll;
    Ref<Node> _viewport;
    Fresh<Ref<Node>> _pinnedItem;
    Fresh<std::int32_t> _pinnedItemIndex;
    Fresh<std::int32_t> _itemsCount;
    Fresh<std::array<Vector3, 4>> _worldCornersCache;
    Fresh<Connection> _scrolled;
};

} // namespace twinspot
