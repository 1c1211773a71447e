#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "Support/Error.h"

namespace palmora {

// Either a value or an error; what asynchronous completions receive and blocking
// operations return. No exceptions cross the layers.
template <class T>
class [[nodiscard]] Result {
public:
    static Result success(T value) { return Result(std::move(value), nullptr); }
    static Result failure(ErrorPtr error) {
        assert(error);
        return Result(std::nullopt, std::move(error));
    }
    // Implicit forms keep call sites short: `return value;` or `return error;`.
    Result(T value) : _value(std::move(value)) {}
    Result(ErrorPtr error) : _error(std::move(error)) { assert(_error); }

    bool ok() const { return !_error; }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(ok());
        return *_value;
    }
    T& value() & {
        assert(ok());
        return *_value;
    }
    T&& value() && {
        assert(ok());
        return std::move(*_value);
    }
    const ErrorPtr& error() const { return _error; }

    template <class E>
    const E* errorAs() const {
        return _error ? _error->template as<E>() : nullptr;
    }

private:
    Result(std::optional<T> value, ErrorPtr error) : _value(std::move(value)), _error(std::move(error)) {}
    std::optional<T> _value;
    ErrorPtr _error;
};

// Success without a value, or an error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(ErrorPtr error) : _error(std::move(error)) {}
    static Result success() { return Result(); }
    static Result failure(ErrorPtr error) { return Result(std::move(error)); }

    bool ok() const { return !_error; }
    explicit operator bool() const { return ok(); }
    const ErrorPtr& error() const { return _error; }

    template <class E>
    const E* errorAs() const {
        return _error ? _error->template as<E>() : nullptr;
    }

private:
    ErrorPtr _error;
};

using VoidResult = Result<void>;

}  // namespace palmora
