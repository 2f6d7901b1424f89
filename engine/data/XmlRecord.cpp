#include "engine/data/XmlRecord.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/BoolValue.h"
#include "engine/data/DateTime.h"

namespace engine {

namespace {

constexpr const char* NilAttribute = "xsi:nil";
constexpr int MaxProblemLines = 20;

struct FormTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, XmlForm> forms;
};

FormTable& Forms() {
    static FormTable* table = [] {
        auto* t = new FormTable();
        t->forms[typeid(DateTime)] =
            XmlForm::Text([](const void* p) { return static_cast<const DateTime*>(p)->ToString(); },
                          [](void* p, std::string_view s) {
                              auto parsed = DateTime::Parse(s);
                              if (parsed) *static_cast<DateTime*>(p) = *parsed;
                              return parsed.has_value();
                          });
        t->forms[typeid(BoolValue)] = XmlForm::Text(
            [](const void* p) {
                return std::string(static_cast<const BoolValue*>(p)->value ? "true" : "false");
            },
            [](void* p, std::string_view s) {
                if (s == "true" || s == "1")
                    static_cast<BoolValue*>(p)->value = true;
                else if (s == "false" || s == "0")
                    static_cast<BoolValue*>(p)->value = false;
                else
                    return false;
                return true;
            });
        t->forms[typeid(BoolValue)].itemName = "boolean";
        return t;
    }();
    return *table;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The element's character data (text and CDATA children, concatenated).
std::string TextOf(pugi::xml_node el) {
    pugi::xml_node first = el.first_child();
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    std::string out;
    for (pugi::xml_node c : el.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

void SetText(pugi::xml_node el, const std::string& text) {
    if (!text.empty()) el.append_child(pugi::node_pcdata).set_value(text.c_str());
}

std::string RecordName(const TypeInfo& t) {
    for (const std::string& a : t.attributes)
        if (a.rfind("XmlName=", 0) == 0) return a.substr(8);
    return t.name;
}

template <class I>
bool ParseInteger(std::string_view s, I& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    I v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

template <class I>
std::string IntegerText(I v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const char* const* ComponentNames(ValueKind k, int& count) {
    static const char* const xy[] = {"x", "y", "z", "w"};
    static const char* const rect[] = {"x", "y", "width", "height"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    switch (k) {
        case ValueKind::Vector2:
            count = 2;
            return xy;
        case ValueKind::Vector3:
            count = 3;
            return xy;
        case ValueKind::Vector4:
        case ValueKind::Quaternion:
            count = 4;
            return xy;
        case ValueKind::Rect:
            count = 4;
            return rect;
        case ValueKind::Color:
            count = 4;
            return rgba;
        default:
            count = 0;
            return nullptr;
    }
}

// True when the element carries nil="true" in the XML Schema instance namespace.
bool IsNil(pugi::xml_node el) {
    for (pugi::xml_attribute a : el.attributes()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        if (!colon || std::strcmp(colon + 1, "nil") != 0) continue;
        const std::string prefix(name, static_cast<size_t>(colon - name));
        if (prefix == "xmlns") continue;
        // Find what the prefix stands for; an unbound "xsi" is taken at its word.
        const std::string decl = "xmlns:" + prefix;
        bool bound = false, matches = false;
        for (pugi::xml_node n = el; n && n.type() == pugi::node_element; n = n.parent()) {
            if (pugi::xml_attribute ns = n.attribute(decl.c_str())) {
                bound = true;
                matches = std::strcmp(ns.value(), XmlRecord::SchemaInstanceNamespace) == 0;
                break;
            }
        }
        if (bound ? !matches : prefix != "xsi") continue;
        const std::string_view v = Trim(a.value());
        return v == "true" || v == "1";
    }
    return false;
}

class Writer {
public:
    void Record(const TypeInfo& type, const void* object, pugi::xml_node el) {
        void* obj = const_cast<void*>(object);
        type.ForEachField(obj, [&](const FieldInfo& f, void* addr) { Member(f.name, *f.type, addr, el); });
        type.ForEachProperty(obj, [&](const PropertyInfo& p, void* o) {
            p.get(o, [&](const void* v) { Member(p.name, *p.type, v, el); });
        });
    }

private:
    void Member(const std::string& name, const ValueType& t, const void* v, pugi::xml_node parent) {
        if (t.kind == ValueKind::Optional) {
            if (!t.hasValue(v)) return;  // absent values are not written
            Member(name, *t.element, t.optionalValue(v), parent);
            return;
        }
        if (!Writable(t, name)) return;
        Value(t, v, parent.append_child(name.c_str()));
    }

    bool Writable(const ValueType& t, const std::string& name) {
        switch (t.kind) {
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                if (reported_.insert(name).second)
                    Log::Error("Records cannot store references to objects or assets; '{}' is left out",
                               name);
                return false;
            default:
                return true;
        }
    }

    void Value(const ValueType& t, const void* v, pugi::xml_node el) {
        switch (t.kind) {
            case ValueKind::Bool:
                SetText(el, *static_cast<const bool*>(v) ? "true" : "false");
                break;
            case ValueKind::Int32:
                SetText(el, IntegerText(*static_cast<const int32_t*>(v)));
                break;
            case ValueKind::Int64:
                SetText(el, IntegerText(*static_cast<const int64_t*>(v)));
                break;
            case ValueKind::UInt32:
                SetText(el, IntegerText(*static_cast<const uint32_t*>(v)));
                break;
            case ValueKind::UInt64:
                SetText(el, IntegerText(*static_cast<const uint64_t*>(v)));
                break;
            case ValueKind::Float:
                SetText(el, XmlRecord::FloatText(*static_cast<const float*>(v)));
                break;
            case ValueKind::Double:
                SetText(el, XmlRecord::DoubleText(*static_cast<const double*>(v)));
                break;
            case ValueKind::String:
                SetText(el, XmlRecord::CleanText(*static_cast<const std::string*>(v)));
                break;
            case ValueKind::Enum: {
                const int64_t n = t.getInt(v);
                const EnumInfo* e = Registry::FindEnum(t.cpp);
                const std::string* name = e ? e->NameOf(n) : nullptr;
                SetText(el, name ? *name : IntegerText(n));
                break;
            }
            case ValueKind::Vector2:
            case ValueKind::Vector3:
            case ValueKind::Vector4:
            case ValueKind::Quaternion:
            case ValueKind::Rect:
            case ValueKind::Color: {
                int count = 0;
                const char* const* names = ComponentNames(t.kind, count);
                const float* f = static_cast<const float*>(v);
                for (int i = 0; i < count; ++i)
                    SetText(el.append_child(names[i]), XmlRecord::FloatText(f[i]));
                break;
            }
            case ValueKind::Record: {
                if (const TypeInfo* r = t.record())
                    Record(*r, v, el);
                else
                    Log::Error("Cannot write {}: its class is not registered", el.name());
                break;
            }
            case ValueKind::Array: {
                const ValueType& item = *t.element;
                const std::string itemName = XmlRecord::ItemName(item);
                void* array = const_cast<void*>(v);
                const size_t n = t.arraySize(v);
                for (size_t i = 0; i < n; ++i) {
                    const void* e = t.arrayAt(array, i);
                    pugi::xml_node child = el.append_child(itemName.c_str());
                    if (item.kind == ValueKind::Optional) {
                        if (!item.hasValue(e))
                            child.append_attribute(NilAttribute) = "true";
                        else
                            Value(*item.element, item.optionalValue(e), child);
                    } else {
                        Value(item, e, child);
                    }
                }
                break;
            }
            case ValueKind::Optional:
                if (t.hasValue(v))
                    Value(*t.element, t.optionalValue(v), el);
                else
                    el.append_attribute(NilAttribute) = "true";
                break;
            case ValueKind::Custom: {
                if (const XmlForm* form = XmlRecord::FindForm(t.cpp))
                    form->write(t, v, el);
                else if (reported_.insert(t.name).second)
                    Log::Error("The value type {} has no stored form; '{}' is left empty", t.name, el.name());
                break;
            }
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                break;
        }
    }

    std::set<std::string> reported_;
};

class Reader {
public:
    int problems = 0;

    void Record(const TypeInfo& type, void* object, pugi::xml_node el) {
        struct Slot {
            const FieldInfo* field;
            void* address;
        };
        std::vector<Slot> slots;
        slots.reserve(16);
        type.ForEachField(object, [&](const FieldInfo& f, void* addr) { slots.push_back({&f, addr}); });
        bool hasProperties = false;
        for (pugi::xml_node child = el.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const char* name = child.name();
            for (const Slot& s : slots) {
                if (s.field->name == name) {
                    Member(*s.field->type, s.address, child);
                    break;
                }
            }
        }
        // Stored properties are applied after every field, so they win over the fields they
        // are computed from.
        type.ForEachProperty(object, [&](const PropertyInfo&, void*) { hasProperties = true; });
        if (!hasProperties) return;
        type.ForEachProperty(object, [&](const PropertyInfo& p, void* o) {
            for (pugi::xml_node child = el.child(p.name.c_str()); child;
                 child = child.next_sibling(p.name.c_str())) {
                if (IsNil(child)) continue;
                p.set(o, [&](void* v) { return Value(*p.type, v, child); });
            }
        });
    }

    bool Value(const ValueType& t, void* v, pugi::xml_node el) {
        switch (t.kind) {
            case ValueKind::Bool: {
                const std::string text = TextOf(el);
                const std::string_view s = Trim(text);
                if (s == "true" || s == "1")
                    *static_cast<bool*>(v) = true;
                else if (s == "false" || s == "0")
                    *static_cast<bool*>(v) = false;
                else
                    return Problem(el, "'" + std::string(s) + "' is not true or false");
                return true;
            }
            case ValueKind::Int32:
                return Integer<int32_t>(v, el);
            case ValueKind::Int64:
                return Integer<int64_t>(v, el);
            case ValueKind::UInt32:
                return Integer<uint32_t>(v, el);
            case ValueKind::UInt64:
                return Integer<uint64_t>(v, el);
            case ValueKind::Float: {
                const std::string s = TextOf(el);
                auto f = XmlRecord::ParseFloat(s);
                if (!f) return Problem(el, "'" + s + "' is not a number");
                *static_cast<float*>(v) = *f;
                return true;
            }
            case ValueKind::Double: {
                const std::string s = TextOf(el);
                auto d = XmlRecord::ParseDouble(s);
                if (!d) return Problem(el, "'" + s + "' is not a number");
                *static_cast<double*>(v) = *d;
                return true;
            }
            case ValueKind::String:
                *static_cast<std::string*>(v) = TextOf(el);
                return true;
            case ValueKind::Enum: {
                const std::string text = TextOf(el);
                const std::string_view s = Trim(text);
                const EnumInfo* e = Registry::FindEnum(t.cpp);
                if (auto named = e ? e->ValueOf(s) : std::nullopt) {
                    t.setInt(v, *named);
                    return true;
                }
                int64_t n = 0;
                if (!ParseInteger(s, n))
                    return Problem(el, "'" + std::string(s) + "' is not a value of the enumeration");
                t.setInt(v, n);
                return true;
            }
            case ValueKind::Vector2:
            case ValueKind::Vector3:
            case ValueKind::Vector4:
            case ValueKind::Quaternion:
            case ValueKind::Rect:
            case ValueKind::Color: {
                int count = 0;
                const char* const* names = ComponentNames(t.kind, count);
                float* f = static_cast<float*>(v);
                for (int i = 0; i < count; ++i) {
                    pugi::xml_node c = el.child(names[i]);
                    if (!c) continue;
                    const std::string s = TextOf(c);
                    if (auto x = XmlRecord::ParseFloat(s))
                        f[i] = *x;
                    else
                        Problem(c, "'" + s + "' is not a number");
                }
                return true;
            }
            case ValueKind::Record: {
                const TypeInfo* r = t.record();
                if (!r) return Problem(el, "its class is not registered");
                Record(*r, v, el);
                return true;
            }
            case ValueKind::Array: {
                const ValueType& item = *t.element;
                const std::string itemName = XmlRecord::ItemName(item);
                size_t n = 0;
                for (pugi::xml_node c = el.child(itemName.c_str()); c; c = c.next_sibling(itemName.c_str()))
                    ++n;
                t.arrayResize(v, 0);
                t.arrayResize(v, n);
                size_t i = 0;
                for (pugi::xml_node c = el.child(itemName.c_str()); c;
                     c = c.next_sibling(itemName.c_str()), ++i) {
                    void* e = t.arrayAt(v, i);
                    if (IsNil(c)) continue;  // a hole stays absent, a plain item stays fresh
                    if (item.kind == ValueKind::Optional) {
                        if (!Value(*item.element, item.emplace(e), c)) item.resetOptional(e);
                    } else {
                        Value(item, e, c);
                    }
                }
                return true;
            }
            case ValueKind::Optional:
                if (IsNil(el)) {
                    t.resetOptional(v);
                    return true;
                }
                if (!Value(*t.element, t.emplace(v), el)) {
                    t.resetOptional(v);
                    return false;
                }
                return true;
            case ValueKind::Custom: {
                const XmlForm* form = XmlRecord::FindForm(t.cpp);
                if (!form) return Problem(el, "the value type " + t.name + " has no stored form");
                std::string why;
                if (form->read(t, v, el, why)) return true;
                return Problem(el, why);
            }
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                return false;
        }
        return false;
    }

private:
    void Member(const ValueType& t, void* v, pugi::xml_node el) {
        if (t.kind == ValueKind::Optional) {
            Value(t, v, el);
            return;
        }
        if (IsNil(el)) return;  // nothing known: the constructor's value stays
        Value(t, v, el);
    }

    template <class I>
    bool Integer(void* v, pugi::xml_node el) {
        const std::string s = TextOf(el);
        I n{};
        if (!ParseInteger(s, n)) return Problem(el, "'" + s + "' is not an integer of the member's range");
        *static_cast<I*>(v) = n;
        return true;
    }

    bool Problem(pugi::xml_node el, const std::string& message) {
        if (problems < MaxProblemLines)
            Log::Warning("Stored record, element {}: {}; the value is left as it was", el.path(), message);
        else if (problems == MaxProblemLines)
            Log::Warning("Stored record: more elements cannot be read; no further lines");
        ++problems;
        return false;
    }
};

class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

XmlForm XmlForm::Text(std::function<std::string(const void*)> toText,
                      std::function<bool(void*, std::string_view)> fromText) {
    XmlForm f;
    f.write = [toText](const ValueType&, const void* v, pugi::xml_node el) {
        SetText(el, XmlRecord::CleanText(toText(v)));
    };
    f.read = [fromText](const ValueType&, void* v, pugi::xml_node el, std::string& problem) {
        const std::string s = TextOf(el);
        if (fromText(v, Trim(s))) return true;
        problem = "'" + s + "' cannot be read";
        return false;
    };
    return f;
}

XmlForm XmlForm::IntegerChild(std::string child, int64_t min, int64_t max) {
    XmlForm f;
    f.write = [child](const ValueType& t, const void* v, pugi::xml_node el) {
        SetText(el.append_child(child.c_str()), IntegerText(t.getInt(v)));
    };
    f.read = [child, min, max](const ValueType& t, void* v, pugi::xml_node el, std::string& problem) {
        pugi::xml_node c = el.child(child.c_str());
        if (!c) return true;  // missing: the constructor's value stays
        const std::string s = TextOf(c);
        int64_t n = 0;
        if (!ParseInteger(s, n) || n < min || n > max) {
            problem =
                "'" + s + "' is not an integer from " + std::to_string(min) + " to " + std::to_string(max);
            return false;
        }
        t.setInt(v, n);
        return true;
    };
    return f;
}

void XmlRecord::SetForm(std::type_index type, XmlForm form) {
    FormTable& t = Forms();
    std::lock_guard lock(t.mutex);
    t.forms[type] = std::move(form);
}

const XmlForm* XmlRecord::FindForm(std::type_index type) {
    FormTable& t = Forms();
    std::lock_guard lock(t.mutex);
    auto it = t.forms.find(type);
    return it == t.forms.end() ? nullptr : &it->second;
}

std::string XmlRecord::ItemName(const ValueType& t) {
    switch (t.kind) {
        case ValueKind::Optional:
            return ItemName(*t.element);
        case ValueKind::Record: {
            const TypeInfo* r = t.record();
            return r ? RecordName(*r) : "record";
        }
        case ValueKind::Custom: {
            const XmlForm* form = FindForm(t.cpp);
            return form && !form->itemName.empty() ? form->itemName : t.name;
        }
        case ValueKind::Array:
            return "ArrayOf" + ItemName(*t.element);
        default:
            return t.typeName();
    }
}

std::string XmlRecord::Write(const TypeInfo& type, const void* record) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // The record travels as text; the encoding name is only a label.
    decl.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = doc.append_child(RecordName(type).c_str());
    root.append_attribute("xmlns:xsi") = SchemaInstanceNamespace;
    root.append_attribute("xmlns:xsd") = SchemaNamespace;
    Writer().Record(type, record, root);
    StringWriter out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    while (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
    return std::move(out.text);
}

XmlRecord::ReadResult XmlRecord::Read(const TypeInfo& type, void* record, std::string_view text) {
    ReadResult result;
    pugi::xml_document doc;
    // No end-of-line normalisation, so a carriage return inside a text reads back; a text
    // of blanks alone is kept.
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        result.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    pugi::xml_node root = doc.document_element();
    const std::string expected = RecordName(type);
    if (!root || expected != root.name()) {
        result.error =
            "the root element is '" + std::string(root ? root.name() : "") + "', expected '" + expected + "'";
        return result;
    }
    Reader reader;
    reader.Record(type, record, root);
    result.readable = true;
    result.problems = reader.problems;
    return result;
}

std::string XmlRecord::CleanText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        uint32_t min;
        if (c < 0x80) {
            cp = c, len = 1, min = 0;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1Fu, len = 2, min = 0x80;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0Fu, len = 3, min = 0x800;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07u, len = 4, min = 0x10000;
        } else {
            ++i;  // a stray continuation byte or an invalid lead byte
            continue;
        }
        if (i + len > s.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            ++i;
            continue;
        }
        const bool allowed =
            cp >= min && (cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                          (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF));
        if (allowed) out.append(s.data() + i, len);
        i += len;
    }
    return out;
}

std::string XmlRecord::FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string XmlRecord::DoubleText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {
template <class F>
std::optional<F> ParseReal(std::string_view s) {
    s = Trim(s);
    if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (s == "INF" || s == "+INF" || s == "Infinity") return std::numeric_limits<F>::infinity();
    if (s == "-INF" || s == "-Infinity") return -std::numeric_limits<F>::infinity();
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    F v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<float> XmlRecord::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> XmlRecord::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

void ValueTraits<BoolValue>::Describe(ValueType& t) {
    t.name = "boolean";
    t.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<const BoolValue*>(p)->value); };
    t.setInt = [](void* p, int64_t v) { static_cast<BoolValue*>(p)->value = v != 0; };
    t.getNumber = [](const void* p) { return static_cast<const BoolValue*>(p)->value ? 1.0 : 0.0; };
    t.setNumber = [](void* p, double v) { static_cast<BoolValue*>(p)->value = v != 0.0; };
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean())
            static_cast<BoolValue*>(p)->value = j.get<bool>();
        else
            ctx.Error("expected true or false, found " + detail::JsonTypeName(j));
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        j = static_cast<const BoolValue*>(p)->value;
    };
}

}  // namespace engine
