#pragma once

#include <cstdint>

#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

// The window after a rewarded-video request: the coins a watched video paid, or the message that no
// video is available now. Either closes with its button.
class AdsPopup final : public ComponentOf<AdsPopup, WindowBase> {
public:
    void SetView(Node* view) { _view = view; }
    void SetRewardView(Node* view) { _rewardView = view; }
    void SetNoVideoView(Node* view) { _noVideoView = view; }
    void SetCoinLabel(Text* label) { _coinLabel = label; }

    void ShowReward(std::int32_t amount);
    void ShowNoVideo();
    void Hide() override;

    bool IsShown() const { return _shown; }

private:
    void Open(bool reward);

    Ref<Node> _view;
    Ref<Node> _rewardView;
    Ref<Node> _noVideoView;
    Ref<Text> _coinLabel;
    Fresh<bool> _shown;
};

} // namespace twinspot
