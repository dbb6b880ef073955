#include "startup/SceneContext.h"

#include "startup/Installer.h"

namespace twinspot {

void SceneContext::Create(Container& parent) {
    _container = std::make_unique<Container>(&parent);
}

void SceneContext::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_container) {
        Installer::Uninstall(*_container);
        _container->Dispose();
        _container.reset();
    }
    DisposableBehaviour::Dispose();
}

} // namespace twinspot
