#pragma once
// The debug link's evaluator: one command per message, over registered members only:
//   help TYPE (its static fields and functions) | find TYPE FILTER | dump TARGET
//   get TARGET FIELD | set TARGET FIELD JSON | call TARGET METHOD ARGS...
//   str TARGET [FILTER] [private] | abort
// TARGET is a class (its statics), CLASS.main, or an object path with a component class
// ("/Player:PlayerBehaviour").

#include <string>
#include <vector>

#include "debug/Script.h"
#include "engine/core/Component.h"

namespace Tamsel {

class DebugClientExecute : public engine::Behaviour {
public:
    // Nothing is imported and no assembly is referenced: the commands name registered classes.
    std::vector<std::string> GetImports() const { return {}; }
    std::vector<std::string> GetAssemblyReferences() const { return {}; }

    // The answer's text; throws with the error's text on a failing command.
    std::string Execute(const std::string& expr);
    std::string help(const std::string& type);
    std::string find(const std::string& type, const std::string& filter);
    std::string dump(const Script::Target& target);

    // Throws when the target names nothing live.
    static Script::Target Resolve(const std::string& target);
};

// The assemblies an evaluation may reference: none, as nothing is compiled.
struct EvalAssemblyReferences {
    static inline const std::vector<std::string> Value{};
};

}  // namespace Tamsel
