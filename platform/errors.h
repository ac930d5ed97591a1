#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

// Errors that handlers let through to the application's error dialog.
// Each carries a Slovak text that says what failed.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A text that should have been a number did not convert.
class ConversionError final : public AppError
{
public:
    using AppError::AppError;
};

// Reading or writing a file failed.
class IoError final : public AppError
{
public:
    using AppError::AppError;
};

// A database statement or connection failed.
class DatabaseError final : public AppError
{
public:
    using AppError::AppError;
};

// Arithmetic went out of range (an overflowing increment, say).
class RangeError final : public AppError
{
public:
    using AppError::AppError;
};

// Shows an error that reached the top of an event handler. Goes through the
// dialog layer, so tests see it as a recorded box.
void reportError(const std::exception &error);

// Runs a handler and shows an error that leaves it in the error dialog. An
// exception must not leave a slot that a signal called: Qt does not expect
// it there, and Application::notify is only the last resort.
template <typename Handler>
void runGuarded(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        reportError(error);
    }
}

namespace errors_detail {

template <typename>
struct SlotArity;
template <typename C, typename R, typename... A>
struct SlotArity<R (C::*)(A...)> : std::integral_constant<std::size_t, sizeof...(A)> {};
template <typename C, typename R, typename... A>
struct SlotArity<R (C::*)(A...) const> : std::integral_constant<std::size_t, sizeof...(A)> {};

template <typename Receiver, typename Slot, typename Tuple, std::size_t... I>
void callWith(Receiver *receiver, Slot slot, Tuple &&args, std::index_sequence<I...>)
{
    (receiver->*slot)(std::get<I>(std::forward<Tuple>(args))...);
}

} // namespace errors_detail

// The member slot as a handler for connect(): takes the signal's arguments
// (as many as the slot wants) and runs the slot guarded.
template <typename Receiver, typename Slot>
auto guarded(Receiver *receiver, Slot slot)
{
    constexpr std::size_t arity = errors_detail::SlotArity<Slot>::value;
    return [receiver, slot](auto &&...args) {
        runGuarded([&] {
            errors_detail::callWith(receiver, slot, std::forward_as_tuple(args...),
                                    std::make_index_sequence<arity>());
        });
    };
}

// connect() for a handler that may throw: what it throws is reported through
// the error dialog at the slot boundary. The connection goes with receiver.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection guardedConnect(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    return QObject::connect(sender, signal, receiver, guarded(receiver, slot));
}

