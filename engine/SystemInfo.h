#pragma once
// Facts about the machine the game runs on.
#include <string>

namespace engine::SystemInfo {

// A stable identifier of this machine for this game: 32 hex digits derived from the system's machine id
// (never the machine id itself), or a random one for the run when the system has none.
std::string deviceUniqueIdentifier();

namespace Testing {
// Replaces the identifier (empty: back to the machine's).
void SetDeviceUniqueIdentifier(const std::string& id);
}  // namespace Testing

}  // namespace engine::SystemInfo
