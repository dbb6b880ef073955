#pragma once

#include <functional>
#include <memory>

namespace twinspot {

class IFuture;
class Image;
class Node;

// The open and close animation of the gameplay screen's windows: the panel scales to `scale` while the
// dimming backdrop fades to `alpha`, both linear over `time`. Either part may be missing. `after` runs when
// the animation ends unless it was cancelled. The future is running when returned; it is the caller's own
// (not pooled), so it may be kept and cancelled at any time.
namespace PopupTween {

std::shared_ptr<IFuture> ScaleAndFade(Node* panel, Image* backdrop, float scale, float alpha, float time,
                                      std::function<void()> after = {});

} // namespace PopupTween
} // namespace twinspot
