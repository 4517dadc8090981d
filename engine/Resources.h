#pragma once
// Resources by path: text assets under data/, screen and effect templates (C++ builders registered
// under their resource path), and asset bundles (named groups of templates and sprites, opened once
// and cached by exact name).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// A builder makes the object tree of a template under `parent` and returns its root.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

namespace Resources {
// The one folder that text, levels, configs, sprites and sounds are read from. Until set it is the
// folder FindRoot("") chooses; the game sets it from its command line, tests to folders of their own.
void SetRoot(const std::string& folder);
const std::string& Root();

// Where the root is looked for, in this order: the folder given (--data-root), which must be readable;
// a `data` folder next to the executable, so a built game copied elsewhere with its data runs there;
// the source tree's data/, for a developer's build that has no copy beside it.
struct RootChoice {
    std::string folder;  // empty when no folder can be used
    std::string how;     // what found it, for the log: "--data-root", "next to the executable", ...
    std::string error;   // why there is no folder
};
RootChoice ChooseRoot(const std::string& given, const std::string& executableFolder,
                      const std::string& sourceTreeData);
// ChooseRoot with the running executable's folder and the data/ of the tree it was built from.
RootChoice FindRoot(const std::string& given);
// The running executable's folder, from /proc/self/exe; empty when it cannot be told.
std::string ExecutableFolder();

// "Configs/GameConfig" -> data/Configs/GameConfig.json or .txt (or the path as given).
// A missing resource is a logged error and an empty result.
std::optional<std::string> LoadText(const std::string& path);
bool TextExists(const std::string& path);

void RegisterTemplate(const std::string& path, TemplateBuilder builder);
bool HasTemplate(const std::string& path);
// Builds the template registered under `path`; nullptr (and a logged error) when there is none.
GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
void ClearTemplates();
}  // namespace Resources

// One asset bundle: an index of asset names to templates or sprite names.
class AssetBundle {
public:
    explicit AssetBundle(std::string name) : name_(std::move(name)) {}
    // The index points into the bundle's own table: a copy would point into another's.
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    const std::string& name() const { return name_; }

    void AddTemplate(const std::string& asset, TemplateBuilder builder);
    void AddSprite(const std::string& asset, std::string spriteName);
    bool Contains(const std::string& asset) const;
    // Builds the named template of the bundle; nullptr when it has none (logged the first time only).
    GameObject* Instantiate(const std::string& asset, GameObject* parent = nullptr) const;
    // The named template's builder, or nullptr; it stays valid for the bundle's life, so a caller that
    // makes the same asset again and again looks it up once.
    const TemplateBuilder* Template(const std::string& asset) const;
    // The sprite name an asset of the bundle stands for, if any.
    std::optional<std::string> Sprite(const std::string& asset) const;
    std::vector<std::string> AssetNames() const;

private:
    std::string name_;
    std::map<std::string, TemplateBuilder> templates_;
    // The same builders by hash: effects are made by name every move, and a hash beats a walk of
    // string compares down the tree.
    std::unordered_map<std::string, const TemplateBuilder*> byName_;
    std::map<std::string, std::string> sprites_;
    mutable std::set<std::string> reported_;  // missing assets already logged
};

namespace AssetBundles {
// Describes what a bundle holds; called at start-up by the code that owns the assets.
void Define(const std::string& name, std::function<void(AssetBundle&)> fill);
// Opens a bundle by exact name; opened bundles are cached. nullptr when no such bundle exists.
std::shared_ptr<AssetBundle> Load(const std::string& name);
bool IsLoaded(const std::string& name);
void UnloadAll();
// Drops a bundle's description as well (tests that define bundles of their own).
void Forget(const std::string& name);
// Number of times a bundle was actually opened (not served from the cache).
int OpenCount(const std::string& name);
}  // namespace AssetBundles

}  // namespace engine
