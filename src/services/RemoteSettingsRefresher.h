#pragma once
// Keeps the remote settings fresh: once the application has loaded it fetches them again at
// every change of the active scene, and asks the network clock once.

namespace engine {
class Scene;
}

namespace VeskShared {

class RemoteSettingsRefresher {
public:
    // Run by the application when it has loaded; nothing in the game calls it.
    static void OnInitialize();
    static void Refresh(engine::Scene& previous, engine::Scene& current);

private:
    // The scene-change handler's id; 0 until the first OnInitialize.
    static inline int handler = 0;
};

}  // namespace VeskShared
