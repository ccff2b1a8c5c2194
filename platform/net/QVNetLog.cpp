/*
 * Formats a line once into a fixed buffer, writes it to the program log when that is compiled in,
 * then passes it to the observer. The observer slot is shared by all threads and guarded by one
 * mutex.
 */
#include "platform/net/QVNetLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#if defined(KEL_NET_HAVE_LOG)
#include "platform/log/LogFile.h"
#endif

namespace {
std::mutex& ObserverLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void(const std::string&)>& Observer()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}
}  // namespace

void QVNetLog(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
#if defined(KEL_NET_HAVE_LOG)
    // The finished line goes in as an argument, so a percent sign in it is not read as a format
    // again.
    CLogFile::Log(nullptr, "%s", text);
#endif
    // The call is made on a copy after the lock is released, so an observer may replace itself
    // without deadlock.
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard<std::mutex> guard(ObserverLock());
        observer = Observer();
    }
    if (observer)
        observer(text);
}

std::function<void(const std::string&)> QVNetSetLogObserver(std::function<void(const std::string&)> observer)
{
    std::lock_guard<std::mutex> guard(ObserverLock());
    return std::exchange(Observer(), std::move(observer));
}
