#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

class Node;
class UiArt;
class UiTotalDifferences;

// The difference counter above the pictures: a row of check marks and the found count, at `position`
// from the top-right corner of parent.
namespace TotalDifferencesBuilder {

UiTotalDifferences* Build(Node& parent, UiArt* art, Vector2 position);

// A check mark template (inactive): an empty slot and, over it, the check; `size` square.
Node* BuildCheckMark(Node& parent, UiArt* art, float size);

} // namespace TotalDifferencesBuilder
} // namespace twinspot
