/*
 * Buffers bytes between a CFile and typed values, with each archive either storing or loading;
 * every typed call checks that mode and that a file is attached. Stores append to m_buffer, which
 * goes to the file when the next write would overflow m_nBufSize, on Flush or Close, and in the
 * destructor. Loads refill m_buffer from the file and serve bytes from m_nReadPos. Numbers are
 * written byte by byte, least significant first, whatever the host order, and floats and doubles
 * by their bit patterns. Strings carry a variable-length prefix and are converted between UTF-8
 * and the code page, or from UTF-16LE on load.
 */
#include "platform/core/Archive.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Strings are read in slices so a forged length cannot make us allocate
// more than the data that is really there.
constexpr size_t kStringSlice = 64 * 1024;

template <typename T>
void toLittleEndian(T value, BYTE* out)
{
    // Byte i holds bits 8i..8i+7; for example, WORD 0x1234 becomes 34 12.
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
}

template <typename T>
T fromLittleEndian(const BYTE* in)
{
    ULONGLONG value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<ULONGLONG>(in[i]) << (8 * i);
    return static_cast<T>(value);
}

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(static_cast<size_t>(std::max(nBufSize, 128)))
{
    m_buffer.reserve(m_nBufSize);
}

CArchive::~CArchive()
{
    // A flush error is deleted here because an exception leaving a destructor would terminate the
    // program. Close and Abort clear m_pFile, so nothing is flushed afterwards.
    if (m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::EnsureFile() const
{
    if (!m_pFile)
        ThrowArchive(CArchiveException::genericException);
}

void CArchive::CheckStoring() const
{
    EnsureFile();
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    EnsureFile();
    if (IsStoring())
        ThrowArchive(CArchiveException::writeOnly);
}

void CArchive::ThrowArchive(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    size_t done = 0;
    // Bytes are served from the buffer first, and a full m_nBufSize is read whenever it runs dry.
    // Resizing the buffer to the count actually read keeps its size equal to the valid bytes, and
    // a refill of 0 ends the loop, so the result can be short at end of file.
    while (done < nMax) {
        if (m_nReadPos < m_buffer.size()) {
            size_t n = std::min<size_t>(nMax - done, m_buffer.size() - m_nReadPos);
            std::memcpy(out + done, m_buffer.data() + m_nReadPos, n);
            m_nReadPos += n;
            done += n;
            continue;
        }
        m_buffer.resize(m_nBufSize);
        UINT got = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
        m_buffer.resize(got);
        m_nReadPos = 0;
        if (got == 0)
            break;
    }
    return static_cast<UINT>(done);
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    // Bytes that do not fit force out what is pending. A block of at least m_nBufSize then
    // bypasses the buffer. For example, with 128 bytes and 100 pending, a 40-byte write flushes
    // the 100 and buffers the 40, while a 200-byte write flushes and goes straight to the file.
    if (m_buffer.size() + nMax > m_nBufSize) {
        Flush();
        if (nMax >= m_nBufSize) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush()
{
    EnsureFile();
    // On a loading archive this does nothing beyond the file check.
    if (IsStoring() && !m_buffer.empty()) {
        // Cleared first so a failed write is not repeated by the destructor.
        std::vector<BYTE> pending;
        pending.swap(m_buffer);
        m_buffer.reserve(m_nBufSize);
        m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
}

void CArchive::Close()
{
    if (m_pFile && IsStoring())
        Flush();
    // With the file cleared, later typed calls throw genericException and the destructor skips its
    // flush.
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // Pending stores are dropped without being written.
    m_buffer.clear();
    m_pFile = nullptr;
}

CArchive& CArchive::operator<<(BYTE by)
{
    Write(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    BYTE bytes[2];
    toLittleEndian(w, bytes);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    BYTE bytes[4];
    toLittleEndian(dw, bytes);
    Write(bytes, sizeof bytes);
    return *this;
}


CArchive& CArchive::operator<<(float f)
{
    DWORD bits;
    std::memcpy(&bits, &f, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    std::memcpy(&bits, &d, sizeof bits);
    BYTE bytes[8];
    toLittleEndian(bits, bytes);
    Write(bytes, sizeof bytes);
    return *this;
}

void CArchive::WriteStringLength(ULONGLONG nLength)
{
    // Lengths below 255 take one byte, and lengths below 65534 take 0xFF plus a WORD; for example,
    // 300 is written as FF 2C 01. A WORD of 0xFFFE means UTF-16 to the loader, so 0xFFFE and above
    // move on to 0xFF, 0xFFFF and a DWORD.
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
    }
}

CArchive& CArchive::operator<<(const CString& str)
{
    std::string bytes = Utf8ToCodePage(str.GetString());
    CheckStoring();
    // The prefix counts the converted code-page bytes, not the UTF-8 bytes of str.
    WriteStringLength(bytes.size());
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    CheckLoading();
    ReadExact(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    BYTE by;
    *this >> by;
    ch = static_cast<char>(by);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    CheckLoading();
    BYTE bytes[2];
    ReadExact(bytes, sizeof bytes);
    w = fromLittleEndian<WORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(SHORT& n)
{
    WORD w;
    *this >> w;
    n = static_cast<SHORT>(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    CheckLoading();
    BYTE bytes[4];
    ReadExact(bytes, sizeof bytes);
    dw = fromLittleEndian<DWORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(int& n)
{
    DWORD dw;
    *this >> dw;
    n = static_cast<int>(dw);
    return *this;
}

ULONGLONG CArchive::ReadUInt64()
{
    CheckLoading();
    BYTE bytes[8];
    ReadExact(bytes, sizeof bytes);
    return fromLittleEndian<ULONGLONG>(bytes);
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG bits = ReadUInt64();
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

ULONGLONG CArchive::ReadStringLength(bool& bUtf16)
{
    // This mirrors WriteStringLength, with one addition: a WORD of 0xFFFE marks UTF-16 and
    // restarts with a byte length. So FF FE FF 05 reads as 5 UTF-16 characters. A WORD of 0xFFFF
    // escapes to a DWORD, and a DWORD of all ones escapes to 64 bits.
    bUtf16 = false;
    BYTE bLength;
    *this >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    *this >> wLength;
    if (wLength == 0xFFFE) {
        bUtf16 = true;
        *this >> bLength;
        if (bLength < 0xFF)
            return bLength;
        *this >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    *this >> dwLength;
    if (dwLength < 0xFFFFFFFFu)
        return dwLength;
    return ReadUInt64();
}

CArchive& CArchive::operator>>(CString& str)
{
    bool bUtf16 = false;
    ULONGLONG nChars = ReadStringLength(bUtf16);
    // This check keeps nChars * 2 from overflowing.
    if (bUtf16 && nChars > ULONGLONG(-1) / 2)
        ThrowArchive(CArchiveException::endOfFile);
    ULONGLONG nBytes = bUtf16 ? nChars * 2 : nChars;
    std::string bytes;
    // The read goes in slices of up to 64 KiB; for example, 150000 bytes arrive as 65536, 65536
    // and 18928. A length beyond the stream's real data throws endOfFile from ReadExact.
    while (bytes.size() < nBytes) {
        size_t slice = static_cast<size_t>(std::min<ULONGLONG>(kStringSlice, nBytes - bytes.size()));
        size_t old = bytes.size();
        bytes.resize(old + slice);
        ReadExact(bytes.data() + old, static_cast<UINT>(slice));
    }
    // UTF-16 bytes are decoded as little-endian, and all other bytes as the code page.
    str = bUtf16 ? Utf16LeToUtf8(bytes) : CodePageToUtf8(bytes);
    return *this;
}
