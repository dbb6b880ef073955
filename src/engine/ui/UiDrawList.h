#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Rect.h"

namespace twinspot {

class Node;
class Stage;

// One active node of a user-interface tree as it is drawn this frame.
struct UiEntry {
    Node* node = nullptr;
    Affine2D world;
    Rect rect; // the node's rectangle in its own space
    float alpha = 1.0f; // product of the enclosing groups' alpha
    bool clipped = false; // whether clip applies
    Rect clip; // screen rectangle the node is clipped to (y up)
    bool blocksRaycasts = true;
    bool interactable = true;
    int sortingOrder = 0;
    std::uint32_t layer = 0; // which canvas layer, in discovery order
    std::uint32_t sequence = 0; // order of discovery (parents before children, siblings in order)
};

// The active nodes of every canvas in drawing order (back to front): layers by sorting order, each in
// tree order. Built once per frame for drawing and again for each pointer query; reuses its storage.
class UiDrawList {
public:
    void Build(const Stage& stage);
    const std::vector<UiEntry>& Entries() const { return _entries; }

private:
    struct Pending {
        Node* node;
        Affine2D parentWorld;
        Rect parentRect;
        float alpha;
        bool blocks;
        bool interactable;
        int order;
    };

    void Walk(Node& node, const Affine2D& parentWorld, const Rect& parentRect, float alpha, bool clipped,
              const Rect& clip, bool blocks, bool interactable, int order, std::uint32_t layer, bool layerRoot);

    std::vector<UiEntry> _entries;
    std::vector<Pending> _pending;
    std::uint32_t _sequence = 0;
    std::uint32_t _layers = 0;
};

} // namespace twinspot
