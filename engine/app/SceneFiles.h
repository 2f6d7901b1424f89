#pragma once
// Scene files read with the data module's loader, for the scene manager in core.

namespace engine {

// Sets the scene manager's reader to the JSON scene loader.
void UseSceneFiles();

}  // namespace engine
