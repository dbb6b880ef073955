#pragma once

#include "startup/ProjectSettings.h"

namespace twinspot {

class Application;
class Container;
class IClock;
class IUtcClock;

// Fills the application container with the services that live as long as the application: the signal
// bus and its application-wide signals, the frame services, the configuration, the player record, the
// currencies, the backend client and the analytics sinks. The engine objects passed in must outlive the
// container.
class ProjectContextInstaller {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    ProjectContextInstaller(ProjectSettings settings, Application& application, IClock& gameClock,
                            IUtcClock& utcClock);

    void InstallBindings(Container& container) const;

private:
    void BindEngine(Container& container) const;
    void BindConsent(Container& container) const;
    void BindConfiguration(Container& container) const;
    void BindAssets(Container& container) const;
    void BindPlayer(Container& container) const;
    void BindBackend(Container& container) const;
    void BindAnalytics(Container& container) const;

    ProjectSettings _settings;
    Application& _application;
    IClock& _gameClock;
    IUtcClock& _utcClock;
};

} // namespace twinspot
