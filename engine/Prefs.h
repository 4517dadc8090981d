#pragma once
// Key-value preferences (sound switches, one-time flags, ids), kept as one small JSON object in the data
// folder ("prefs.json"). Values are held in memory; Save() writes them atomically. The app saves on
// quit and when it loses focus. A damaged file is logged and set aside as "prefs.json.bad" (older copies
// move on to ".bad1", ...; see Files::SetAside), and the defaults stand in.
#include <string>
#include <string_view>

namespace engine::Prefs {

inline constexpr const char* kFileName = "prefs.json";

// A key of another type than asked for reads as the default, as in the original platform.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the preferences when they changed since the last load or save. False when writing failed.
bool Save();
// Drops what is in memory and reads the file again (tests; also done when the data folder changes).
void Reload();

}  // namespace engine::Prefs
