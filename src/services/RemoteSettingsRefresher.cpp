#include "services/RemoteSettingsRefresher.h"

#include "engine/core/Scene.h"
#include "engine/platform/RemoteSettings.h"
#include "services/OnlineTime.h"

namespace VeskShared {

namespace {
// The application has loaded when its first scene is up: that runs OnInitialize, once.
const int kLoadHook = engine::SceneManager::sceneLoaded.Add([](engine::Scene&) {
    static bool ran = false;
    if (!ran) {
        ran = true;
        RemoteSettingsRefresher::OnInitialize();
    }
});
}  // namespace

void RemoteSettingsRefresher::OnInitialize() {
    if (handler == 0)
        handler = engine::SceneManager::activeSceneChanged.Add(
            [](engine::Scene& previous, engine::Scene& current) { Refresh(previous, current); });
    OnlineTime::ForceSync();
}

void RemoteSettingsRefresher::Refresh(engine::Scene&, engine::Scene&) {
    engine::RemoteSettings::Get().ForceUpdate();
}

}  // namespace VeskShared
