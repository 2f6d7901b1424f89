#include "engine/data/XmlRecord.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/BoolValue.h"
#include "engine/data/DateTime.h"
#include "engine/reflect/JsonConvert.h"

namespace engine {

namespace {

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

// The element's character data (text and CDATA children, concatenated). Points into the
// document, or into `scratch` when the text comes in pieces.
std::string_view TextOf(pugi::xml_node el, std::string& scratch) {
    pugi::xml_node first = el.first_child();
    if (!first) return {};
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    scratch.clear();
    for (pugi::xml_node c : el.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) scratch += c.value();
    return scratch;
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
void AppendInteger(std::string& out, I v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class I>
std::string IntegerText(I v) {
    std::string s;
    AppendInteger(s, v);
    return s;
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
    if (!el.first_attribute()) return false;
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

// Writes the document text directly: two spaces per level, "<name />" for an element with
// nothing in it, the text inline for an element holding only text.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void Record(const TypeInfo& type, const void* object, int depth) {
        void* obj = const_cast<void*>(object);
        type.ForEachField(obj, [&](const FieldInfo& f, void* addr) { Member(f.name, *f.type, addr, depth); });
        type.ForEachProperty(obj, [&](const PropertyInfo& p, void* o) {
            p.get(o, [&](const void* v) { Member(p.name, *p.type, v, depth); });
        });
    }

private:
    void Member(const std::string& name, const ValueType& t, const void* v, int depth) {
        if (t.kind == ValueKind::Optional) {
            if (!t.hasValue(v)) return;  // absent values are not written
            Member(name, *t.element, t.optionalValue(v), depth);
            return;
        }
        if (!Writable(t, name)) return;
        Element(name, t, v, depth);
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

    void Indent(int depth) { out_.append(static_cast<size_t>(2 * depth), ' '); }

    void Escaped(std::string_view text) {
        for (char c : text) {
            switch (c) {
                case '&':
                    out_ += "&amp;";
                    break;
                case '<':
                    out_ += "&lt;";
                    break;
                case '>':
                    out_ += "&gt;";
                    break;
                default:
                    out_ += c;
            }
        }
    }

    // An element holding text (already cleaned); empty text gives "<name />".
    void Leaf(std::string_view name, std::string_view text, int depth) {
        Indent(depth);
        out_ += '<';
        out_ += name;
        if (text.empty()) {
            out_ += " />\n";
            return;
        }
        out_ += '>';
        Escaped(text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    void Nil(std::string_view name, int depth) {
        Indent(depth);
        out_ += '<';
        out_ += name;
        out_ += " xsi:nil=\"true\" />\n";
    }

    // Opens an element whose content is written by `content`; closes it as "<name />" when
    // nothing was written.
    template <class F>
    void Parent(std::string_view name, int depth, F&& content) {
        Indent(depth);
        out_ += '<';
        out_ += name;
        const size_t mark = out_.size();
        out_ += ">\n";
        const size_t start = out_.size();
        content();
        if (out_.size() == start) {
            out_.resize(mark);
            out_ += " />\n";
            return;
        }
        Indent(depth);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    void Element(std::string_view name, const ValueType& t, const void* v, int depth) {
        switch (t.kind) {
            case ValueKind::Bool:
                Leaf(name, *static_cast<const bool*>(v) ? "true" : "false", depth);
                break;
            case ValueKind::Int32:
                Leaf(name, IntegerText(*static_cast<const int32_t*>(v)), depth);
                break;
            case ValueKind::Int64:
                Leaf(name, IntegerText(*static_cast<const int64_t*>(v)), depth);
                break;
            case ValueKind::UInt32:
                Leaf(name, IntegerText(*static_cast<const uint32_t*>(v)), depth);
                break;
            case ValueKind::UInt64:
                Leaf(name, IntegerText(*static_cast<const uint64_t*>(v)), depth);
                break;
            case ValueKind::Float:
                Leaf(name, XmlRecord::FloatText(*static_cast<const float*>(v)), depth);
                break;
            case ValueKind::Double:
                Leaf(name, XmlRecord::DoubleText(*static_cast<const double*>(v)), depth);
                break;
            case ValueKind::String:
                Leaf(name, XmlRecord::CleanText(*static_cast<const std::string*>(v)), depth);
                break;
            case ValueKind::Enum: {
                const int64_t n = t.getInt(v);
                const EnumInfo* e = Registry::FindEnum(t.cpp);
                const std::string* named = e ? e->NameOf(n) : nullptr;
                Leaf(name, named ? *named : IntegerText(n), depth);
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
                Parent(name, depth, [&] {
                    for (int i = 0; i < count; ++i) Leaf(names[i], XmlRecord::FloatText(f[i]), depth + 1);
                });
                break;
            }
            case ValueKind::Record: {
                const TypeInfo* r = t.record();
                if (!r) {
                    Log::Error("Cannot write {}: its class is not registered", std::string(name));
                    break;
                }
                Parent(name, depth, [&] { Record(*r, v, depth + 1); });
                break;
            }
            case ValueKind::Array: {
                const ValueType& item = *t.element;
                const std::string itemName = XmlRecord::ItemName(item);
                void* array = const_cast<void*>(v);
                const size_t n = t.arraySize(v);
                Parent(name, depth, [&] {
                    for (size_t i = 0; i < n; ++i) {
                        const void* e = t.arrayAt(array, i);
                        if (item.kind == ValueKind::Optional) {
                            if (!item.hasValue(e))
                                Nil(itemName, depth + 1);
                            else
                                Element(itemName, *item.element, item.optionalValue(e), depth + 1);
                        } else {
                            Element(itemName, item, e, depth + 1);
                        }
                    }
                });
                break;
            }
            case ValueKind::Optional:
                if (t.hasValue(v))
                    Element(name, *t.element, t.optionalValue(v), depth);
                else
                    Nil(name, depth);
                break;
            case ValueKind::Custom: {
                if (&t != formType_) {
                    formType_ = &t;
                    form_ = XmlRecord::FindForm(t.cpp);
                }
                const XmlForm* form = form_;
                if (!form) {
                    if (reported_.insert(t.name).second)
                        Log::Error("The value type {} has no stored form; '{}' is left empty", t.name,
                                   std::string(name));
                    Leaf(name, "", depth);
                    break;
                }
                const std::string text = XmlRecord::CleanText(form->toText(t, v));
                if (form->child.empty())
                    Leaf(name, text, depth);
                else
                    Parent(name, depth, [&] { Leaf(form->child, text, depth + 1); });
                break;
            }
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                break;
        }
    }

    std::string& out_;
    std::set<std::string> reported_;
    const ValueType* formType_ = nullptr;  // the last custom type looked up, and its form
    const XmlForm* form_ = nullptr;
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
                const std::string_view s = Trim(TextOf(el, scratch_));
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
                const std::string_view s = TextOf(el, scratch_);
                auto f = XmlRecord::ParseFloat(s);
                if (!f) return Problem(el, "'" + std::string(s) + "' is not a number");
                *static_cast<float*>(v) = *f;
                return true;
            }
            case ValueKind::Double: {
                const std::string_view s = TextOf(el, scratch_);
                auto d = XmlRecord::ParseDouble(s);
                if (!d) return Problem(el, "'" + std::string(s) + "' is not a number");
                *static_cast<double*>(v) = *d;
                return true;
            }
            case ValueKind::String:
                *static_cast<std::string*>(v) = TextOf(el, scratch_);
                return true;
            case ValueKind::Enum: {
                const std::string_view s = Trim(TextOf(el, scratch_));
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
                    const std::string_view s = TextOf(c, scratch_);
                    if (auto x = XmlRecord::ParseFloat(s))
                        f[i] = *x;
                    else
                        Problem(c, "'" + std::string(s) + "' is not a number");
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
                if (&t != formType_) {
                    formType_ = &t;
                    form_ = XmlRecord::FindForm(t.cpp);
                }
                const XmlForm* form = form_;
                if (!form) return Problem(el, "the value type " + t.name + " has no stored form");
                pugi::xml_node holder = el;
                if (!form->child.empty()) {
                    holder = el.child(form->child.c_str());
                    if (!holder) return true;  // missing: the constructor's value stays
                }
                const std::string_view text = TextOf(holder, scratch_);
                std::string why;
                if (form->fromText(t, v, Trim(text), why)) return true;
                return Problem(holder, why.empty() ? "'" + std::string(text) + "' cannot be read" : why);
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
        const std::string_view s = TextOf(el, scratch_);
        I n{};
        if (!ParseInteger(s, n))
            return Problem(el, "'" + std::string(s) + "' is not an integer of the member's range");
        *static_cast<I*>(v) = n;
        return true;
    }

    std::string scratch_;                  // text that came in pieces
    const ValueType* formType_ = nullptr;  // the last custom type looked up, and its form
    const XmlForm* form_ = nullptr;

    bool Problem(pugi::xml_node el, const std::string& message) {
        if (problems < MaxProblemLines)
            Log::Warning("Stored record, element {}: {}; the value is left as it was", el.path(), message);
        else if (problems == MaxProblemLines)
            Log::Warning("Stored record: more elements cannot be read; no further lines");
        ++problems;
        return false;
    }
};

}  // namespace

XmlForm XmlForm::Text(std::function<std::string(const void*)> toText,
                      std::function<bool(void*, std::string_view)> fromText) {
    XmlForm f;
    f.toText = [toText](const ValueType&, const void* v) { return toText(v); };
    f.fromText = [fromText](const ValueType&, void* v, std::string_view text, std::string&) {
        return fromText(v, text);
    };
    return f;
}

XmlForm XmlForm::IntegerChild(std::string child, int64_t min, int64_t max) {
    XmlForm f;
    f.child = std::move(child);
    f.toText = [](const ValueType& t, const void* v) { return IntegerText(t.getInt(v)); };
    f.fromText = [min, max](const ValueType& t, void* v, std::string_view text, std::string& problem) {
        int64_t n = 0;
        if (!ParseInteger(text, n) || n < min || n > max) {
            problem = "'" + std::string(text) + "' is not an integer from " + std::to_string(min) + " to " +
                      std::to_string(max);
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
    const std::string root = RecordName(type);
    // Records of one kind keep their size from save to save; start near the last one.
    static std::atomic<size_t> lastSize{4096};
    std::string out;
    out.reserve(lastSize.load(std::memory_order_relaxed) + 1024);
    // The record travels as text; the encoding name is only a label.
    out += "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<";
    out += root;
    out += " xmlns:xsi=\"";
    out += SchemaInstanceNamespace;
    out += "\" xmlns:xsd=\"";
    out += SchemaNamespace;
    out += "\"";
    const size_t mark = out.size();
    out += ">\n";
    const size_t start = out.size();
    Writer(out).Record(type, record, 1);
    if (out.size() == start) {
        out.resize(mark);
        out += " />";
    } else {
        out += "</";
        out += root;
        out += '>';
    }
    lastSize.store(out.size(), std::memory_order_relaxed);
    return out;
}

XmlRecord::ReadResult XmlRecord::Read(const TypeInfo& type, void* record, std::string_view text) {
    ReadResult result;
    pugi::xml_document doc;
    // No end-of-line normalisation, so a carriage return inside a text reads back; a text
    // of blanks alone is kept. Read as a fragment so that stray text beside the root is seen.
    const unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        result.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    // One root element and nothing but markup around it.
    int elements = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element)
            ++elements;
        else if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !Trim(n.value()).empty())
            elements = 2;
    }
    if (elements != 1) {
        result.error = elements == 0 ? "there is no root element" : "there is more than the root element";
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
    bool plain = true;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(s);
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
