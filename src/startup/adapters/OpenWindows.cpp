/*
 * Reports a window as open while the stack holds at least one, and answers no until Inject has
 * supplied a stack.
 */
#include "startup/adapters/OpenWindows.h"

#include "core/di/Container.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {

void OpenWindows::Inject(Container& container) {
    _windows = container.Resolve<WindowsStack>();
}

bool OpenWindows::AnyWindowOpen() const {
    return _windows && _windows->GetWindowsCount() > 0;
}

} // namespace twinspot
