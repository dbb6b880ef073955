#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/scaling/UiScalingData.h"

namespace twinspot {

class Node;

// Layout snapshots per screen aspect ratio: Bake stores the current scale, size and position of every
// target for the current ratio; Apply restores the snapshot that fits the current ratio. Applied when
// the component is enabled, and every frame when _executeOnUpdate is set (the window can be resized).
class UiScaling final : public ComponentOf<UiScaling> {
public:
    UiScaling() = default;

    void SetTargets(std::vector<Node*> targets);
    void SetExecuteOnUpdate(bool value) { _executeOnUpdate = value; }
    void SetRewriteOnBake(bool value) { _rewriteOnBake = value; }

    // Stores the targets' layout for the current ratio; a ratio already baked is refused (logged)
    // unless rewriting is on, which replaces it. Entries stay sorted by ratio.
    void Bake();
    // Applies the fitting snapshot; with none baked, an error is logged and nothing changes.
    void Apply();

    const std::vector<UiScalingData>& ScalingData() const { return _scalingData; }

    // The screen's width divided by its height.
    float CurrentAspectRatio() const;
    // The entry to use for ratio among entries sorted by ratio; nothing when there are none.
    static std::optional<std::size_t> ChooseEntry(const std::vector<UiScalingData>& entries, float ratio);
    // Equal up to float rounding.
    static bool Approximately(float a, float b);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Use(const UiScalingData& entry) const;

    bool _executeOnUpdate = false;
    bool _rewriteOnBake = false;
    std::vector<Ref<Node>> _targets;
    std::vector<UiScalingData> _scalingData;
};

} // namespace twinspot
