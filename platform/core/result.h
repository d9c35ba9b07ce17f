#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace sidethink {

// Why reading or parsing something failed, said with where: the file (or other
// source) and, inside it, the place when one is known ("objects[0].children[2]").
struct Error {
    enum class Kind {
        Missing,   // nothing at the path: for some files no fault at all
        Refused,   // something there that is not ours to read (a folder, a pipe, too large)
        Malformed, // read, but not what it should hold
    };

    Kind kind = Kind::Malformed;
    std::string path;
    std::string where;
    std::string message;

    // "settings.json: adUnits: duplicate key ..." — the parts that are known.
    std::string describe() const
    {
        std::string line = path;
        for (const std::string* part : { &where, &message })
            if (!part->empty())
                line += (line.empty() ? "" : ": ") + *part;
        return line;
    }
};

// The value a step made, or the error that stopped it. The caller must look at it:
// a read whose failure goes unseen is how a bad file becomes a silent default.
template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Error error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() &
    {
        assert(ok());
        return std::get<0>(m_state);
    }
    const T& value() const&
    {
        assert(ok());
        return std::get<0>(m_state);
    }
    T&& value() &&
    {
        assert(ok());
        return std::get<0>(std::move(m_state));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const&
    {
        assert(!ok());
        return std::get<1>(m_state);
    }
    Error&& error() &&
    {
        assert(!ok());
        return std::get<1>(std::move(m_state));
    }

private:
    std::variant<T, Error> m_state;
};

}
