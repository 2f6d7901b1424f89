/*
 * Plays the states of an animator controller on an object's hierarchy. StepAll advances the
 * enabled animators; for each layer, Step moves the time, samples the clip, fires the events
 * passed over, tells the listeners and last tries the transitions. Clips are bound lazily to
 * objects and components, and Apply then writes the curve values through those bindings. Events
 * and listeners can switch states, swap the controller or destroy the animator, so each entry into
 * a state gets a new generation number, which the code compares after a callback before it goes
 * on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_ENUM(AnimatorUpdateMode, {{"Normal", 0}, {"UnscaledTime", 2}});

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller_);
    type.Field("speed", &Animator::speed_);
    type.Field("updateMode", &Animator::updateMode_);
    type.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

ENGINE_REGISTER(Animator, Behaviour) {
    Animator::Describe(type);
}

// The curves of one clip resolved against one animator's hierarchy: curves that write the
// same value (the x and y of a position) are grouped so the value is written once.
struct AnimationBinding {
    // One value to write and the curves that feed its channels. Apply checks `object` or
    // `component` before it touches the value, because either can go away while the binding lives.
    struct Group {
        AnimationTarget::Kind kind = AnimationTarget::Kind::None;
        Ref<SceneObject> object;
        Ref<Component> component;
        void* address = nullptr;  // Field: the field itself
        ValueKind valueKind = ValueKind::Float;
        const PropertyInfo* property = nullptr;
        // The component as a pointer to the class that declares the property, which can differ
        // from the component's own address.
        void* propertyObject = nullptr;
        int materialProperty = 0;
        bool materialVector = false;
        // Bit n is set when channel n has a curve: x and z alone give 5.
        uint8_t mask = 0;
        // These point into the clip's own curve list, so that list must not change while the
        // binding exists; Rebind drops the bindings.
        const AnimationCurve* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    std::vector<Group> groups;

    void Bind(const AnimationClip& clip, SceneObject& root, const Animator& owner);
    void Apply(float time) const;
};

namespace {

// Shared by the animators and their layers, so two entries into a state do not get the same number
// until the 32-bit counter wraps.
uint32_t nextGeneration = 0;

// Never freed: animators still alive when the process ends leave it during static teardown.
std::vector<Animator*>& Live() {
    static auto* live = new std::vector<Animator*>();
    return *live;
}

// The byte table for StringToHash, made on the first call.
const uint32_t* CrcTable() {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Eight shift-and-xor steps, one for each bit of the byte. For i = 128 seven plain
            // shifts bring c to 1, and the eighth turns it into the constant itself.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    return table;
}

// Converts a curve value to the field's own type; `p` must point to a value of kind `k`. Signed
// integers are cut toward zero (2.9 gives 2, -2.9 gives -2). Negative values and NaN become 0 for
// unsigned kinds, because converting a negative number of -1 or less to unsigned is undefined. A
// bool turns true above 0.5.
void WriteNumber(void* p, ValueKind k, float v) {
    switch (k) {
        case ValueKind::Bool:
            *static_cast<bool*>(p) = v > 0.5f;
            break;
        case ValueKind::Int32:
            *static_cast<int32_t*>(p) = static_cast<int32_t>(v);
            break;
        case ValueKind::Int64:
            *static_cast<int64_t*>(p) = static_cast<int64_t>(v);
            break;
        case ValueKind::UInt32:
            *static_cast<uint32_t*>(p) = v > 0.0f ? static_cast<uint32_t>(v) : 0u;
            break;
        case ValueKind::UInt64:
            *static_cast<uint64_t*>(p) = v > 0.0f ? static_cast<uint64_t>(v) : 0u;
            break;
        case ValueKind::Float:
            *static_cast<float*>(p) = v;
            break;
        case ValueKind::Double:
            *static_cast<double*>(p) = v;
            break;
        default:
            break;
    }
}

// Must list the same kinds as WriteNumber: Apply treats the memory of anything else as a row of
// floats.
bool IsNumberKind(ValueKind k) {
    return k == ValueKind::Bool || k == ValueKind::Int32 || k == ValueKind::Int64 || k == ValueKind::UInt32 ||
           k == ValueKind::UInt64 || k == ValueKind::Float || k == ValueKind::Double;
}

// Keeps an exception thrown by game code from ending the step for the other listeners, layers and
// animators. The log line reads the animator's object, so its memory must outlast the call.
template <class F>
void Guarded(const Animator& a, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Animator on '{}': {} failed: {}", a.gameObject().name(), what, e.what());
    } catch (...) {
        Log::Error("Animator on '{}': {} failed", a.gameObject().name(), what);
    }
}

}  // namespace

// Finds the object and component behind each curve and puts the curves into groups. A curve whose
// object or component is missing is left out with a warning, and the rest of the clip still plays.
void AnimationBinding::Bind(const AnimationClip& clip, SceneObject& root, const Animator& owner) {
    groups.clear();
    const std::string& clipName = clip.assetPath().empty() ? clip.name() : clip.assetPath();
    for (const AnimationClipCurve& c : clip.curves) {
        const AnimationTarget& t = c.target;
        if (t.kind == AnimationTarget::Kind::None) continue;
        SceneObject* object = &root;
        if (!c.path.empty()) {
            Transform* found = root.transform().Find(c.path);
            if (!found) {
                // The key holds the clip and the path, so ten curves on the same missing object
                // give one warning.
                owner.WarnOnce(Animator::StringToHash(clipName + "|" + c.path),
                               "clip " + clipName + " animates '" + c.path + "', which is not below it");
                continue;
            }
            object = &found->gameObject();
        }
        Component* component = nullptr;
        // A target without a type is written on the object itself, and `component` stays null.
        if (t.type) {
            // The first living match in component order wins, and isInstance is asked of each, so
            // order matters when an object has two of a kind.
            for (const auto& comp : object->components())
                if (comp->alive() && t.type->isInstance(comp.get())) {
                    component = comp.get();
                    break;
                }
            if (!component) {
                owner.WarnOnce(Animator::StringToHash(clipName + "|" + c.path + "|" + c.type),
                               "clip " + clipName + " animates a " + c.type + " on '" +
                                   (c.path.empty() ? root.name() : c.path) + "', which has none");
                continue;
            }
        }
        // The group of the same value, or a new one.
        Group* g = nullptr;
        // Kind, object and component must agree, and then what tells two values of one component
        // apart: the address of a field, the descriptor of a property or the handle of a material
        // value. The r and a curves of one colour field meet here, while two different fields stay
        // apart.
        for (Group& e : groups)
            if (e.kind == t.kind && e.object.raw() == object && e.component.raw() == component &&
                (t.kind != AnimationTarget::Kind::Field || e.address == nullptr ||
                 e.address == t.type->FieldAddress(t.type->fromComponent(component), *t.field)) &&
                (t.kind != AnimationTarget::Kind::Property || e.property == t.property) &&
                (t.kind != AnimationTarget::Kind::Material || e.materialProperty == t.materialProperty)) {
                g = &e;
                break;
            }
        if (!g) {
            Group n;
            n.kind = t.kind;
            n.object = object;
            n.component = component;
            if (t.kind == AnimationTarget::Kind::Field) {
                n.address = t.type->FieldAddress(t.type->fromComponent(component), *t.field);
                n.valueKind = t.field->type->kind;
            } else if (t.kind == AnimationTarget::Kind::Property) {
                n.property = t.property;
                n.valueKind = t.property->type->kind;
                // The setter wants the class that declared it.
                void* p = t.type->fromComponent(component);
                // Climbs from the resolved type toward its bases and converts the pointer at each
                // step, because a base can lie at another offset within the object. It stops at
                // the class whose list holds this very PropertyInfo, compared by address, or where
                // no conversion to a base exists.
                for (const TypeInfo* ti = t.type; ti; ti = ti->base()) {
                    bool declares = false;
                    for (const PropertyInfo& pi : ti->properties) declares = declares || &pi == t.property;
                    if (declares || !ti->toBase) break;
                    p = ti->toBase(p);
                }
                n.propertyObject = p;
            } else if (t.kind == AnimationTarget::Kind::Material) {
                n.materialProperty = t.materialProperty;
                n.materialVector = t.materialVector;
            }
            groups.push_back(std::move(n));
            g = &groups.back();
        }
        // When two curves drive the same channel, the later one in the clip replaces the earlier.
        g->mask |= static_cast<uint8_t>(1u << t.channel);
        g->curves[t.channel] = &c.curve;
    }
}

// Writes the clip's pose at `time`, which Sample has already wrapped or clamped to the state's
// length. A value with several channels is read first, changed where the mask has a bit and
// written back whole, so channels without a curve keep what they had.
void AnimationBinding::Apply(float time) const {
    for (const Group& g : groups) {
        switch (g.kind) {
            case AnimationTarget::Kind::Active: {
                SceneObject* o = g.object.get();
                // A flag has no halfway, so a curve running straight from 0 to 1 switches the
                // object on just past its middle.
                if (o) o->SetActive(g.curves[0]->Evaluate(time) > 0.5f);
                break;
            }
            case AnimationTarget::Kind::LocalPosition:
            case AnimationTarget::Kind::LocalEuler:
            case AnimationTarget::Kind::LocalScale: {
                SceneObject* o = g.object.get();
                if (!o) break;
                Transform& tr = o->transform();
                // With all three angles animated (mask 7) nothing of the old rotation is kept, so
                // reading it back is skipped. Otherwise the current angles fill the channels that
                // have no curve.
                Vector3 v = g.kind == AnimationTarget::Kind::LocalPosition ? tr.localPosition()
                            : g.kind == AnimationTarget::Kind::LocalScale  ? tr.localScale()
                            : g.mask == 7                                  ? Vector3()
                                                                           : tr.localEulerAngles();
                for (int ch = 0; ch < 3; ++ch)
                    if (g.mask & (1u << ch)) v[ch] = g.curves[ch]->Evaluate(time);
                if (g.kind == AnimationTarget::Kind::LocalPosition)
                    tr.SetLocalPosition(v);
                else if (g.kind == AnimationTarget::Kind::LocalScale)
                    tr.SetLocalScale(v);
                else
                    tr.SetLocalEulerAngles(v);
                break;
            }
            case AnimationTarget::Kind::Field: {
                // The address lies inside the component, so the component has to be checked before
                // the address is used.
                if (!g.component.get() || !g.address) break;
                if (IsNumberKind(g.valueKind)) {
                    WriteNumber(g.address, g.valueKind, g.curves[0]->Evaluate(time));
                } else {
                    // Vectors and colours are taken as packed floats, with channel n at float n:
                    // the alpha of a colour is channel 3, 12 bytes in.
                    float* f = static_cast<float*>(g.address);
                    for (int ch = 0; ch < 4; ++ch)
                        if (g.mask & (1u << ch)) f[ch] = g.curves[ch]->Evaluate(time);
                }
                break;
            }
            case AnimationTarget::Kind::Property: {
                if (!g.component.get()) break;
                // Room for the largest value handled here, aligned for vector types; a property
                // whose type is bigger than 64 bytes is skipped.
                alignas(16) unsigned char current[64] = {};
                const size_t size = g.property->type->size;
                if (size > sizeof(current)) break;
                // The getter fills in the channels without a curve, so animating just the alpha of
                // a colour property keeps its red, green and blue. The setter then runs once with
                // the finished value, not once per channel.
                g.property->get(g.propertyObject, [&](const void* v) { std::memcpy(current, v, size); });
                if (IsNumberKind(g.valueKind)) {
                    WriteNumber(current, g.valueKind, g.curves[0]->Evaluate(time));
                } else {
                    float* f = reinterpret_cast<float*>(current);
                    for (int ch = 0; ch < 4; ++ch)
                        if (g.mask & (1u << ch)) f[ch] = g.curves[ch]->Evaluate(time);
                }
                g.property->set(g.propertyObject, [&](void* v) {
                    std::memcpy(v, current, size);
                    return true;
                });
                break;
            }
            case AnimationTarget::Kind::Material: {
                auto* r = static_cast<Renderer*>(dynamic_cast<Renderer*>(g.component.get()));
                if (!r) break;
                std::shared_ptr<Material> m = r->material();
                if (!m) break;
                if (g.materialVector) {
                    // Starts from the material's present vector for the same reason: channels
                    // without a curve must survive the write.
                    Vector4 v = m->GetVector(g.materialProperty);
                    for (int ch = 0; ch < 4; ++ch)
                        if (g.mask & (1u << ch)) v[ch] = g.curves[ch]->Evaluate(time);
                    m->SetVector(g.materialProperty, v);
                } else {
                    m->SetFloat(g.materialProperty, g.curves[0]->Evaluate(time));
                }
                break;
            }
            case AnimationTarget::Kind::None:
                break;
        }
    }
}

// Compares hashes, so the name must match the short name or the full path exactly, including upper
// and lower case.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() = default;

// Leaves the live list if OnDisable has not done so already; a pointer left there would be
// followed by the next StepAll.
Animator::~Animator() {
    if (liveIndex_ >= 0) {
        auto& live = Live();
        live[static_cast<size_t>(liveIndex_)] = live.back();
        live[static_cast<size_t>(liveIndex_)]->liveIndex_ = liveIndex_;
        live.pop_back();
        liveIndex_ = -1;
    }
}

// The usual CRC-32 of the name's bytes, returned as a signed int: "123456789" gives 0xCBF43926,
// which is -873187034. States, parameters, listeners and warning keys use it, so changing it would
// break hashes that callers have stored.
int Animator::StringToHash(std::string_view name) {
    const uint32_t* table = CrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = table[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

// Bindings are indexed by the controller's clip list, so those of the old controller cannot serve
// the new one. Before Awake, and without an earlier Play, the set-up is left to Awake.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    // Also before Awake when a Play has already set the old controller's states up.
    if (awoken() || initialized_) Initialize();
}

// A Play before Awake has already set the states up; doing it again would throw away the state it
// chose.
void Animator::Awake() {
    if (!initialized_) Initialize();
}

// Joins the live list, guarded by liveIndex_ against a second entry. The states start over only
// when the animator was disabled before and is not told to keep them; on the first enable they
// stay as Awake or Play left them.
void Animator::OnEnable() {
    auto& live = Live();
    if (liveIndex_ < 0) {
        liveIndex_ = static_cast<int>(live.size());
        live.push_back(this);
    }
    if (disabledSinceEnable_ && !keepAnimatorStateOnDisable && initialized_) ResetToDefaults();
    disabledSinceEnable_ = false;
}

void Animator::OnDisable() {
    if (liveIndex_ >= 0) {
        auto& live = Live();
        // The last animator takes the free slot, so leaving costs the same however long the list
        // is. From [A, B, C], removing A gives [C, B], and C's liveIndex_ must become 0. The
        // stepping order is therefore not the order of enabling. Removing the last one just
        // assigns it to itself, which is why liveIndex_ is cleared afterwards.
        live[static_cast<size_t>(liveIndex_)] = live.back();
        live[static_cast<size_t>(liveIndex_)]->liveIndex_ = liveIndex_;
        live.pop_back();
        liveIndex_ = -1;
    }
    disabledSinceEnable_ = true;
}

int Animator::liveCount() {
    return static_cast<int>(Live().size());
}

void Animator::StepAll() {
    static std::vector<Animator*> scratch;
    // Walks a copy, because curves, events and listeners can enable or disable animators and so
    // change the live list. One that joins during the pass takes its first step in the next. The
    // static buffer keeps its capacity between frames, but it also means that a step must not call
    // StepAll.
    scratch = Live();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (Animator* a : scratch) {
        // One destroyed or switched off earlier in this pass keeps its memory until the frame ends.
        if (!a->alive() || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
}

void Animator::Initialize() {
    // Set before the states are entered: a listener called from there may use Play, which would
    // otherwise start the set-up again.
    initialized_ = true;
    bindings_.clear();
    ResetToDefaults();
}

// Puts the parameters back to their defaults and enters the default state of each layer from its
// start. Without a controller both lists stay empty, which Step and Play allow for.
void Animator::ResetToDefaults() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    // Resizing keeps the bindings already made, so an animator that is switched off and on again
    // need not search its hierarchy anew.
    bindings_.resize(controller_->clips().size());
    params_.resize(controller_->parameters.size());
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorControllerParameter& p = controller_->parameters[i];
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                params_[i].value = p.defaultFloat;
                break;
            case AnimatorControllerParameterType::Int:
                params_[i].value = p.defaultInt;
                break;
            case AnimatorControllerParameterType::Bool:
                params_[i].value = p.defaultBool ? 1.0 : 0.0;
                break;
            case AnimatorControllerParameterType::Trigger:
                params_[i].value = 0.0;
                break;
        }
    }
    layers_.resize(controller_->layers.size());
    // Holds the controller alive through the loop, as a listener may replace controller_, and
    // gives the check below something to compare with.
    const std::shared_ptr<AnimatorController> keep = controller_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const int d = keep->layers[li].defaultStateIndex;
        if (d >= 0) Enter(static_cast<int>(li), d, 0.0);
        // An enter listener may have destroyed the animator or started it over.
        if (!alive() || controller_ != keep || layers_.size() != keep->layers.size()) return;
    }
}

// Empties the slots but keeps their number. States, times and parameters go on as they are, and a
// clip is bound again when it is next sampled, so this is the call to make after the hierarchy has
// changed.
void Animator::Rebind() {
    for (auto& b : bindings_) b.reset();
}

AnimationBinding& Animator::BindingFor(int clipIndex) {
    auto& slot = bindings_[static_cast<size_t>(clipIndex)];
    // Binding on first use means that clips which never play cost no search and give no warnings.
    if (!slot) {
        slot = std::make_unique<AnimationBinding>();
        slot->Bind(*controller_->clips()[static_cast<size_t>(clipIndex)], gameObject(), *this);
    }
    return *slot;
}

void Animator::WarnOnce(int key, const std::string& message) const {
    // The key alone decides, not the text, so two messages under one key show just the first. The
    // list belongs to this animator, and a plain search suits the few entries it is likely to
    // hold.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator on '{}': {}", gameObject().name(), message);
}

// Parameters ------------------------------------------------------------------------------

int Animator::ParamIndex(int id, std::string_view name, int kinds) const {
    auto shown = [&] { return name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'"; };
    if (!controller_) {
        WarnOnce(id, "no controller, so no parameter " + shown());
        return -1;
    }
    const int i = controller_->FindParameter(id);
    if (i < 0 || static_cast<size_t>(i) >= params_.size()) {
        WarnOnce(id, "parameter " + shown() + " does not exist");
        return -1;
    }
    const int kind = static_cast<int>(controller_->parameters[static_cast<size_t>(i)].type);
    // Turns the parameter's type into one bit, so a caller can accept several kinds at once by
    // joining bits in `kinds`.
    const int bit = kind == 1 ? kFloat : kind == 3 ? kInt : kind == 4 ? kBool : kTrigger;
    if (!(bit & kinds)) {
        WarnOnce(id, "parameter " + shown() + " is of another kind");
        return -1;
    }
    return i;
}

void Animator::SetParam(int id, std::string_view name, int kinds, float value) {
    const int i = ParamIndex(id, name, kinds);
    if (i >= 0) params_[static_cast<size_t>(i)].value = value;
}

// Stores the int directly because SetParam takes a float, which cannot hold every int above
// 16777216: 16777217 would arrive as 16777216.
void Animator::SetIntParam(int id, std::string_view name, int value) {
    const int i = ParamIndex(id, name, kInt);
    if (i >= 0) params_[static_cast<size_t>(i)].value = value;
}

// A missing parameter or one of another kind warns once and reads as 0.
double Animator::GetParam(int id, std::string_view name, int kinds) const {
    const int i = ParamIndex(id, name, kinds);
    return i >= 0 ? params_[static_cast<size_t>(i)].value : 0.0;
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

// States ----------------------------------------------------------------------------------

int Animator::layerCount() const {
    return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

// The layer must be in range, which callers ensure. A layer without a state gives the default
// info.
AnimatorStateInfo Animator::StateInfo(int layer) const {
    AnimatorStateInfo info;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.state < 0) return info;
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.length;
    // Not wrapped: the whole part counts finished passes, so time 3 in a state of length 2 gives
    // 1.5.
    info.normalizedTime = static_cast<float>(l.time / s.length);
    info.speed = s.speed;
    info.loop = s.loops;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) {
        WarnOnce(StringToHash("layer " + std::to_string(layer)), "no layer " + std::to_string(layer));
        return {};
    }
    if (layer >= static_cast<int>(layers_.size())) {
        // Not yet awake: the default state at its start.
        AnimatorStateInfo info;
        const AnimatorControllerLayer& l = controller_->layers[static_cast<size_t>(layer)];
        if (l.defaultStateIndex < 0) return info;
        const AnimatorState& s = l.states[static_cast<size_t>(l.defaultStateIndex)];
        info.shortNameHash = s.shortNameHash;
        info.fullPathHash = s.fullPathHash;
        info.length = s.length;
        info.speed = s.speed;
        info.loop = s.loops;
        return info;
    }
    return StateInfo(layer);
}

// Enters a state by hash. A negative layer searches the layers in order and takes the first that
// has the state. An unknown state warns once and leaves the current one playing.
void Animator::Play(int stateHash, int layer, float normalizedTime, std::string_view nameForLog) {
    if (!initialized_) Initialize();
    auto shown = [&] {
        return nameForLog.empty() ? "#" + std::to_string(stateHash) : "'" + std::string(nameForLog) + "'";
    };
    if (!controller_) {
        WarnOnce(stateHash, "Play " + shown() + " without a controller");
        return;
    }
    int state = -1;
    if (layer < 0) {
        for (int li = 0; li < layerCount() && state < 0; ++li) {
            state = controller_->FindState(li, stateHash);
            if (state >= 0) layer = li;
        }
    } else if (layer < layerCount()) {
        state = controller_->FindState(layer, stateHash);
    }
    if (state < 0) {
        WarnOnce(stateHash, "Play " + shown() + ": no such state" +
                                (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    // Negative infinity means no start time was asked for: a state that is already current plays
    // on undisturbed, and another one starts at 0. A finite time restarts the state even if it is
    // current.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (l.state == state) return;
        normalizedTime = 0.0f;
    }
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // The start is a share of the state's length: 0.5 in a state of length 2 begins at time 1.
    Enter(layer, state, static_cast<double>(normalizedTime) * s.length);
}

// The one place that switches a layer's state. Exit listeners run first, while the layer still
// describes the old state; then the new state is stored and sampled, and enter listeners run last,
// so they see its pose.
void Animator::Enter(int layer, int state, double time) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.state >= 0 && !listeners_.empty()) {
        const uint32_t before = l.generation;
        Notify(2, StateInfo(layer));
        // A listener that switched states or removed the animator has the last word.
        if (!alive() || layers_.size() <= static_cast<size_t>(layer) ||
            layers_[static_cast<size_t>(layer)].generation != before)
            return;
    }
    // Fetched again rather than reusing `l`, since an exit listener can cause layers_ to be
    // rebuilt.
    Layer& now = layers_[static_cast<size_t>(layer)];
    now.state = state;
    now.time = time;
    // Makes the first step include an event that sits exactly at the start time, which the normal
    // window leaves out.
    now.fresh = true;
    now.generation = ++nextGeneration;
    const uint32_t generation = now.generation;
    Sample(layer);
    // Sampling can switch objects on or off and so run other code; the check keeps enter listeners
    // from hearing of a state that has already been left.
    if (!listeners_.empty() && stillRunning(generation, layer)) Notify(0, StateInfo(layer));
}

// Compares the entry, not the state: entering the same state again gives a new generation, so work
// begun for the earlier entry stops as well.
bool Animator::stillRunning(uint32_t generation, int layer) const {
    return alive() && static_cast<size_t>(layer) < layers_.size() &&
           layers_[static_cast<size_t>(layer)].generation == generation;
}

// The layer must have a state. The stored time is not changed here: it keeps counting past the
// length, because events and exit times need the number of passes.
void Animator::Sample(int layer) {
    const Layer& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
    if (s.clipIndex < 0) return;
    double t = l.time;
    if (s.loops) {
        // fmod keeps the sign of the time, so backward play needs the correction: -0.5 in a loop
        // of length 2 leaves -0.5 and becomes 1.5. Exactly 2 becomes 0, the start of the next
        // pass.
        t = std::fmod(t, static_cast<double>(s.length));
        if (t < 0.0) t += s.length;
    } else {
        t = std::clamp(t, 0.0, static_cast<double>(s.length));
    }
    BindingFor(s.clipIndex).Apply(static_cast<float>(t));
}

// Calls the events between two state times. The window leaves out `from` and includes `to`, so an
// event on the border of two frames fires in the first of them and not again in the second. For
// backward play the same rule runs the other way.
void Animator::FireEvents(int layer, double from, double to, bool includeFrom) {
    const Layer& l = layers_[static_cast<size_t>(layer)];
    const uint32_t generation = l.generation;
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
    // A paused state has an empty window and fires nothing, except in its first step, when events
    // at the start time still count.
    if (!s.clip || s.clip->events.empty() || (from == to && !includeFrom)) return;
    const AnimationClip& clip = *s.clip;
    const double len = s.length;
    const bool forward = to >= from;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    // Passes over the clip that the window touches; a looping state repeats its events.
    long first = 0;
    long last = 0;
    if (s.loops) {
        // For length 2 and a step from 3.5 to 4.5 these are passes 1 and 2. An event at 0.25 then
        // stands at 2.25 and 4.25, and the second is in the window.
        first = static_cast<long>(std::floor(lo / len));
        last = static_cast<long>(std::floor(hi / len));
        // A frame that steps over very many loops fires the latest ones only.
        if (last - first > 64) first = last - 64;
        // Passes before the state's start do not count, so backward play beyond time 0 fires
        // nothing more; `last` below 0 leaves no passes at all.
        if (first < 0) first = 0;
    }
    auto inWindow = [&](double u) {
        if (forward) return (u > from || (includeFrom && u == from)) && u <= to;
        return (u < from || (includeFrom && u == from)) && u >= to;
    };
    const long passes = last - first + 1;
    const size_t count = clip.events.size();
    for (long pi = 0; pi < passes; ++pi) {
        // Backward play takes both the passes and the events within them from the end, so the
        // calls come in the order the times are crossed. This relies on Prepare having ordered the
        // events.
        const long pass = forward ? first + pi : last - pi;
        for (size_t ei = 0; ei < count; ++ei) {
            const AnimationEvent& e = clip.events[forward ? ei : count - 1 - ei];
            const double u = static_cast<double>(pass) * len + e.time;
            if (!inWindow(u)) continue;
            // Every component of the object that has the method, as messages go.
            std::vector<Component*> receivers;
            // Collected up front because a called method may add or remove components, which would
            // disturb a walk over the object's own list. Those that die meanwhile are skipped
            // below.
            for (const auto& c : gameObject().components())
                if (c->alive()) receivers.push_back(c.get());
            bool received = false;
            for (Component* c : receivers) {
                if (!c->alive()) continue;
                const TypeInfo* ti = Registry::TypeOf(*c);
                const MethodInfo* m = ti ? ti->FindMethod(e.function) : nullptr;
                if (!m) continue;
                std::vector<Variant> args;
                // A method with one integer gets the event's parameter, and one without parameters
                // gets none. Any other signature is passed over and does not count as received.
                if (m->params.size() == 1 && m->params[0] == ParamKind::Int)
                    args.emplace_back(static_cast<int64_t>(e.intParameter));
                else if (!m->params.empty())
                    continue;
                received = true;
                Guarded(*this, "an animation event",
                        [&] { ti->Invoke(ti->fromComponent(c), e.function, args); });
                // The remaining events belong to a state that has been left, and the references to
                // it may no longer be good.
                if (!stillRunning(generation, layer)) return;
            }
            if (!received) {
                const std::string& clipName = clip.assetPath().empty() ? clip.name() : clip.assetPath();
                WarnOnce(StringToHash(clipName + "|event|" + e.function),
                         "clip " + clipName + " calls '" + e.function + "', which no component here has");
            }
        }
    }
}

// `which` is 0 for enter, 1 for update and 2 for exit. The functions are copied before the first
// call, as a listener may add or remove listeners; one removed during the round is still called
// this time. The info is also the same for all of them, even if an earlier one switches states.
void Animator::Notify(int which, const AnimatorStateInfo& info) {
    std::vector<std::function<void(const AnimatorStateInfo&)>> calls;
    for (const Listener& l : listeners_) {
        if (l.hash != info.shortNameHash && l.hash != info.fullPathHash) continue;
        const auto& f = which == 0 ? l.listener.enter : which == 1 ? l.listener.update : l.listener.exit;
        if (f) calls.push_back(f);
    }
    for (auto& f : calls) {
        Guarded(*this, "a state listener", [&] { f(info); });
        if (!alive()) return;
    }
}

// The name may be a state's short name or full path and is not checked against the controller, so
// a listener can be added before one is set. A state already playing gives no enter call.
int Animator::AddStateListener(std::string_view state, AnimatorStateListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back(Listener{id, StringToHash(state), std::move(listener)});
    return id;
}

void Animator::RemoveStateListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

// Transitions -----------------------------------------------------------------------------

bool Animator::TransitionReady(int layer, const AnimatorStateTransition& t, double fromNorm,
                               double toNorm) const {
    if (t.destination < 0) return false;
    if (t.hasExitTime) {
        const Layer& l = layers_[static_cast<size_t>(layer)];
        const AnimatorState& s =
            controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
        const double e = t.exitTime;
        // With exit time 0.75, a step from 1.7 to 1.8 passes it: floor(1.05) is 1 and floor(0.95)
        // is 0. The next step to 1.9 has 1 on both sides and must wait for the next pass. For
        // other states, or an exit time of 1 or more, the test stays true once the time is
        // reached, so a condition met later can still start the transition.
        if (s.loops && e < 1.0) {
            // Met on each pass over e within a loop: some k >= 0 with from < k + e <= to.
            if (toNorm < e || std::floor(toNorm - e) <= std::floor(fromNorm - e)) return false;
        } else if (toNorm < e) {
            return false;
        }
    }
    // All conditions must hold; a transition without any is ready as soon as its exit time allows.
    for (const AnimatorCondition& c : t.conditions) {
        const double v = params_[static_cast<size_t>(c.parameterIndex)].value;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut to a whole number before comparing, so 3.7 tests against 3;
                // NotEqual does the same.
                ok = v == static_cast<double>(static_cast<int>(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != static_cast<double>(static_cast<int>(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(int layer, double fromNorm, double toNorm) {
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<size_t>(layer)];
    const int current = layers_[static_cast<size_t>(layer)].state;
    const AnimatorStateTransition* taken = nullptr;
    for (const AnimatorStateTransition& t : cl.anyStateTransitions) {
        // Without this a condition that stays true would restart the current state on each frame.
        if (t.destination == current && !t.canTransitionToSelf) continue;
        // Exit times belong to a state; from any state only the conditions count.
        if (t.destination < 0) continue;
        AnimatorStateTransition plain = t;
        plain.hasExitTime = false;
        if (TransitionReady(layer, plain, fromNorm, toNorm)) {
            taken = &t;
            break;
        }
    }
    // The state's own transitions are tried only when no any-state transition was ready. In both
    // lists the first ready one wins, so their order is their priority.
    if (!taken)
        for (const AnimatorStateTransition& t : cl.states[static_cast<size_t>(current)].transitions)
            if (TransitionReady(layer, t, fromNorm, toNorm)) {
                taken = &t;
                break;
            }
    if (!taken) return false;
    // The transition uses up the triggers it tests, and only those.
    for (const AnimatorCondition& c : taken->conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
            AnimatorControllerParameterType::Trigger)
            params_[static_cast<size_t>(c.parameterIndex)].value = 0.0;
    // The triggers are cleared before this, as Enter may run listeners that set them again. The
    // offset is a share of the destination's length: 0.25 of a state of length 2 starts at 0.5.
    const AnimatorState& dest = cl.states[static_cast<size_t>(taken->destination)];
    Enter(layer, taken->destination, static_cast<double>(taken->offset) * dest.length);
    return true;
}

// Stepping --------------------------------------------------------------------------------

void Animator::Step(float deltaTime) {
    if (!initialized_) Initialize();
    if (!controller_) return;
    // A callback may swap the controller; the states read below stay valid until the step ends.
    const std::shared_ptr<AnimatorController> keep = controller_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const int layer = static_cast<int>(li);
        Layer& l = layers_[li];
        if (l.state < 0) continue;
        // Read before anything can call out, so that the checks below notice a switch of state.
        const uint32_t generation = l.generation;
        const AnimatorState& s = controller_->layers[li].states[static_cast<size_t>(l.state)];
        const double from = l.time;
        // The two speeds multiply, and a negative product plays backward. `to` is copied next,
        // because `l` may be gone after a callback.
        l.time += static_cast<double>(deltaTime) * speed_ * s.speed;
        const double to = l.time;
        const bool fresh = l.fresh;
        // Cleared before the callbacks: if one enters a state, that entry's own flag must survive
        // until its first step.
        l.fresh = false;
        // Comes before the events so that the methods they call find the objects in this frame's
        // pose.
        Sample(layer);
        // A curve may have switched this animator's own object off.
        if (!alive() || !isActiveAndEnabled()) return;
        FireEvents(layer, from, to, fresh);
        if (!stillRunning(generation, layer)) {
            if (!alive() || !isActiveAndEnabled()) return;
            // The state entered by the callback has been sampled in Enter, and its time starts to
            // move in the next frame.
            continue;
        }
        if (!listeners_.empty()) {
            Notify(1, StateInfo(layer));
            if (!stillRunning(generation, layer)) {
                if (!alive() || !isActiveAndEnabled()) return;
                continue;
            }
        }
        // Last in the step, so a layer takes at most one transition here per frame, and the events
        // up to this moment have already fired for the state being left.
        TryTransitions(layer, from / s.length, to / s.length);
        if (!alive() || !isActiveAndEnabled()) return;
    }
}

}  // namespace engine
