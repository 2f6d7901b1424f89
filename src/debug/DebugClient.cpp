/*
 * Connects the game to a link module, a shared library loaded at run time, and runs the
 * expressions that arrive through it. Calls that need the module go through Loaded, which returns
 * null unless the port variable was set and the module resolved in full. Update passes queued
 * messages to Execute, which hands them to the evaluator created by Initialize and returns the
 * result or the error through SendLog. The module table and the evaluator reference are
 * function-local statics shared by these calls.
 */
#include "debug/DebugClient.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <exception>
#include <string>

#include "debug/DebugClientExecute.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

namespace Tamsel {

namespace {

// The functions taken from the module. tried records that loading was attempted, handle that it
// succeeded; the pointers may be called only while handle is set.
struct Module {
    bool tried = false;
    void* handle = nullptr;
    int (*update_connection)() = nullptr;
    int (*messages_available)() = nullptr;
    int (*message_length)() = nullptr;
    const char* (*message_addr)() = nullptr;
    void (*pop_message)() = nullptr;
    int (*redirect_log)() = nullptr;
    void (*send_log)(const char*, int, int) = nullptr;
    int (*refused_connections)() = nullptr;
};

Module& Link() {
    static Module m;
    return m;
}

engine::Ref<DebugClientExecute>& Host() {
    static engine::Ref<DebugClientExecute> host;
    return host;
}

std::string ModulePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the length it returns; one
    // byte of the buffer is left unused.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return {};
    std::string path(buffer, static_cast<size_t>(length));
    // The module is looked for beside the executable: "/opt/game/run" gives
    // "/opt/game/libDebugClient.so".
    return path.substr(0, path.rfind('/') + 1) + "libDebugClient.so";
}

// F follows from the pointer passed in, so its declared signature has to match the module's
// function; dlsym returns a bare address and can't check that.
template <class F>
bool Resolve(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) engine::Log::Error("The debug link module lacks {}; the link stays off", name);
    return out != nullptr;
}

// Loads the module once, and only when the link was asked for: a missing one is one error.
Module* Loaded() {
    Module& m = Link();
    // The first attempt is final: after a failure, later calls return null without trying or
    // logging again.
    if (m.tried) return m.handle ? &m : nullptr;
    m.tried = true;
    // The variable is read on the first call only, so setting it later has no effect.
    if (!std::getenv(DebugClient::kPortVariable)) return nullptr;
    const std::string path = ModulePath();
    // RTLD_NOW makes missing dependencies fail here instead of at a later call; RTLD_LOCAL keeps
    // the module's symbols from serving libraries loaded afterwards.
    if (!path.empty()) m.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m.handle) {
        const char* error = dlerror();
        engine::Log::Error("Cannot load the debug link module: {}; the link stays off", error ? error : path);
        return nullptr;
    }
    if (!Resolve(m.handle, "update_connection", m.update_connection) ||
        !Resolve(m.handle, "messages_available", m.messages_available) ||
        !Resolve(m.handle, "message_length", m.message_length) ||
        !Resolve(m.handle, "message_addr", m.message_addr) ||
        !Resolve(m.handle, "pop_message", m.pop_message) ||
        !Resolve(m.handle, "redirect_log", m.redirect_log) || !Resolve(m.handle, "send_log", m.send_log) ||
        !Resolve(m.handle, "refused_connections", m.refused_connections)) {
        // A module that lacks one function is dropped whole, so a set handle means that every
        // pointer is filled.
        dlclose(m.handle);
        m.handle = nullptr;
        return nullptr;
    }
    return &m;
}

// Latin-1 bytes as UTF-8 text.
std::string FromLatin1(const char* bytes, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and pass the
        // ASCII test.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes
            // 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace

void DebugClient::Initialize() {
    if (Host()) return;
    auto tmpl = engine::Assets::Load<engine::Template>("debug/DebugClientExecute.template.json");
    if (!tmpl) {
        engine::Log::Error("The debug link's evaluator template is missing");
        return;
    }
    engine::SceneObject* object = engine::Instantiate(*tmpl);
    if (!object) return;
    object->SetHidden(true);
    engine::DontDestroyOnLoad(object);
    Host() = object->GetComponent<DebugClientExecute>();
}

bool DebugClient::linkOn() {
    return Loaded() != nullptr;
}

int DebugClient::Update() {
    Module* m = Loaded();
    if (!m) return -1;
    const int r = m->update_connection();
    // Drains the whole queue in one call. An empty message is popped without being run; otherwise
    // the loop would meet it again.
    while (m->messages_available() > 0) {
        const int n = m->message_length();
        const char* bytes = m->message_addr();
        // FromLatin1 copies the bytes, so the expression no longer depends on the module's buffer
        // while it runs.
        if (n > 0 && bytes) Execute(FromLatin1(bytes, n));
        m->pop_message();
    }
    return r;
}

void DebugClient::Execute(const std::string& expression) {
    if (expression.empty()) return;
    try {
        DebugClientExecute* host = Host().get();
        // Thrown inside the try, so a missing evaluator is logged and reported to the tool like a
        // failed expression.
        if (!host) throw std::runtime_error("the evaluator is not there");
        // Type 3 marks a result and 4 a failed execution, beside the log levels 0 to 2.
        SendLog(host->Execute(expression), 3);
    } catch (const std::exception& e) {
        engine::Log::Error("Script execution failed: {}", e.what());
        SendLog(e.what(), 4);
    }
}

void DebugClient::SendLog(const std::string& msg, int type) {
    Module* m = Loaded();
    if (!m) return;
    // 7-bit ASCII: other characters, a byte of UTF-8 at a time, become '?'.
    std::string ascii;
    for (const char c : msg) {
        const auto u = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so a character gives one '?' however many
        // bytes it has: 0xC3 0xA9 becomes a single '?'.
        if (u < 0x80)
            ascii += c;
        else if ((u & 0xC0) != 0x80)
            ascii += '?';
    }
    m->send_log(ascii.data(), static_cast<int>(ascii.size()), type);
}

int DebugClient::refusedConnections() {
    const Module* m = Loaded();
    return m ? m->refused_connections() : 0;
}

bool DebugClient::redirectLog() {
    const Module* m = Loaded();
    return m && m->redirect_log() != 0;
}

std::string DebugClient::localAddress() {
    // The interfaces, not a host name lookup: that can hold a frame for seconds and asks
    // name servers off the machine.
    std::string found = "0.0.0.0";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface can come without an address, so the pointer is tested before the family is
        // read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        // In host order the first octet is the top byte; 127 there means loopback, whatever the
        // other three are.
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            found = text;
            // Leaves by break rather than return, so that the list is still freed below.
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

}  // namespace Tamsel
