/*
 * Turns runtime type information into readable names through the Itanium C++ ABI demangler,
 * falling back to the raw type.name() when demangling fails.
 */
#include "core/types/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace twinspot {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortName(const std::type_info& type) {
    std::string name = DemangledName(type);
    // Cutting at the first '<' comes before the search for "::"; otherwise ns::Box<ns::Item> would
    // give "Item>" instead of "Box".
    if (const auto angle = name.find('<'); angle != std::string::npos) {
        name.erase(angle);
    }
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

} // namespace twinspot
