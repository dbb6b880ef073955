/*
 * Stores how a set of nodes is laid out for different screen ratios and puts a stored layout back.
 * Bake records the targets' scale, size and anchored position under the current width to height
 * ratio; Apply picks an entry with ChooseEntry and Use writes it to the nodes. Entries hold their
 * own references, so changing the targets affects later bakes only. Apply runs on enable, and on
 * every update too when _executeOnUpdate is set.
 */
#include "ui/scaling/UiScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/Log.h"
#include "engine/frame/EngineContext.h"

namespace twinspot {
namespace {

// Ratios within 0.1 of each other count as the same screen when choosing.
bool Close(float a, float b) { return (a - b) * (a - b) < 0.1f * 0.1f; }

} // namespace

void UiScaling::SetTargets(std::vector<Node*> targets) {
    _targets.assign(targets.begin(), targets.end());
}

float UiScaling::CurrentAspectRatio() const {
    const Screen& screen = Engine().GetScreen();
    // Height counts as at least 1, so a screen without height doesn't divide by zero.
    return static_cast<float>(screen.Width()) / static_cast<float>(std::max(screen.Height(), 1));
}

bool UiScaling::Approximately(float a, float b) {
    // The tolerance grows with the values: near 2 it is 0.000002. The tiny second term keeps two
    // zeros equal under the strict comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void UiScaling::Bake() {
    const float ratio = CurrentAspectRatio();
    const auto existing = std::find_if(_scalingData.begin(), _scalingData.end(),
                                       [ratio](const UiScalingData& e) { return Approximately(e.aspectRatio, ratio); });
    if (existing != _scalingData.end()) {
        // Without _rewriteOnBake the layout already stored for this ratio is kept.
        if (!_rewriteOnBake) {
            Log::Error("UiScaling", "Scaling data for aspect " + std::to_string(ratio) + " have already added");
            return;
        }
        _scalingData.erase(existing);
    }
    UiScalingData entry{ratio, {}};
    for (const auto& target : _targets) {
        if (const Node* node = target.Get()) {
            entry.data.push_back(
                UiScalingTransformData{target, node->LocalScale(), node->SizeDelta(), node->AnchoredPosition()});
        }
    }
    _scalingData.push_back(std::move(entry));
    // ChooseEntry compares neighbours and needs the entries in rising order.
    std::stable_sort(_scalingData.begin(), _scalingData.end(),
                     [](const UiScalingData& a, const UiScalingData& b) { return a.aspectRatio < b.aspectRatio; });
}

std::optional<std::size_t> UiScaling::ChooseEntry(const std::vector<UiScalingData>& entries, float ratio) {
    if (entries.empty()) {
        return std::nullopt;
    }
    if (entries.size() == 1) {
        return 0;
    }
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (Close(ratio, entries[i].aspectRatio)) {
            return i;
        }
        if (Close(ratio, entries[i + 1].aspectRatio)) {
            return i + 1;
        }
        // Between two entries the lower one is used: with 0.5, 0.75 and 1.5 stored, 1.0 gives
        // 0.75, while 1.45 is already matched to 1.5 above.
        if (entries[i].aspectRatio <= ratio && ratio < entries[i + 1].aspectRatio) {
            return i;
        }
        if (i + 2 == entries.size()) {
            return entries.size() - 1;
        }
    }
    return entries.size() - 1;
}

void UiScaling::Apply() {
    const auto chosen = ChooseEntry(_scalingData, CurrentAspectRatio());
    if (!chosen) {
        Log::Error("UiScaling", "no layout baked for any aspect ratio");
        return;
    }
    Use(_scalingData[*chosen]);
}

void UiScaling::OnEnable() { Apply(); }

void UiScaling::Update() {
    if (_executeOnUpdate) {
        Apply();
    }
}

void UiScaling::Use(const UiScalingData& entry) const {
    for (const auto& item : entry.data) {
        // A node gone since the bake is skipped.
        if (Node* node = item.target.Get()) {
            node->SetLocalScale(item.localScale);
            node->SetSizeDelta(item.size);
            node->SetAnchoredPosition(item.anchoredPosition);
        }
    }
}

} // namespace twinspot
