#pragma once

#include <memory>

namespace twinspot {

class Container;
class Node;
class PicturePanel;
class Sprite;

// The picture panel of the result screen: one layout for every mix of horizontal and vertical pictures a
// last round can have (one to MAX_PICTURES pictures), thumbnails in rows of at most three.
namespace PicturePanelBuilder {

inline constexpr int MAX_PICTURES = 3;

PicturePanel* Build(Node& parent, Container& container, std::shared_ptr<Sprite> horizontalDummy,
                    std::shared_ptr<Sprite> verticalDummy);

} // namespace PicturePanelBuilder
} // namespace twinspot
