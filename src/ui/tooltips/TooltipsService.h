#pragma once

#include <any>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Canvas;
class Node;
class TooltipBase;

// Small balloons next to buttons. A request is carried out in the service's next frame step, so the tap
// that asked for a tooltip never clears it; any later key, button or touch press clears every tooltip.
// A tooltip for an origin in the upper half of the screen uses the top frame (it hangs below the
// origin), otherwise the bottom one. User-interface world coordinates are screen pixels, so the origin's
// world position is its screen point.
class TooltipsService final : public ComponentOf<TooltipsService> {
public:
    TooltipsService() = default;

    void SetParentCanvas(Canvas* canvas) { _parentCanvas = canvas; }
    void SetTemplates(TooltipBase* bottom, TooltipBase* top) {
        _tooltipBaseBottom = bottom;
        _tooltipBaseTop = top;
    }

    // Queues a tooltip showing a copy of the content template next to origin; the content's
    // ITooltipContent (if any) is filled with args.
    void CreateTooltip(Node& content, Node& origin, std::any args = {});
    void ClearAllTooltips();

    std::size_t ActiveCount() const { return _activeTooltips.size(); }
    TooltipBase* ActiveTooltip(std::size_t index) const { return _activeTooltips[index].Get(); }
    std::size_t QueuedCount() const { return _createQueue.size(); }

protected:
    void Update() override;

private:
    struct Request {
        Ref<Node> content;
        Ref<Node> origin;
        std::any args;
    };

    void Create(const Request& request);

    Fresh<std::vector<Ref<TooltipBase>>> _activeTooltips;
    Fresh<std::vector<Request>> _createQueue;
    Ref<Canvas> _parentCanvas;
    Ref<TooltipBase> _tooltipBaseBottom;
    Ref<TooltipBase> _tooltipBaseTop;
};

} // namespace twinspot
