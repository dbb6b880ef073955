#pragma once

namespace twinspot {

class Container;
class Node;
class UiArt;
class UiRoundInfo;

// The round indicator at the top of the gameplay screen: "Round 1/3" and the star rows for levels of
// one, two and three rounds.
namespace RoundInfoBuilder {

UiRoundInfo* Build(Node& parent, UiArt* art, Container& container);

} // namespace RoundInfoBuilder
} // namespace twinspot
