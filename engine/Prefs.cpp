/*
 * Keeps named int, float and string values in memory, backed by one JSON file in the data folder.
 * Reads and changes go through Loaded(), which loads the file on first use and again once the data
 * folder differs. Changes stay in memory and set the dirty flag until Save() writes them out.
 * Reload() forgets the memory copy, unsaved changes included, and the next access reads the file
 * again.
 */
#include "engine/Prefs.h"

#include <map>
#include <variant>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine::Prefs {

namespace {
using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    std::string dir;  // the data folder the values came from
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};
PrefsState& State() {
    static PrefsState state;
    return state;
}

// Moving the damaged file away keeps the next Save() from writing over its contents.
void SetAside(const std::string& path, const std::string& why) {
    std::string bad = Files::SetAside(path);
    Log::Error("Prefs: " + path + " is damaged (" + why + "); " +
               (bad.empty() ? std::string("could not be moved aside") : "kept as " + bad) +
               ", defaults in use");
}

void Load(PrefsState& s) {
    // The state is reset and marked loaded before the file is read, so each early return below
    // leaves an empty, clean set that isn't loaded again on every access.
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    s.dir = Files::DataDir();
    std::string path = Files::DataPath(kFileName);
    auto text = Files::ReadAll(path);
    // No text means defaults, with nothing logged.
    if (!text) return;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        SetAside(path, e.what());
        return;
    }
    if (!j.is_object()) {
        SetAside(path, "not a JSON object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // The way a number is written picks its type: 1 loads as an int, 1.0 as a float. An
        // integer outside the 32-bit range, such as 3000000000, matches no branch and is skipped
        // with the warning.
        if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
            s.values[it.key()] = static_cast<int>(v.get<int64_t>());
        else if (v.is_number_float())
            s.values[it.key()] = v.get<float>();
        else if (v.is_string())
            s.values[it.key()] = v.get<std::string>();
        else
            Log::Warning("Prefs: skipping \"" + it.key() + "\": not an int, float or string");
    }
}

PrefsState& Loaded() {
    auto& s = State();
    // A new data folder (--data-dir, a test's temporary folder) has its own preferences.
    if (!s.loaded || s.dir != Files::DataDir()) {
        if (s.dirty) Log::Warning("Prefs: the data folder changed before the preferences were saved");
        Load(s);
    }
    return s;
}

// The stored type must match T exactly, with no conversion: a key holding the int 3 gives GetFloat
// its fallback.
template <class T>
T Get(std::string_view key, T fallback) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Put(std::string_view key, Value value) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    // Storing an equal value doesn't set dirty, which spares a file write. Variants compare the
    // type first, so float 1 still replaces int 1.
    if (it != s.values.end() && it->second == value) return;
    s.values.insert_or_assign(std::string(key), std::move(value));
    s.dirty = true;
}
}  // namespace

int GetInt(std::string_view key, int d) {
    return Get<int>(key, d);
}
float GetFloat(std::string_view key, float d) {
    return Get<float>(key, d);
}
std::string GetString(std::string_view key, std::string_view d) {
    return Get<std::string>(key, std::string(d));
}
void SetInt(std::string_view key, int value) {
    Put(key, value);
}
void SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool HasKey(std::string_view key) {
    auto& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void DeleteKey(std::string_view key) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void DeleteAll() {
    auto& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Save() {
    auto& s = Loaded();
    if (!s.dirty) return true;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The map yields keys in sorted order and ordered_json keeps it, so the file's order doesn't
    // depend on the order of the Set calls.
    for (const auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value))
            j[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            j[key] = json::detail::FloatForJson(*f);
        else
            j[key] = std::get<std::string>(value);
    }
    std::string text = json::detail::Dump(j, 1);
    text += '\n';
    // A failed write leaves dirty set, so a later Save() tries again.
    if (!Files::WriteAtomic(Files::DataPath(kFileName), text)) return false;
    s.dirty = false;
    return true;
}

void Reload() {
    // Uses State(), since Loaded() could read the file just to throw it away.
    auto& s = State();
    s.loaded = false;
    s.values.clear();
    s.dirty = false;
}

}  // namespace engine::Prefs
