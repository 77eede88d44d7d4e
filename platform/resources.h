#pragma once
// The data the executable carries, found by type and name (for instance "RCDATA",
// "TESSARO3DFR"), the way the game has always looked its resources up. They are compiled in
// with Qt's resource system under ":/<TYPE>/<NAME>", names in upper case.

#include <optional>
#include <string>
#include <string_view>

namespace tessaro::platform {

// The bytes of the resource, or nothing when the executable carries none of that type and
// name. The name is looked up in upper case.
std::optional<std::string> LoadResource(std::string_view type, std::string_view name);

// Whether the resource exists.
bool HasResource(std::string_view type, std::string_view name);

}  // namespace tessaro::platform
