#pragma once

namespace twinspot {

class Container;
class Node;
class SettingsButtonsPanel;
class UiArt;

// The collapsible settings panel in the top-right corner of the gameplay screen with its exit button.
namespace SettingsPanelBuilder {

SettingsButtonsPanel* Build(Node& parent, UiArt* art, Container& container);

} // namespace SettingsPanelBuilder
} // namespace twinspot
