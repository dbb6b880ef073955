/*
 * Prepares the result screen's pictures in two steps. A loaded level makes the panel count the
 * last round's pictures by orientation, pick a layout with exactly those counts and announce an
 * orientation on the signal bus. FillByImages later puts the results into that layout, so it does
 * nothing until a level has found a match. The subscription made in Inject ends with the next
 * Inject, on destroy or in the destructor.
 */
#include "ui/gameplay/PicturePanel.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/EngineRandom.h"
#include "core/utils/Format.h"
#include "engine/scene/Node.h"
#include "gameplay/match/PictureResult.h"
#include "gameplay/states/GameplayController.h"
#include "gameplay/pictures/LevelData.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "ui/gameplay/UIPictureLayout.h"

namespace twinspot {

void PicturePanel::SetLayouts(std::vector<UIPictureLayout*> layouts) {
    _pictureLayout.assign(layouts.begin(), layouts.end());
}

void PicturePanel::SetDummies(std::shared_ptr<Sprite> horizontalDummy, std::shared_ptr<Sprite> verticalDummy) {
    _horizontalDummy = std::move(horizontalDummy);
    _verticalDummy = std::move(verticalDummy);
}

PicturePanel::~PicturePanel() { Unhook(); }

void PicturePanel::Inject(Container& container) {
    // Drops the earlier subscription first, so injecting again does not leave the panel listening
    // to a previous controller.
    Unhook();
    _signalBus = container.TryResolve<SignalBus>().get();
    _sprites = container.TryResolve<IPictureSprites>();
    _gameplay = container.TryResolve<GameplayController>();
    if (_gameplay) {
        _initialized = _gameplay->Initialized().Add(this, &PicturePanel::OnLevelInitialized);
    }
}

void PicturePanel::Unhook() { _initialized.Disconnect(); }

void PicturePanel::OnDestroy() { Unhook(); }

void PicturePanel::OnLevelInitialized(std::int32_t level, const LevelData& data) {
    // Without rounds both counts stay 0, and only a layout with no slots of either kind can match.
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
    if (!data.RoundsData.empty()) {
        for (const PictureData& picture : data.RoundsData.back().Pictures) {
            (picture.Orientation == Orientation::Horizontal ? horizontal : vertical) += 1;
        }
    }
    std::vector<UIPictureLayout*> matching;
    for (const auto& layout : _pictureLayout) {
        UIPictureLayout* alive = layout.Get();
        if (alive == nullptr) {
            continue;
        }
        alive->GetNode().SetActive(false);
        if (alive->HorizontalCount() == horizontal && alive->VerticalCount() == vertical) {
            matching.push_back(alive);
        }
    }
    // Reset before the early return, so that after a failed match FillByImages finds no layout
    // instead of filling the previous level's.
    _currentLayout.Reset();
    if (matching.empty()) {
        Log::Error("PicturePanel", Format::Indexed("No layout for level {0}: {1} horizontal and {2} vertical pictures",
                                                   level, horizontal, vertical));
        return;
    }
    UIPictureLayout* chosen =
        matching[static_cast<std::size_t>(EngineRandom::Range(0, static_cast<int>(matching.size())))];
    _currentLayout = chosen;
    if (_signalBus != nullptr) {
        // A tie counts as vertical: 2 horizontal and 1 vertical announce Horizontal, 2 and 2
        // announce Vertical.
        const bool wide = chosen->HorizontalCount() > chosen->VerticalCount();
        _signalBus->Fire(PictureOrientationSignal{wide ? Orientation::Horizontal : Orientation::Vertical});
    }
    chosen->GetNode().SetActive(true);
}

void PicturePanel::FillByImages(const std::vector<PictureResult>& results) {
    UIPictureLayout* layout = _currentLayout.Get();
    if (layout == nullptr) {
        return;
    }
    layout->ResetSlots();
    for (const PictureResult& result : results) {
        if (result.PictureData == nullptr) {
            // A result without picture data takes no slot; the next one moves up.
            continue;
        }
        const Orientation orientation = result.PictureData->Orientation;
        std::shared_ptr<Sprite> image;
        // A completed picture also gets the dummy when no sprite source was resolved.
        if (result.IsCompleted() && _sprites) {
            image = _sprites->Image1(*result.PictureData);
        } else {
            image = orientation == Orientation::Horizontal ? _horizontalDummy : _verticalDummy;
        }
        layout->PutNext(orientation, std::move(image));
    }
}

} // namespace twinspot
