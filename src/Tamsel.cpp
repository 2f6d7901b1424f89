// The game library. Its folders (foundation, game, world, player, presentation, ui,
// levelselect, services, debug) each add their classes here; see docs/modules.md.

namespace Tamsel {
const char* GameName() {
    return "Tamsel";
}
}  // namespace Tamsel
