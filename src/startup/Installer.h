#pragma once

namespace twinspot {

class Container;

// Fills the main (map) scene's container: the match record, the per-request state machines, the
// scene's signal bus with the map and match signals, and the shared services of the map and the match.
class Installer {
public:
    static void InstallBindings(Container& container);
    // Once the scene's objects are built and bound: the services that take them (the miss-click discipline
    // takes the screen's miss indicators) are made and started.
    static void StartServices(Container& container);

private:
    // The catalogue, the match controller and the services around a match, started in dependency order.
    static void BindMatchServices(Container& container);
    static void BindAccount(Container& container);
};

} // namespace twinspot
