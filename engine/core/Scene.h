#pragma once
// Scenes and the scene manager: a build list from the project settings, asynchronous loads
// with activation held back until released.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {

void DontDestroyOnLoad(SceneObject* object);

// The read form of a scene file, defined by the layer that reads files (engine/app).
class SceneContent;

// How scene files become objects; set by the application. Without one no scene loads.
struct SceneReader {
    // Reads a file under the assets folder; null (with a log line) when missing or malformed.
    std::function<std::shared_ptr<const SceneContent>(const std::string& path)> read;
    // Builds the content's objects as roots of the active scene.
    std::function<void(const SceneContent& content, const std::string& path)> build;
};

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<SceneObject*> GetRootGameObjects() const;
    // Stable handle: scenes compare by it, and it outlives the scene.
    int handle() const { return handle_; }

private:
    friend class World;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend void DontDestroyOnLoad(SceneObject* object);
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    int handle_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

class AsyncOperation {
public:
    // 0 to 0.9 while loading; stays at 0.9 while activation is held back; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Called on the main thread once the scene is active.
    Event<AsyncOperation&> completed;
    // True when the load failed (missing or unreadable scene); isDone is then true as well.
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    // Build list: scene paths relative to the assets folder, in build-index order.
    static void SetBuildList(std::vector<std::string> paths);
    static void SetReader(SceneReader reader);
    static const std::vector<std::string>& buildList();
    static int sceneCountInBuildSettings();
    // The build index of a scene named by its path, with or without ".scene.json", or by its
    // bare name; -1 when the build list does not hold it.
    static int GetBuildIndexByScenePath(const std::string& pathOrName);
    static std::string GetScenePathByBuildIndex(int index);

    // Loads a scene in place of the current one at the end of this frame.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& pathOrName);
    static std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    // Reads the scene during the next frame; activates it at the end of the first frame in
    // which `allowSceneActivation` is true after the read.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& pathOrName);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once (used for the first scene and by tests).
    static bool LoadSceneImmediate(const std::string& pathOrName);

    static Scene& GetActiveScene();
    static Scene* GetSceneByBuildIndex(int index);
    static int sceneCount();

    static inline Event<Scene&> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
    static inline Event<Scene&, Scene&> activeSceneChanged;

    // Holds every asynchronous load's read back until this much real time has passed since
    // its request, so tests and tools can stand in for slow storage. 0 (the default) reads
    // at the next frame.
    static void SetSimulatedReadTime(double seconds);

    // Engine side: advances pending loads; `activate` is true at the frame's activation point.
    static void Process(bool activate);
    static void Reset();
};

// Keeps a root object (and its hierarchy) when the scene changes.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace engine
