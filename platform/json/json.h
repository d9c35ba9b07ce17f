#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sidethink {

struct JsonMember;

// One JSON value, as the game's files hold them: null, true or false, a number, a
// text, a list or an object. A whole number is kept whole (a non-negative one as
// unsigned, as it is read), any other as a double. An object keeps its keys in byte
// order, each once, which is the order every walk over it and every text written
// from it follows.
//
// Nesting as deep as a file may hold is taken apart without recursion, so a value
// read from a damaged file cannot run the stack out when it goes.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, Text, Array, Object };

    Json() noexcept { m_integer = 0; }
    Json(std::nullptr_t) noexcept
        : Json()
    {
    }
    Json(bool value) noexcept
        : m_kind(Kind::Bool)
    {
        m_bool = value;
    }
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    Json(Number value) noexcept
    {
        if constexpr (std::is_unsigned_v<Number>) {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        } else {
            m_kind = Kind::Integer;
            m_integer = value;
        }
    }
    template <std::floating_point Number>
    Json(Number value) noexcept
        : m_kind(Kind::Float)
    {
        m_float = static_cast<double>(value);
    }
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    // As a literal writes it: a list whose items are all [text, value] pairs makes an
    // object, any other list an array. {} is an empty array; use object() for {}.
    Json(std::initializer_list<Json> items);

    // An array of the items, each made a value as above.
    template <typename Item>
        requires(!std::same_as<Item, Json> && std::constructible_from<Json, const Item&>)
    Json(const std::vector<Item>& items)
        : Json(array())
    {
        for (const Item& item : items)
            push_back(Json(item));
    }

    static Json array(std::initializer_list<Json> items = {});
    static Json array(std::vector<Json> items);
    static Json object();

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Unsigned || m_kind == Kind::Float; }
    // A whole number, signed or not.
    bool isInteger() const { return m_kind == Kind::Integer || m_kind == Kind::Unsigned; }
    bool isUnsigned() const { return m_kind == Kind::Unsigned; }
    bool isFloat() const { return m_kind == Kind::Float; }
    bool isString() const { return m_kind == Kind::Text; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    // The value as T: bool, any number type (converted as a cast converts) or
    // std::string. A value of another kind gives T's zero.
    template <typename T>
    T get() const;
    // The text; an empty one for a value that is no text.
    const std::string& text() const;

    // Items of an array, members of an object; 1 for any other value but null.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // An array's items (none for any other value).
    const Json* begin() const;
    const Json* end() const;
    Json* begin();
    Json* end();
    const Json& operator[](std::size_t index) const;
    // Takes out an array's item (nothing when there is none).
    void erase(std::size_t index);
    // Adds an item and answers it; a value that is no array becomes an empty one first.
    Json& push_back(Json item);

    // An object's members in key order (none for any other value).
    const std::vector<JsonMember>& members() const;
    // The member's value, or nullptr when there is none (or this is no object).
    const Json* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The member's value, or null when there is none.
    const Json& operator[](std::string_view key) const;
    // The member's value, added as null when there is none; a value that is no
    // object becomes an empty one first.
    Json& operator[](std::string_view key);

    // Takes out an object's member (nothing when there is none).
    void erase(std::string_view key);

    // The value as JSON text: on one line with no spaces, or with `indent` spaces per
    // level and each item on a line of its own. Bytes of a text that are no UTF-8 are
    // written as U+FFFD, so whatever a text holds, the result is JSON.
    std::string dump(int indent = -1) const;

    // Equal kinds and contents; numbers compare by value whatever their kind.
    friend bool operator==(const Json& left, const Json& right);

private:
    using Items = std::vector<Json>;
    using Members = std::vector<JsonMember>;
    friend class JsonReader;

    void release() noexcept;
    Members& membersToChange();

    Kind m_kind = Kind::Null;
    union {
        bool m_bool;
        std::int64_t m_integer;
        std::uint64_t m_unsigned;
        double m_float;
        std::string* m_text;
        Items* m_items;
        Members* m_members;
    };
};

struct JsonMember {
    std::string key;
    Json value;
};

template <typename T>
T Json::get() const
{
    if constexpr (std::same_as<T, bool>) {
        return m_kind == Kind::Bool && m_bool;
    } else if constexpr (std::is_arithmetic_v<T>) {
        switch (m_kind) {
        case Kind::Integer:
            return static_cast<T>(m_integer);
        case Kind::Unsigned:
            return static_cast<T>(m_unsigned);
        case Kind::Float:
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(m_float);
            else
                return (m_float >= -9.2e18 && m_float <= 9.2e18) ? static_cast<T>(static_cast<std::int64_t>(m_float)) : T {};
        default:
            return T {};
        }
    } else {
        static_assert(std::same_as<T, std::string>, "a JSON value is read as bool, a number or std::string");
        return text();
    }
}

}
