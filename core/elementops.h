#pragma once
// What the generic commands and containers need of an element type: its name
// and its assignment from another element of the same kind. Model objects name
// themselves with GetDefaultName (or GetName) and copy through their virtual
// Assign; plain types copy by assignment.

#include <string>

namespace Dvk::Command {

template <class T> std::string ElementName(T& element) {
    if constexpr (requires { element.GetDefaultName(); }) {
        return std::string(element.GetDefaultName());
    } else if constexpr (requires { element.GetName(); }) {
        return std::string(element.GetName());
    } else {
        return {};
    }
}

template <class T> void AssignElement(T& target, const T& source) {
    if constexpr (requires { target.Assign(&source); }) {
        target.Assign(&source);
    } else if constexpr (requires { target.Assign(source); }) {
        target.Assign(source);
    } else if (&target != &source) {
        target = source;
    }
}

} // namespace Dvk::Command
