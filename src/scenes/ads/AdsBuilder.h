#pragma once

namespace twinspot {

class Container;
class Node;
class UiArt;

// The rewarded-video windows over the canvas: the test ad provider's full-screen video
// ("TestAdWindow", closed with "TestAdCloseButton") and the popup after a request ("AdsPopup", closed
// with "AdsPopupCollectButton" or "AdsPopupOkButton"), and the controller that answers the player's
// RequestAdSignal. Needs the application's Advertisement and TestAdAdapter in the container.
namespace AdsBuilder {

void Build(Node& canvas, UiArt& art, Container& container);

} // namespace AdsBuilder
} // namespace twinspot
