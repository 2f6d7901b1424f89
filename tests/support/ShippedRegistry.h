#pragma once
// The asset registry a game mode needs, made of the shipped templates and assets, with empty
// ability and character lists: tests and benchmarks start modes without the whole registry file.

#include <memory>

namespace Tamsel {
class AssetList;
}

namespace testing_support {

std::shared_ptr<Tamsel::AssetList> ShippedRegistry();

}  // namespace testing_support
