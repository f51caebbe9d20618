/*
 * Provides Win32 file-system calls over POSIX stat, access, mkdir, unlink, getcwd and chdir,
 * returning the Win32 shapes of their results.
 */
#include "platform/core/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

DWORD GetFileAttributes(LPCTSTR lpFileName)
{
    struct stat st {};
    if (!lpFileName || ::stat(lpFileName, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // Read-only means the current process lacks write permission, not a bit stored in the file.
    if (::access(lpFileName, W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL only when no other bit is set.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectory(LPCTSTR lpPathName, void*)
{
    // The security attributes argument is ignored; new folders get mode 0755.
    return lpPathName && ::mkdir(lpPathName, 0755) == 0;
}

BOOL DeleteFile(LPCTSTR lpFileName)
{
    struct stat st {};
    // lstat, so a symbolic link is removed itself; directories are refused.
    if (!lpFileName || ::lstat(lpFileName, &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return ::unlink(lpFileName) == 0;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer)
{
    std::string path(4096, '\0');
    // Doubles the buffer while getcwd reports ERANGE; any other error returns 0.
    while (!::getcwd(path.data(), path.size())) {
        if (errno != ERANGE)
            return 0;
        path.resize(path.size() * 2);
    }
    size_t length = std::strlen(path.c_str());
    // As in Win32: a missing or short buffer gets the needed size including the NUL, and success
    // returns the length without it.
    if (!lpBuffer || nBufferLength < length + 1)
        return static_cast<DWORD>(length + 1);
    std::memcpy(lpBuffer, path.c_str(), length + 1);
    return static_cast<DWORD>(length);
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName)
{
    return lpPathName && ::chdir(lpPathName) == 0;
}
