#include "game/PlayableGameMode.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "world/ObjectSavePlayerAttach.h"

namespace Tamsel {

void PlayableGameMode::Awake() {
    GameMode::Awake();
    if (!alive()) return;
    main = Utility::EnsureInstance(main, this);
}

void PlayableGameMode::PostInitializeObjects() {
    GameMode::PostInitializeObjects();
    // As ordinary events after the objects initialised, so restored growth plays visibly.
    ObjectSavePlayerAttach::FireSavedAttachEvents(restoredPlayerAttachIds);
}

void PlayableGameMode::OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker) {
    if (!marker) return;
    const IntHash id = marker->uniqueID();
    if (std::find(savedPlayerAttachIds.begin(), savedPlayerAttachIds.end(), id) == savedPlayerAttachIds.end())
        savedPlayerAttachIds.push_back(id);
}

}  // namespace Tamsel
