#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

// Drives the sample scene: counts button clicks (bouncing the count), flashes the picture on reset,
// moves the zoomed picture, fills the spinner, fades the subtitle, and logs where the play button is
// whenever the screen size changes.
class SampleController final : public ComponentOf<SampleController> {
public:
    void Wire(Node& root);
    int Clicks() const { return _clicks; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnPlay();
    void OnReset();
    void ShowClicks();
    void LogLayout();

    Ref<Text> _clickText;
    Ref<Node> _zoomed;
    Ref<Image> _spinner;
    Ref<Text> _subtitle;
    Ref<Node> _play;
    Ref<Image> _picture;
    int _clicks = 0;
    std::uint64_t _screenGeneration = ~std::uint64_t{0};
    std::string _label;
};

} // namespace twinspot
