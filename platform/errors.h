#pragma once

#include <QString>
#include <stdexcept>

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
