#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace twinspot {

// The readable name of a type, e.g. "twinspot::GameplayManager".
std::string DemangledName(const std::type_info& type);
// The name without namespaces or template arguments, e.g. "GameplayManager"; the form log lines use.
std::string ShortName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortName(typeid(T));
    return name;
}

} // namespace twinspot
