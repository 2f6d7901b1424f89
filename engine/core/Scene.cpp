/*
 * Queues scene loads and carries them through reading, swapping the active scene and telling
 * listeners. A request resolves a path, name or build index and joins a queue kept in one shared
 * state beside the build list and the reader. Process reads the entries that are due and, at the
 * activation point, swaps scenes in request order; LoadSceneImmediate reads and swaps its own
 * request on the spot. The reader has to be set before the first read, since it supplies both the
 * content and the objects built from it.
 */
#include "engine/core/Scene.h"

#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The operation is shared with the caller, who can poll it while the entry waits. `read` tells a
// load not yet tried from one that failed, as both have null content.
struct PendingLoad {
    std::string path;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const SceneContent> content;
    bool read = false;
    double requestTime = 0.0;
};

struct SceneManagerState {
    std::vector<std::string> buildList;
    std::vector<PendingLoad> pending;
    double simulatedReadTime = 0.0;
    SceneReader reader;
};

SceneManagerState& State() {
    static SceneManagerState s;
    return s;
}

// "scenes/Title.scene.json" -> "Title"
std::string SceneNameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    // Cuts at the first dot, not the last: "scenes/Level.2.scene.json" gives "Level".
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<const SceneContent> ReadScene(const std::string& path) {
    const SceneReader& reader = State().reader;
    // Only `read` is called here, but `build` is required too, so a load without it fails before
    // the old scene is unloaded.
    if (!reader.read || !reader.build) {
        Log::Error("Cannot read scene {}: no scene reader is set", path);
        return nullptr;
    }
    return reader.read(path);
}

// "scenes/Title.scene.json" -> "scenes/Title"
std::string_view WithoutSceneEnding(std::string_view path) {
    constexpr std::string_view ending = ".scene.json";
    // The result views the caller's characters and must not outlive them. A path that is nothing
    // but the ending stays whole.
    if (path.size() > ending.size() && path.substr(path.size() - ending.size()) == ending)
        path.remove_suffix(ending.size());
    return path;
}

}  // namespace

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    // Destroyed roots can still sit in the list, so the result may be shorter than rootCount().
    for (const auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

void SceneManager::SetBuildList(std::vector<std::string> paths) {
    State().buildList = std::move(paths);
}
void SceneManager::SetReader(SceneReader reader) {
    State().reader = std::move(reader);
}
const std::vector<std::string>& SceneManager::buildList() {
    return State().buildList;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(State().buildList.size());
}

int SceneManager::GetBuildIndexByScenePath(const std::string& pathOrName) {
    if (pathOrName.empty()) return -1;
    // Content refers to scenes by path with or without the file ending ("scenes/Title"), or
    // by bare name; the full path wins over a name that another folder shares.
    const auto& list = State().buildList;
    // Two passes put a path match ahead of list order: with "a/Title.scene.json" at 0 and
    // "Title.scene.json" at 1, "Title" returns 1, where a single pass would stop at 0. Within a
    // pass the lowest index wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == pathOrName || WithoutSceneEnding(list[i]) == pathOrName) return static_cast<int>(i);
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneNameOf(list[i]) == pathOrName) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    const auto& list = State().buildList;
    if (index < 0 || index >= static_cast<int>(list.size())) return "";
    return list[static_cast<size_t>(index)];
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& pathOrName) {
    auto op = LoadSceneAsync(pathOrName);
    op->allowSceneActivation = true;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
    // An index outside the list becomes an empty path, which LoadSceneAsync answers with a failed
    // operation.
    return LoadScene(GetScenePathByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string path = GetScenePathByBuildIndex(buildIndex);
    if (path.empty()) {
        Log::Error("Scene with build index {} is not in the build list", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->done_ = op->failed_ = true;
        return op;
    }
    return LoadSceneAsync(path);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& pathOrName) {
    auto op = std::make_shared<AsyncOperation>();
    int index = GetBuildIndexByScenePath(pathOrName);
    // A name the list does not hold is kept as a path with index -1, so scenes outside the build
    // list can load too. Only an empty string fails here; a missing file shows up at the read.
    std::string path = index >= 0 ? GetScenePathByBuildIndex(index) : pathOrName;
    if (path.empty()) {
        Log::Error("No scene named '{}'", pathOrName);
        op->done_ = op->failed_ = true;
        return op;
    }
    State().pending.push_back({path, index, op, nullptr, false, Time::realtimeSinceStartupAsDouble()});
    return op;
}

bool SceneManager::LoadSceneImmediate(const std::string& pathOrName) {
    auto op = LoadSceneAsync(pathOrName);
    // Already done means the request was refused and nothing was queued, so taking the last entry
    // below would remove another caller's load.
    if (op->isDone()) return false;
    // Read and activate just this one.
    auto& pending = State().pending;
    PendingLoad load = std::move(pending.back());
    pending.pop_back();
    load.content = ReadScene(load.path);
    if (!load.content) {
        op->done_ = op->failed_ = true;
        return false;
    }
    World& world = World::Get();
    Scene* old = world.active_;
    // A Scene owns its roots and cannot be copied, so listeners get a fresh one with the old name,
    // path and build index; its handle stays 0 and it has no roots.
    Scene previous;
    if (old)
        previous.name_ = old->name_, previous.path_ = old->path_, previous.buildIndex_ = old->buildIndex_;
    Scene* scene = world.NewScene(SceneNameOf(load.path), load.path, load.buildIndex);
    if (old) world.UnloadScene(old);
    // Must come before build, which adds its objects as roots of the active scene.
    world.SetActiveScene(scene);
    State().reader.build(*load.content, load.path);
    op->progress_ = 1.0f;
    op->done_ = true;
    sceneLoaded.Invoke(*scene);
    activeSceneChanged.Invoke(previous, *scene);
    op->completed.Invoke(*op);
    return true;
}

void SceneManager::SetSimulatedReadTime(double seconds) {
    State().simulatedReadTime = seconds > 0.0 ? seconds : 0.0;
}

void SceneManager::Process(bool activate) {
    auto& pending = State().pending;
    const double now = Time::realtimeSinceStartupAsDouble();
    for (auto& p : pending) {
        if (p.read) continue;
        // With a simulated time of 0.5, a request made at 10.0 is passed over at 10.3 and read
        // from 10.5 on.
        if (now - p.requestTime < State().simulatedReadTime) continue;
        p.content = ReadScene(p.path);
        // Set even when the content is null; that failure is reported once the entry reaches the
        // front at activation.
        p.read = true;
        p.op->progress_ = 0.9f;
    }
    if (!activate) return;
    World& world = World::Get();
    // Only the front entry is tested, so one that is held back also holds those behind it. A load
    // requested by a listener during this loop is still unread and waits for a later call.
    while (!pending.empty() && pending.front().read && pending.front().op->allowSceneActivation) {
        // Taken out of the queue before any callback runs, since a listener that requests a load
        // may reallocate the vector.
        PendingLoad load = std::move(pending.front());
        pending.erase(pending.begin());
        if (!load.content) {
            load.op->done_ = load.op->failed_ = true;
            load.op->progress_ = 1.0f;
            load.op->completed.Invoke(*load.op);
            continue;
        }
        // The old scene goes first, so the new scene's Awake never meets its objects.
        Scene* old = world.active_;
        // What listeners of the change learn of the scene that is gone.
        Scene previous;
        if (old)
            previous.name_ = old->name_, previous.path_ = old->path_, previous.buildIndex_ = old->buildIndex_;
        if (old) world.UnloadScene(old);
        Scene* scene = world.NewScene(SceneNameOf(load.path), load.path, load.buildIndex);
        world.SetActiveScene(scene);
        State().reader.build(*load.content, load.path);
        load.op->progress_ = 1.0f;
        load.op->done_ = true;
        sceneLoaded.Invoke(*scene);
        activeSceneChanged.Invoke(previous, *scene);
        load.op->completed.Invoke(*load.op);
    }
}

void SceneManager::Reset() {
    // Dropped loads get no completed event and no failure mark; the build list and the reader stay
    // set.
    State().pending.clear();
    State().simulatedReadTime = 0.0;
}

Scene& SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

Scene* SceneManager::GetSceneByBuildIndex(int index) {
    for (Scene* s : World::Get().loadedScenes())
        if (s->buildIndex() == index) return s;
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(World::Get().loadedScenes().size()) - 1;
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->alive()) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('{}')", object->name());
        return;
    }
    Scene& persistent = World::Get().persistentScene();
    if (object->scene() == &persistent) return;
    Scene* from = object->scene();
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
        if (it->get() == object) {
            // Ownership moves out before the erase; erasing an entry that still owned the object
            // would destroy it.
            auto owned = std::move(*it);
            from->roots_.erase(it);
            persistent.roots_.push_back(std::move(owned));
            break;
        }
    // Each object keeps its own scene pointer, so the whole hierarchy is updated, not just the
    // root.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &persistent;
        for (const auto& c : o->children()) stack.push_back(c.get());
    }
}

}  // namespace engine
