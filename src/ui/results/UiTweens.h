#pragma once

#include <functional>
#include <initializer_list>

#include "core/easing/EasingFunction.h"
#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"

namespace twinspot {

class CanvasGroup;
class Image;
class Node;
class Text;

// Short names for the animation futures the result screens and boosters chain; none is run here. The
// element futures come from the pool, so a holder must not touch one after it ended.
namespace UiTweens {

using Ease = EasingFunction::Ease;
using Path = std::function<Vector2(float, Vector2, Vector2)>;

FuturePtr Wait(float seconds);
FuturePtr Action(std::function<void()> action);
FuturePtr Together(std::initializer_list<FuturePtr> futures);
FuturePtr Sequence(std::initializer_list<FuturePtr> futures);

FuturePtr Scale(Node& node, Vector3 start, Vector3 end, float time, Ease ease = Ease::Linear);
FuturePtr ScaleTo(Node& node, Vector3 end, float time, Ease ease = Ease::Linear);
// Out from a scale to that scale times factor and back, in the time.
FuturePtr Bounce(Node& node, Vector3 from, float factor, float time);
FuturePtr Rotate(Node& node, float start, float end, float time);
// World positions, optionally along a path function.
FuturePtr Move(Node& node, Vector2 start, Vector2 end, float time, Path path = {}, Ease ease = Ease::Linear);
FuturePtr MoveAnchored(Node& node, Vector2 start, Vector2 end, float time, Ease ease = Ease::Linear);
FuturePtr Fade(Image& image, float start, float end, float time);
FuturePtr Fade(CanvasGroup& group, float start, float end, float time);
FuturePtr Fade(Text& text, float start, float end, float time);
// A number counted up (or down) in a text.
FuturePtr Count(Text& text, int from, int to, float time);

} // namespace UiTweens
} // namespace twinspot
