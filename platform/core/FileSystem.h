#pragma once
// File-system calls with their Windows results.

#include "platform/core/WinTypes.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001u;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010u;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080u;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// INVALID_FILE_ATTRIBUTES when the path does not exist.
DWORD GetFileAttributes(LPCTSTR lpFileName);
// FALSE when the directory exists already or cannot be made.
BOOL CreateDirectory(LPCTSTR lpPathName, void* lpSecurityAttributes);
BOOL DeleteFile(LPCTSTR lpFileName);
// Length copied without the NUL, or the size needed with it when the buffer
// is too small; 0 on failure.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
BOOL SetCurrentDirectory(LPCTSTR lpPathName);
