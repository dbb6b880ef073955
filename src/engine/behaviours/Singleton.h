#pragma once

#include "core/log/Log.h"
#include "core/types/TypeName.h"
#include "engine/scene/Node.h"

namespace twinspot {

// A scene component of which one instance exists at a time, reached through Instance(). A second one
// logs an error and destroys itself when it wakes. With DontDestroyOnLoad its root outlives scene
// changes (a warning when it is not itself a root). Subclasses that add their own Awake call this one
// first. T derives from Singleton<T>.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return _instance.Get(); }
    bool IsDontDestroyOnLoad() const { return _isDontDestroyOnLoad; }
    void SetDontDestroyOnLoad(bool value) { _isDontDestroyOnLoad = value; }

protected:
    void Awake() override {
        if (T* existing = _instance.Get(); existing != nullptr && existing != this) {
            Log::Error(ShortTypeName<T>(), "Instance already exist. This one will be destroyed");
            Node::Destroy(this);
            return;
        }
        _instance = Ref<T>(GetNode().template GetComponent<T>());
        if (_isDontDestroyOnLoad) {
            if (GetNode().Parent() != nullptr) {
                Log::Warning(ShortTypeName<T>(),
                             "This singleton is not in the root and marked as DontDestroyOnLoad. It may cause some "
                             "troubles.");
            }
            GetNode().MarkDontDestroyOnLoad();
        }
    }

private:
    static inline Ref<T> _instance;
    bool _isDontDestroyOnLoad = false;
};

} // namespace twinspot
