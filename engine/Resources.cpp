/*
 * Finds text files under one root folder and builds object trees from registered functions, either
 * by path or through bundles filled on first load. The root, templates, bundle definitions and
 * cached bundles live in one state object, created on first use, which also picks the default
 * root. Templates and bundles must be registered before they are asked for; a miss is logged and
 * gives an empty result.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singletons.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A game run from an unknown folder still names the place its data was expected in its errors.
std::string DefaultRoot() {
    // Runs while the static in State() is being built, so nothing called from here may go through
    // State(): entering that initialisation again is undefined.
    Resources::RootChoice c = Resources::FindRoot("");
    if (!c.folder.empty()) return c.folder;
    std::string exe = Resources::ExecutableFolder();
    return (exe.empty() ? fs::path("data") : fs::path(exe) / "data").string();
}

struct ResourceState {
    std::string root = DefaultRoot();
    // Map nodes don't move when others are added, so the pointers in byPath stay good until their
    // entry is erased.
    std::map<std::string, TemplateBuilder> templates;
    // The same builders by hash: icons and popups are made by path every move.
    std::unordered_map<std::string, const TemplateBuilder*> byPath;
    std::map<std::string, std::function<void(AssetBundle&)>> bundleDefs;
    std::map<std::string, std::shared_ptr<AssetBundle>> bundles;
    // Counts outlive UnloadAll, so a bundle loaded, unloaded and loaded again counts 2; Forget
    // drops the count.
    std::map<std::string, int> openCounts;
};
ResourceState& State() {
    static ResourceState s;
    return s;
}

// Resource paths come from our own code and data; still, never let one climb out of the root.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole path parts are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt, so callers can tell it from one that
    // didn't open.
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<fs::path> FindText(const std::string& path) {
    if (!SafeRelative(path)) return std::nullopt;
    fs::path base = fs::path(State().root) / path;
    // The first match wins, so x.json hides x.txt. The extension is appended, not swapped: "a.b"
    // is tried as "a.b.json" first.
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path p = base;
        p += ext;
        // With an error code the check doesn't throw; a path that can't be examined counts as not
        // found.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

namespace Resources {
void SetRoot(const std::string& folder) {
    // The folder is stored unchecked, and a wrong one shows up only when a lookup fails. A
    // reference held from Root() sees the new value.
    State().root = folder;
}
const std::string& Root() {
    return State().root;
}

RootChoice ChooseRoot(const std::string& given, const std::string& executableFolder,
                      const std::string& sourceTreeData) {
    std::error_code ec;
    auto isFolder = [&](const fs::path& p) { return !p.empty() && fs::is_directory(p, ec); };
    // A folder given by the caller either works or ends the search with an error; it never falls
    // back to the other places, which could hide a mistyped path.
    if (!given.empty()) {
        fs::path p = fs::absolute(given, ec).lexically_normal();
        if (ec || !isFolder(p)) return {"", "", "no folder '" + given + "'"};
        // Opening it now turns a folder we may not read into one clear error instead of one per file.
        fs::directory_iterator it(p, ec);
        if (ec) return {"", "", "cannot read the folder '" + given + "': " + ec.message()};
        std::string folder = p.string();
        // Normalising keeps a trailing slash, so "/x/data/" becomes "/x/data" here; the size test
        // leaves "/" whole.
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return {folder, "--data-root", ""};
    }
    if (!executableFolder.empty()) {
        fs::path beside = fs::path(executableFolder) / "data";
        if (isFolder(beside)) return {beside.string(), "next to the executable", ""};
    }
    if (isFolder(sourceTreeData)) return {sourceTreeData, "source tree", ""};
    std::string looked =
        executableFolder.empty() ? "" : (fs::path(executableFolder) / "data").string() + ", ";
    return {"", "", "no data folder (looked in " + looked + sourceTreeData + ")"};
}

RootChoice FindRoot(const std::string& given) {
    return ChooseRoot(given, ExecutableFolder(), std::string(TILEHAVEN_SOURCE_DIR) + "/data");
}

std::string ExecutableFolder() {
    std::error_code ec;
    // The link exists only where Linux-style /proc is mounted; elsewhere the error gives an empty
    // string and ChooseRoot skips the executable's folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::optional<std::string> LoadText(const std::string& path) {
    // The lookup runs afresh on each call and nothing is cached, so a changed file or root takes
    // effect at the next load.
    auto p = FindText(path);
    if (!p) {
        Log::Error("Resources: no text resource '" + path + "'");
        return std::nullopt;
    }
    auto text = ReadFile(*p);
    if (!text) Log::Error("Resources: cannot read '" + p->string() + "'");
    return text;
}

bool TextExists(const std::string& path) {
    return FindText(path).has_value();
}

void RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces the builder within the same map node, so the index pointer
    // stays right.
    TemplateBuilder& slot = State().templates[path];
    slot = std::move(builder);
    State().byPath[path] = &slot;
}

bool HasTemplate(const std::string& path) {
    return State().templates.count(path) != 0;
}

GameObject* Instantiate(const std::string& path, GameObject* parent) {
    auto it = State().byPath.find(path);
    if (it == State().byPath.end()) {
        Log::Error("Resources: no template '" + path + "'");
        return nullptr;
    }
    // The stored builder itself runs, not a copy, so it must not clear the templates or register
    // its own path again while running.
    return (*it->second)(parent);
}

void ClearTemplates() {
    // The index goes first, so it never holds pointers to builders already destroyed.
    State().byPath.clear();
    State().templates.clear();
}
}  // namespace Resources

void AssetBundle::AddTemplate(const std::string& asset, TemplateBuilder builder) {
    TemplateBuilder& slot = templates_[asset];
    slot = std::move(builder);
    byName_[asset] = &slot;
}

void AssetBundle::AddSprite(const std::string& asset, std::string spriteName) {
    sprites_[asset] = std::move(spriteName);
}

bool AssetBundle::Contains(const std::string& asset) const {
    return templates_.count(asset) != 0 || sprites_.count(asset) != 0;
}

GameObject* AssetBundle::Instantiate(const std::string& asset, GameObject* parent) const {
    // Only templates are looked up: a name added just as a sprite is a miss here, although
    // Contains reports it.
    auto it = byName_.find(asset);
    if (it == byName_.end()) {
        // Once per name: a spawner asks again on every move, and a log full of one miss hides the rest.
        if (reported_.insert(asset).second) Log::Error("AssetBundle " + name_ + ": no asset '" + asset + "'");
        return nullptr;
    }
    return (*it->second)(parent);
}

const TemplateBuilder* AssetBundle::Template(const std::string& asset) const {
    auto it = byName_.find(asset);
    return it == byName_.end() ? nullptr : it->second;
}

std::optional<std::string> AssetBundle::Sprite(const std::string& asset) const {
    auto it = sprites_.find(asset);
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    // Templates come first, then sprites, each group sorted by name; a name used for both appears
    // twice.
    for (auto& [k, v] : templates_) names.push_back(k);
    for (auto& [k, v] : sprites_) names.push_back(k);
    return names;
}

namespace AssetBundles {
void Define(const std::string& name, std::function<void(AssetBundle&)> fill) {
    State().bundleDefs[name] = std::move(fill);
    // Dropping the cached bundle makes the next Load run the new definition; holders of the old
    // bundle keep it as it was.
    State().bundles.erase(name);
}

std::shared_ptr<AssetBundle> Load(const std::string& name) {
    auto& s = State();
    if (auto it = s.bundles.find(name); it != s.bundles.end()) return it->second;
    auto def = s.bundleDefs.find(name);
    if (def == s.bundleDefs.end()) {
        Log::Error("AssetBundles: no bundle named '" + name + "'");
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(name);
    // The bundle is filled before it is cached or counted, so a fill that throws leaves neither
    // behind. A fill must not load its own name: the cache would miss again and recurse without
    // end.
    def->second(*bundle);
    s.openCounts[name]++;
    s.bundles[name] = bundle;
    RegisterReset(&UnloadAll);  // tests open their bundles afresh
    return bundle;
}

bool IsLoaded(const std::string& name) {
    return State().bundles.count(name) != 0;
}
void UnloadAll() {
    // Definitions stay, so a later Load fills a fresh bundle. A bundle that a caller still holds
    // lives on until released.
    State().bundles.clear();
}
void Forget(const std::string& name) {
    State().bundles.erase(name);
    State().bundleDefs.erase(name);
    State().openCounts.erase(name);
}
int OpenCount(const std::string& name) {
    // Uses find because operator[] would add a zero entry for every name asked about.
    auto it = State().openCounts.find(name);
    return it == State().openCounts.end() ? 0 : it->second;
}
}  // namespace AssetBundles

}  // namespace engine
