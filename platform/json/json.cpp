#include "platform/json/json.h"

#include <algorithm>
#include <utility>

namespace sidethink {

namespace {

const std::string kNoText;
const std::vector<JsonMember> kNoMembers;
const Json kNull;

bool isPair(const Json& item)
{
    return item.isArray() && item.size() == 2 && item[0].isString();
}

// Where `key` is or belongs among members kept in key order.
template <typename Members>
auto lowerBound(Members& members, std::string_view key)
{
    return std::lower_bound(members.begin(), members.end(), key, [](const JsonMember& member, std::string_view wanted) { return member.key.compare(wanted) < 0; });
}

}

Json::Json(std::string text)
    : m_kind(Kind::Text)
{
    m_text = new std::string(std::move(text));
}

Json::Json(std::string_view text)
    : Json(std::string(text))
{
}

Json::Json(const char* text)
    : Json(std::string(text))
{
}

Json::Json(std::initializer_list<Json> items)
{
    if (items.size() > 0 && std::all_of(items.begin(), items.end(), isPair)) {
        m_kind = Kind::Object;
        m_members = new Members();
        for (const Json& pair : items) {
            const std::string& key = pair[0].text();
            // The first of two of the same key stands, as it does in a literal.
            auto at = lowerBound(*m_members, key);
            if (at == m_members->end() || at->key != key)
                m_members->insert(at, JsonMember { key, pair[1] });
        }
        return;
    }
    m_kind = Kind::Array;
    m_items = new Items(items);
}

Json Json::array(std::initializer_list<Json> items)
{
    Json made;
    made.m_kind = Kind::Array;
    made.m_items = new Items(items);
    return made;
}

Json Json::array(std::vector<Json> items)
{
    Json made;
    made.m_kind = Kind::Array;
    made.m_items = new Items(std::move(items));
    return made;
}

Json Json::object()
{
    Json made;
    made.m_kind = Kind::Object;
    made.m_members = new Members();
    return made;
}

Json::Json(const Json& other)
{
    // Level by level from a list of our own, so no depth of nesting recurses:
    // each list and object is made with its items' places, then each is filled.
    struct Copy {
        const Json* from;
        Json* to;
    };
    std::vector<Copy> pending { { &other, this } };
    while (!pending.empty()) {
        const Copy copy = pending.back();
        pending.pop_back();
        const Json& from = *copy.from;
        Json& to = *copy.to;
        to.m_kind = from.m_kind;
        switch (from.m_kind) {
        case Kind::Text:
            to.m_text = new std::string(*from.m_text);
            break;
        case Kind::Array:
            to.m_items = new Items(from.m_items->size());
            for (std::size_t i = 0; i < from.m_items->size(); ++i)
                pending.push_back({ &(*from.m_items)[i], &(*to.m_items)[i] });
            break;
        case Kind::Object:
            to.m_members = new Members();
            to.m_members->reserve(from.m_members->size());
            for (const JsonMember& member : *from.m_members)
                to.m_members->push_back({ member.key, Json() });
            for (std::size_t i = 0; i < from.m_members->size(); ++i)
                pending.push_back({ &(*from.m_members)[i].value, &(*to.m_members)[i].value });
            break;
        default:
            to.m_unsigned = from.m_unsigned;
            break;
        }
    }
}

Json::Json(Json&& other) noexcept
    : m_kind(other.m_kind)
{
    m_unsigned = other.m_unsigned;
    other.m_kind = Kind::Null;
    other.m_unsigned = 0;
}

Json& Json::operator=(const Json& other)
{
    if (this != &other)
        *this = Json(other);
    return *this;
}

Json& Json::operator=(Json&& other) noexcept
{
    if (this != &other) {
        // Taken first: `other` may live inside what this value holds.
        Json taken(std::move(other));
        release();
        m_kind = taken.m_kind;
        m_unsigned = taken.m_unsigned;
        taken.m_kind = Kind::Null;
    }
    return *this;
}

Json::~Json()
{
    release();
}

void Json::release() noexcept
{
    switch (m_kind) {
    case Kind::Text:
        delete m_text;
        break;
    case Kind::Array:
    case Kind::Object: {
        // Lists and objects inside are moved out onto a heap of our own and let go
        // one at a time, each emptied first, so no destructor ever recurses.
        std::vector<Json> pending;
        const auto takeInner = [&pending](Json& value) {
            if (value.m_kind == Kind::Array) {
                for (Json& item : *value.m_items)
                    if (item.m_kind == Kind::Array || item.m_kind == Kind::Object)
                        pending.push_back(std::move(item));
            } else if (value.m_kind == Kind::Object) {
                for (JsonMember& member : *value.m_members)
                    if (member.value.m_kind == Kind::Array || member.value.m_kind == Kind::Object)
                        pending.push_back(std::move(member.value));
            }
        };
        takeInner(*this);
        while (!pending.empty()) {
            Json inner = std::move(pending.back());
            pending.pop_back();
            takeInner(inner);
        }
        if (m_kind == Kind::Array)
            delete m_items;
        else
            delete m_members;
        break;
    }
    default:
        break;
    }
    m_kind = Kind::Null;
}

const std::string& Json::text() const
{
    return m_kind == Kind::Text ? *m_text : kNoText;
}

std::size_t Json::size() const
{
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Array:
        return m_items->size();
    case Kind::Object:
        return m_members->size();
    default:
        return 1;
    }
}

const Json* Json::begin() const
{
    return m_kind == Kind::Array ? m_items->data() : nullptr;
}

const Json* Json::end() const
{
    return m_kind == Kind::Array ? m_items->data() + m_items->size() : nullptr;
}

Json* Json::begin()
{
    return m_kind == Kind::Array ? m_items->data() : nullptr;
}

Json* Json::end()
{
    return m_kind == Kind::Array ? m_items->data() + m_items->size() : nullptr;
}

void Json::erase(std::size_t index)
{
    if (m_kind == Kind::Array && index < m_items->size())
        m_items->erase(m_items->begin() + static_cast<std::ptrdiff_t>(index));
}

void Json::erase(std::string_view key)
{
    if (m_kind != Kind::Object)
        return;
    auto at = lowerBound(*m_members, key);
    if (at != m_members->end() && at->key == key)
        m_members->erase(at);
}

const Json& Json::operator[](std::size_t index) const
{
    return m_kind == Kind::Array && index < m_items->size() ? (*m_items)[index] : kNull;
}

Json& Json::push_back(Json item)
{
    if (m_kind != Kind::Array)
        *this = array();
    return m_items->emplace_back(std::move(item));
}

const std::vector<JsonMember>& Json::members() const
{
    return m_kind == Kind::Object ? *m_members : kNoMembers;
}

const Json* Json::find(std::string_view key) const
{
    if (m_kind != Kind::Object)
        return nullptr;
    auto at = lowerBound(*m_members, key);
    return at != m_members->end() && at->key == key ? &at->value : nullptr;
}

const Json& Json::operator[](std::string_view key) const
{
    const Json* found = find(key);
    return found ? *found : kNull;
}

Json::Members& Json::membersToChange()
{
    if (m_kind != Kind::Object)
        *this = object();
    return *m_members;
}

Json& Json::operator[](std::string_view key)
{
    Members& members = membersToChange();
    auto at = lowerBound(members, key);
    if (at == members.end() || at->key != key)
        at = members.insert(at, JsonMember { std::string(key), Json() });
    return at->value;
}

namespace {

// Numbers of different kinds compare by value: -1 and 1.0 and 1u as JSON writes them.
bool sameNumber(const Json& left, const Json& right)
{
    if (left.isFloat() || right.isFloat())
        return left.get<double>() == right.get<double>();
    if (left.isUnsigned() && right.isUnsigned())
        return left.get<std::uint64_t>() == right.get<std::uint64_t>();
    // A signed one below zero is never equal to an unsigned one.
    const bool leftNegative = !left.isUnsigned() && left.get<std::int64_t>() < 0;
    const bool rightNegative = !right.isUnsigned() && right.get<std::int64_t>() < 0;
    if (leftNegative != rightNegative)
        return false;
    return left.get<std::uint64_t>() == right.get<std::uint64_t>();
}

// Compares one level, and leaves the items of two lists or objects to compare.
bool sameLevel(const Json& left, const Json& right, std::vector<std::pair<const Json*, const Json*>>& pending)
{
    if (left.isNumber() && right.isNumber())
        return sameNumber(left, right);
    if (left.kind() != right.kind() || left.size() != right.size())
        return false;
    switch (left.kind()) {
    case Json::Kind::Bool:
        return left.get<bool>() == right.get<bool>();
    case Json::Kind::Text:
        return left.text() == right.text();
    case Json::Kind::Array:
        for (std::size_t i = 0; i < left.size(); ++i)
            pending.emplace_back(&left[i], &right[i]);
        return true;
    case Json::Kind::Object:
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left.members()[i].key != right.members()[i].key)
                return false;
            pending.emplace_back(&left.members()[i].value, &right.members()[i].value);
        }
        return true;
    default:
        return true;
    }
}

}

bool operator==(const Json& left, const Json& right)
{
    std::vector<std::pair<const Json*, const Json*>> pending { { &left, &right } };
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (!sameLevel(*a, *b, pending))
            return false;
    }
    return true;
}

}
