#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

// How the code fails, the same way everywhere:
// - A step that reads, writes or asks the system for something, and may fail in a
//   way its caller must say or act on, returns Result<T>: the value, or the Error
//   with where and why; Result<void> when it makes nothing. Where the caller picks
//   what to do by the cause, the failure is a type of its own that keeps the cause
//   (Result<void, FileFailure> holds the errno beside the message), never a text
//   the caller would have to search.
// - A plain bool or std::optional is right when "no" is an ordinary answer, not a
//   failure: a key not there, an object not found, a text that is not a number,
//   and nobody is owed a reason.
// - Content is refused at load with file, object and field (ContentErrors). A
//   check of content answers the fault it found, when any, as a text (a field's
//   check, a sprite's name), which the loader puts in the file, object and field.
// - A step that always makes its value but has something to say about it (a
//   sound that stays silent, a picture not kept for the next run) hands back a
//   note for the log beside it: that is not a failure.
// - A programmer's mistake is an assert.
// - An exception is allowed only inside a start-up that one catch turns into an
//   exit status (the desktop modes' DesktopError, a script's failure in the script
//   runner), and where a library throws (JSON), caught at the call. Nothing the
//   frame loop runs throws to its caller.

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
template<typename T, typename E = Error>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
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

    const E& error() const&
    {
        assert(!ok());
        return std::get<1>(m_state);
    }
    E&& error() &&
    {
        assert(!ok());
        return std::get<1>(std::move(m_state));
    }

private:
    std::variant<T, E> m_state;
};

// A step that makes nothing: done, or the error that stopped it.
template<typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }

    const E& error() const&
    {
        assert(!ok());
        return *m_error;
    }
    E&& error() &&
    {
        assert(!ok());
        return *std::move(m_error);
    }

private:
    std::optional<E> m_error;
};

}
