/*
 * Gives each new name the next free slot in one shared table, with a map for name to handle and a
 * vector indexed by handle for the way back.
 */
#include "engine/render/ShaderPropertyId.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Table {
    std::unordered_map<std::string, int> ids;
    // Slot 0 holds the empty name, so handles start at 1 and Name has a string to refer to for an
    // unknown id.
    std::vector<std::string> names{""};
    long lookups = 0;
};

Table& Ids() {
    static Table t;
    return t;
}

}  // namespace

int ShaderPropertyId::Get(std::string_view name) {
    Table& t = Ids();
    ++t.lookups;
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& ShaderPropertyId::Name(int id) {
    Table& t = Ids();
    if (id <= 0 || id >= static_cast<int>(t.names.size())) return t.names[0];
    return t.names[id];
}

long ShaderPropertyId::lookupCount() {
    return Ids().lookups;
}

}  // namespace engine
