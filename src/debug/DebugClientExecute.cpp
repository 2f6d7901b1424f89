/*
 * Runs one line of text as a debug command against reflected types and live objects. Execute
 * splits the line into words, Resolve turns the target word into a type and an instance, and
 * Script then reads, writes, calls or prints it. Errors in a command are thrown with a message
 * meant for the user, so the caller has to catch them, as DebugClient::Execute does.
 */
#include "debug/DebugClientExecute.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DebugClientExecute, engine::Behaviour) {}

namespace {

// Turns a failed lookup into an exception, so callers can use the reference without a check.
const engine::TypeInfo& TypeNamed(const std::string& name) {
    const engine::TypeInfo* type = engine::Registry::Find(name);
    if (!type) throw std::runtime_error("No class named '" + name + "'");
    return *type;
}

// Recurses up to the root, which gives paths such as "/Root/Child". They start with a slash, and a
// target has to be written the same way to match.
std::string PathOf(const engine::SceneObject& o) {
    return (o.parent() ? PathOf(*o.parent()) : std::string()) + "/" + o.name();
}

// The text after the first n words, from its first non-blank character.
std::string After(const std::string& text, size_t n) {
    // With n = 3, "set T f  a b" gives "a b": three words are passed over, then the blanks before
    // the rest, while blanks inside the rest are kept.
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = text.find_first_not_of(" \t", at);
        // If no word is left, at is already npos and this search returns npos too, so one check
        // covers both.
        at = text.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = text.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Splits at whitespace alone; quotes don't hold words together.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The listings go to the log as well as back over the link.
std::string Listed(std::string text) {
    engine::Log::Info("{}", text);
    return text;
}

}  // namespace

// Takes three forms: "/Root/Child:Type" for a component in the scene, "Type.main" for the object
// in the class's static main field, and a bare "Type", which comes with a null instance.
Script::Target DebugClientExecute::Resolve(const std::string& target) {
    if (const size_t colon = target.rfind(':'); colon != std::string::npos) {
        const std::string path = target.substr(0, colon);
        const engine::TypeInfo& type = TypeNamed(target.substr(colon + 1));
        // The first match wins, so objects with the same path and type can't be told apart.
        for (engine::Component* c : engine::FindObjectsOfType<engine::Component>(true))
            if (type.isInstance && type.isInstance(c) && PathOf(c->gameObject()) == path)
                return {&type, type.fromComponent(c)};
        throw std::runtime_error("No " + type.name + " at '" + path + "'");
    }
    // The size test asks for at least one character before ".main".
    if (target.size() > 5 && target.ends_with(".main")) {
        const engine::TypeInfo& type = TypeNamed(target.substr(0, target.size() - 5));
        for (const engine::FieldInfo& f : type.staticFields)
            if (f.name == "main" && f.type && f.type->getComponent) {
                // A static field belongs to no object, hence the null passed for its address.
                engine::Component* c = f.type->getComponent(f.address(nullptr));
                if (!c) throw std::runtime_error(type.name + ".main is null");
                // Uses the object's own type instead of the field's declared one, so that members
                // of a derived class can be reached.
                const engine::TypeInfo* actual = engine::Registry::TypeOf(*c);
                return {actual, actual->fromComponent(c)};
            }
        throw std::runtime_error("Class " + type.name + " has no main");
    }
    return {&TypeNamed(target), nullptr};
}

// A class's static fields, then its static functions.
std::string DebugClientExecute::help(const std::string& type) {
    const engine::TypeInfo& t = TypeNamed(type);
    return Listed(Script::ListVariables(t) + Script::ListFunctions(t));
}

std::string DebugClientExecute::find(const std::string& type, const std::string& filter) {
    const engine::TypeInfo& t = TypeNamed(type);
    return Listed(Script::ListVariables(t, filter) + Script::ListFunctions(t, filter));
}

// Gives the text of "str TARGET private" and writes it to the log as well.
std::string DebugClientExecute::dump(const Script::Target& target) {
    return Listed(Script::Stringify(target, {}, true));
}

std::string DebugClientExecute::Execute(const std::string& expr) {
    const std::vector<std::string> w = Words(expr);
    if (w.empty()) return {};
    const std::string& cmd = w[0];
    // n counts the command word too: need(3, ...) asks for two arguments. It has to run before w
    // is indexed, since it guards those accesses.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() < n) throw std::runtime_error(std::string("usage: ") + usage);
    };
    if (cmd == "help") {
        need(2, "help TYPE");
        return help(w[1]);
    }
    if (cmd == "find") {
        need(3, "find TYPE FILTER");
        return find(w[1], w[2]);
    }
    if (cmd == "dump") {
        need(2, "dump TARGET");
        return dump(Resolve(w[1]));
    }
    if (cmd == "get") {
        need(3, "get TARGET FIELD");
        return Script::Get(Resolve(w[1]), w[2]);
    }
    if (cmd == "set") {
        need(4, "set TARGET FIELD VALUE");
        // The value is the rest of the line, spaces and all ("text with spaces", [1, 2]).
        const Script::Target target = Resolve(w[1]);
        Script::Set(target, w[2], After(expr, 3));
        // Reads the field back, so the reply shows the value now held rather than the text that
        // was sent.
        return Script::Get(target, w[2]);
    }
    if (cmd == "call") {
        need(3, "call TARGET METHOD ARGS...");
        // The arguments are single words, so unlike the value of set they can't contain blanks.
        // With just three words the list is empty.
        return Script::Invoke(Resolve(w[1]), w[2], {w.begin() + 3, w.end()});
    }
    if (cmd == "str") {
        need(2, "str TARGET [FILTER] [private]");
        // The word is a flag only in last place behind a target: "str T private" sets it without a
        // filter, "str T hp private" also filters by "hp", and "str private" takes it as the
        // target.
        const bool priv = w.back() == "private" && w.size() > 2;
        const std::string filter = w.size() > (priv ? 3u : 2u) ? w[2] : std::string();
        return Script::Stringify(Resolve(w[1]), filter, priv);
    }
    if (cmd == "abort") Script::Abort();
    throw std::runtime_error("Unknown command '" + cmd + "' (help, find, dump, get, set, call, str, abort)");
}

}  // namespace Tamsel
