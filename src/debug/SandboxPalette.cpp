/*
 * Builds a Palette from the registered asset in Start and passes it straight on to Palette::Apply.
 */
#include "debug/SandboxPalette.h"

#include "engine/reflect/Registry.h"
#include "presentation/Palette.h"

namespace Tamsel {

void SandboxPalette::Start() {
    Palette::Apply(Palette::CreatePalette(palette));
}

ENGINE_REGISTER(SandboxPalette, engine::Behaviour) {
    type.Field("palette", &SandboxPalette::palette);
}

}  // namespace Tamsel
