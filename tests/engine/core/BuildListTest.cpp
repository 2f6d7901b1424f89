/*
 * Looks scenes up in a build list by full path, by path without the ending and by bare name,
 * expecting the position in the list, or -1 when nothing matches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

TEST(BuildList, ScenesAreFoundByPathWithOrWithoutTheEndingAndByName) {
    // The build list is static and shared by the whole process, so it is put back at the end for
    // other tests.
    const std::vector<std::string> kept = engine::SceneManager::buildList();
    engine::SceneManager::SetBuildList({"scenes/Title.scene.json", "scenes/stages/Garden01_01.scene.json",
                                        "scenes/edit/Garden01_01.scene.json",
                                        "scenes/stages/Garden01_02.scene.json"});
    struct Case {
        const char* reference;
        int index;
    };
    // Only the whole ".scene.json" ending may be left out: a path cut to ".scene" and a bare
    // folder both miss.
    const Case cases[] = {
        {"scenes/stages/Garden01_01.scene.json", 1},
        {"scenes/stages/Garden01_01", 1},
        {"scenes/edit/Garden01_01", 2},  // the path wins over the shared name
        {"Garden01_02", 3},
        {"Title", 0},
        {"scenes/Title", 0},
        {"scenes/stages/Garden01_03", -1},
        {"scenes/stages/Garden01_01.scene", -1},
        {"scenes/stages", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SceneManager::GetBuildIndexByScenePath(c.reference), c.index) << c.reference;
    engine::SceneManager::SetBuildList(kept);
}

}  // namespace
