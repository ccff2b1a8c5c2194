// The socket layer's log lines. Each goes to the program log; an observer
// (for tests and diagnostics) may watch them as well.
#pragma once

#include <functional>
#include <string>

void QVNetLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;

// Installs an observer that sees every line after it is logged; an empty
// function removes it. Returns the previous one.
std::function<void(const std::string&)> QVNetSetLogObserver(std::function<void(const std::string&)> observer);
