/*
 * Flattens the node trees of the stage's canvases into one sorted list of entries. Build walks
 * each active root canvas, then the nested canvases with their own sorting that those walks set
 * aside in _pending, and sorts at the end. Walk hands transform, alpha, clip and input flags down
 * by value, so a node affects its descendants but not its siblings.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace twinspot {

void UiDrawList::Build(const Stage& stage) {
    _entries.clear();
    _pending.clear();
    _sequence = 0;
    _layers = 0;
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        Node* root = stage.Root(i);
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas == nullptr || !root->ActiveInHierarchy() || !canvas->Enabled()) {
            continue;
        }
        Walk(*root, Affine2D{}, Rect{}, 1.0f, false, Rect{}, true, true, canvas->SortingOrder(), _layers++, true);
    }
    // Lifted subtrees found on the way; they may lift further subtrees of their own.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied because Walk can append to _pending and so move its elements; the index loop also
        // picks up what is added meanwhile.
        const Pending p = _pending[i];
        Walk(*p.node, p.parentWorld, p.parentRect, p.alpha, false, Rect{}, p.blocks, p.interactable, p.order,
             _layers++, true);
    }
    // Sequence numbers are unique within a build, so no two entries tie and the result is fixed
    // though std::sort is not stable. A lifted canvas with the same order as its root has a later
    // layer and sorts after all of the root's entries.
    std::sort(_entries.begin(), _entries.end(), [](const UiEntry& a, const UiEntry& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        return a.sequence < b.sequence;
    });
}

void UiDrawList::Walk(Node& node, const Affine2D& parentWorld, const Rect& parentRect, float alpha, bool clipped,
                      const Rect& clip, bool blocks, bool interactable, int order, std::uint32_t layer,
                      bool layerRoot) {
    // Leaves out the whole subtree, which is why checking the node's own flag is enough further
    // down.
    if (!node.ActiveSelf()) {
        return;
    }
    // The root of a walk is exempt; otherwise a lifted canvas would be set aside again without
    // end.
    if (!layerRoot) {
        if (const Canvas* canvas = node.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled() &&
                                                                canvas->OverrideSorting()) {
            // Stores the parent's values, before this node's own group is applied, since the later
            // walk applies that group itself. The clip is not stored: a lifted subtree starts
            // unclipped.
            _pending.push_back({&node, parentWorld, parentRect, alpha, blocks, interactable, canvas->SortingOrder()});
            return;
        }
    }
    if (const CanvasGroup* group = node.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Starts afresh before the group's own values apply: alpha 0.5 inside a group of 0.5 gives
        // 0.25, but 0.5 when parents are ignored.
        if (group->IgnoreParentGroups()) {
            alpha = 1.0f;
            blocks = true;
            interactable = true;
        }
        alpha *= group->Alpha();
        blocks = blocks && group->BlocksRaycasts();
        interactable = interactable && group->Interactable();
    }
    UiEntry entry;
    entry.node = &node;
    entry.world = parentWorld * node.LocalMatrix(parentRect);
    entry.rect = node.ComputeRect(parentRect);
    entry.alpha = alpha;
    // The clip from above; a mask on this node limits only its descendants.
    entry.clipped = clipped;
    entry.clip = clip;
    entry.blocksRaycasts = blocks;
    entry.interactable = interactable;
    entry.sortingOrder = order;
    entry.layer = layer;
    entry.sequence = _sequence++;
    _entries.push_back(entry);

    bool childClipped = clipped;
    Rect childClip = clip;
    if (const RectMask* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        const Rect& r = entry.rect;
        const Vector2 p0 = entry.world.Apply({r.x, r.y});
        const Vector2 p1 = entry.world.Apply({r.x, r.YMax()});
        const Vector2 p2 = entry.world.Apply({r.XMax(), r.YMax()});
        const Vector2 p3 = entry.world.Apply({r.XMax(), r.y});
        // The clip is an upright rectangle, so a rotated mask clips to its enclosing box. Nested
        // masks intersect: 0 to 100 within 50 to 200 leaves 50 to 100.
        const Rect bounds = Rect::FromMinMax({std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y})},
                                             {std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y})});
        childClip = clipped ? Rect::Intersect(clip, bounds) : bounds;
        childClipped = true;
    }
    const Affine2D world = entry.world;
    const Rect rect = entry.rect;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Walk(*node.Child(i), world, rect, alpha, childClipped, childClip, blocks, interactable, order, layer, false);
    }
}

} // namespace twinspot
