#pragma once

#include <memory>

namespace twinspot {

class AudioMixer;
class Container;
class Node;
class UiArt;

// The rewarded-video windows over the canvas: the test ad provider's full-screen video
// ("TestAdWindow", closed with "TestAdCloseButton") and the popup after a request ("AdsPopup", closed
// with "AdsPopupCollectButton" or "AdsPopupOkButton"), and the controller that answers the player's
// RequestAdSignal. Needs the application's Advertisement and TestAdAdapter in the container. The
// mixer's master volume (may be null) is exposed as the one a playing video lowers.
namespace AdsBuilder {

void Build(Node& canvas, UiArt& art, Container& container, const std::shared_ptr<AudioMixer>& mixer);

} // namespace AdsBuilder
} // namespace twinspot
