#pragma once

namespace twinspot {

class ProfileIconElement;
class SignalBus;

// The settings window asks for one of its sub-windows.
struct OpenProfileWindowSignal {};
struct OpenChangeLanguageWindowSignal {};
struct OpenInfoSignal {};

// An avatar entry of the profile window became the selection.
struct SelectAvaSignal {
    ProfileIconElement* ProfileView = nullptr;
};

// An avatar entry was tapped (selected or not).
struct ClickAvaSignal {};

void DeclareSettingsSignals(SignalBus& bus);

} // namespace twinspot
